// Stardust: thirty specks that stream past the space view to show the ship's motion, as dots,
// or as streaks while the jump drive runs.
#ifndef OG_DUST_H
#define OG_DUST_H

#include "game/state/og_game.h"

// Scatters every speck afresh (at the start of flight and when the view changes).
void og_dust_reset(og_game *g);
// Moves the specks by the ship's speed and turn as seen in the current view, and draws them.
void og_dust_frame(og_game *g);
// The view column and row of a speck at (x, y).
int og_dust_column(int x);
int og_dust_row(int y);

#endif
