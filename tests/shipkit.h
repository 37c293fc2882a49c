// Fixtures of the ship and combat tests: a record booted from the stand-in release with an
// empty local space in flight, and objects placed in its slots.
#ifndef FARFOLD_SHIPKIT_H
#define FARFOLD_SHIPKIT_H

#include <string.h>

#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "tests/testkit.h"

// Boots g from the stand-in and opens an empty local space over a system of the given
// government: the flight slot limits, full shields and energy, no objects. 0 on success.
inline int sk_flight(og_game *g, int government)
{
    if (tk_boot_standin(g) != 0)
        return -1;
    g->in_flight = 1;
    g->ship_slot_limit = 20;
    g->debris_slots = 16;
    g->slot_count = 36;
    g->flight_government = (uint8_t)government;
    g->commander[OG_COMMANDER_HERE_GOVERNMENT] = (uint8_t)government;
    g->energy = 1000;
    g->shield = g->rear_shield = 100;
    memset(g->slots, 0, sizeof g->slots);
    return 0;
}

inline void sk_seed(og_game *g, uint16_t w0, uint16_t w1, uint16_t w2)
{
    const uint16_t w[3] = {w0, w1, w2};
    for (int k = 0; k < 3; k++) {
        g->commander[OG_COMMANDER_FLIGHT_SEED + 2 * k] = (uint8_t)w[k];
        g->commander[OG_COMMANDER_FLIGHT_SEED + 2 * k + 1] = (uint8_t)(w[k] >> 8);
    }
}

// Slot i cleared and made an active object of `model` at (x, y, z) with `behaviour`.
inline uint8_t *sk_place(og_game *g, int i, int model, int x, int y, int z, int behaviour)
{
    uint8_t *s = og_slot(g, i);
    memset(s, 0, OG_SLOT_SIZE);
    s[OG_SLOT_FLAGS] = (uint8_t)(model << 1 | 1);
    og_slot_set_coord(s, 0, x);
    og_slot_set_coord(s, 1, y);
    og_slot_set_coord(s, 2, z);
    s[OG_SLOT_BEHAVIOUR] = (uint8_t)behaviour;
    return s;
}

// Marks slot i in view at view position (x, y, z), as the world update would.
inline void sk_in_view(og_game *g, int i, int x, int y, int z)
{
    uint8_t *s = og_slot(g, i);
    s[OG_SLOT_FLAGS] |= OG_IN_VIEW;
    og_slot_put16(s + OG_SLOT_VIEW, x);
    og_slot_put16(s + OG_SLOT_VIEW + 2, y);
    og_slot_put16(s + OG_SLOT_VIEW + 4, z);
}

inline int sk_active(const og_game *g, int i) { return og_slot(g, i)[OG_SLOT_FLAGS] & OG_ACTIVE; }

// Active objects of `model` among slots first .. last - 1.
inline int sk_count_model(const og_game *g, int model, int first = 0, int last = OG_SLOT_COUNT)
{
    int n = 0;
    for (int i = first; i < last; i++)
        if (sk_active(g, i) && og_slot_model(og_slot(g, i)) == model)
            n++;
    return n;
}

inline uint32_t sk_cash(const og_game *g) { return og_commander_cash(g->commander); }
inline int sk_kills(const og_game *g)
{
    return g->commander[OG_COMMANDER_KILLS] | g->commander[OG_COMMANDER_KILLS + 1] << 8;
}
inline uint8_t &sk_legal(og_game *g) { return g->commander[OG_COMMANDER_LEGAL_STATUS]; }

#endif
