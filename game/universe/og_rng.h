// The game's random generators: a four-word additive generator, and the three-word flight
// generator.
//
// The state is four 16-bit words w0, w1, w2, w3 in this order in memory (the game keeps its
// own in `g->rng`, data-segment 0x0205).
#ifndef OG_RNG_H
#define OG_RNG_H

#include <stdint.h>

#include "game/state/og_game.h"

// The fixed starting state as one 64-bit value, w0 in the low 16 bits up to w3 in the high
// 16 bits: w0 = 0x1234, w1 = 0xdfab, w2 = 0x5678, w3 = 0xf2e7.
uint64_t og_rng_init(void);

// Stores a 64-bit state (as og_rng_init returns it) into the four words of rng.
void og_rng_set(uint16_t *rng, uint64_t state);

// One step: returns w0 * 65536 + w1 of the state before the step and advances the state.
uint32_t og_rng_step(uint16_t *rng);

// n steps whose outputs are discarded; n is taken as an unsigned byte and 0 means 256 steps.
void og_rng_seed(uint16_t *rng, int n);

// The flight random generator: one 16-bit draw. Its three words live in the commander record,
// so a saved commander resumes the same sequence.
uint16_t og_flight_random(og_game *g);

#endif
