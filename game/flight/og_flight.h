// The flight frame: one game frame in space, in a fixed order, and the death sequence.
#ifndef OG_FLIGHT_H
#define OG_FLIGHT_H

#include "game/state/og_game.h"

// Results of a flight frame for the main loop.
enum {
    OG_FLIGHT_ON = 0,      // go on flying
    OG_FLIGHT_DOCKED = 1,  // the player is inside the station
    OG_FLIGHT_PAGE = 2,    // a page or prompt opened (from the commands)
    OG_FLIGHT_OVER = 3,    // the game is over: back to the title
    OG_FLIGHT_PAUSE = 4,   // a pause opened; play resumes with og_flight_resume
};

// One flight frame; returns an OG_FLIGHT_* request.
int og_flight_frame(og_game *g);
// The rest of a frame that a pause cut short: from the commands on.
int og_flight_resume(og_game *g);
// The first half of a frame, before the other ships act: dust, the world, fire and messages.
void og_frame_before_ai(og_game *g);
// Turns the player's destruction into the death sequence: debris, cargo and a slow drift.
void og_death(og_game *g);

// The flight state a commander starts from, as starting a game or loading a commander leaves
// it: no jump, capsule, lock, cloak or docking computer under way, full energy and altitude,
// no message, and alive (a death before must not carry over into the next launch).
void og_flight_clear(og_game *g);

#endif
