// The spawning step: which ships appear round the player, by the system's tables, the
// missions and hyperspace; and how each new ship is made and placed.
#include <string.h>

#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    BLUEPRINT_TRANSPORT = 5,
    BLUEPRINT_POLICE = 14,
    BLUEPRINT_FIRST_TRADER = 9,
    BLUEPRINT_FIRST_HUNTER = 15,
    BLUEPRINT_FIRST_PIRATE = 22,
    BLUEPRINT_TARGET = 23,
    BLUEPRINT_VEDUZADU = 27,
    MODEL_VEDUZADU = 22,
    MODEL_POLICE = 28,
    FLAGS_LEADER = 49,    // model 24, active
    FLAGS_ESCORT_A = 37,  // model 18, active
    FLAGS_ESCORT_B = 39,  // model 19, active
    OWNER_POLICE = 1,
    DS_SPAWN_LIMIT = 0x886F,
    DS_SPAWN_CHANCE = 0x8899,
    ITEM_EXTRA_DRIFT = 135,  // commander byte: one more drifting object allowed when 1
    MOST_SHIPS = 9,
    DRIFT_TURN = 30,
};

static uint8_t legal_status(const og_game *g) { return g->commander[OG_COMMANDER_LEGAL_STATUS]; }

static int is_police(const uint8_t *s)
{
    return og_slot_model(s) == MODEL_POLICE && og_slot_get16(s + OG_SLOT_OWNER) == OWNER_POLICE;
}

void spawn_common(og_game *g, int slot, int blueprint, int behaviour)
{
    og_ship_init(g, slot, blueprint);
    spawn_position(g, slot);
    uint8_t *s = og_slot(g, slot);
    int16_t pitch, yaw;
    og_aim(g, -og_slot_coord(s, 0), -og_slot_coord(s, 1), -og_slot_coord(s, 2), &pitch, &yaw);
    og_slot_put16(s + OG_SLOT_PITCH, pitch);
    og_slot_put16(s + OG_SLOT_YAW, yaw);
    og_slot_put16(s + OG_SLOT_ROLL, og_flight_random(g));
    s[OG_SLOT_BEHAVIOUR] = (uint8_t)behaviour;
    s[OG_SLOT_LIFETIME] = 1;
}

void spawn_veduzadu(og_game *g, int slot)
{
    spawn_common(g, slot, BLUEPRINT_VEDUZADU, OG_BEHAVE_ATTACKER);
    uint8_t *s = og_slot(g, slot);
    s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_ATTACKER;
    s[OG_SLOT_MISSILES] = 6;
    s[OG_SLOT_LAUNCHES] = 8;
    s[OG_SLOT_AGGRESSION] = (uint8_t)(og_flight_random(g) & 127);
    s[OG_SLOT_ENERGY] = 50;
    s[OG_SLOT_CARGO_DROP] = 0;
}

void spawn_mission(og_game *g, int slot, int leader)
{
    spawn_common(g, slot, BLUEPRINT_TARGET, OG_BEHAVE_ATTACKER);
    uint8_t *s = og_slot(g, slot);
    if (leader)
        s[OG_SLOT_FLAGS] = FLAGS_LEADER;
    else
        s[OG_SLOT_FLAGS] = og_flight_random(g) & 0x8000 ? FLAGS_ESCORT_B : FLAGS_ESCORT_A;
    s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_ATTACKER;
    s[OG_SLOT_BOUNTY] = 200;
    s[OG_SLOT_MISSILES] = 6;
    s[OG_SLOT_AGGRESSION] = (uint8_t)(og_flight_random(g) & 127);
    s[OG_SLOT_ENERGY] = 150;
    s[OG_SLOT_CARGO_DROP] = 0;
}

void spawn_pirate(og_game *g, int slot)
{
    int blueprint = g->in_hyperspace ? BLUEPRINT_VEDUZADU
                                     : BLUEPRINT_FIRST_PIRATE + (og_flight_random(g) & 255) / 52;
    spawn_common(g, slot, blueprint, OG_BEHAVE_ATTACKER);
    uint8_t *s = og_slot(g, slot);
    uint16_t r = og_flight_random(g);
    // Pirates in an anarchy are always spoiling for a fight.
    s[OG_SLOT_AGGRESSION] = (uint8_t)(g->flight_government == 0 ? (r & 63) + 32 : r & 63);
    og_ship_velocity(g, slot);
    if (og_slot_model(s) == MODEL_VEDUZADU)
        s[OG_SLOT_LAUNCHES] = (uint8_t)((((r >> 3) & 3) ^ ((r >> 11) & 3)) + 2);
}

// The mission's marked ships: a blinking leader with two escorts, and fresh escorts while
// fewer than three are about.
static void mission_targets(og_game *g)
{
    if (g->target_leader_dead == 1)
        return;
    int attackers = g->behaviour_count[OG_BEHAVE_ATTACKER];
    if (attackers == 0) {
        int lead = og_free_ship_slot(g);
        if (lead < 0)
            return;
        spawn_mission(g, lead, 1);
        uint8_t *l = og_slot(g, lead);
        g->target_leader = og_slot_address(lead);
        l[OG_SLOT_STATUS] |= OG_BLINKING;
        l[OG_SLOT_CARGO_DROP] = 20;
        l[OG_SLOT_AGGRESSION] = 0;
        for (int k = 0; k < 2; k++) {
            int e = og_free_ship_slot(g);
            if (e < 0)
                return;
            spawn_mission(g, e, 0);
            uint8_t *s = og_slot(g, e);
            // The escort takes the leader's bytes 0..15 (flags, position, attitude), then
            // moves off a little. The flags come along on purpose: the escorts carry the
            // leader's model and so count as marked targets when destroyed.
            memcpy(s, l, 16);
            for (int axis = 0; axis < 3; axis++)
                og_slot_set_coord(s, axis,
                                  og_slot_coord(s, axis) + (og_flight_random(g) & 0x7FF) - 1024);
        }
        return;
    }
    if (attackers > 2)
        return;
    int e = og_free_ship_slot(g);
    if (e < 0)
        return;
    spawn_mission(g, e, 0);
    int end = og_slot_limit(g->ship_slot_limit);
    for (int i = OG_FIRST_SHIP_SLOT; i < end; i++) {
        const uint8_t *s = og_slot(g, i);
        if ((s[OG_SLOT_FLAGS] & OG_ACTIVE) && (s[OG_SLOT_STATUS] & OG_BLINKING))
            return;
    }
    uint8_t *s = og_slot(g, e);
    s[OG_SLOT_STATUS] |= OG_BLINKING;
    s[OG_SLOT_CARGO_DROP] = 20;
    s[OG_SLOT_AGGRESSION] = 0;
    s[OG_SLOT_FLAGS] = FLAGS_LEADER;
}

// A mother ship with `launches` Vodovozs aboard; 0 when no slot is free.
static int veduzadu_with(og_game *g, int launches)
{
    int slot = og_free_ship_slot(g);
    if (slot < 0)
        return 0;
    spawn_veduzadu(g, slot);
    og_slot(g, slot)[OG_SLOT_LAUNCHES] = (uint8_t)launches;
    return 1;
}

static int model28_marked(og_game *g)
{
    for (int i = OG_FIRST_SHIP_SLOT; i < OG_SLOT_COUNT; i++) {
        const uint8_t *s = og_slot(g, i);
        if ((s[OG_SLOT_FLAGS] & OG_ACTIVE) && og_slot_model(s) == MODEL_POLICE &&
            s[OG_SLOT_MARK] == 1)
            return 1;
    }
    return 0;
}

// One entry of the spawn tables: the loader's copies, or the data-segment image beyond them.
static int limit_at(const og_game *g, int k)
{
    unsigned at = g->limit_row + (unsigned)k;
    if (at < sizeof og_spawn_limit)
        return og_spawn_limit[at];
    return og_ds_initial[(uint16_t)(DS_SPAWN_LIMIT + at)];
}

static uint32_t chance_at(const og_game *g, int k)
{
    unsigned at = g->chance_row + 2u * (unsigned)k;
    uint32_t c;
    if (at / 2 < sizeof og_spawn_chance / sizeof og_spawn_chance[0] && at % 2 == 0)
        c = og_spawn_chance[at / 2];
    else
        c = og_ds_initial[(uint16_t)(DS_SPAWN_CHANCE + at)] |
            og_ds_initial[(uint16_t)(DS_SPAWN_CHANCE + at + 1)] << 8;
    return g->jump_drive_on ? c * 32 : c;
}

// The mission-4 police ship. It is made from the blueprint alone: position, attitude and
// velocity stay as the slot last held them, as in the DOS game. Its owner byte is cleared
// so that a stale 1 does not make it a police ship with police rights.
static void mission4_ship(og_game *g)
{
    if (g->mission_step != 2 || g->behaviour_count[OG_BEHAVE_ATTACKER] >= limit_at(g, 3) ||
        model28_marked(g))
        return;
    if (og_flight_random(g) > 400)
        return;
    int slot = og_free_ship_slot(g);
    if (slot < 0)
        return;
    og_ship_init(g, slot, BLUEPRINT_POLICE);
    uint8_t *s = og_slot(g, slot);
    s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_ATTACKER;
    s[OG_SLOT_LIFETIME] = 1;
    s[OG_SLOT_AGGRESSION] = 200;
    s[OG_SLOT_MARK] = 1;
    og_slot_put16(s + OG_SLOT_OWNER, 0);
}

static void veduzadu_encounter(og_game *g)
{
    if ((g->jump_count & 7) != 5 || g->veduzadu_ready != 1)
        return;
    if (og_flight_random(g) > 30 || (g->station_near & 1))
        return;
    if (!veduzadu_with(g, 4))
        return;
    g->veduzadu_ready = 0;
    if (og_flight_random(g) <= 150)
        g->veduzadu_ready = 1;
}

static void mission6(og_game *g)
{
    if (g->commander[OG_COMMANDER_HERE_SYSTEM] != g->mission_system || g->mission_step <= 1)
        return;
    uint16_t d = og_flight_random(g);
    if (d > 5000)
        return;
    if (d <= 300) {
        int p = og_free_ship_slot(g);
        if (p >= 0)
            spawn_pirate(g, p);
    }
    int slot = og_free_ship_slot(g);
    if (slot < 0)
        return;
    spawn_common(g, slot, BLUEPRINT_TRANSPORT, OG_BEHAVE_DRIFT);
    uint8_t *s = og_slot(g, slot);
    s[OG_SLOT_TURN] = DRIFT_TURN;
    s[OG_SLOT_MARK] = 2;
    og_ship_velocity(g, slot);
}

// Regular traffic by the tables of the system's government. Returns nothing; a kind whose
// roll succeeds without a free slot ends the step.
static void regular(og_game *g)
{
    g->chance_row = (uint16_t)(g->commander[OG_COMMANDER_HERE_GOVERNMENT] * 8);
    g->limit_row = (uint16_t)(g->flight_government * 4);
    const uint8_t *count = g->behaviour_count;
    if (g->in_hyperspace) {
        if (count[OG_BEHAVE_ATTACKER] < limit_at(g, 3)) {
            int slot = og_free_ship_slot(g);
            if (slot >= 0)
                spawn_pirate(g, slot);
        }
        return;
    }
    int drift_limit = limit_at(g, 0) + (g->commander[ITEM_EXTRA_DRIFT] == 1);
    if (count[OG_BEHAVE_DRIFT] < drift_limit && og_flight_random(g) < chance_at(g, 0)) {
        int slot = og_free_ship_slot(g);
        if (slot < 0)
            return;
        uint16_t r = og_flight_random(g);
        spawn_common(g, slot, (((r >> 1) & 7) ^ ((r >> 9) & 7)) + 1, OG_BEHAVE_DRIFT);
        og_slot(g, slot)[OG_SLOT_TURN] = DRIFT_TURN;
        og_ship_velocity(g, slot);
    }
    if (count[OG_BEHAVE_TRADER] < limit_at(g, 1) && og_flight_random(g) < chance_at(g, 1)) {
        int slot = og_free_ship_slot(g);
        if (slot < 0)
            return;
        spawn_common(g, slot, (og_flight_random(g) & 255) / 43 + BLUEPRINT_FIRST_TRADER,
                     OG_BEHAVE_TRADER);
        og_ship_velocity(g, slot);
        uint8_t *s = og_slot(g, slot);
        if (og_slot_model(s) == MODEL_POLICE) {
            og_slot_put16(s + OG_SLOT_OWNER, og_flight_random(g) & 1);
            if (is_police(s)) {
                s[OG_SLOT_AGGRESSION] = legal_status(g);
                s[OG_SLOT_BOUNTY] = 0;
            }
        }
    }
    if (count[OG_BEHAVE_HUNTER] < limit_at(g, 2) && og_flight_random(g) < chance_at(g, 2)) {
        int slot = og_free_ship_slot(g);
        if (slot < 0)
            return;
        spawn_common(g, slot, (og_flight_random(g) & 255) / 37 + BLUEPRINT_FIRST_HUNTER,
                     OG_BEHAVE_HUNTER);
        og_slot(g, slot)[OG_SLOT_AGGRESSION] = (uint8_t)(og_flight_random(g) & 31);
        og_ship_velocity(g, slot);
    }
    if (count[OG_BEHAVE_ATTACKER] < limit_at(g, 3)) {
        uint16_t d = og_flight_random(g);
        // Outside an anarchy pirates come only by the first 450 of the chance.
        if (d < chance_at(g, 3) && (g->flight_government == 0 || d <= 449)) {
            int slot = og_free_ship_slot(g);
            if (slot >= 0)
                spawn_pirate(g, slot);
        }
    }
}

void og_spawn_step(og_game *g)
{
    if (g->ship_count > MOST_SHIPS || g->ship_count > g->ship_slot_limit)
        return;
    if (g->targets_left && g->target_jumps == 1) {
        mission_targets(g);
        return;
    }
    if (!g->targets_left && g->station_siege && g->siege_arrived && g->station_destroyed != 1) {
        if ((g->station_near & 1) && g->behaviour_count[OG_BEHAVE_ATTACKER] < 8 &&
            g->ship_slot_limit > 3)
            veduzadu_with(g, 8);
        return;
    }
    if (g->mission == 4) {
        mission4_ship(g);
        veduzadu_encounter(g);
        regular(g);
        return;
    }
    if (g->mission == 5) {
        if (g->mission_stage == 1) {
            if (og_flight_random(g) <= 60 && !(g->station_near & 1) &&
                g->behaviour_count[OG_BEHAVE_ATTACKER] == 0)
                veduzadu_with(g, 2);
        } else if ((g->jump_count & 7) != 5) {
            regular(g);
            return;
        }
    }
    veduzadu_encounter(g);
    mission6(g);
    regular(g);
}
