// Ship slots, spawning and movement, and the other ships' behaviour.
//
// Every object in space lives in the slot table of `g` (64 bytes a slot); objects refer to
// one another by a slot's data-segment address. Functions taking a slot take its index.
#ifndef OG_SHIPS_H
#define OG_SHIPS_H

#include <stdint.h>

#include "game/og_game.h"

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
// The other ships' behaviour for one flight frame, ending with the spawning step.
void og_ai_frame(og_game *g);

#endif
