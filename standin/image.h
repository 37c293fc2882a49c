// Layout helpers of the stand-in generator: placing bytes in the load image at fixed offsets,
// with every region claimed by name so that two items can never overlap unnoticed.
#ifndef STANDIN_IMAGE_H
#define STANDIN_IMAGE_H

#include <stddef.h>
#include <stdint.h>
#include <vector>

#include "game/state/og_data.h"

struct standin_claim {
    uint32_t start;
    uint32_t end;
    const char *what;
};

struct standin_image {
    std::vector<uint8_t> bytes;  // OG_IMAGE_SIZE
    std::vector<standin_claim> claims;
};

// Image offset of data-segment offset d.
inline uint32_t standin_ds(uint32_t d) { return OG_DS_IMAGE + d; }

// Rounds to the nearest integer, halves up, with a margin far above the last-bit differences
// between maths libraries: the image (and so its digest) must come out the same on every
// platform the generator runs on.
long standin_round(double v);

// Stops the generator with a message: a layout that does not fit is a bug to fix at once.
[[noreturn]] void standin_fail(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

void standin_image_init(standin_image *img);

// Claims image bytes [at, at + n) for `what`; fails when they leave the image, reach the
// zeroed tail of the data segment or overlap an earlier claim.
void standin_claim_range(standin_image *img, uint32_t at, uint32_t n, const char *what);

// Claims and writes.
void standin_put(standin_image *img, uint32_t at, const void *data, size_t n, const char *what);
// Writes into already claimed bytes.
void standin_poke(standin_image *img, uint32_t at, const void *data, size_t n);
void standin_poke_u8(standin_image *img, uint32_t at, uint8_t v);
void standin_poke_u16(standin_image *img, uint32_t at, uint16_t v);
void standin_poke_u16be(standin_image *img, uint32_t at, uint16_t v);

// Writes text and its NUL at at (claiming those bytes); fails when they do not fit before
// limit (the next fixed offset). Returns the offset after the NUL.
uint32_t standin_put_text(standin_image *img, uint32_t at, uint32_t limit, const char *text,
                          const char *what);

// A text at data-segment offset `at` that must end, NUL included, before the next fixed
// offset `next`; `what` names it in messages.
struct standin_ds_text {
    uint16_t at;
    uint16_t next;
    const char *s;
    const char *what;
};
// Writes every text of the table (standin_put_text at their data-segment offsets).
void standin_put_ds_texts(standin_image *img, const standin_ds_text *texts, size_t n);
template <size_t N> void standin_put_ds_texts(standin_image *img, const standin_ds_text (&texts)[N])
{
    standin_put_ds_texts(img, texts, N);
}

// A DOS program that says the file is game data and exits, for code placed at offset
// origin of its code segment.
std::vector<uint8_t> standin_dos_stub(uint16_t origin);

// Content modules, each filling its own regions.
void standin_tables(standin_image *img);
void standin_texts(standin_image *img);
// Texts of the docked pages, the questions, the pause and the flight commands' messages.
void standin_station_texts(standin_image *img);
// The view names, warnings and messages of the ship's systems.
void standin_systems_texts(standin_image *img);
void standin_flight(standin_image *img);
// Texts of the save, load, key-definition, joystick and mouse boxes.
void standin_save_texts(standin_image *img);
void standin_models(standin_image *img);
// The bounty, missile-lock and kill messages.
void standin_combat_texts(standin_image *img);
void standin_commander(standin_image *img);
// Descriptions and market page texts.
void standin_universe(standin_image *img);
// Status page, arrival and mission texts; the equipment page's texts.
void standin_status(standin_image *img);
void standin_equipment(standin_image *img);
// Chart texts and the data page's texts, word lists and planet pictures.
void standin_charts(standin_image *img);

// The distance from model j's centre to its farthest vertex (0 for the sun, the planet and
// numbers without a model).
int standin_model_reach(int j);

// The galaxy walk the default commander is made consistent with (same rules as the game).
struct standin_system {
    uint8_t x, y, government, economy, tech, population;
    uint8_t species[4];
    uint16_t productivity, radius, desc_a, desc_b;
    char name[9];
    uint8_t name_length;
};
void standin_twist(uint16_t s[3]);
void standin_system_of(const uint16_t seed[3], const uint8_t digrams[64], standin_system *out);

// Tables shared between content modules.
extern const uint16_t standin_galaxy_seeds[27];
extern const char standin_digrams[65];
extern const uint16_t standin_market_seed[3];

#endif
