// Travel between the station and space and between systems: building local space, the launch
// and docking tunnels, the arrival at the end of a hyperspace jump (or stranding halfway), the
// hyperspace rings and the mission calendar that moves on with every jump.
#ifndef OG_TRAVEL_H
#define OG_TRAVEL_H

#include "game/state/og_game.h"

// Empties local space and builds the sun, planet and station of the current system.
void og_flight_start(og_game *g);
// og_flight_start, then the player's random place in the system, facing the station.
void og_new_system(og_game *g);
// From the station out through the launch tunnel into space.
void og_launch(og_game *g);
// Through the docking tunnel into the station; the flight frame then reports the docking.
void og_dock(og_game *g);
// The docked key bar; always 0.
int og_enter_station(og_game *g);
// The end of a hyperspace jump: the new system (or hyperspace), the rings, the arrival.
void og_arrive(og_game *g);
// Strands the ship in hyperspace halfway between here and the destination.
void og_farfold(og_game *g);
void og_rings_start(og_game *g);
// One frame of the ten hyperspace rings.
void og_rings_frame(og_game *g);
// Puts the selected system's name into the jump countdown message.
void og_jump_name(og_game *g);
// The mission calendar after a jump.
void og_jump_missions(og_game *g);

#endif
