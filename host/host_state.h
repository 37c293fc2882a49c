// What the host's own files share: the process's state in one record, the main loop's modes
// and the functions one host file calls in another. Not for the game logic or the tests,
// which see host/main.h.
#ifndef HOST_HOST_STATE_H
#define HOST_HOST_STATE_H

#include <SDL.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#include "host/main.h"

enum {
    PIT_HZ = 1193182,
    PATH_BYTES = 1100,
};

// Main-loop modes.
enum {
    MODE_TITLE_PROMPT = 0,
    MODE_TITLE = 1,
    MODE_PROMPT = 2,
    MODE_DOCKED = 3,
    MODE_FLIGHT = 4,
    MODE_PAUSED = 5,
};

struct host_state {
    int running;
    int console;       // stderr reaches someone (else failures also open a message box)
    int mode;          // MODE_...
    int waiting;       // the open prompt's state, as the station's key handler returned it
    int after_dialog;  // the mode a closed prompt returns to
    int paused_from;   // the mode the pause returns to when the game names no place
    SDL_GameController *pad;
    int fullscreen;
    int relative_mouse;
    SDL_Window *win;
    SDL_Renderer *ren;
    SDL_Texture *tex;      // the 320 x 200 frame
    SDL_Texture *sharp;    // the frame enlarged by whole multiples, or none
    int sharp_w, sharp_h;
    int on_processor;      // the renderer draws on the processor: the frame is scaled here
    SDL_Texture *scaled;   // the frame scaled here to the output rectangle, or none
    int scaled_w, scaled_h;
    uint32_t *rows;        // scratch for that scaling: each frame row widened
    uint64_t t0;           // performance counter at the emulated timer's clock 0
    uint64_t clocks_done;  // emulated timer clocks run so far
    int theme_loaded;
    int redraw;            // the window must be drawn again even if the frame is unchanged
    int presents;          // frames presented, for the screenshot numbering
    int window_presents;   // of those, the ones put in the window (the others were unchanged)
    const char *shots;     // --shots folder, or none
    char screenshots[PATH_BYTES];  // where Print Screen writes, beside the saves; "": nowhere
    uint64_t fast_clocks;  // the emulated timer's clock on a fast run (host_fast_clock)
};

// The one host state, reset at the start of host_run.
extern host_state host;

// options.cpp
extern const char host_help_text[];
void host_find_console(void);
#if defined(__GNUC__)
int host_fail(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
#else
int host_fail(const char *fmt, ...);
#endif

// startup.cpp
// The per-user data folder (a place for the game and for controller mappings):
// $XDG_DATA_HOME/farfold, else ~/.local/share/farfold (on Windows %APPDATA%\farfold). 0 when
// no such folder can be named.
int host_user_folder(char *out, size_t size);

// present.cpp
int host_open_window(const char *renderer, int scale);
void host_present(void);
// Writes the frame composed last into the screenshots folder as a PNG, naming the file in
// one line on stderr.
void host_screenshot(void);

// timer.cpp
// The loop sees input only through host_pump and time only through host_advance and
// host_sleep; recording, replaying and the timedemo stand in for those three (playback.cpp).
int host_advance(void);  // the timer periods run
void host_run_periods(uint32_t n);
// Sleeps until the emulated timer's next period is due, but at most most_ms. The only place
// the loop gives up the processor; a fast run and a replay do not sleep.
void host_sleep(uint32_t most_ms);
void host_wait_for(og_game *gg, uint32_t target, int present_first);
void host_idle(void);
void host_local_time(struct tm *out);
int host_hundredths(void);

// input.cpp
void host_pump_quit_only(void);  // the window's events only: the game's input stays as it is

// loop.cpp
void host_open_title(void);
void host_pass(void);

#endif
