// The game's random generator.
#include "game/universe/og_rng.h"

uint64_t og_rng_init(void)
{
    return 0xf2e75678dfab1234ull;
}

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
