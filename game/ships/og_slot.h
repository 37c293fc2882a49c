// The object slot: the 64-byte record of every object in space (sun, planet, station, ship,
// missile, canister, debris particle), its byte layout, flag bits and behaviours, and the
// small accessors every subsystem that touches slots shares.
//
// Objects refer to one another by a slot's data-segment address.
#ifndef OG_SLOT_H
#define OG_SLOT_H

#include <stdint.h>

#include "game/state/og_game.h"

// The bytes of a slot. Multi-byte values are little-endian.
enum {
    OG_SLOT_FLAGS = 0,    // bit 0 active, bits 1..5 model type, bit 6 in range, bit 7 in view
    OG_SLOT_POS_HI = 1,   // bits 16..23 of x, y, z
    OG_SLOT_POS = 4,      // bits 0..15 of x, y, z
    OG_SLOT_POS_Z = 8,    // bits 0..15 of z
    OG_SLOT_ANGLES = 10,  // pitch, yaw, roll; sun and planet: scale shift, disc colour
    OG_SLOT_PITCH = 10,
    OG_SLOT_YAW = 12,
    OG_SLOT_CONTACT = 12,  // the station's: bit 0, a docking contact is in progress
    OG_SLOT_ROLL = 14,
    OG_SLOT_VIEW = 16,  // position in the view: x, y, z
    OG_SLOT_TRIES = 22,
    OG_SLOT_STATE = 23,
    OG_SLOT_SPEED = 24,
    OG_SLOT_VELOCITY = 25,  // vx, vy, vz: signed bytes
    OG_SLOT_REACH = 28,     // high byte of the behaviours' distance threshold
    OG_SLOT_TURN = 29,
    OG_SLOT_STATUS = 30,
    OG_SLOT_LAUNCHES = 31,
    OG_SLOT_MARK = 37,
    OG_SLOT_SPIN_ROLL = 38,
    OG_SLOT_SPIN_PITCH = 39,
    OG_SLOT_TARGET = 41,  // u16: address of the slot chased, 0 the player
    OG_SLOT_ENERGY = 43,
    OG_SLOT_CARGO_DROP = 44,
    OG_SLOT_DEBRIS = 45,
    OG_SLOT_LIFE = 46,
    OG_SLOT_AGE = 47,
    OG_SLOT_AGGRESSION = 48,
    OG_SLOT_BOUNTY = 49,
    OG_SLOT_MISSILES = 50,
    OG_SLOT_BEHAVIOUR = 51,
    OG_SLOT_LIFETIME = 52,  // also the blink timer
    OG_SLOT_WEAVE_TIME = 53,
    OG_SLOT_WEAVE_YAW = 54,    // i16
    OG_SLOT_WEAVE_PITCH = 56,  // i16
    OG_SLOT_OWNER = 58,        // u16: address of the launcher; 1 police
    OG_SLOT_DEPTH = 60,
    OG_SLOT_RANGE = 62,
    OG_SLOT_SPARE = 63,
};

// Bits of the flags byte.
enum {
    OG_ACTIVE = 0x01,
    OG_IN_RANGE = 0x40,  // near enough to be placed in the view
    OG_IN_VIEW = 0x80,
};

// Bits of the status byte.
enum {
    OG_HOSTILE = 0x01,
    OG_ON_SCANNER = 0x02,
    OG_STURDY = 0x04,  // survives its energy running out (stations)
    OG_CARGO_RELEASED = 0x08,
    OG_LAUNCHED = 0x10,  // a valuable fragment; a carrier's launch made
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
// v wrapped into the signed 24-bit range the coordinates are kept in.
inline int32_t og_sign24(int32_t v)
{
    v &= 0xFFFFFF;
    return v & 0x800000 ? v - 0x1000000 : v;
}

// The number of slots a loop over `count` slots may visit: the table holds 36.
inline int og_slot_limit(int count)
{
    return count < 0 ? 0 : count > OG_SLOT_COUNT ? OG_SLOT_COUNT : count;
}

// The 64 bytes of slot i; an index outside the table wraps into it.
inline uint8_t *og_slot(og_game *g, int i)
{
    return g->slots + OG_SLOT_SIZE * ((unsigned)i % OG_SLOT_COUNT);
}
inline const uint8_t *og_slot(const og_game *g, int i)
{
    return g->slots + OG_SLOT_SIZE * ((unsigned)i % OG_SLOT_COUNT);
}

// 24-bit position coordinate `axis` of a slot, sign-extended.
inline int32_t og_slot_coord(const uint8_t *slot, int axis)
{
    uint32_t v = (uint32_t)slot[OG_SLOT_POS_HI + axis] << 16 |
                 (uint16_t)(slot[OG_SLOT_POS + 2 * axis] | slot[OG_SLOT_POS + 2 * axis + 1] << 8);
    return (int32_t)(v << 8) >> 8;
}

// Stores a 24-bit coordinate (high byte and low word).
inline void og_slot_set_coord(uint8_t *slot, int axis, int32_t v)
{
    slot[OG_SLOT_POS_HI + axis] = (uint8_t)((uint32_t)v >> 16);
    og_slot_put16(slot + OG_SLOT_POS + 2 * axis, v);
}

#endif
