// Ship slots, spawning and movement, and the other ships' behaviour.
//
// Every object in space lives in the slot table of `g` (64 bytes a slot); objects refer to
// one another by a slot's data-segment address. Functions taking a slot take its index.
#ifndef OG_SHIPS_H
#define OG_SHIPS_H

#include <stdint.h>

#include "game/state/og_game.h"

// A slot for a new ship; always succeeds, displacing an object when the table is full.
int og_claim_slot(og_game *g);
// The same, and *displaced (when not null) says whether an occupied slot was taken.
int og_claim_slot_how(og_game *g, int *displaced);
// The first free ship slot, or -1 when there is none.
int og_free_ship_slot(og_game *g);
// Fills slot `slot` from blueprint `blueprint` (0..30).
void og_ship_init(og_game *g, int slot, int blueprint);
// The heading (pitch, yaw) that looks along the vector (x, y, z).
void og_aim(og_game *g, int32_t x, int32_t y, int32_t z, int16_t *pitch, int16_t *yaw);
// The slot's velocity bytes from its speed and heading.
void og_ship_velocity(og_game *g, int slot);
// Adds the slot's velocity to its position; frees a slot that leaves the 16-bit space.
void og_ship_move(og_game *g, int slot);
// As og_ship_velocity; returns the rounded product of the depth component before the pitch
// turn and the pitch sine, which the behaviours keep as their working byte.
int og_ship_velocity_value(og_game *g, int slot);
// The other ships' behaviour for one flight frame, ending with the spawning step.
void og_ai_frame(og_game *g);

// Placing new ships, shared by the spawning step and the behaviours that launch ships.
// A random position about 10000 units away, in the direction the scratch pairs give.
void spawn_position(og_game *g, int slot);
// Blueprint, position, heading towards the player, a random roll, the behaviour, lifetime 1.
void spawn_common(og_game *g, int slot, int blueprint, int behaviour);
void spawn_pirate(og_game *g, int slot);
void spawn_veduzadu(og_game *g, int slot);
// A mission target: the leader when leader is 1, else an escort.
void spawn_mission(og_game *g, int slot, int leader);
// The spawning step that ends each behaviour pass.
void og_spawn_step(og_game *g);

#endif
