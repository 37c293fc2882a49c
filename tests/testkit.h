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

// Selects the system nearest rec's current one, put under the galactic chart's cursor as the
// chart would; returns its number, or -1 (nothing selected) when there is none.
int tk_select_neighbour(og_game *rec);

// Scripted runs of the real main loop: a script called at the start of every pass waits for
// the state its last key should have led to, checks the frame composed by the previous pass,
// and presses the next key. One script runs at a time.
struct tk_script {
    int step;
    int quiet;   // passes still to wait after a state change, so that its frame is composed
    int waited;  // passes spent in the current step
    std::vector<std::string> failures;
};
extern tk_script tk_loop;
// The main loop's modes, as host_mode() gives them.
enum {
    TK_MODE_TITLE_PROMPT = 0,
    TK_MODE_TITLE = 1,
    TK_MODE_PROMPT = 2,
    TK_MODE_DOCKED = 3,
    TK_MODE_FLIGHT = 4,
    TK_MODE_PAUSED = 5,
};
// A script's state made fresh for a run: step 0, nothing waited, no failures.
void tk_loop_reset(void);
// Records a failure of the current step.
void tk_loop_fail(const std::string &what);
// Each failure the last run recorded, reported to the running test.
void tk_loop_report(void);
// The guard at the head of a script's pass. Once `pass` reaches `last_pass`, records that the
// script stalled at its step (with the mode, page and prompt, and what `detail` adds), ends the
// loop and gives true; before that, counts the pass in tk_loop.waited and gives false.
bool tk_loop_stalled(int pass, int last_pass, std::string (*detail)(void) = nullptr);
// Whether `reached` has held for one pass after the last change (or key).
bool tk_loop_settled(bool reached);
// On to the next step, with nothing waited in it yet.
void tk_loop_next(void);
// A key pressed and released through SDL for the next pass (an SDL_Scancode).
void tk_loop_press(int scancode);
// A key pressed or let go through SDL (held in between).
void tk_loop_key(int scancode, bool down);
// Once `reached` has settled, presses the key and goes on to the next step; whether it did.
bool tk_loop_press_when(bool reached, int scancode);
// The button (0..11) of the key bar as it stands that runs `command`, or -1.
int tk_loop_button(int command);
// Presses the key-bar button that runs `command`; a failure, and no key, when none does.
bool tk_loop_press_command(int command);
// Steps 0 to 2 of a script that starts a new game from the title: the opening picture and the
// parade page's wait skipped with Return, then space. At step 3 whether the game is docked at
// its start (settled); past step 3, true.
bool tk_loop_new_game(void);
// Steps 0 and 1 of a script that starts docked without a game started from the title: docks
// at step 0; at step 1 whether the station's key bar is drawn (settled); past step 1, true.
bool tk_loop_docked(void);
// Yes to the quit question (prompt 18) once it is asked, and on to the next step.
void tk_loop_answer_quit(void);
// Ends the main loop as closing the window would.
void tk_loop_quit(void);
// The composed frame written as a PPM file NAME.ppm into the folder the environment variable
// `folder_variable` names; nothing when it is not set.
void tk_loop_shot(const char *folder_variable, const std::string &name);
// Whether picture `picture`'s opaque pixels are on the composed frame at (x, y).
bool tk_frame_shows(int picture, int x, int y);
// The composed frame's pixel at (x, y).
uint8_t tk_frame_at(int x, int y);
// The composed frame's pixels x0..x1 - 1 of rows y..y + rows - 1.
std::vector<uint8_t> tk_frame_area(int x0, int x1, int y, int rows);
// What the frame shows in [x0, x1) x [y, y + 8) when that strip is cleared to `background`
// and `text` drawn at x in `colour`: composed by the host's own compositor on a probe record,
// over a copy of the frame that is then put back.
std::vector<uint8_t> tk_frame_text(int x0, int x1, int y, int background, int colour, int x,
                                   const std::string &text);
// The per-user data folder (XDG_DATA_HOME) the next loop runs see, for the settings they keep;
// when empty, each run gets a fresh empty one.
extern std::string tk_loop_user_data;
// Arguments the next loop runs get after the usual ones (--data and --saves).
extern std::vector<std::string> tk_loop_extra_args;
// Writes the stand-in release into a fresh folder and runs the program's main loop on it with
// `script` as the pass hook; returns the program's exit status.
int tk_loop_run_on_standin(const char *tag, void (*script)(int pass));
// The same run as a check of the running test: the exit status must be 0, the script must end
// at step `last_step` (when not negative), and each failure it recorded is reported.
void tk_loop_expect_run(const char *tag, void (*script)(int pass), int last_step = -1);

// Paths of the built program and stand-in generator.
const char *tk_farfold(void);
const char *tk_standin(void);

#endif
