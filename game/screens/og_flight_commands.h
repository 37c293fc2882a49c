// The short flight commands: ECM, missiles, energy bomb, escape capsule, jump drive,
// hyperspace and galactic jump, docking computer, mission device and cloak, and the
// countdowns they start.
#ifndef OG_FLIGHT_COMMANDS_H
#define OG_FLIGHT_COMMANDS_H

#include "game/state/og_game.h"

// The flight commands (ECM, missiles, bomb, capsule, jump drive, hyperspace, galactic jump,
// mission device, cloak); returns the dispatcher's result.
int og_flight_command(og_game *g, int command);
// The docking computer switch (command 1 in flight).
void docking_computer(og_game *g);
void og_launch_missile(og_game *g);
void og_escape_capsule(og_game *g);
void og_energy_bomb(og_game *g);
// The hyperspace and galactic-jump countdowns, one step a frame.
void og_countdowns(og_game *g);

#endif
