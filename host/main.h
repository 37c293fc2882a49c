// The process: command line, start-up, the main loop and its modes, the emulated timer,
// input and frame output.
#ifndef HOST_MAIN_H
#define HOST_MAIN_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"

// The one game-state record, for the life of the process. Only host code sees this name: the
// game logic takes the record as its parameter `g`.
extern og_game g;

// What the command line asked for. Strings point into argv.
struct host_options {
    const char *data;   // --data DIR, or none: the game folder is searched
    const char *saves;  // --saves DIR, or none: the game folder
    const char *shots;  // --shots DIR, or none: no screenshots
    const char *theme;  // --theme FILE, or none
    const char *renderer;  // --renderer NAME (one of SDL's render drivers), or none: chosen
    int scale;          // --scale N: the window opens at N times 320 x 240; 0: the default
    const char *record;    // --record FILE, or none
    const char *replay;    // --replay FILE, or none
    const char *timedemo;  // --timedemo FILE, or none
    int speaker;        // --speaker
    int no_theme;       // --no-theme
    int original;       // --original: behaviour fixes off
    int any_release;    // --any-release: kept for old scripts; an unrecognised release runs anyway
    int version;        // --version seen (scanning stopped there)
    int help;           // --help seen (scanning stopped there)
};

// Scans the arguments left to right. Unknown arguments are ignored, and so is an option that
// needs a value when it is the last argument; each says so in one line on standard error, as
// does a value that starts with "--". --version and --help end the scan.
void host_parse(int argc, char **argv, host_options *o);

// The MP3 to try as the title theme: --theme's file, else (unless --speaker) the first of the
// default names found in the game folder (its path written into out), else none.
const char *host_theme_file(const host_options *o, const char *game, char *out, size_t size);

// Where the 320 x 200 frame goes in an output of w x h: the largest 4:3 rectangle, centred.
struct host_rect {
    int x, y, w, h;
};
host_rect host_letterbox(int w, int h);

// The size the frame is first enlarged to, pixel by pixel, for an output rectangle r: the
// largest whole multiple of 320 x 200 in each direction that fits in r (at least 1 x 1).
// The enlarged frame is then smoothed to r, so that pixels keep sharp edges at any size.
struct host_size {
    int w, h;
};
host_size host_sharp_size(host_rect r);

enum {
    HOST_SCALE_DEFAULT = 3,
    HOST_SCALE_MAX = 10,
};

// Frames put in the window since start: a frame the window already shows is not put again.
int host_window_presents(void);

// Screenshot path "folder/NNNNNN.ppm"; 0 when it would not fit in out (never cut).
int host_shot_name(char *out, size_t size, const char *folder, int number);

// Runs the emulated timer's whole periods up to target clocks (after the catch-up clamp);
// returns the number of periods run. host_clocks_done tells how far the timer has got.
int host_advance_to(uint64_t target);
uint64_t host_clocks_done(void);

// Drains pending SDL events into the game's input fields.
void host_pump(void);

// The whole program: start-up, main loop, shut-down; returns the exit status.
int host_run(int argc, char **argv);

// When set, the emulated timer runs on a clock of its own that moves one millisecond with each
// look at the input, and nothing sleeps: a scripted run goes as fast as the machine allows.
extern int host_fast_clock;

// When set, called at the start of every main-loop pass with the pass number (from 0).
extern void (*host_pass_hook)(int pass);

// Enters the docked mode as a docking does (the station's key bar, then the status page and
// its prompts). For tests that start docked without a game started from the title.
void host_dock(void);

// The main loop's mode: 0 title prompt, 1 title, 2 prompt, 3 docked, 4 flight, 5 paused.
int host_mode(void);

#endif
