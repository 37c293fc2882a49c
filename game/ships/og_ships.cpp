// Ship slots: claiming and freeing them, making ships from blueprints, placing and aiming
// them, their velocity and motion.
#include "game/ships/og_ships.h"

#include "game/flight/og_geometry.h"
#include "game/ships/og_slot.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    BLUEPRINTS = 31,
    BLUEPRINT_BYTES = 10,
    SPAWN_DISTANCE = 10000,
    DISPLACE_FIRST = 4,  // a displaced object is one of slots 4..19
};

// One past the last ship slot: the ship limit, never past the table.
static int ship_end(const og_game *g) { return og_slot_limit(g->ship_slot_limit); }

int og_free_ship_slot(og_game *g)
{
    int end = ship_end(g);
    for (int i = OG_FIRST_SHIP_SLOT; i < end; i++)
        if (!(og_slot(g, i)[OG_SLOT_FLAGS] & OG_ACTIVE))
            return i;
    return -1;
}

int og_claim_slot(og_game *g) { return og_claim_slot_how(g, nullptr); }

int og_claim_slot_how(og_game *g, int *displaced)
{
    if (displaced)
        *displaced = 0;
    int i = og_free_ship_slot(g);
    if (i >= 0)
        return i;
    int end = ship_end(g);
    for (i = OG_FIRST_SHIP_SLOT; i < end; i++)
        if (!(og_slot(g, i)[OG_SLOT_STATUS] & OG_ON_SCANNER))
            return i;
    // Everything is in sight: a random object among slots 4..19 makes room. The DOS game
    // did the same, and the newcomer (a death canister, a missile) must appear.
    i = ((og_flight_random(g) >> 8) & 15) + DISPLACE_FIRST;
    og_slot(g, i)[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
    if (displaced)
        *displaced = 1;
    return i;
}

void og_ship_init(og_game *g, int slot, int blueprint)
{
    // Blueprint bytes 1..9 go to these slot bytes, in blueprint order.
    static const uint8_t to[9] = {OG_SLOT_SPEED,    OG_SLOT_TURN,       OG_SLOT_BOUNTY,
                                  OG_SLOT_MISSILES, OG_SLOT_CARGO_DROP, OG_SLOT_DEBRIS,
                                  OG_SLOT_ENERGY,   OG_SLOT_SPARE,      OG_SLOT_REACH};
    if (blueprint < 0 || blueprint >= BLUEPRINTS)
        blueprint = 0;
    const uint8_t *bp = og_spawn + BLUEPRINT_BYTES * blueprint;
    uint8_t *s = og_slot(g, slot);
    s[OG_SLOT_STATE] = 0;
    s[OG_SLOT_STATUS] = 0;
    s[OG_SLOT_AGGRESSION] = 0;
    s[OG_SLOT_MARK] = 0;
    s[OG_SLOT_LIFETIME] = 1;
    s[OG_SLOT_FLAGS] = (uint8_t)(bp[0] * 2 + 1);
    for (int k = 0; k < 9; k++)
        s[to[k]] = bp[1 + k];
}

// A draw turned into an offset of up to 1023 either way: its bits 1..10, negated when odd.
static int16_t spread(uint16_t r)
{
    int a = (r >> 1) & 1023;
    return (int16_t)(r & 1 ? -a : a);
}

// A scratch pair as a rotation. Before anything has stored a rotation in it (a record fresh
// from boot whose image holds zeros there) it is {0, 0}, which would turn every offset into
// nothing and place a new ship right on the player, where it crashes at once; such a pair
// counts as no turn.
static const int16_t *rotation_of(const int16_t pair[2])
{
    static const int16_t no_turn[2] = {0, 16384};
    return pair[0] == 0 && pair[1] == 0 ? no_turn : pair;
}

void spawn_position(og_game *g, int slot)
{
    int16_t x = spread(og_flight_random(g)), depth = SPAWN_DISTANCE;
    og_rotate_pair(rotation_of(g->rot_work_a), &x, &depth);
    int16_t y = spread(og_flight_random(g)), z = depth;
    og_rotate_pair(rotation_of(g->rot_work_b), &y, &z);
    uint8_t *s = og_slot(g, slot);
    og_slot_set_coord(s, 0, x);
    og_slot_set_coord(s, 1, y);
    og_slot_set_coord(s, 2, z);
}

void og_aim(og_game *g, int32_t x, int32_t y, int32_t z, int16_t *pitch, int16_t *yaw)
{
    int16_t u = (int16_t)(x >> 2), v = (int16_t)(y >> 2), w = (int16_t)(z >> 2);
    int f = og_atan2(v, w);
    og_rot_set(g->rot_work_c, og_rot_from_angle(f));
    og_rotate_pair(g->rot_work_c, &v, &w);
    int h = og_atan2(u, w);
    *pitch = (int16_t)-f;
    *yaw = (int16_t)-h;
}

int og_ship_velocity_value(og_game *g, int slot)
{
    uint8_t *s = og_slot(g, slot);
    og_rot_set(g->rot_work_a, og_rot_from_angle(og_slot_get16(s + OG_SLOT_PITCH)));
    og_rot_set(g->rot_work_b, og_rot_from_angle(og_slot_get16(s + OG_SLOT_YAW)));
    int16_t vx = 0, a = s[OG_SLOT_SPEED];
    og_rotate_pair(g->rot_work_b, &vx, &a);
    int16_t vy = 0, vz = a;
    og_rotate_pair(g->rot_work_a, &vy, &vz);
    s[OG_SLOT_VELOCITY] = (uint8_t)vx;
    s[OG_SLOT_VELOCITY + 1] = (uint8_t)vy;
    s[OG_SLOT_VELOCITY + 2] = (uint8_t)vz;
    // The pitch turn of (0, a) gives vy = 0 - rnd(2a, sine): that product is -vy.
    return (uint16_t)-vy;
}

void og_ship_velocity(og_game *g, int slot) { og_ship_velocity_value(g, slot); }

void og_ship_move(og_game *g, int slot)
{
    uint8_t *s = og_slot(g, slot);
    int outside = 0;
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = og_slot_coord(s, axis) + (int8_t)s[OG_SLOT_VELOCITY + axis];
        og_slot_set_coord(s, axis, c);
        c = (int32_t)((uint32_t)c << 8) >> 8;
        if (c < -32768 || c > 32767)
            outside = 1;
    }
    if (outside)
        s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
}
