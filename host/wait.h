// Waiting between passes: a flight frame's wait for the game clock, and the docked pages'
// idle, each looking at the input and running the timer while it waits.
#ifndef HOST_WAIT_H
#define HOST_WAIT_H

#include "game/state/og_game.h"
#include <stdint.h>

// The game's wait callback: presents the frame first when asked, then runs input and timer
// steps until the game clock reaches target (or the wait makes no sense).
void host_wait_for(og_game *gg, uint32_t target, int present_first);
// One idle of a docked, prompt or paused pass (36 ms; a replay idles as the run did).
void host_idle(void);

#endif
