// Entry points of game parts not written yet. Each is a PLACEHOLDER that does nothing and is
// replaced, declaration and all, by the module that builds it.
#ifndef OG_PENDING_H
#define OG_PENDING_H

#include "game/og_game.h"

// PLACEHOLDER for the status page (arrival sequence); returns 0.
int og_status_screen(og_game *g);
// PLACEHOLDER for the switch to the docked key bar.
int og_enter_station(og_game *g);

#endif
