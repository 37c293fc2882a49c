// The default commander of the stand-in image (226 bytes at DS 0x82DB): a new pilot docked
// at a high-tech, orderly system of galaxy 0, with a full tank, three missiles, a front pulse
// laser and 1000.0 credits. Its system blocks are made with the same galaxy rules the game
// uses, so the current and selected system agree with the seeds and letter pairs.
#include <stdio.h>
#include <string.h>

#include "game/state/og_commander.h"
#include "standin/image.h"

enum {
    DS_COMMANDER = 0x82DB,
    COMMANDER_SIZE = 226,
    START_CASH = 10000,  // tenths of a credit
};

// Byte offsets in the commander record.
enum {
    C_TITLE_WORD = 21,
    C_CASH_TEXT = 32,
    C_FLIGHT_SEED = 52,
    C_GALAXY = 58,
    C_HERE_X = 59,
    C_HERE_Y = 60,
    C_CURSOR_X = 61,
    C_CURSOR_Y = 62,
    C_SHORT_CURSOR = 63,
    C_GALACTIC_CURSOR = 65,
    C_CHART_LOCAL = 67,
    C_HERE_NAME = 68,
    C_HERE_SYSTEM = 78,
    C_HERE_DISTANCE = 79,
    C_HERE_GOVERNMENT = 81,
    C_HERE_DATA = 84,
    C_SELECTED_NAME = 93,
    C_SELECTED_SYSTEM = 103,
    C_SELECTED_DISTANCE = 104,
    C_SELECTED_DATA = 106,
    C_FUEL = 123,
    C_MISSILES = 124,
    C_ITEM_PULSE_LASER = 127,  // equipment item 4
    C_LASER_MOUNTS = 138,
    C_LASER_TYPES = 139,
    C_CASH = 140,
    C_LEGAL_STATUS = 144,
    C_NAME = 149,
    C_ITEM_DOCKING_COMPUTER = 133,  // equipment item 10
    C_NOVA_GALAXY = 222,
    C_NOVA_SYSTEM = 223,
    C_CARGO = 158,
    C_MARKET_MADE = 194,
};

void standin_twist(uint16_t s[3])
{
    uint16_t sum = (uint16_t)(s[0] + s[1] + s[2]);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = sum;
}

// Name record: up to 8 characters and a NUL in bytes 0..8, the length in byte 9.
static void name_record(const uint16_t seed[3], const uint8_t digrams[64], uint8_t rec[10])
{
    uint16_t s[3] = {seed[0], seed[1], seed[2]};
    memset(rec, 0, 10);
    memset(rec + 4, ' ', 4);
    int pairs = (s[0] & 0x40) ? 4 : 3;
    int pos = 0;
    for (int k = 0; k < 4; k++) {
        int i = (s[2] >> 8) & 31;
        standin_twist(s);
        if (k >= pairs)
            continue;
        rec[pos] = digrams[2 * i];
        rec[pos + 1] = digrams[2 * i + 1];
        pos += (digrams[2 * i] != ' ') + (digrams[2 * i + 1] != ' ');
    }
    rec[pos] = 0;
    rec[9] = (uint8_t)pos;
}

void standin_system_of(const uint16_t seed[3], const uint8_t digrams[64], standin_system *out)
{
    uint16_t s0 = seed[0], s1 = seed[1], s2 = seed[2];
    uint8_t h0 = (uint8_t)(s0 >> 8), h1 = (uint8_t)(s1 >> 8);
    memset(out, 0, sizeof *out);
    out->x = h1;
    out->y = (uint8_t)(s0 >> 9);
    out->government = (s1 >> 3) & 7;
    out->economy = (uint8_t)(((h0 & 7) | (out->government < 2 ? 2 : 0)) ^ 7);
    out->tech = (uint8_t)(((out->economy + 3) & h1) + (s2 & 1));
    out->population = (uint8_t)(out->government + ((out->economy * out->tech) >> 1) + 20);
    if (s2 & 0x80) {
        out->species[0] = (s2 >> 10) & 7;
        out->species[1] = (uint8_t)(s2 >> 13);
        out->species[2] = ((s0 >> 8) ^ (s1 >> 8)) & 7;
        out->species[3] = (uint8_t)((out->species[2] + ((s2 >> 8) & 3)) & 7);
    } else {
        out->species[0] = 0xFF;
    }
    unsigned g8 = out->government + 8u;
    out->productivity = (uint16_t)(out->population * g8 * g8 * 4);
    uint16_t r = (uint16_t)(h0 * 257);
    r = (uint16_t)(r << 2 | r >> 14);
    uint16_t q = (uint16_t)((s2 & 3) << 8 | s2 >> 8);
    out->radius = (uint16_t)(((r ^ q) & 0xFFF) + 4321);
    out->desc_a = (uint16_t)(s0 ^ s1);
    out->desc_b = (uint16_t)(s0 ^ s1 ^ s2);
    uint8_t rec[10];
    name_record(seed, digrams, rec);
    memcpy(out->name, rec, 9);
    out->name_length = rec[9];
}

// og_system bytes 2..17: government, economy, tech, population, species x4, productivity,
// radius, description seeds.
static void system_block(const standin_system &s, uint8_t out[16])
{
    out[0] = s.government;
    out[1] = s.economy;
    out[2] = s.tech;
    out[3] = s.population;
    memcpy(out + 4, s.species, 4);
    const uint16_t w[4] = {s.productivity, s.radius, s.desc_a, s.desc_b};
    for (int i = 0; i < 4; i++) {
        out[8 + 2 * i] = (uint8_t)w[i];
        out[9 + 2 * i] = (uint8_t)(w[i] >> 8);
    }
}

static void put16(uint8_t *rec, int at, uint16_t v)
{
    rec[at] = (uint8_t)v;
    rec[at + 1] = (uint8_t)(v >> 8);
}

void standin_commander(standin_image *img)
{
    const uint8_t *digrams = (const uint8_t *)standin_digrams;
    // The start: the highest tech level among systems of government 4 or more, the one
    // nearest the middle of the galaxy on a tie.
    uint16_t seed[3] = {standin_galaxy_seeds[0], standin_galaxy_seeds[1], standin_galaxy_seeds[2]};
    uint16_t best_seed[3] = {0, 0, 0};
    int best = -1, best_tech = -1, best_distance = 0;
    for (int k = 0; k < 256; k++) {
        standin_system s;
        standin_system_of(seed, digrams, &s);
        int dx = s.x - 128, dy = s.y - 64, d = dx * dx + dy * dy;
        if (s.government >= 4 &&
            (s.tech > best_tech || (s.tech == best_tech && d < best_distance))) {
            best = k;
            best_tech = s.tech;
            best_distance = d;
            memcpy(best_seed, seed, sizeof seed);
        }
        for (int t = 0; t < 4; t++)
            standin_twist(seed);
    }
    if (best < 0)
        standin_fail("galaxy 0 has no system of government 4 or more to start in");
    standin_system here;
    standin_system_of(best_seed, digrams, &here);

    uint8_t rec[COMMANDER_SIZE];
    memset(rec, 0, sizeof rec);
    memcpy(rec + C_TITLE_WORD, "Pilot", 5);
    char cash[12];
    snprintf(cash, sizeof cash, "%9u.%u", START_CASH / 10u, START_CASH % 10u);
    memcpy(rec + C_CASH_TEXT, cash, 11);
    put16(rec, C_FLIGHT_SEED, 0x4D2A);
    put16(rec, C_FLIGHT_SEED + 2, 0x19F3);
    put16(rec, C_FLIGHT_SEED + 4, 0x7C05);
    rec[C_GALAXY] = 0;
    rec[C_HERE_X] = here.x;
    rec[C_HERE_Y] = here.y;
    put16(rec, C_SHORT_CURSOR, 80 | 64 << 8);
    put16(rec, C_GALACTIC_CURSOR, (uint16_t)(here.x | here.y << 8));
    rec[C_CHART_LOCAL] = 1;
    uint8_t name[10];
    name_record(best_seed, digrams, name);
    memcpy(rec + C_HERE_NAME, name, 10);
    rec[C_HERE_SYSTEM] = (uint8_t)best;
    put16(rec, C_HERE_DISTANCE, 0);
    uint8_t block[16];
    system_block(here, block);
    memcpy(rec + C_HERE_GOVERNMENT, block, 3);
    // The selected system is the nearest neighbour, with the short-range chart's cursor on it,
    // so that a new pilot has a first hyperspace destination picked out.
    uint16_t walk[3] = {standin_galaxy_seeds[0], standin_galaxy_seeds[1], standin_galaxy_seeds[2]};
    int next = -1, next_d = 1 << 30;
    standin_system there = here;
    for (int k = 0; k < 256; k++) {
        standin_system s;
        standin_system_of(walk, digrams, &s);
        int dx = s.x - here.x, dy = s.y - here.y, d = dx * dx + dy * dy;
        if (k != best && d > 0 && d < next_d) {
            next = k;
            next_d = d;
            there = s;
        }
        for (int t = 0; t < 4; t++)
            standin_twist(walk);
    }
    if (next < 0)
        standin_fail("galaxy 0 has no second system");
    int root = 0;
    while ((root + 1) * (root + 1) <= next_d)
        root++;
    if (4 * root > 70)
        standin_fail("the start system's nearest neighbour is out of a full tank's range");
    uint8_t there_name[10];
    memcpy(there_name, there.name, 9);
    there_name[9] = there.name_length;
    memcpy(rec + C_SELECTED_NAME, there_name, 10);
    rec[C_SELECTED_SYSTEM] = (uint8_t)next;
    put16(rec, C_SELECTED_DISTANCE, (uint16_t)(4 * root));
    uint8_t there_block[16];
    system_block(there, there_block);
    memcpy(rec + C_SELECTED_DATA, there_block, 16);
    // The chart shows 3.5 pixels a unit; 4 a unit puts the cursor on or just past the system,
    // nearer to it than to any other.
    rec[C_CURSOR_X] = (uint8_t)(80 + 4 * (there.x - here.x));
    rec[C_CURSOR_Y] = (uint8_t)(64 + 4 * (there.y - here.y));
    memcpy(rec + C_HERE_DATA, block + 3, 9);
    rec[C_FUEL] = 255;
    rec[C_MISSILES] = 3;
    rec[C_ITEM_PULSE_LASER] = 1;
    rec[C_LASER_MOUNTS] = 1;  // front
    rec[C_LASER_TYPES] = 0;   // type 0, the pulse laser
    rec[C_CASH] = (uint8_t)START_CASH;
    rec[C_CASH + 1] = (uint8_t)(START_CASH >> 8);
    rec[C_LEGAL_STATUS] = 0;
    // A docking computer of the kind bought outright, so a new pilot can watch it dock.
    rec[C_ITEM_DOCKING_COMPUTER] = 1;
    // No system has gone nova.
    rec[C_NOVA_GALAXY] = 0xFF;
    rec[C_NOVA_SYSTEM] = 0xFF;
    // The furball trader turns up once the cash passes 6000.0 credits.
    put16(rec, 220, 60000);
    memcpy(rec + C_NAME, "RENNICK", 7);
    // The station's stock, drawn from the first market seed as the market does.
    uint16_t ms[3] = {standin_market_seed[0], standin_market_seed[1], standin_market_seed[2]};
    for (int i = 0; i < OG_GOODS; i++) {
        uint16_t v = (uint16_t)(ms[0] + ms[1]);
        standin_twist(ms);
        rec[C_CARGO + 2 * i + 1] = (v & 31) <= 6 ? 0 : (uint8_t)(((v & 31) - 7) ^ ((v >> 8) & 3));
    }
    rec[C_MARKET_MADE] = 1;
    // Sealed as the game seals a commander file, with our own seed: the program learns its
    // seed from this record.
    put16(rec, OG_COMMANDER_SEAL, og_commander_check_value(rec, OG_COMMANDER_SEAL_SEED));
    standin_put(img, standin_ds(DS_COMMANDER), rec, sizeof rec, "default commander");
}
