// The flight frame.
// PLACEHOLDER: replaced by the flight frame's issue.
#ifndef OG_FLIGHT_H
#define OG_FLIGHT_H

#include "game/og_game.h"

// One flight frame; returns a request to the main loop (placeholder: 0, stay in flight).
int og_flight_frame(og_game *g);
int og_flight_resume(og_game *g);

#endif
