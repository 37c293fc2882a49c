// The player's controls: speed, steering by keyboard, joystick or mouse, the ship's attitude
// and velocity, the motion of the world past the ship, and the docking computer.
//
// The ship stays at the origin: everything else moves by minus its velocity.
#ifndef OG_CONTROLS_H
#define OG_CONTROLS_H

#include <stdint.h>

#include "game/state/og_game.h"

// One frame of input, attitude, velocity and motion (or of the docking computer).
void og_controls(og_game *g);
// The steering word of the current device: roll in the low byte, pitch in the high byte.
uint16_t og_steering(og_game *g);
// The joystick's steering word.
uint16_t og_joystick_steering(og_game *g);
// Recomputes the velocity from the speed and attitude when it is marked dirty.
void og_player_velocity(og_game *g);
// Every slot below slot_count (at most 36), active or not, moves by minus the player's
// velocity in 24-bit arithmetic.
void og_player_move(og_game *g);

#endif
