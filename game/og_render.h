// Drawing primitives and the game's output lists.
// Only og_output_begin so far; the primitives come with the rendering issue.
#ifndef OG_RENDER_H
#define OG_RENDER_H

#include "game/og_game.h"

// Empties the display list, text pool, span table and event list after the host has
// composed a frame from them.
void og_output_begin(og_game *g);

// Appends event {kind, value} stamped with the current display-list position, unless the
// event list is full (then nothing). Returns the event count.
int og_event_add(og_game *g, int kind, int value);

#endif
