// Combat: the player's and the enemies' fire, damage, collisions and docking contact, the
// missile lock, kill rewards; explosions and debris.
#ifndef OG_COMBAT_H
#define OG_COMBAT_H

#include <stdint.h>

#include "game/state/og_game.h"

// The slot of the object in the player's sights (the nearest in depth), or -1.
int og_laser_target(og_game *g);
// Draws the player's laser beams for the laser type that fired.
void og_beam(og_game *g);
// The player's laser against the target in the sights, and the beams.
void og_laser_hits(og_game *g);
// An enemy laser shot of this frame against the player's shields and energy.
void og_enemy_fire(og_game *g);
// While the player's missile is armed: lock it on the object in the sights.
void og_missile_lock(og_game *g);
// Whether the player's attitude lies along the docking axis of the station in `slot`, within
// `tolerance` (2048 units a turn) in pitch, yaw and roll.
int lined_up(og_game *g, int slot, int tolerance);
// Collisions of the player with every object, and docking contact with the station.
void og_collisions(og_game *g);
// `amount` of damage to the player (missiles, bombs, collisions).
void og_damage(og_game *g, int amount);
// The rewards for destroying the object in `slot`.
void og_kill_reward(og_game *g, int slot);
// The object in `slot` explodes into debris (and cargo).
void og_explode(og_game *g, int slot);
// A free debris slot, or -1 when there is none.
int og_debris_slot(og_game *g);
// One frame of a debris particle; 0 when it expired, else 1.
int og_particle_update(og_game *g, int slot);

#endif
