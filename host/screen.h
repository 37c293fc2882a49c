// Frame composition and palette output.
// PLACEHOLDER: the frame composition arrives with its own issue; until then the frame is black.
#ifndef HOST_SCREEN_H
#define HOST_SCREEN_H

#include <stdint.h>

#include "game/og_game.h"

enum { SCREEN_W = 320, SCREEN_H = 200 };

void screen_init(void);
// Replays the game's output lists into the frame (placeholder: draws nothing).
void screen_draw(og_game *g);
// The frame as 64000 ARGB8888 pixels (placeholder: opaque black).
void screen_rgba(uint32_t *out);

#endif
