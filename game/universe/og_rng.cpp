// The game's random generators: the four-word one of the galaxy, the markets and the title,
// and the three-word one of flight.
#include "game/universe/og_rng.h"

#include "game/state/og_commander.h"
#include "game/state/og_game.h"

uint64_t og_rng_init(void) { return 0xf2e75678dfab1234ull; }

void og_rng_set(uint16_t *rng, uint64_t state)
{
    for (int k = 0; k < 4; ++k)
        rng[k] = (uint16_t)(state >> (16 * k));
}

// Read as two 32-bit numbers X = w0:w1 and Y = w2:w3 (first word high): X' = X + Y and
// Y' = X with its halves swapped; the output is the old X.
uint32_t og_rng_step(uint16_t *rng)
{
    uint16_t w0 = rng[0], w1 = rng[1], w2 = rng[2], w3 = rng[3];
    uint32_t low_sum = (uint32_t)w1 + w3;
    uint16_t carry = low_sum > 0xffff ? 1 : 0;
    rng[0] = (uint16_t)(w0 + w2 + carry);
    rng[1] = (uint16_t)low_sum;
    rng[2] = w1;
    rng[3] = w0;
    return (uint32_t)w0 << 16 | w1;
}

void og_rng_seed(uint16_t *rng, int n)
{
    int steps = n & 0xff;
    if (steps == 0)
        steps = 256;
    for (int i = 0; i < steps; ++i)
        og_rng_step(rng);
}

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
