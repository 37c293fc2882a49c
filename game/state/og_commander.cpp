// The commander record: default, seal and cash.
#include "game/state/og_commander.h"

#include <string.h>

#include "game/state/og_data.h"
#include "game/state/og_game.h"

void og_commander_default(uint8_t *rec) { memcpy(rec, og_commander0, OG_COMMANDER_SIZE); }

static uint16_t seal_of(const uint8_t *rec)
{
    return (uint16_t)(rec[OG_COMMANDER_SEAL] | rec[OG_COMMANDER_SEAL + 1] << 8);
}

// Add each data byte, then rotate the 16-bit sum left by one bit.
uint16_t og_commander_check_value(const uint8_t *rec, uint16_t seed)
{
    uint16_t c = seed;
    for (int i = 0; i < OG_COMMANDER_DATA_SIZE; ++i) {
        c = (uint16_t)(c + rec[i]);
        c = (uint16_t)(c << 1 | c >> 15);
    }
    return c;
}

// The check value run backwards from the seal: rotate right by one, then subtract the byte.
uint16_t og_commander_seed_of(const uint8_t *rec)
{
    uint16_t c = seal_of(rec);
    for (int i = OG_COMMANDER_DATA_SIZE - 1; i >= 0; --i) {
        c = (uint16_t)(c >> 1 | c << 15);
        c = (uint16_t)(c - rec[i]);
    }
    return c;
}

// The DOS game's seed is not known to us, but its default commander lies in the executable:
// if the game sealed that record as it seals every commander file, the one seed under which
// the record is valid is the game's own, and with it the player's old commander files read as
// valid. A release whose default commander was never sealed (seal 0) tells us nothing; then
// our own constant seals and checks, so the files this program writes still load, while files
// of the DOS game are refused as they were. A non-zero seal that the game did not compute
// gives some other seed: our own saves still round-trip under it, only the DOS game's files
// are refused. Recomputed on each use (224 steps) so it always follows the loaded release.
uint16_t og_commander_seal_seed(void)
{
    return seal_of(og_commander0) != 0 ? og_commander_seed_of(og_commander0)
                                       : (uint16_t)OG_COMMANDER_SEAL_SEED;
}

uint16_t og_commander_checksum(const uint8_t *rec)
{
    return og_commander_check_value(rec, og_commander_seal_seed());
}

void og_commander_seal(uint8_t *rec)
{
    uint16_t c = og_commander_checksum(rec);
    rec[OG_COMMANDER_SEAL] = (uint8_t)c;
    rec[OG_COMMANDER_SEAL + 1] = (uint8_t)(c >> 8);
}

int og_commander_valid(const uint8_t *rec)
{
    return seal_of(rec) == og_commander_checksum(rec) ? 1 : 0;
}

uint32_t og_commander_cash(const uint8_t *rec)
{
    const uint8_t *p = rec + OG_COMMANDER_CASH;
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void og_commander_set_cash(uint8_t *rec, uint32_t value)
{
    uint8_t *p = rec + OG_COMMANDER_CASH;
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t)(value >> (8 * i));
}
