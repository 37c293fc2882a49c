// Choosing the hyperspace target: chart cursor and galactic coordinates, the system nearest
// the cursor, its distance, and the selected system's data in the commander block.
#ifndef OG_SEARCH_H
#define OG_SEARCH_H

#include <stdint.h>

#include "game/state/og_game.h"

// The galactic position under the chart cursor: y in the high byte, x in the low byte.
uint16_t og_cursor_position(og_game *g);
// Selects the system nearest the cursor and puts the cursor on it.
void og_find_nearest(og_game *g);
// Distance in tenths of a light year from the current to the selected system (from
// selected_seed as it stands); also stored as the selected distance.
int og_system_distance(og_game *g);
// The distance (tenths, 0..99999) as five characters in distance_digits; leading zeros of
// the first three become spaces, the last two always show.
void og_distance_digits(og_game *g, int distance);
// og_find_nearest, then the distance, its digits, the selected system's data and name.
void og_select_system(og_game *g);

#endif
