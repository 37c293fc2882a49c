// The title sequence: the opening picture, then the parade of ship models beside a planet,
// each captioned with its name, over the title's key bar.
#ifndef OG_TITLE_H
#define OG_TITLE_H

#include <stdint.h>

#include "game/state/og_game.h"

// Results of og_title_frame for the main loop.
enum {
    OG_TITLE_STAY = 0,
    OG_TITLE_FLIGHT = 1,
    OG_TITLE_DOCKED = 2,
    OG_TITLE_PAUSE = 3,
    OG_TITLE_RESTART = 5,
    OG_TITLE_QUIT = 6,
    OG_TITLE_START = 7,
};

// Opens the title with its opening picture; returns 4, the prompt state under which the
// main loop polls og_station_key (and so og_title_key) on every pass.
int og_title_open(og_game *g);
// The opening phases, run through the prompt machine while `prompt` is 240; 4 keep polling,
// 0 opening over.
int og_title_key(og_game *g, uint8_t key);
// Builds the parade page.
void title_setup(og_game *g);
// One parade frame; returns an OG_TITLE_* request to the main loop (or the dispatcher's code).
int og_title_frame(og_game *g);
// Starts a new game; returns a prompt state, or 0 (placeholder: 0).
int og_start_game(og_game *g, int hour, int minute, int second, int hundredths);

#endif
