// Small helpers shared by the tests: temporary folders, files, running the program.
#ifndef FARFOLD_TESTKIT_H
#define FARFOLD_TESTKIT_H

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/state/og_game.h"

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

// The stand-in release's tables loaded into the loader's globals (the image is built once per
// test program; loading again undoes whatever a test changed in them). 0 on success.
int tk_load_standin_tables(void);
// The stand-in's picture file handed to the game and to the host's picture store. 0 on success.
int tk_load_standin_pictures(void);

// Scripted runs of the real main loop: a script called at the start of every pass waits for
// the state its last key should have led to, checks the frame composed by the previous pass,
// and presses the next key. One script runs at a time.
struct tk_script {
    int step;
    int quiet;  // passes still to wait after a state change, so that its frame is composed
    std::vector<std::string> failures;
};
extern tk_script tk_loop;
// Records a failure of the current step.
void tk_loop_fail(const std::string &what);
// Whether `reached` has held for one pass after the last change (or key).
bool tk_loop_settled(bool reached);
// A key pressed and released through SDL for the next pass (an SDL_Scancode).
void tk_loop_press(int scancode);
// Ends the main loop as closing the window would.
void tk_loop_quit(void);
// Whether picture `picture`'s opaque pixels are on the composed frame at (x, y).
bool tk_frame_shows(int picture, int x, int y);
// The composed frame's pixels x0..x1 - 1 of rows y..y + rows - 1.
std::vector<uint8_t> tk_frame_area(int x0, int x1, int y, int rows);
// The per-user data folder (XDG_DATA_HOME) the next loop runs see, for the settings they keep;
// when empty, each run gets a fresh empty one.
extern std::string tk_loop_user_data;
// Arguments the next loop runs get after the usual ones (--data and --saves).
extern std::vector<std::string> tk_loop_extra_args;
// Writes the stand-in release into a fresh folder and runs the program's main loop on it with
// `script` as the pass hook; returns the program's exit status.
int tk_loop_run_on_standin(const char *tag, void (*script)(int pass));

// Paths of the built program and stand-in generator.
const char *tk_farfold(void);
const char *tk_standin(void);

#endif
