// Discs and rings in the 304 x 124 space view, as horizontal spans appended to the span table.
// Callers note `span_count` before a call and fill what was added with og_render_spans.
#ifndef OG_CIRCLE_H
#define OG_CIRCLE_H

#include <stdint.h>

#include "game/state/og_game.h"

// A disc (outline 0) or ring of radius n centred at view (cx, cy). mask: random jitter of
// the span ends (0 clean edges), drawn from the game's generator; mcga widens each jittered
// span by one. Nothing for radius 0 or above 495, or a circle wholly off the view.
void og_draw_circle(og_game *g, int16_t cx, int16_t cy, uint16_t n, uint16_t mask, int outline,
                    int mcga);

#endif
