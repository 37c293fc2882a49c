// Explosions: a destroyed object bursts into tumbling debris particles in the debris slots
// and may release cargo canisters into the ship slots.
#include <string.h>

#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    MODEL_TARGET = 24,
    MISSION_BOUNTY = 200,
    SOUND_EXPLOSION = 19,
    BLUEPRINT_CANISTER = 3,
    DEBRIS_FLAGS = 23,  // model 11, active
    DEBRIS_STATUS = 8,
    STATION_SPREAD = 10,  // a station's wreck is spread at once by this many steps
};

int og_debris_slot(og_game *g)
{
    if (g->debris_slots == 0)
        return -1;
    int end = og_slot_limit(OG_FIRST_DEBRIS_SLOT + g->debris_slots);
    int oldest = -1, age = -1;
    for (int i = OG_FIRST_DEBRIS_SLOT; i < end; i++) {
        const uint8_t *s = og_slot(g, i);
        if (!(s[OG_SLOT_FLAGS] & OG_ACTIVE))
            return i;
        if (s[OG_SLOT_AGE] >= age) {
            age = s[OG_SLOT_AGE];
            oldest = i;
        }
    }
    return oldest;
}

int og_particle_update(og_game *g, int slot)
{
    uint8_t *s = og_slot(g, slot);
    if (--s[OG_SLOT_LIFE] == 0) {
        s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
        return 0;
    }
    s[OG_SLOT_AGE]++;
    og_slot_put16(s + OG_SLOT_ROLL, og_slot_get16(s + OG_SLOT_ROLL) + (int8_t)s[OG_SLOT_SPIN_ROLL]);
    og_slot_put16(s + OG_SLOT_PITCH,
                  og_slot_get16(s + OG_SLOT_PITCH) + (int8_t)s[OG_SLOT_SPIN_PITCH]);
    og_ship_move(g, slot);
    return 1;
}

static void debris_piece(og_game *g, const uint8_t *object, int slot, int station)
{
    uint8_t *p = og_slot(g, slot);
    memcpy(p, object, OG_SLOT_SIZE);
    p[OG_SLOT_STATE] = 0;
    uint16_t r = og_flight_random(g);
    p[OG_SLOT_SPIN_ROLL] = (uint8_t)r;
    p[OG_SLOT_SPIN_PITCH] = (uint8_t)(r >> 8);
    p[OG_SLOT_STATUS] = DEBRIS_STATUS;
    const int jitter[3] = {(r & 31) - 15, ((r >> 8) & 31) - 15, (r & 255) / 8 - 15};
    for (int axis = 0; axis < 3; axis++) {
        int v = (int8_t)p[OG_SLOT_VELOCITY + axis] >> 1;
        v += g->mining_hit ? jitter[axis] >> 1 : jitter[axis];
        p[OG_SLOT_VELOCITY + axis] = (uint8_t)v;
    }
    if (g->mining_hit) {
        // Mined rock drifts slower, lasts longer, and some of it is worth scooping.
        if (og_flight_random(g) <= 1999)
            p[OG_SLOT_STATUS] |= OG_LAUNCHED;
        p[OG_SLOT_LIFE] = (uint8_t)((og_flight_random(g) & 15) + 60 + 19);
    } else {
        p[OG_SLOT_LIFE] = (uint8_t)((og_flight_random(g) & 15) + 19);
    }
    p[OG_SLOT_ENERGY] = 0;
    p[OG_SLOT_CARGO_DROP] = 0;
    p[OG_SLOT_DEBRIS] = 0;
    p[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_DEBRIS;
    p[OG_SLOT_AGE] = 1;
    og_slot_put16(p + OG_SLOT_ROLL, og_slot_get16(p + OG_SLOT_ROLL) + (int8_t)p[OG_SLOT_SPIN_ROLL]);
    og_slot_put16(p + OG_SLOT_PITCH,
                  og_slot_get16(p + OG_SLOT_PITCH) + (int8_t)p[OG_SLOT_SPIN_PITCH]);
    p[OG_SLOT_FLAGS] = DEBRIS_FLAGS;
    og_ship_move(g, slot);
    if (station)
        for (int k = 0; k < STATION_SPREAD && (p[OG_SLOT_FLAGS] & OG_ACTIVE); k++)
            og_particle_update(g, slot);
}

// How many canisters an object releases: the leader of the marked ships always one, others
// by their cargo byte c and a random byte b.
static int canisters(og_game *g, const uint8_t *object)
{
    if (object[OG_SLOT_STATUS] & OG_BLINKING)
        return 1;
    int c = object[OG_SLOT_CARGO_DROP];
    if (c == 0)
        return 0;
    int b = og_flight_random(g) & 255;
    // In int, so that c = 255 gives q = 1 rather than a division by zero.
    int q = 255 / (c + 1) + 1;
    return b < q ? 0 : b / q;
}

static void release_cargo(og_game *g, const uint8_t *object)
{
    int n = canisters(g, object);
    for (int k = 0; k < n; k++) {
        int slot = og_free_ship_slot(g);
        if (slot < 0)
            return;
        uint8_t *c = og_slot(g, slot);
        memcpy(c, object, OG_SLOT_SIZE);
        og_ship_init(g, slot, BLUEPRINT_CANISTER);
        c[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_DRIFT;
        c[OG_SLOT_STATUS] =
            (uint8_t)(DEBRIS_STATUS | (object[OG_SLOT_STATUS] & OG_BLINKING ? OG_BLINK_SHOWN : 0));
        uint16_t r = og_flight_random(g);
        og_slot_put16(c + OG_SLOT_PITCH, r);
        og_slot_put16(c + OG_SLOT_YAW, (uint16_t)(r << 8 | r >> 8));
        og_ship_velocity(g, slot);
        og_ship_move(g, slot);
    }
}

void og_explode(og_game *g, int slot)
{
    uint8_t *s = og_slot(g, slot);
    if (og_slot_model(s) == MODEL_TARGET && s[OG_SLOT_BOUNTY] == MISSION_BOUNTY &&
        g->targets_left) {
        g->targets_left--;
        if (s[OG_SLOT_STATUS] & OG_BLINKING)
            g->target_leader_dead = 1;
    }
    s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
    if (!(s[OG_SLOT_FLAGS] & OG_IN_VIEW))
        return;
    og_sound_marked(g, SOUND_EXPLOSION);
    int station = og_slot_model(s) <= 1;
    g->station_blast = (uint8_t)station;
    // The object's bytes are kept aside: its own slot may be reused by a piece or a canister.
    uint8_t object[OG_SLOT_SIZE];
    memcpy(object, s, sizeof object);
    for (int k = 0; k < object[OG_SLOT_DEBRIS]; k++) {
        int d = og_debris_slot(g);
        if (d < 0)
            break;
        debris_piece(g, object, d, station);
    }
    release_cargo(g, object);
}
