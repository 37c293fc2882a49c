// Ship slots, spawning and movement, and the other ships' behaviour.
//
// Every object in space lives in the slot table of `g` (64 bytes a slot); objects refer to
// one another by a slot's data-segment address. Functions taking a slot take its index.
#ifndef OG_SHIPS_H
#define OG_SHIPS_H

#include <stdint.h>

#include "game/state/og_game.h"
#include "game/flight/og_geometry.h"

// Slot record bytes (beside the ones og_geometry.h names). Multi-byte values little-endian.
enum {
    OG_SLOT_PITCH = 10,
    OG_SLOT_YAW = 12,
    OG_SLOT_ROLL = 14,
    OG_SLOT_TRIES = 22,
    OG_SLOT_STATE = 23,
    OG_SLOT_SPEED = 24,
    OG_SLOT_VELOCITY = 25,  // vx, vy, vz: signed bytes
    OG_SLOT_REACH = 28,     // high byte of the behaviours' distance threshold
    OG_SLOT_TURN = 29,
    OG_SLOT_LAUNCHES = 31,
    OG_SLOT_MARK = 37,
    OG_SLOT_SPIN_ROLL = 38,
    OG_SLOT_SPIN_PITCH = 39,
    OG_SLOT_TARGET = 41,    // u16: address of the slot chased, 0 the player
    OG_SLOT_ENERGY = 43,
    OG_SLOT_CARGO_DROP = 44,
    OG_SLOT_DEBRIS = 45,
    OG_SLOT_LIFE = 46,
    OG_SLOT_AGE = 47,
    OG_SLOT_AGGRESSION = 48,
    OG_SLOT_BOUNTY = 49,
    OG_SLOT_MISSILES = 50,
    OG_SLOT_BEHAVIOUR = 51,
    OG_SLOT_WEAVE_TIME = 53,
    OG_SLOT_WEAVE_YAW = 54,   // i16
    OG_SLOT_WEAVE_PITCH = 56, // i16
    OG_SLOT_OWNER = 58,       // u16: address of the launcher; 1 police
    OG_SLOT_SPARE = 63,
};

// Flag and status bits of a slot.
enum {
    OG_ACTIVE = 0x01,
    OG_IN_VIEW = 0x80,
    OG_HOSTILE = 0x01,
    OG_ON_SCANNER = 0x02,
    OG_STURDY = 0x04,       // survives its energy running out (stations)
    OG_CARGO_RELEASED = 0x08,
    OG_LAUNCHED = 0x10,     // a valuable fragment; a carrier's launch made
    OG_BLINKING = 0x20,
    OG_BLINK_SHOWN = 0x40,  // also: the mission item
};

// Behaviours (slot byte 51).
enum {
    OG_BEHAVE_NONE = 0,
    OG_BEHAVE_STATION = 1,
    OG_BEHAVE_MISSILE = 2,
    OG_BEHAVE_DRIFT = 3,
    OG_BEHAVE_TRADER = 4,
    OG_BEHAVE_ATTACKER = 5,
    OG_BEHAVE_HUNTER = 6,
    OG_BEHAVE_DEBRIS = 7,
};

enum {
    OG_SLOT_TABLE_AT = 0x76DE,  // data-segment address of slot 0
    OG_FIRST_SHIP_SLOT = 3,
    OG_FIRST_DEBRIS_SLOT = 20,
};

inline int og_slot_model(const uint8_t *s) { return s[OG_SLOT_FLAGS] >> 1 & 31; }
inline int og_slot_get16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }
inline void og_slot_put16(uint8_t *p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
// The data-segment address by which objects refer to slot i.
inline uint16_t og_slot_address(int i) { return (uint16_t)(OG_SLOT_TABLE_AT + OG_SLOT_SIZE * i); }
// The slot a data-segment address names, or -1 when it names none.
inline int og_slot_at_address(uint16_t a)
{
    if (a < OG_SLOT_TABLE_AT || (a - OG_SLOT_TABLE_AT) % OG_SLOT_SIZE != 0)
        return -1;
    int i = (a - OG_SLOT_TABLE_AT) / OG_SLOT_SIZE;
    return i < OG_SLOT_COUNT ? i : -1;
}
// Stores a 24-bit coordinate (high byte and low word).
void og_slot_set_coord(uint8_t *slot, int axis, int32_t v);
// v wrapped into the signed 24-bit range the coordinates are kept in.
inline int32_t og_sign24(int32_t v)
{
    v &= 0xFFFFFF;
    return v & 0x800000 ? v - 0x1000000 : v;
}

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
