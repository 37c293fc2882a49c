// The commander record: default, seal and cash.
#include "game/og_commander.h"

#include <string.h>

#include "game/og_data.h"

void og_commander_default(uint8_t *rec)
{
    memcpy(rec, og_commander0, OG_COMMANDER_SIZE);
}

// Add each data byte, then rotate the 16-bit sum left by one bit.
uint16_t og_commander_checksum(const uint8_t *rec)
{
    // The sum starts from a fixed seed rather than 0; og_commander_seal and og_commander_valid
    // both go through here, so they agree on it.
    uint16_t c = OG_COMMANDER_SEAL_SEED;
    for (int i = 0; i < OG_COMMANDER_DATA_SIZE; ++i) {
        c = (uint16_t)(c + rec[i]);
        // The bit pushed out at the top comes back at the bottom, so 0x8001 becomes 0x0003. This
        // makes the result depend on the order of the bytes.
        c = (uint16_t)(c << 1 | c >> 15);
    }
    return c;
}

// Call this after the last change to the data bytes, or og_commander_valid will return 0.
void og_commander_seal(uint8_t *rec)
{
    uint16_t c = og_commander_checksum(rec);
    rec[OG_COMMANDER_SEAL] = (uint8_t)c;
    rec[OG_COMMANDER_SEAL + 1] = (uint8_t)(c >> 8);
}

int og_commander_valid(const uint8_t *rec)
{
    uint16_t stored = (uint16_t)(rec[OG_COMMANDER_SEAL] | rec[OG_COMMANDER_SEAL + 1] << 8);
    return stored == og_commander_checksum(rec) ? 1 : 0;
}

uint32_t og_commander_cash(const uint8_t *rec)
{
    const uint8_t *p = rec + OG_COMMANDER_CASH;
    // Each byte is widened before its shift, because a top byte of 0x80 or more would overflow a
    // signed int.
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void og_commander_set_cash(uint8_t *rec, uint32_t value)
{
    uint8_t *p = rec + OG_COMMANDER_CASH;
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t)(value >> (8 * i));
}
