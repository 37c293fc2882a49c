// The docked pages and the prompt machine.
// PLACEHOLDER: replaced by the station screens' issue.
#ifndef OG_STATION_H
#define OG_STATION_H

#include <stdint.h>

#include "game/og_game.h"

// Hands one key (0xFF: none) to the open prompt; returns the new prompt state, 0 = closed.
int og_station_key(og_game *g, uint8_t key);
int og_station_idle(og_game *g);
int og_station_resume(og_game *g);
int og_status_screen(og_game *g);
int og_enter_station(og_game *g);

#endif
