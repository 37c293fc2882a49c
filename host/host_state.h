// What the host's own files share: the process's state in one record and the main loop's
// modes. Not for the game logic or the tests, which see host/main.h.
#ifndef HOST_HOST_STATE_H
#define HOST_HOST_STATE_H

#include <SDL.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#include "game/state/og_game.h"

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
    SDL_Texture *tex;    // the 320 x 200 frame
    SDL_Texture *sharp;  // the frame enlarged by whole multiples, or none
    int sharp_w, sharp_h;
    int on_processor;     // the renderer draws on the processor: the frame is scaled here
    SDL_Texture *scaled;  // the frame scaled here to the output rectangle, or none
    int scaled_w, scaled_h;
    uint32_t *rows;        // scratch for that scaling: each frame row widened
    size_t rows_size;      // its pixels, when drawn straight into the window's surface
    int direct;            // no renderer: the frame is drawn straight into the window's surface
    SDL_Surface *surface;  // the window surface drawn last, and its size
    int surface_w, surface_h;
    uint64_t t0;           // performance counter at the emulated timer's clock 0
    uint64_t clocks_done;  // emulated timer clocks run so far
    uint64_t tick_clocks;  // clocks_done at the end of the period that ran the game's last tick
    int theme_loaded;
    int redraw;           // the window must be drawn again even if the frame is unchanged
    int composed;         // the frame has been turned into colours at least once
    int presents;         // frames presented, for the screenshot numbering
    int window_presents;  // of those, the ones put in the window (the others were unchanged)
    const char *shots;    // --shots folder, or none
    char screenshots[PATH_BYTES];  // where Print Screen writes, beside the saves; "": nowhere
    uint64_t fast_clocks;          // the emulated timer's clock on a fast run (host_fast_clock)
    int headless;                  // a timedemo: frames are composed but no window shows them
    int settings_kept;             // the settings file is read at start and written on changes
    int volume;                    // 0..100 of full, for every sound
    int pause_when_left;           // losing the window's focus in flight pauses the game
};

// The one host state, reset at the start of host_run.
extern host_state host;

// The one game-state record (see host/main.h).
extern og_game g;

#endif
