// Small helpers shared by the tests: temporary folders, files, running the program.
#ifndef FARFOLD_TESTKIT_H
#define FARFOLD_TESTKIT_H

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/og_game.h"

// A fresh empty folder under the system's temporary folder, removed by tk_remove_tree.
std::string tk_temp_dir(const char *tag);
void tk_remove_tree(const std::string &path);

bool tk_write(const std::string &path, const std::vector<uint8_t> &bytes);
bool tk_write_text(const std::string &path, const std::string &text);
std::vector<uint8_t> tk_read(const std::string &path);
bool tk_exists(const std::string &path);

// Runs a shell command with dummy SDL drivers; returns its exit status (-1 if it could not
// run) and its standard output and standard error together in *output.
int tk_run(const std::string &command, std::string *output);

// Appends a display entry to view's list with fields f1.. taken from `fields` in order (the
// rest 0), as the drawing primitives would record it; returns it.
og_entry *tk_entry(og_view *view, int kind, int colour, std::initializer_list<int> fields);

// Fills og_ds_initial with the stand-in's sound data (speaker sounds, music-driver tables)
// and zeros elsewhere.
void tk_load_standin_sound_ds(void);

// Loads the stand-in release's tables and boots g from them (PC speaker, no host header):
// the record as a fresh run of the program has it, with empty output lists. 0 on success.
int tk_boot_standin(og_game *g);

// Paths of the built program and stand-in generator.
const char *tk_farfold(void);
const char *tk_standin(void);

#endif
