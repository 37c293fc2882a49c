// Galaxies and star systems.
#include "game/universe/og_galaxy.h"

#include <string.h>

#include "game/state/og_data.h"
#include "game/state/og_game.h"

void og_twist(uint16_t *seed)
{
    uint16_t sum = (uint16_t)(seed[0] + seed[1] + seed[2]);
    seed[0] = seed[1];
    seed[1] = seed[2];
    seed[2] = sum;
}

void og_galaxy_seed(uint16_t *out, int galaxy)
{
    int n = (galaxy >= 0 && galaxy < OG_GALAXIES) ? galaxy : (galaxy & 7);
    for (int k = 0; k < 3; ++k)
        out[k] = og_galaxy_seeds[3 * n + k];
}

void og_system_seed(uint16_t *out, int galaxy, int system)
{
    og_galaxy_seed(out, galaxy);
    if (system <= 0)
        return;
    for (int k = 4 * (system & 0xFF); k > 0; --k)
        og_twist(out);
}

// The pair index comes from the high byte of s2 before each twist; bit 6 of s0 on entry asks
// for a fourth pair. The fourth twist happens either way, so the seed always ends on the next
// system. Bytes 0..3 and 8 are left as they were except where the name is written: the
// record is read up to its NUL.
void og_planet_name(uint16_t *seed, uint8_t *name)
{
    memset(name + 4, ' ', 4);
    int pairs = (seed[0] & 0x40) ? 4 : 3;
    int pos = 0;
    for (int k = 0; k < 4; ++k) {
        int i = (seed[2] >> 8) & 31;
        og_twist(seed);
        if (k >= pairs)
            continue;
        uint8_t first = og_digrams[2 * i], second = og_digrams[2 * i + 1];
        name[pos] = first;
        name[pos + 1] = second;
        pos += (first != ' ') + (second != ' ');
    }
    name[pos] = 0;
    name[9] = (uint8_t)pos;
}

void og_system_data(const uint16_t *seed, og_system *out)
{
    uint16_t s0 = seed[0], s1 = seed[1], s2 = seed[2];
    uint8_t h0 = (uint8_t)(s0 >> 8), h1 = (uint8_t)(s1 >> 8);
    uint8_t gov = (uint8_t)((s1 >> 3) & 7);
    uint8_t eco = (uint8_t)(((h0 & 7) | (gov < 2 ? 2 : 0)) ^ 7);
    uint8_t tech = (uint8_t)(((eco + 3) & h1) + (s2 & 1));
    uint8_t pop = (uint8_t)(gov + ((eco * tech) >> 1) + 20);
    out->x = h1;
    out->y = (uint8_t)(s0 >> 9);
    out->government = gov;
    out->economy = eco;
    out->tech_level = tech;
    out->population = pop;
    if (s2 & 0x80) {
        out->species_size = (uint8_t)((s2 >> 10) & 7);
        out->species_colour = (uint8_t)(s2 >> 13);
        out->species_look = (uint8_t)((h0 ^ h1) & 7);
        out->species_kind = (uint8_t)((out->species_look + ((s2 >> 8) & 3)) & 7);
    } else {
        out->species_size = OG_SPECIES_HUMAN;
        out->species_colour = 0;
        out->species_look = 0;
        out->species_kind = 0;
    }
    unsigned g8 = gov + 8u;
    out->productivity = (uint16_t)(pop * g8 * g8 * 4);
    uint16_t r = (uint16_t)(h0 * 257);
    r = (uint16_t)(r << 2 | r >> 14);
    uint16_t q = (uint16_t)((s2 & 3) << 8 | s2 >> 8);
    out->radius = (uint16_t)(((r ^ q) & 0xFFF) + 4321);
    out->desc_seed_a = (uint16_t)(s0 ^ s1);
    out->desc_seed_b = (uint16_t)(s0 ^ s1 ^ s2);
    uint16_t copy[3] = {s0, s1, s2};
    uint8_t rec[OG_NAME_RECORD] = {};
    og_planet_name(copy, rec);
    memcpy(out->name, rec, sizeof out->name);
}
