// Reading the user's ORVAX.EXE: unpacking, identification and the read-only tables.
//
// The host hands the whole file to og_data_load once at start. On success the tables below
// are filled and stay read-only for the life of the process; on any other result they must
// not be used. Image offsets are offsets into the unpacked 153360-byte load image; the data
// segment starts at image offset 0xB000.
#ifndef OG_DATA_H
#define OG_DATA_H

#include <stddef.h>
#include <stdint.h>

enum {
    OG_IMAGE_SIZE = 153360,  // the unpacked load image (0x25710 bytes, 9585 paragraphs)
    OG_DS_IMAGE = 0xB000,    // image offset of the data segment
    OG_DS_SIZE = 65536,
    OG_DS_USED = 0xBE34,    // bytes of og_ds_initial from here on are zero
    OG_DRV_SIZE = 12304,    // the sound-effects driver image
    OG_MODELS_SIZE = 9644,  // bytes of all models together
    OG_MODEL_COUNT = 32,
    OG_MODEL_MAX_VERTICES = 64,
    OG_GOODS = 17,
    OG_EQUIPMENT_ITEMS = 14,
    OG_KEY_LAYOUTS = 6,
    OG_KEY_BUTTONS = 12,
    OG_COMMANDS = 37,  // key-bar command numbers 0..36
};

// Fixed places in the image that the loader reads or checks.
enum {
    OG_AT_DRV = 0x22700,
    OG_AT_GALAXY_SEEDS = 0x10509,
    OG_AT_DIGRAMS = 0x10585,
    OG_AT_DESC_ROWS = 0x10B4A,
    OG_AT_GOODS_ECO = 0x1405F,
    OG_AT_GOODS_GOV = 0x1416F,
    OG_AT_GOODS_PRICE = 0x1427F,
    OG_AT_GOODS_TECH = 0x142A1,
    OG_AT_MARKET_RNG0 = 0x142E0,
    OG_AT_MODEL_OFFSETS = 0x2267C,
    OG_AT_MODELS = 0x1C0C0,
    OG_AT_SIN1024 = 0xDCC0,
    OG_AT_SIN2048 = 0x11410,
    OG_AT_KEY_ROWS = 0x0B31F,
    OG_AT_ICON_SPRITE = 0x0B374,
    OG_AT_BAR_COLOUR = 0x0B2FB,
    OG_AT_GLYPH_WIDTH = 0x0BD48,  // every 9th byte
    OG_AT_RING_START = 0x135BE,
    OG_AT_SHIP_TEXT = 0x130A9,
    OG_AT_MCGA_COLOUR = 0x0CCF3,  // every 2nd byte
    OG_AT_DAC = 0x0C144,
    OG_AT_COMMANDER0 = 0x132DB,
    OG_AT_COMMANDER_SIZE = 0x132D7,  // u16, must be 226
    OG_AT_TAN256 = 0x12410,
    OG_AT_HIT_SIZE = 0x160E5,  // big-endian words
    OG_AT_CRASH_RADIUS = 0x12614,
    OG_AT_SPAWN = 0x13739,
    OG_AT_SPAWN_LIMIT = 0x1386F,
    OG_AT_SPAWN_CHANCE = 0x13899,
    OG_AT_PARADE_END = 0x1627B,  // must be 0xFF
    OG_DS_EQUIPMENT = 0x8BEF,    // data-segment offset of the equipment list
    OG_DS_DESC_TEMPLATE = 0x5A35,
    OG_DS_DESC_IAN = 0x63FF,
};

// Result codes of og_data_load.
enum {
    OG_DATA_OK = 0,
    OG_DATA_NOT_EXE = 1,
    OG_DATA_NOT_UNPACKED = 2,
    OG_DATA_NOT_RELEASE = 3,  // neither the load image's size nor a packed form of it
    OG_DATA_BAD_TABLE = 4,    // the image is there, but one of its tables fails a check
};

// Loads the tables from the whole file. An image whose digest is not one of a known release
// loads as well when it passes every other check (the caller warns with the digest).
// *digest, when given, receives the image's digest once the image is unpacked (0 before).
int og_data_load(const uint8_t *bytes, size_t length);
int og_data_load_ex(const uint8_t *bytes, size_t length, uint32_t *digest);
// The refusal in words; for OG_DATA_BAD_TABLE it names the check that failed in the last
// load (the text stays valid until the next load).
const char *og_data_error(int code);

// 1 when digest is the digest of a release this program recognises.
int og_data_release_known(uint32_t digest);

// 32-bit FNV-1a of n bytes (the release digest is this over the whole unpacked image).
uint32_t og_data_digest(const uint8_t *bytes, size_t n);
// The same sum (32-bit FNV-1a) carried on from h over n more bytes.
uint32_t og_data_digest_more(uint32_t h, const uint8_t *bytes, size_t n);

// One item of the equipment list (14 of them, item order fixed by the game).
struct og_equipment_item {
    uint8_t min_tech;     // offered where tech level + 1 reaches this
    const char *name;     // NUL-terminated, inside og_ds_initial
    int8_t gov_factor;    // price change per government step (tenths)
    int8_t eco_factor;    // price change per economy step (tenths)
    uint16_t base_price;  // tenths of a credit
};

// The initial data segment (bytes 0xBE34.. zeroed).
extern uint8_t og_ds_initial[OG_DS_SIZE];
// The sound-effects driver image, driver addresses 0x0000..0x300F.
extern uint8_t og_drv_initial[OG_DRV_SIZE];

extern uint16_t og_galaxy_seeds[27];  // 9 seed triples s0, s1, s2
extern uint8_t og_digrams[65];        // 32 letter pairs and a terminating 0
extern const uint8_t *og_desc_template;
extern const uint8_t *og_desc_ian;
extern const uint8_t *og_desc_tokens[39][5];

// Price factors, 8.8 fixed point (256 = 1). Held unsigned: the price arithmetic multiplies
// them as unsigned 16-bit words.
extern uint16_t og_goods_eco_factor[OG_GOODS][8];
extern uint16_t og_goods_gov_factor[OG_GOODS][8];
extern uint16_t og_goods_base_price[OG_GOODS];  // tenths of a credit
extern uint8_t og_goods_tech_adj[OG_GOODS][3];  // s8 offset, s8 step, u8 legal change
extern uint16_t og_market_rng0[3];              // the six bytes of the first market seed

extern og_equipment_item og_equipment[OG_EQUIPMENT_ITEMS];

extern uint8_t og_models[OG_MODELS_SIZE];
extern int16_t og_model_offset[OG_MODEL_COUNT];  // into og_models, -1 = no model

extern int16_t og_sin1024[1024];  // sine of one turn, 32766 = 1
extern int16_t
    og_sin2048[2048];  // sine of one turn, 16384 = 1 (rotation pairs double, then / 32768)
extern uint16_t og_tan256[256];  // tangent of k/2048 of a turn, 32768 = 1

extern uint8_t og_key_rows[OG_KEY_LAYOUTS * OG_KEY_BUTTONS];  // 6 layouts of 12 commands
extern uint8_t og_icon_sprite[OG_COMMANDS];                   // picture of the icon of each command
extern uint8_t og_bar_colour[3];     // key-bar offset for page_shown 0, 1, 2
extern int8_t og_glyph_width[91];    // advance width of characters 32..122
extern uint8_t og_ring_start[30];    // 10 hyperspace rings {delay, radius, colour}
extern uint8_t og_ship_text[321];    // kind names from byte 0, model names from 64
extern uint8_t og_mcga_colour[256];  // game colour -> palette index
extern uint8_t og_dac[768];          // default palette, 6-bit red, green, blue
extern uint8_t og_commander0[226];   // the default commander record
extern int16_t og_hit_size[OG_MODEL_COUNT];
extern int16_t og_crash_radius[OG_MODEL_COUNT];
extern uint8_t og_spawn[310];         // 31 blueprints of 10 bytes
extern uint8_t og_spawn_limit[32];    // 8 governments x 4 kinds
extern uint16_t og_spawn_chance[32];  // 8 governments x 4 kinds

#endif
