// Combat. For now the flight random generator, which all flight code draws from.
#include "game/og_combat.h"

#include "game/og_commander.h"

static uint16_t seed_word(const og_game *g, int k)
{
    const uint8_t *w = g->commander + OG_COMMANDER_FLIGHT_SEED + 2 * k;
    return (uint16_t)(w[0] | w[1] << 8);
}

static void set_seed_word(og_game *g, int k, uint16_t v)
{
    uint8_t *w = g->commander + OG_COMMANDER_FLIGHT_SEED + 2 * k;
    w[0] = (uint8_t)v;
    w[1] = (uint8_t)(v >> 8);
}

// Three words w0, w1, w2: a draw gives w0 + w1 and the state moves on to
// (w1, w2, w2 + w0 + w1), all in 16 bits. The state lives in the commander record, so a saved
// commander resumes the same sequence.
uint16_t og_flight_random(og_game *g)
{
    uint16_t w0 = seed_word(g, 0), w1 = seed_word(g, 1), w2 = seed_word(g, 2);
    uint16_t r = (uint16_t)(w0 + w1);
    set_seed_word(g, 0, w1);
    set_seed_word(g, 1, w2);
    set_seed_word(g, 2, (uint16_t)(w2 + r));
    return r;
}
