// The commander record: the player's whole saved position in 226 bytes, the `.CDR` commander
// file's format byte for byte. Bytes 0..223 are data, bytes 224..225 the seal.
#ifndef OG_COMMANDER_H
#define OG_COMMANDER_H

#include <stdint.h>

#include "game/state/og_game.h"

// Byte offsets of the record's fields (multi-byte values little-endian). Bytes 0..20, 43..51
// and 122 are not used by the game logic and are saved and loaded unchanged.
enum {
    OG_COMMANDER_TITLE_WORD = 21,  // char[11]: its first word begins the status page title
    OG_COMMANDER_TITLE_WORD_SIZE = 11,
    OG_COMMANDER_CASH_TEXT = 32,  // char[11]: nine characters of whole credits, a point, tenths
    OG_COMMANDER_CASH_TEXT_SIZE = 11,
    OG_COMMANDER_FLIGHT_SEED = 52,      // u16 x3: flight random generator w0, w1, w2
    OG_COMMANDER_GALAXY = 58,           // u8: current galaxy 0..8
    OG_COMMANDER_HERE_X = 59,           // u8: galactic x of the current system
    OG_COMMANDER_HERE_Y = 60,           // u8: galactic y of the current system
    OG_COMMANDER_CURSOR_X = 61,         // u8: chart cursor x
    OG_COMMANDER_CURSOR_Y = 62,         // u8: chart cursor y
    OG_COMMANDER_SHORT_CURSOR = 63,     // u16: cursor kept for the short-range chart
    OG_COMMANDER_GALACTIC_CURSOR = 65,  // u16: cursor kept for the galactic chart
    OG_COMMANDER_CHART_LOCAL = 67,      // u8: 1 while the short-range chart is in use
    OG_COMMANDER_HERE_NAME = 68,        // 10 bytes: name record of the current system
    OG_COMMANDER_NAME_RECORD_SIZE = 10,
    OG_COMMANDER_HERE_SYSTEM = 78,      // u8: number of the current system
    OG_COMMANDER_HERE_DISTANCE = 79,    // u16
    OG_COMMANDER_HERE_GOVERNMENT = 81,  // u8
    OG_COMMANDER_HERE_ECONOMY = 82,     // u8
    OG_COMMANDER_HERE_TECH = 83,        // u8
    OG_COMMANDER_HERE_DATA = 84,        // 9 bytes: copied from bytes 109..117 when a jump ends
    OG_COMMANDER_HERE_DATA_SIZE = 9,
    OG_COMMANDER_SELECTED_NAME = 93,       // 10 bytes: name record of the selected system
    OG_COMMANDER_SELECTED_SYSTEM = 103,    // u8
    OG_COMMANDER_SELECTED_DISTANCE = 104,  // u16: tenths of a light year
    OG_COMMANDER_SELECTED_DATA = 106,      // 16 bytes: og_system bytes 2..17 of the selected system
    OG_COMMANDER_SELECTED_DATA_SIZE = 16,
    OG_COMMANDER_FUEL = 123,       // u8: 0..255 (255 = full tank)
    OG_COMMANDER_EQUIPMENT = 123,  // equipment item k is byte 123 + k
    OG_COMMANDER_MISSILES = 124,   // u8: item 1
    OG_COMMANDER_HAS_LARGE_BAY = 125,
    OG_COMMANDER_HAS_ECM = 126,  // item 3
    OG_COMMANDER_HAS_FUEL_SCOOPS = 129,
    OG_COMMANDER_HAS_ESCAPE_CAPSULE = 130,  // item 7
    OG_COMMANDER_HAS_ENERGY_BOMB = 131,     // item 8
    OG_COMMANDER_HAS_ENERGY_UNIT = 132,
    OG_COMMANDER_HAS_MISSION_DEVICE = 137,
    OG_COMMANDER_LASER_MOUNTS = 138,  // u8: bit v set when a laser is mounted on view v
    OG_COMMANDER_LASER_TYPES = 139,   // u8: two bits per view
    OG_COMMANDER_CASH = 140,          // u32: tenths of a credit
    OG_COMMANDER_LEGAL_STATUS = 144,  // u8
    OG_COMMANDER_KILLS = 145,         // u16
    OG_COMMANDER_RATED_KILLS = 147,   // u16: kills at the last rating check
    OG_COMMANDER_NAME = 149,          // char[9]: up to 8 characters ended by a space or NUL
    OG_COMMANDER_NAME_SIZE = 9,
    OG_COMMANDER_CARGO = 158,  // u8 x17, stride 2: amount of good k at 158 + 2k
    OG_COMMANDER_STOCK = 159,  // u8 x17, stride 2: station stock of good k at 159 + 2k
    OG_COMMANDER_GOODS_STRIDE = 2,
    OG_COMMANDER_MISSION_CARGO = 192,
    OG_COMMANDER_CARGO_USED = 193,
    OG_COMMANDER_MARKET_MADE = 194,
    OG_COMMANDER_JUMP_COUNT = 195,      // kept in step with g->jump_count
    OG_COMMANDER_VEDUZADU_READY = 196,  // kept in step with g->veduzadu_ready
    OG_COMMANDER_MISSION = 197,         // kept in step with g->mission
    OG_COMMANDER_MISSION_GATE = 198,
    OG_COMMANDER_MISSION_STEP = 199,        // kept in step with g->mission_step
    OG_COMMANDER_MISSION_SYSTEM = 200,      // kept in step with g->mission_system
    OG_COMMANDER_IN_HYPERSPACE = 201,       // kept in step with g->in_hyperspace
    OG_COMMANDER_LEAK_DELAY = 202,          // kept in step with g->leak_delay
    OG_COMMANDER_LEAK_TIME = 203,           // kept in step with g->leak_time
    OG_COMMANDER_TARGET_LEADER_DEAD = 204,  // kept in step with g->target_leader_dead
    OG_COMMANDER_MISSION_ITEM = 205,
    OG_COMMANDER_TARGETS_LEFT = 206,       // kept in step with g->targets_left
    OG_COMMANDER_STATION_SIEGE = 207,      // kept in step with g->station_siege
    OG_COMMANDER_STATION_DESTROYED = 208,  // kept in step with g->station_destroyed
    OG_COMMANDER_HAS_CLOAK = 209,
    OG_COMMANDER_NOVA_SIZE = 210,       // kept in step with g->nova_size
    OG_COMMANDER_NOVA_COUNTDOWN = 211,  // u16, kept in step with g->nova_countdown
    OG_COMMANDER_MISSION_STAGE = 213,   // kept in step with g->mission_stage
    OG_COMMANDER_SIEGE_ARRIVED = 214,   // kept in step with g->siege_arrived
    OG_COMMANDER_TARGETS_DUE = 215,
    OG_COMMANDER_TARGET_JUMPS = 216,  // kept in step with g->target_jumps
    OG_COMMANDER_JUMP_SYSTEM = 217,
    OG_COMMANDER_TRIBBLES = 218,     // u16, kept in step with g->tribbles
    OG_COMMANDER_OFFER_PRICE = 220,  // u16: 0 none, 0xffff declined
    OG_COMMANDER_NOVA_GALAXY = 222,
    OG_COMMANDER_NOVA_SYSTEM = 223,
    OG_COMMANDER_SEAL = 224,  // u16: check value over bytes 0..223
    OG_COMMANDER_DATA_SIZE = 224,
};

// Our own seed of the check value, used when the release's default commander carries no seal
// to learn the game's seed from (see og_commander_seal_seed).
enum { OG_COMMANDER_SEAL_SEED = 0x6D4B };

// The seed that seals and checks commander records: the seed under which the release's
// default commander (og_commander0) is valid when its seal is non-zero, else
// OG_COMMANDER_SEAL_SEED.
uint16_t og_commander_seal_seed(void);

// The check value of bytes 0..223 started from a given seed, and the seed under which rec's
// own seal (bytes 224..225) is its check value. Each step of the check value can be undone,
// so every sealed record has exactly one such seed.
uint16_t og_commander_check_value(const uint8_t *rec, uint16_t seed);
uint16_t og_commander_seed_of(const uint8_t *rec);

// The default record (a fresh game's commander) into rec.
void og_commander_default(uint8_t *rec);

// The 16-bit check value of bytes 0..223 under og_commander_seal_seed().
uint16_t og_commander_checksum(const uint8_t *rec);

// Stores the check value into bytes 224..225.
void og_commander_seal(uint8_t *rec);

// 1 when bytes 224..225 hold the check value, else 0.
int og_commander_valid(const uint8_t *rec);

// The cash (tenths of a credit) at bytes 140..143, and its store.
uint32_t og_commander_cash(const uint8_t *rec);
void og_commander_set_cash(uint8_t *rec, uint32_t value);

#endif
