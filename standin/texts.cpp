// Texts of the stand-in image. Each text is checked against the room before the next fixed
// offset; the generator stops when one does not fit.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x80A9 321  ship texts: from byte 0 the kind names (kind k = the string after the k-th
//               NUL, kind 0 empty so that a cut lock message still ends), from byte 64 the
//               model names (model n = the string after the n-th NUL counted from 64)
//   0xB27C  64  the title parade's caption of each model type: the offset of its model name
//   0x8F2D 289  goods names in fields of 17 bytes (at most 12 characters and a NUL)
//   0xABE0 162  goods names again, one after another, for the market rows
#include <string.h>

#include "standin/image.h"

enum {
    DS_SHIP_TEXT = 0x80A9,
    SHIP_TEXT_SIZE = 321,
    SHIP_TEXT_MODELS = 64,
    DS_CAPTIONS = 0xB27C,  // u16 per model type: DS offset of its parade caption
    DS_GOODS_FIELDS = 0x8F2D,
    GOODS_FIELD = 17,
    GOODS_FIELD_TEXT = 13,
    DS_GOODS_LIST = 0xABE0,
    DS_GOODS_LIST_END = 0xAC82,
};

static const char *const kind_names[11] = {
    "", "Base", "Missile", "Drift", "Trader", "Raider", "Hunter", "Wreck", "", "Carrier", "Police",
};

static const char *const model_names[OG_MODEL_COUNT] = {
    "Citadel", "Outpost",  "Mule",    "Heron",  "Lancer",  "Boulder", "Barge",    "Vodovoz",
    "Kestrel", "Wasp",     "Tern",    "Rock",   "Hauler",  "Marlin",  "Gannet",   "Stinger",
    "Corsair", "Canister", "Escort",  "Guard",  "Missile", "Capsule", "Veduzadu", "Shrike",
    "Warlord", "Jackal",   "Harrier", "Osprey", "Patrol",  "Scarab",  "Sun",      "Planet",
};

static const char *const goods_names[OG_GOODS] = {
    "Rations",  "Fibres",     "Medkits",   "Stowaways", "Wine",   "Spices",
    "Glowmoss", "Appliances", "Circuitry", "Ore",       "Arms",   "Hides",
    "Alloys",   "Platinum",   "Opals",     "Iridium",   "Relics",
};

// Appends NUL-terminated strings to b from at; fails past limit. Returns the next offset.
static size_t append_strings(uint8_t *b, size_t at, size_t limit, const char *const *s, int n,
                             const char *what)
{
    for (int i = 0; i < n; i++) {
        size_t len = strlen(s[i]) + 1;
        if (len > limit - at)
            standin_fail("%s: \"%s\" does not fit before byte %zu", what, s[i], limit);
        memcpy(b + at, s[i], len);
        at += len;
    }
    return at;
}

static void ship_text(standin_image *img)
{
    uint8_t b[SHIP_TEXT_SIZE];
    memset(b, 0, sizeof b);
    append_strings(b, 0, SHIP_TEXT_MODELS, kind_names, 11, "ship kind names");
    append_strings(b, SHIP_TEXT_MODELS, SHIP_TEXT_SIZE, model_names, OG_MODEL_COUNT,
                   "ship model names");
    standin_put(img, standin_ds(DS_SHIP_TEXT), b, sizeof b, "ship texts");
    // The title parade captions each ship with its model name, read where it stands here.
    standin_claim_range(img, standin_ds(DS_CAPTIONS), 2 * OG_MODEL_COUNT, "parade captions");
    uint32_t at = DS_SHIP_TEXT + SHIP_TEXT_MODELS;
    for (int j = 0; j < OG_MODEL_COUNT; j++) {
        standin_poke_u16(img, standin_ds(DS_CAPTIONS) + 2 * j, (uint16_t)at);
        at += (uint32_t)strlen(model_names[j]) + 1;
    }
}

static void goods(standin_image *img)
{
    uint8_t fields[OG_GOODS * GOODS_FIELD];
    memset(fields, 0, sizeof fields);
    for (int i = 0; i < OG_GOODS; i++) {
        size_t len = strlen(goods_names[i]) + 1;
        if (len > GOODS_FIELD_TEXT)
            standin_fail("goods name \"%s\" is longer than 12 characters", goods_names[i]);
        memcpy(fields + GOODS_FIELD * i, goods_names[i], len);
    }
    standin_put(img, standin_ds(DS_GOODS_FIELDS), fields, sizeof fields, "goods name fields");
    uint32_t at = standin_ds(DS_GOODS_LIST);
    for (int i = 0; i < OG_GOODS; i++)
        at = standin_put_text(img, at, standin_ds(DS_GOODS_LIST_END), goods_names[i],
                              "goods name list");
}

void standin_texts(standin_image *img)
{
    ship_text(img);
    goods(img);
    standin_station_texts(img);
    standin_systems_texts(img);
    standin_save_texts(img);
}
