// The title screen.
// PLACEHOLDER: replaced by the title screen's issue.
#ifndef OG_TITLE_H
#define OG_TITLE_H

#include <stdint.h>

#include "game/og_game.h"

// Opens the title; returns the first prompt state for the main loop (placeholder: 0).
int og_title_open(og_game *g);
// The opening phases, run through the prompt machine while `prompt` is 240; 4 keep polling,
// 0 opening over.
int og_title_key(og_game *g, uint8_t key);
// One title frame; returns a request to the main loop (placeholder: 0, no change).
int og_title_frame(og_game *g);
// Starts a new game; returns a prompt state, or 0 (placeholder: 0).
int og_start_game(og_game *g, int hour, int minute, int second, int hundredths);

#endif
