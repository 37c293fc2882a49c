// Galaxies and star systems: every system is recomputed from three 16-bit seed words.
//
// A galaxy is 256 systems whose seeds follow one another by four twists each; a system's
// name, position and data are bit fields and small sums of its seed. All seed arithmetic is
// 16-bit unsigned with wrap-around.
#ifndef OG_GALAXY_H
#define OG_GALAXY_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_GALAXIES = 9,
    OG_SYSTEMS = 256,
    OG_NAME_RECORD = 10,  // up to 8 characters and a NUL in bytes 0..8, the length in byte 9
    OG_SPECIES_HUMAN = 0xFF,
};

#pragma pack(push, 1)
// The data of one system, 27 bytes in this order (the commander block keeps bytes 2..17).
struct og_system {
    uint8_t x;               // galactic x, 0..255
    uint8_t y;               // galactic y, 0..127
    uint8_t government;      // 0..7
    uint8_t economy;         // 0..7
    uint8_t tech_level;      // shown to the player as tech_level + 1
    uint8_t population;      // tenths of the unit the data page prints
    uint8_t species_size;    // OG_SPECIES_HUMAN when humans settled the system
    uint8_t species_colour;  // the three species fields are 0 for humans
    uint8_t species_look;
    uint8_t species_kind;
    uint16_t productivity;
    uint16_t radius;  // 4321..8416
    uint16_t desc_seed_a;
    uint16_t desc_seed_b;
    char name[9];  // NUL-terminated
};
#pragma pack(pop)

static_assert(sizeof(og_system) == 27, "system record is 27 bytes");

// (s0, s1, s2) becomes (s1, s2, s0 + s1 + s2).
void og_twist(uint16_t *seed);

// System 0's seed of a galaxy: galaxies 0..8 as they stand, any other number taken & 7.
void og_galaxy_seed(uint16_t *out, int galaxy);

// The seed of a system: the galaxy's seed twisted four times per system (0 or less: the
// galaxy's seed itself; numbers above 255 are taken as a byte).
void og_system_seed(uint16_t *out, int galaxy, int system);

// The name record of the system whose seed is given; leaves the seed advanced by four twists,
// which is the next system's seed.
void og_planet_name(uint16_t *seed, uint8_t *name);

// The data of the system whose seed is given; the seed is not changed.
void og_system_data(const uint16_t *seed, og_system *out);

#endif
