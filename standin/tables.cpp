// Fixed tables of the stand-in image: galaxy seeds and letter pairs, the economy, equipment,
// sine and tangent tables, palettes and colour map, keyboard, key bar, rings, spawn tables,
// the boot values of a few bound variables and the two check bytes. All content is ours.
//
// Data-segment layout of the items placed here (DS offset, size):
//   0x02FB   3  key-bar y per page_shown (cockpit, chart, page), then 0x02FE bar_y (boot value)
//   0x031F  72  key-bar layouts: 6 x 12 command numbers
//   0x0374  37  icon picture of each command 0..36
//   0x0CAD 128  scan code -> game key code (0xFF = not a game key)
//   (font, palettes, colour tables: standin/font.cpp and standin/palette.cpp)
//   0x2CC0 2048 sine, 1024 steps a turn       0x6410 4096 sine, 2048 steps a turn
//   0x7410 512  tangents of the first eighth of a turn
//   0x5509  54  galaxy seeds                  0x5585  64  letter pairs of system names
//   0x82D7   2  the commander record's size (226), checked by the loader
//   0x85BE  30  hyperspace ring start values
//   0x8739 310  ship blueprints, 0x886F 32 spawn limits, 0x8899 64 spawn chances
//   0x8BEF ..0x8D09  equipment list
//   0x905F 272 goods economy factors, 0x916F 272 government factors, 0x927F 34 base prices,
//   0x92A1  51 tech adjustments,     0x92E0 6 first market seed (also market_seed's boot value)
//   0xB134   4  steering options' boot values
//   0xB251  14  the seven key bindings (scan code + 0x20D)
//   0xB263  25  title parade ship types, 0xFF-ended; 0xB27B is the loader's check byte 0xFF
//   0xB1BC  60  nearest distance of each model type in the parade
//   0xAF19  29  the parade's line under the ship;  0xAF36 22 its top line
//   0xB13A 129  the parade page's placed text (the top line's corners)
#include <math.h>
#include <string.h>

#include "standin/image.h"
#include "standin/look.h"
#include "standin/pictures.h"

// Galaxy n's system 0 seed {s0, s1, s2}. Galaxy 0 is the start galaxy.
const uint16_t standin_galaxy_seeds[27] = {
    0x3A71, 0x5C24, 0x91B6,  //
    0x74E2, 0xB848, 0x236D,  //
    0xE9C5, 0x7091, 0x46DA,  //
    0xD38B, 0xE123, 0x8DB5,  //
    0xA717, 0xC247, 0x1B6B,  //
    0x4E2F, 0x848F, 0x36D6,  //
    0x9C5E, 0x091E, 0x6DAD,  //
    0x38BD, 0x123D, 0xDB5A,  //
    0x6B19, 0x2E4C, 0xA5F3,  //
};

// 32 letter pairs; a space as the second letter makes shorter names.
const char standin_digrams[65] = "KAROVINETUSALOMIDAFEYUPOZEHANIKORUBATESIVOLAMUDEGORIPANUELORI A ";

// First market seed: the start station's stock is drawn from here.
const uint16_t standin_market_seed[3] = {0x6E31, 0xA74C, 0x1D95};

enum {
    DS_BAR_COLOUR = 0x02FB,
    DS_BAR_Y = 0x02FE,
    DS_KEY_ROWS = 0x031F,
    DS_ICON_SPRITE = 0x0374,
    DS_SCAN_TABLE = 0x0CAD,
    DS_SIN1024 = 0x2CC0,
    DS_GALAXY_SEEDS = 0x5509,
    DS_DIGRAMS = 0x5585,
    DS_SIN2048 = 0x6410,
    DS_TAN256 = 0x7410,
    DS_COMMANDER_SIZE = 0x82D7,
    DS_RING_START = 0x85BE,
    DS_SPAWN = 0x8739,
    DS_SPAWN_LIMIT = 0x886F,
    DS_SPAWN_CHANCE = 0x8899,
    DS_EQUIPMENT_END = 0x8D0A,  // market_prices begins here
    DS_GOODS_ECO = 0x905F,
    DS_GOODS_GOV = 0x916F,
    DS_GOODS_PRICE = 0x927F,
    DS_GOODS_TECH = 0x92A1,
    DS_MARKET_SEED = 0x92E0,
    DS_STEER_OPTIONS = 0xB134,
    DS_KEY_BINDINGS = 0xB251,
    DS_PARADE = 0xB263,
    DS_PARADE_END = 0xB27B,
    DS_PARADE_NEAREST = 0xB1BC,  // u16 per model type 0..29
    DS_PARADE_TOP = 0xAF36,      // 22 bytes
    DS_PARADE_UNDER = 0xAF19,    // 29 bytes
    DS_PARADE_HEADER = 0xB13A,   // 129 bytes
    KEY_CELL_BIAS = 0x20D,
    COMMANDER_SIZE = 226,
};

// ---- galaxy

static void galaxy(standin_image *img)
{
    uint8_t b[54];
    for (int i = 0; i < 27; i++) {
        b[2 * i] = (uint8_t)standin_galaxy_seeds[i];
        b[2 * i + 1] = (uint8_t)(standin_galaxy_seeds[i] >> 8);
    }
    standin_put(img, standin_ds(DS_GALAXY_SEEDS), b, sizeof b, "galaxy seeds");
    standin_put(img, standin_ds(DS_DIGRAMS), standin_digrams, 64, "letter pairs");
}

// ---- economy

enum { AGRI, INDUSTRIAL, NEUTRAL, ILLEGAL };

struct good {
    uint16_t base_price;  // tenths of a credit
    int kind;             // how economy and government move the price
    int8_t tech_offset;
    int8_t tech_step;
    uint8_t legal;  // legal status gained per unit sold
};

// Economy 0 is the richest industrial world, 7 the poorest farming world.
static const good goods[OG_GOODS] = {
    {45, AGRI, -12, 3, 0},         // 0 rations
    {68, AGRI, -9, 2, 0},          // 1 fibres
    {180, INDUSTRIAL, 24, -6, 0},  // 2 medkits
    {90, ILLEGAL, 0, 0, 1},        // 3 stowaways (from scooped capsules)
    {110, AGRI, -6, 2, 0},         // 4 wine
    {150, AGRI, -6, 1, 0},         // 5 spices
    {260, ILLEGAL, 10, -2, 2},     // 6 glowmoss
    {190, INDUSTRIAL, 24, -5, 0},  // 7 appliances
    {320, INDUSTRIAL, 30, -7, 0},  // 8 circuitry
    {40, NEUTRAL, 0, 0, 0},        // 9 ore (from rocks)
    {390, ILLEGAL, 18, -4, 1},     // 10 arms
    {75, AGRI, -8, 2, 0},          // 11 hides
    {220, INDUSTRIAL, 18, -4, 0},  // 12 alloys
    {600, NEUTRAL, 0, 0, 0},       // 13 platinum (kg)
    {150, NEUTRAL, 0, 0, 0},       // 14 opals (g)
    {350, NEUTRAL, 0, 0, 0},       // 15 iridium (kg)
    {500, NEUTRAL, 0, 0, 0},       // 16 relics (never sold)
};

static uint16_t eco_factor(int kind, int e)
{
    switch (kind) {
    case AGRI:
        return (uint16_t)(300 - 14 * e);  // cheap where it is grown
    case INDUSTRIAL:
        return (uint16_t)(200 + 14 * e);  // cheap where it is made
    default:
        return (uint16_t)(248 + 2 * e);
    }
}

static uint16_t gov_factor(int kind, int g)
{
    if (kind == ILLEGAL)
        return (uint16_t)(200 + 18 * g);  // cheapest in anarchies, dear under the law
    return (uint16_t)(262 - 2 * g);
}

static void economy(standin_image *img)
{
    standin_claim_range(img, standin_ds(DS_GOODS_ECO), 272, "goods economy factors");
    standin_claim_range(img, standin_ds(DS_GOODS_GOV), 272, "goods government factors");
    standin_claim_range(img, standin_ds(DS_GOODS_PRICE), 34, "goods base prices");
    standin_claim_range(img, standin_ds(DS_GOODS_TECH), 51, "goods tech adjustments");
    for (int i = 0; i < OG_GOODS; i++) {
        const good &gd = goods[i];
        for (int k = 0; k < 8; k++) {
            standin_poke_u16(img, standin_ds(DS_GOODS_ECO) + 16 * i + 2 * k,
                             eco_factor(gd.kind, k));
            standin_poke_u16(img, standin_ds(DS_GOODS_GOV) + 16 * i + 2 * k,
                             gov_factor(gd.kind, k));
        }
        standin_poke_u16(img, standin_ds(DS_GOODS_PRICE) + 2 * i, gd.base_price);
        uint8_t adj[3] = {(uint8_t)gd.tech_offset, (uint8_t)gd.tech_step, gd.legal};
        standin_poke(img, standin_ds(DS_GOODS_TECH) + 3 * i, adj, 3);
    }
    // The start station's stock is drawn from standin_market_seed (the default commander);
    // the seed is kept as that draw left it, one twist per good, so the next station's stock
    // is not the same.
    uint16_t seed[3] = {standin_market_seed[0], standin_market_seed[1], standin_market_seed[2]};
    for (int i = 0; i < OG_GOODS; i++)
        standin_twist(seed);
    standin_claim_range(img, standin_ds(DS_MARKET_SEED), 6, "market seed");
    for (int i = 0; i < 3; i++)
        standin_poke_u16(img, standin_ds(DS_MARKET_SEED) + 2 * i, seed[i]);
}

// ---- equipment: {min tech, name, government factor, economy factor, base price}, in the
// game's fixed item order and in increasing min tech (the list stops at the first item the
// system's tech cannot reach).

struct item {
    uint8_t min_tech;
    const char *name;
    int8_t gov_factor;
    int8_t eco_factor;
    uint16_t price;
};

static const item equipment_items[OG_EQUIPMENT_ITEMS] = {
    {1, "Fuel", 0, 1, 20},                   // 0 price per unit of a refill
    {1, "Missile", -2, 3, 300},              // 1
    {1, "Hold Extension", -10, 20, 4000},    // 2 large cargo bay
    {2, "Jammer", -15, 25, 6000},            // 3 ECM
    {3, "Pulse Laser", -10, 20, 4000},       // 4 laser type 0
    {4, "Beam Laser", -20, 40, 10000},       // 5 laser type 1
    {5, "Scoop Rig", -10, 25, 5250},         // 6 fuel scoops
    {6, "Escape Capsule", -15, 30, 10000},   // 7
    {7, "Shock Charge", -20, 30, 9000},      // 8 energy bomb
    {8, "Power Cell", -25, 40, 15000},       // 9 energy unit
    {9, "Dock Autopilot", -25, 40, 15000},   // 10 docking computer
    {10, "Galactic Drive", -50, 60, 50000},  // 11
    {10, "Mining Laser", -15, 30, 8000},     // 12 laser type 2
    {11, "Heavy Laser", -60, 80, 60000},     // 13 laser type 3
};

static void equipment(standin_image *img)
{
    uint32_t at = standin_ds(OG_DS_EQUIPMENT);
    uint32_t end = standin_ds(DS_EQUIPMENT_END);
    for (int k = 0; k < OG_EQUIPMENT_ITEMS; k++) {
        const item &it = equipment_items[k];
        size_t n = strlen(it.name);
        if (n + 6 > end - at)
            standin_fail("equipment item %d (\"%s\") does not fit before DS 0x%04X", k, it.name,
                         DS_EQUIPMENT_END);
        standin_claim_range(img, at, (uint32_t)(n + 6), "equipment list");
        standin_poke_u8(img, at, it.min_tech);
        standin_poke(img, at + 1, it.name, n + 1);
        standin_poke_u8(img, at + (uint32_t)n + 2, (uint8_t)it.gov_factor);
        standin_poke_u8(img, at + (uint32_t)n + 3, (uint8_t)it.eco_factor);
        standin_poke_u16(img, at + (uint32_t)n + 4, it.price);
        at += (uint32_t)(n + 6);
    }
}

// ---- sine and tangent tables

static void trigonometry(standin_image *img)
{
    const double turn = 6.283185307179586;
    // 1024 steps, 32766 = 1: the unit of the model matrices.
    standin_claim_range(img, standin_ds(DS_SIN1024), 2048, "sine 1024");
    for (int k = 0; k < 1024; k++)
        standin_poke_u16(img, standin_ds(DS_SIN1024) + 2 * k,
                         (uint16_t)(int16_t)standin_round(32766.0 * sin(turn * k / 1024.0)));
    // 2048 steps, 16384 = 1: the rotation pairs double their inputs and divide the products
    // by 32768, so this unit keeps a rotated vector its length.
    standin_claim_range(img, standin_ds(DS_SIN2048), 4096, "sine 2048");
    for (int k = 0; k < 2048; k++)
        standin_poke_u16(img, standin_ds(DS_SIN2048) + 2 * k,
                         (uint16_t)(int16_t)standin_round(16384.0 * sin(turn * k / 2048.0)));
    // Entry k = tan(k / 2048 of a turn) x 32768, increasing from 0 (entry 255 is below 32768).
    standin_claim_range(img, standin_ds(DS_TAN256), 512, "tangent 256");
    for (int k = 0; k < 256; k++)
        standin_poke_u16(img, standin_ds(DS_TAN256) + 2 * k,
                         (uint16_t)standin_round(32768.0 * tan(turn * k / 2048.0)));
}

// ---- keyboard

static void keyboard(standin_image *img)
{
    uint8_t table[128];
    memset(table, 0xFF, sizeof table);
    static const char row1[] = "QWERTYUIOP";    // scan codes 0x10..
    static const char row2[] = "ASDFGHJKL";     // 0x1E..
    static const char row3[] = "ZXCVBNM";       // 0x2C..
    static const char digits[] = "1234567890";  // 0x02..
    for (int i = 0; row1[i]; i++)
        table[0x10 + i] = (uint8_t)row1[i];
    for (int i = 0; row2[i]; i++)
        table[0x1E + i] = (uint8_t)row2[i];
    for (int i = 0; row3[i]; i++)
        table[0x2C + i] = (uint8_t)row3[i];
    for (int i = 0; digits[i]; i++)
        table[0x02 + i] = (uint8_t)digits[i];
    table[0x01] = 27;  // Escape
    table[0x0C] = '-';
    table[0x0D] = '=';
    table[0x0E] = 8;   // Backspace
    table[0x1C] = 13;  // Enter
    table[0x39] = ' ';
    table[0x48] = 72;  // up arrow
    table[0x50] = 80;  // down arrow
    for (int i = 0; i < 10; i++)
        table[0x3B + i] = (uint8_t)(151 + i);  // F1..F10
    table[0x57] = 161;                         // F11
    table[0x58] = 162;                         // F12
    standin_put(img, standin_ds(DS_SCAN_TABLE), table, sizeof table, "scan code table");

    // The seven key cells, as the data segment holds them: scan code + 0x20D. Cells 0 and 1
    // speed up and slow down, 2 and 3 pitch (k0, k1), 4 and 5 roll (k2, k3), 6 fires.
    static const uint8_t bindings[7] = {
        0x1E,  // A: faster
        0x2C,  // Z: slower
        0x48,  // up arrow: pitch k0
        0x50,  // down arrow: pitch k1
        0x4B,  // left arrow: roll k2
        0x4D,  // right arrow: roll k3
        0x1D,  // Ctrl: fire
    };
    standin_claim_range(img, standin_ds(DS_KEY_BINDINGS), 14, "key bindings");
    for (int k = 0; k < 7; k++)
        standin_poke_u16(img, standin_ds(DS_KEY_BINDINGS) + 2 * k,
                         (uint16_t)(bindings[k] + KEY_CELL_BIAS));
    // Steering options at boot: a rate stops when steered against, and centres by itself.
    static const uint8_t options[4] = {1, 1, 0, 0};
    standin_put(img, standin_ds(DS_STEER_OPTIONS), options, 4, "steering options");
}

// ---- key bar: 6 layouts of 12 command numbers (0 = empty button).

static void key_bar(standin_image *img)
{
    static const uint8_t rows[OG_KEY_LAYOUTS][OG_KEY_BUTTONS] = {
        // 0 flight: cockpit/docking computer, market, status, chart, view; 6..10 equipment
        // buttons (filled when fitted); hyperspace; jump drive (cloak when fitted)
        {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 14, 11},
        // 1 docked: launch, market, status, chart, data, equipment, save, load; 9, 10 buy/sell
        {1, 2, 3, 4, 13, 19, 20, 21, 0, 0, 0, 31},
        // 2 pages seen from flight: back to the cockpit, the pages, hyperspace
        {1, 2, 3, 4, 13, 0, 0, 0, 0, 0, 14, 0},
        // 3, 4 pause: keys, joystick, mouse, four steering options, sound, title, quit; the
        // sound button is the ninth, under the music-off mark drawn at x 218
        {22, 23, 24, 25, 26, 27, 28, 0, 29, 0, 30, 31},
        {22, 23, 24, 25, 26, 27, 28, 0, 29, 0, 30, 31},
        // 5 title: keys, joystick, mouse and sound on the pause bar's buttons, under the same
        // marks (buttons 1, 2, 3, 8, 9 and 12 are emptied while the opening runs); load, quit
        {22, 23, 24, 21, 0, 0, 0, 0, 29, 0, 31, 0},
    };
    standin_put(img, standin_ds(DS_KEY_ROWS), rows, sizeof rows, "key-bar layouts");
    // Icons are pictures 16..47: command c has picture 16 + c. The two sell commands have a
    // picture of their own; the other commands above 31 share the icon of a like command
    // (equipment buying like buying goods, the mission device like the bomb, the cloak like
    // the jammer).
    uint8_t icons[OG_COMMANDS];
    for (int c = 0; c < 32; c++)
        icons[c] = (uint8_t)(16 + c);
    icons[32] = STANDIN_SELL_ICON;
    icons[33] = 16 + 12;
    icons[34] = STANDIN_SELL_ICON;
    icons[35] = 16 + 9;
    icons[36] = 16 + 6;
    standin_put(img, standin_ds(DS_ICON_SPRITE), icons, sizeof icons, "key-bar icons");
    // The bar's y: the 16-pixel row under the view in the cockpit, the bottom row on pages
    // (the icons are 24 x 16).
    static const uint8_t bar[4] = {133, 184, 184, 133};  // 3 offsets, then bar_y's boot value
    standin_put(img, standin_ds(DS_BAR_COLOUR), bar, sizeof bar, "key-bar y");
}

// ---- flight tables

static void rings(standin_image *img)
{
    static const uint8_t colour[10] = {9, 11, 10, 14, 13, 12, 9, 11, 10, 14};
    uint8_t b[30];
    for (int i = 0; i < 10; i++) {
        b[3 * i] = (uint8_t)(3 * i);  // delay: one ring every third frame
        b[3 * i + 1] = 1;             // radius
        b[3 * i + 2] = colour[i];
    }
    standin_put(img, standin_ds(DS_RING_START), b, sizeof b, "ring start");
}

// Blueprint: model, speed, turn, bounty, missiles, cargo drop, debris, energy, spare, reach.
// Bounties are tenths of a credit (at most 25.4; 255 means none, or 50.0 for the mother
// ship). A pulse laser takes one unit of energy a hit, about thirteen hits a second; the
// reach byte is the distance, in 256 units, to which a ship breaks away before it turns back.
static const uint8_t blueprints[31][10] = {
    {20, 36, 14, 0, 0, 0, 2, 8, 0, 0},       // 0 missile
    {5, 4, 2, 5, 0, 1, 8, 40, 0, 0},         // 1 boulder (mined for valuables)
    {11, 3, 2, 0, 0, 0, 3, 12, 0, 0},        // 2 rock
    {17, 3, 1, 0, 0, 1, 2, 8, 0, 0},         // 3 cargo canister
    {6, 2, 1, 0, 0, 3, 6, 40, 0, 0},         // 4 drifting barge
    {12, 6, 2, 0, 0, 2, 8, 60, 0, 0},        // 5 mission transport
    {5, 5, 3, 5, 0, 1, 8, 40, 0, 0},         // 6 boulder
    {2, 10, 6, 0, 0, 1, 4, 24, 0, 16},       // 7 shuttle (also launched by stations)
    {11, 4, 3, 0, 0, 0, 3, 12, 0, 0},        // 8 rock
    {21, 8, 4, 0, 0, 0, 2, 8, 0, 0},         // 9 escape capsule
    {3, 14, 6, 0, 1, 3, 6, 36, 0, 16},       // 10 trader
    {10, 16, 7, 0, 1, 2, 5, 32, 0, 16},      // 11 trader
    {13, 12, 5, 0, 1, 4, 6, 44, 0, 16},      // 12 trader
    {6, 10, 4, 0, 0, 5, 8, 60, 0, 16},       // 13 bulk trader
    {28, 24, 10, 255, 2, 0, 6, 64, 0, 24},   // 14 police (no reward, a crime to kill)
    {4, 22, 9, 60, 1, 1, 5, 36, 0, 20},      // 15 hunter
    {8, 26, 11, 80, 1, 0, 4, 32, 0, 20},     // 16 hunter
    {8, 26, 11, 40, 2, 0, 4, 40, 0, 20},     // 17 launched by a hostile carrier
    {9, 28, 12, 90, 2, 0, 4, 34, 0, 20},     // 18 hunter
    {14, 20, 8, 100, 2, 1, 6, 48, 0, 20},    // 19 hunter
    {23, 24, 10, 120, 2, 0, 5, 44, 0, 20},   // 20 hunter
    {27, 30, 12, 150, 3, 0, 5, 40, 0, 20},   // 21 hunter
    {15, 24, 10, 50, 1, 1, 5, 30, 0, 18},    // 22 pirate
    {16, 26, 10, 70, 2, 2, 5, 36, 0, 18},    // 23 pirate (also the mission target)
    {25, 22, 9, 60, 1, 2, 6, 40, 0, 18},     // 24 pirate
    {26, 28, 11, 80, 2, 1, 5, 34, 0, 18},    // 25 pirate
    {29, 20, 8, 120, 3, 3, 7, 56, 0, 18},    // 26 pirate
    {22, 12, 4, 255, 6, 0, 12, 250, 0, 30},  // 27 Veduzadu mother ship (50.0 a kill)
    {7, 20, 10, 50, 0, 0, 4, 24, 0, 16},     // 28 Vodovoz
    {24, 22, 9, 140, 3, 0, 6, 60, 0, 20},    // 29 spare
    {19, 22, 9, 90, 2, 0, 6, 50, 0, 20},     // 30 spare
};

// Per government 0 (anarchy) .. 7: drifting objects, traders and police, hunters, pirates.
static const uint8_t spawn_limits[8][4] = {
    {3, 1, 2, 4}, {3, 2, 2, 3}, {2, 2, 2, 3}, {2, 2, 2, 2},
    {2, 3, 2, 2}, {2, 3, 1, 1}, {1, 3, 1, 1}, {1, 4, 1, 1},
};
static const uint16_t spawn_chances[8][4] = {
    {400, 200, 500, 1400}, {400, 250, 450, 1100}, {350, 300, 400, 900}, {350, 350, 350, 700},
    {300, 450, 300, 500},  {300, 550, 250, 350},  {250, 650, 200, 200}, {250, 800, 150, 100},
};

static void spawning(standin_image *img)
{
    standin_put(img, standin_ds(DS_SPAWN), blueprints, sizeof blueprints, "blueprints");
    standin_put(img, standin_ds(DS_SPAWN_LIMIT), spawn_limits, sizeof spawn_limits, "spawn limits");
    standin_claim_range(img, standin_ds(DS_SPAWN_CHANCE), 64, "spawn chances");
    for (int g = 0; g < 8; g++)
        for (int k = 0; k < 4; k++)
            standin_poke_u16(img, standin_ds(DS_SPAWN_CHANCE) + 8 * g + 2 * k, spawn_chances[g][k]);
}

// ---- title parade (its last byte is the loader's check byte)

// A placed text {i16 x, i16 y, u8 colour} and its bytes (with position codes) at DS d; fails
// when it does not fit in `room` bytes.
static void put_placed(standin_image *img, uint32_t d, uint32_t room, int x, int y, int colour,
                       const std::vector<uint8_t> &text)
{
    uint8_t b[256];
    size_t n = 5 + text.size() + 1;
    if (n > room || n > sizeof b)
        standin_fail("the placed text at DS 0x%X takes %zu bytes, room for %u", d, n, room);
    b[0] = (uint8_t)x;
    b[1] = (uint8_t)(x >> 8);
    b[2] = (uint8_t)y;
    b[3] = (uint8_t)(y >> 8);
    b[4] = (uint8_t)colour;
    for (size_t i = 0; i < text.size(); i++)
        b[5 + i] = text[i];
    b[n - 1] = 0;
    standin_put(img, standin_ds(d), b, n, "placed text");
}

// Text bytes: the characters of s, then (when x >= 0) a jump of the pen to (x, y).
static void text_then_move(std::vector<uint8_t> *b, const char *s, int x, int y)
{
    for (const char *c = s; *c; c++)
        b->push_back((uint8_t)*c);
    if (x >= 0) {
        b->push_back(2);
        b->push_back((uint8_t)x);
        b->push_back((uint8_t)(x >> 8));
        b->push_back((uint8_t)y);
        b->push_back((uint8_t)(y >> 8));
    }
}

static void parade(standin_image *img)
{
    // Fighters and traders first, then the heavy ships, the aliens and a missile to end on.
    static const uint8_t types[] = {8,  2,  4,  13, 9,  3,  15, 14, 10, 16, 28, 18,
                                    23, 27, 26, 25, 19, 29, 24, 12, 6,  7,  22, 20};
    uint8_t b[DS_PARADE_END - DS_PARADE + 1];
    memset(b, 0xFF, sizeof b);
    if (sizeof types >= sizeof b)
        standin_fail("the title parade list does not fit before its end byte");
    memcpy(b, types, sizeof types);
    standin_put(img, standin_ds(DS_PARADE), b, sizeof b, "title parade");

    // Nearest distance of each ship: its farthest vertex comes to about 64 pixels from the
    // view's centre (a vertex unit is half a distance unit, and a point at depth z and side
    // offset x shows 256 x / z pixels off centre).
    standin_claim_range(img, standin_ds(DS_PARADE_NEAREST), 60, "parade nearest distances");
    for (int t = 0; t < 30; t++) {
        int reach = standin_model_reach(t);
        int d = 2 * reach < 120 ? 120 : 2 * reach;
        standin_poke_u16(img, standin_ds(DS_PARADE_NEAREST) + 2 * t, (uint16_t)d);
    }

    standin_put_text(img, standin_ds(DS_PARADE_TOP), standin_ds(DS_PARADE_TOP + 22),
                     "Ships of the Far Fold", "parade top line");
    standin_put_text(img, standin_ds(DS_PARADE_UNDER), standin_ds(DS_PARADE_UNDER + 29),
                     "Know every ship you meet", "parade line under the ship");
    // The top line's corners: what the space key does, and whose ships these are.
    std::vector<uint8_t> t;
    text_then_move(&t, "SPACE to fly", 246, 0);
    text_then_move(&t, "Stand-in", -1, 0);
    put_placed(img, DS_PARADE_HEADER, 129, 12, 0, C_YELLOW, t);
}

// ---- check word of the commander record and the DOS stub at the image start

static void checks(standin_image *img)
{
    standin_claim_range(img, standin_ds(DS_COMMANDER_SIZE), 2, "commander size");
    standin_poke_u16(img, standin_ds(DS_COMMANDER_SIZE), COMMANDER_SIZE);
    std::vector<uint8_t> stub = standin_dos_stub(0);
    standin_put(img, 0, stub.data(), stub.size(), "DOS stub");
    standin_put_text(img, 0x100, 0x200,
                     "Farfold stand-in release: original synthetic game data made by "
                     "farfold-standin. Free to copy and change.",
                     "notice");
}

void standin_tables(standin_image *img)
{
    galaxy(img);
    economy(img);
    equipment(img);
    trigonometry(img);
    standin_colours(img);
    standin_font(img);
    keyboard(img);
    key_bar(img);
    rings(img);
    spawning(img);
    parade(img);
    checks(img);
}
