// Reading the user's ORVAX.EXE: MZ checks, EXEPACK unpacking, release identification and
// the copy of the read-only tables out of the unpacked load image.
#include "game/state/og_data.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "game/state/og_game.h"

// Digests (32-bit FNV-1a over the 153360 unpacked image bytes) of the releases this program
// recognises. An image that passes every other check loads whatever its digest; the host
// only warns, naming the digest, when it is not listed here, so that a player can report it.
// At most three. The first is the stand-in release that farfold-standin generates
// (tests/test_data_load prints the new value when the generator changes). To add a release:
// run `farfold --data DIR` on it and add the digest its warning names.
static const uint32_t known_releases[3] = {
    0x33257DE7u,  // stand-in release (farfold-standin)
};
static const int known_release_count = 1;

uint8_t og_ds_initial[OG_DS_SIZE];
uint8_t og_drv_initial[OG_DRV_SIZE];
uint16_t og_galaxy_seeds[27];
uint8_t og_digrams[65];
const uint8_t *og_desc_template;
const uint8_t *og_desc_ian;
const uint8_t *og_desc_tokens[39][5];
uint16_t og_goods_eco_factor[OG_GOODS][8];
uint16_t og_goods_gov_factor[OG_GOODS][8];
uint16_t og_goods_base_price[OG_GOODS];
uint8_t og_goods_tech_adj[OG_GOODS][3];
uint16_t og_market_rng0[3];
og_equipment_item og_equipment[OG_EQUIPMENT_ITEMS];
uint8_t og_models[OG_MODELS_SIZE];
int16_t og_model_offset[OG_MODEL_COUNT];
int16_t og_sin1024[1024];
int16_t og_sin2048[2048];
uint16_t og_tan256[256];
uint8_t og_key_rows[OG_KEY_LAYOUTS * OG_KEY_BUTTONS];
uint8_t og_icon_sprite[OG_COMMANDS];
uint8_t og_bar_colour[3];
int8_t og_glyph_width[91];
uint8_t og_ring_start[30];
uint8_t og_ship_text[321];
uint8_t og_mcga_colour[256];
uint8_t og_dac[768];
uint8_t og_commander0[226];
int16_t og_hit_size[OG_MODEL_COUNT];
int16_t og_crash_radius[OG_MODEL_COUNT];
uint8_t og_spawn[310];
uint8_t og_spawn_limit[32];
uint16_t og_spawn_chance[32];

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(sizeof(og_equipment_item) == 24, "equipment item is 24 bytes on 64-bit hosts");
static_assert(offsetof(og_equipment_item, gov_factor) == 16, "government factor at byte 16");
static_assert(offsetof(og_equipment_item, base_price) == 18, "base price at byte 18");
#endif

enum {
    MZ_MIN_LENGTH = 28,
    EXEPACK_HEADER = 16,
    EXEPACK_ENTRY_IP = 16,
    IMAGE_PARAGRAPHS = 0x2571,
    COMMANDER_SIZE = 226,
};

// Bounded reader over the image: reads past the end give 0 and set the sticky flag.
struct reader {
    const uint8_t *data;
    size_t size;
    size_t pos;
    int error;
};

static void seek(reader *r, size_t pos)
{
    if (pos > r->size) {
        r->error = 1;
        r->pos = r->size;
        return;
    }
    r->pos = pos;
}

static uint8_t read_u8(reader *r)
{
    if (r->pos >= r->size) {
        r->error = 1;
        return 0;
    }
    return r->data[r->pos++];
}

static uint16_t read_u16le(reader *r)
{
    uint16_t lo = read_u8(r);
    uint16_t hi = read_u8(r);
    return (uint16_t)(lo | hi << 8);
}

static uint16_t read_u16be(reader *r)
{
    uint16_t hi = read_u8(r);
    uint16_t lo = read_u8(r);
    return (uint16_t)(lo | hi << 8);
}

static void read_bytes(reader *r, void *out, size_t n)
{
    if (r->pos > r->size || n > r->size - r->pos) {
        r->error = 1;
        memset(out, 0, n);
        r->pos = r->size;
        return;
    }
    memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

static void read_u16_table(reader *r, size_t at, uint16_t *out, size_t n)
{
    seek(r, at);
    for (size_t i = 0; i < n; i++)
        out[i] = read_u16le(r);
}

static void read_i16_table(reader *r, size_t at, int16_t *out, size_t n)
{
    seek(r, at);
    for (size_t i = 0; i < n; i++)
        out[i] = (int16_t)read_u16le(r);
}

// n bytes taken every stride-th byte from at.
static void read_strided(reader *r, size_t at, size_t stride, uint8_t *out, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        seek(r, at + i * stride);
        out[i] = read_u8(r);
    }
}

static inline uint32_t fnv_step(uint32_t h, uint8_t b) { return (h ^ b) * 16777619u; }

static inline uint32_t fnv_eight(uint32_t h, const uint8_t *b)
{
    h = fnv_step(fnv_step(fnv_step(fnv_step(h, b[0]), b[1]), b[2]), b[3]);
    return fnv_step(fnv_step(fnv_step(fnv_step(h, b[4]), b[5]), b[6]), b[7]);
}

uint32_t og_data_digest_more(uint32_t h, const uint8_t *bytes, size_t n)
{
    size_t i = 0;
    // 32 bytes a turn of the loop: the same sum, without a test after every byte (which is
    // most of the cost where every test is counted, as under the fuzzer).
    for (; n - i >= 32; i += 32)
        h = fnv_eight(fnv_eight(fnv_eight(fnv_eight(h, bytes + i), bytes + i + 8), bytes + i + 16),
                      bytes + i + 24);
    for (; i < n; i++)
        h = fnv_step(h, bytes[i]);
    return h;
}

uint32_t og_data_digest(const uint8_t *bytes, size_t n)
{
    return og_data_digest_more(0x811C9DC5u, bytes, n);
}

int og_data_release_known(uint32_t digest)
{
    for (int i = 0; i < known_release_count; i++)
        if (known_releases[i] == digest)
            return 1;
    return 0;
}

// The check that refused the last image, for the refusal's message.
static char failed_check[96];

// Notes which check failed (printf-style); returns 0, so that a check can end with
// `return refuse(...)`.
__attribute__((format(printf, 1, 2))) static int refuse(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(failed_check, sizeof failed_check, format, args);
    va_end(args);
    return 0;
}

const char *og_data_error(int code)
{
    static char bad_table[160];
    switch (code) {
    case OG_DATA_OK:
        return "loaded";
    case OG_DATA_NOT_EXE:
        return "not a DOS executable (or cut short)";
    case OG_DATA_NOT_UNPACKED:
        return "its EXEPACK data does not unpack";
    case OG_DATA_BAD_TABLE:
        snprintf(bad_table, sizeof bad_table, "a table fails a check: %s", failed_check);
        return bad_table;
    default:
        return "not the Orvax Plus release this was reconstructed from";
    }
}

// The backward EXEPACK command stream of module[0..L) into image (OG_IMAGE_SIZE bytes).
// Returns 1 when a final command was reached without any fill or copy overrunning.
static int unpack(const uint8_t *module, size_t L, uint8_t *image)
{
    memset(image, 0, OG_IMAGE_SIZE);
    memcpy(image, module, L);
    size_t o = OG_IMAGE_SIZE;
    size_t p = L;
    while (p > 0 && module[p - 1] == 0xFF)
        p--;
    for (;;) {
        if (p < 3)
            return 0;
        uint8_t c = module[p - 1];
        size_t n = (size_t)module[p - 3] | (size_t)module[p - 2] << 8;
        p -= 3;
        if ((c & 0xFE) == 0xB0) {
            if (p == 0 || n > o)
                return 0;
            uint8_t fill = module[p - 1];
            p -= 1;
            o -= n;
            memset(image + o, fill, n);
        } else if ((c & 0xFE) == 0xB2) {
            if (n > o || n > p)
                return 0;
            o -= n;
            p -= n;
            // From the packed input, never from the image being written.
            memcpy(image + o, module + p, n);
        } else {
            return 0;
        }
        if (c & 1)
            return 1;
    }
}

// Walks model bytes from image offset at and returns the model's length, or 0 when the
// walk leaves the image, passes budget bytes or the model has too many vertices.
static size_t model_length(const uint8_t *image, size_t at, size_t budget)
{
    // The original walk trusts the data: a bad count or a missing end byte would run off the
    // image. Here every step is checked against the image's end and the vertex limit.
    if (at >= OG_IMAGE_SIZE)
        return 0;
    size_t v = image[at];
    if (v > OG_MODEL_MAX_VERTICES)
        return 0;
    size_t q = 6 * v + 1;
    for (;;) {
        if (q >= OG_IMAGE_SIZE - at)
            return 0;
        uint8_t t = image[at + q];
        if (t == 1)
            q += 9;
        else if (t == 0)
            q += 8;
        else if (t == 2)
            q += 10;
        else if ((t & 1) == 0)
            q += 6;
        else
            return q + 1;
        // The running total of the models may not pass their fixed size.
        if (q >= budget)
            return 0;
    }
}

static int extract_models(reader *r, const uint8_t *image)
{
    size_t total = 0;
    for (int j = 0; j < OG_MODEL_COUNT; j++) {
        seek(r, OG_AT_MODEL_OFFSETS + 2 * (size_t)j);
        uint16_t w = read_u16le(r);
        if (w == 0) {
            og_model_offset[j] = -1;
            continue;
        }
        size_t at = (size_t)OG_AT_MODELS + w;
        size_t n = model_length(image, at, OG_MODELS_SIZE - total);
        if (n == 0 || n > OG_MODELS_SIZE - total)
            return refuse("ship model %d runs off the image, has over 64 vertices or passes the "
                          "models' 9644 bytes",
                          j);
        seek(r, at);
        read_bytes(r, og_models + total, n);
        og_model_offset[j] = (int16_t)total;
        total += n;
    }
    if (total != OG_MODELS_SIZE || r->error)
        return refuse("the ship models do not fill their 9644 bytes");
    return 1;
}

// The equipment list in og_ds_initial: {min tech, name NUL, gov factor, eco factor, price}.
static int extract_equipment(void)
{
    static const char overrun[] = "the equipment list runs past the data segment";
    size_t d = OG_DS_EQUIPMENT;
    for (int k = 0; k < OG_EQUIPMENT_ITEMS; k++) {
        if (d + 1 >= OG_DS_SIZE)
            return refuse("%s", overrun);
        const uint8_t *name = og_ds_initial + d + 1;
        const void *end = memchr(name, 0, OG_DS_SIZE - (d + 1));
        if (!end)
            return refuse("%s", overrun);
        size_t n = (size_t)((const uint8_t *)end - name);
        if (n + 6 > OG_DS_SIZE - d)
            return refuse("%s", overrun);
        og_equipment[k].min_tech = og_ds_initial[d];
        og_equipment[k].name = (const char *)name;
        og_equipment[k].gov_factor = (int8_t)og_ds_initial[d + n + 2];
        og_equipment[k].eco_factor = (int8_t)og_ds_initial[d + n + 3];
        og_equipment[k].base_price =
            (uint16_t)(og_ds_initial[d + n + 4] | og_ds_initial[d + n + 5] << 8);
        d += n + 6;
    }
    return 1;
}

static uint16_t ds_word(uint16_t d)
{
    return (uint16_t)(og_ds_initial[d] | og_ds_initial[(uint16_t)(d + 1)] << 8);
}

// Texts read by fixed offset (title, pause, questions, cash line, flight messages). Every
// text of the game ends with a 0 inside the part of the segment the game uses.
static const uint16_t fixed_texts[] = {
    1093,  1105,  1669,  2396,  36402, 44582,     44611, 44642, 44675, 44707,
    44786, 44825, 44854, 44892, 44911, 44933,     44961, 44989, 45016, 45047,
    45160, 45177, 45192, 45208, 45251, 45370 + 5, 45561, 45620,
};

enum {
    DS_PALETTES = 4420,  // the default palette and the two after it, 768 bytes each
    PALETTE_BYTES = 3 * 768,
    DAC_MAX = 63,  // the VGA's colour levels are six bits
    DS_PARADE_LIST = 45667,
};

// Cheap refusals of images no release of the game could be, for when the digest is not one
// we know: palette levels are 6-bit, the key bar names only commands of the table, the
// parade list and the fixed texts end inside the segment's used part, and the letter pairs
// of system names hold no control byte (a colour code there would make every measure and
// draw of a name read past it).
static int plausible(void)
{
    for (int i = 0; i < 64; i++)
        if (og_digrams[i] < ' ')
            return refuse("a letter pair of system names holds a control byte");
    for (int i = 0; i < PALETTE_BYTES; i++)
        if (og_ds_initial[DS_PALETTES + i] > DAC_MAX)
            return refuse("a palette level is above 63");
    for (uint8_t c : og_key_rows)
        if (c >= OG_COMMANDS)
            return refuse("the key bar names a command the game does not have");
    if (!memchr(og_ds_initial + DS_PARADE_LIST, 0xFF, OG_DS_USED - DS_PARADE_LIST))
        return refuse("the title parade's list has no end");
    for (uint16_t t : fixed_texts)
        if (!memchr(og_ds_initial + t, 0, OG_DS_USED - t))
            return refuse("a text does not end inside the data segment");
    return 1;
}

// Copies every table out of the image; 0 when a consistency check fails.
static int extract(const uint8_t *image)
{
    reader r = {image, OG_IMAGE_SIZE, 0, 0};

    seek(&r, OG_DS_IMAGE);
    read_bytes(&r, og_ds_initial, OG_DS_SIZE);
    memset(og_ds_initial + OG_DS_USED, 0, OG_DS_SIZE - OG_DS_USED);

    seek(&r, OG_AT_DRV);
    read_bytes(&r, og_drv_initial, OG_DRV_SIZE);
    read_u16_table(&r, OG_AT_GALAXY_SEEDS, og_galaxy_seeds, 27);
    seek(&r, OG_AT_DIGRAMS);
    read_bytes(&r, og_digrams, 64);
    // The byte after the 64 pairs in the image belongs to the next text; the table's end
    // mark is ours.
    og_digrams[64] = 0;

    og_desc_template = og_ds_initial + OG_DS_DESC_TEMPLATE;
    og_desc_ian = og_ds_initial + OG_DS_DESC_IAN;
    seek(&r, OG_AT_DESC_ROWS);
    for (int j = 0; j < 39; j++) {
        uint16_t w = read_u16le(&r);
        for (int k = 0; k < 5; k++)
            og_desc_tokens[j][k] = og_ds_initial + ds_word((uint16_t)(w + 2 * k));
    }

    seek(&r, OG_AT_GOODS_ECO);
    for (int i = 0; i < OG_GOODS; i++)
        for (int e = 0; e < 8; e++)
            og_goods_eco_factor[i][e] = read_u16le(&r);
    seek(&r, OG_AT_GOODS_GOV);
    for (int i = 0; i < OG_GOODS; i++)
        for (int e = 0; e < 8; e++)
            og_goods_gov_factor[i][e] = read_u16le(&r);
    read_u16_table(&r, OG_AT_GOODS_PRICE, og_goods_base_price, OG_GOODS);
    seek(&r, OG_AT_GOODS_TECH);
    read_bytes(&r, og_goods_tech_adj, sizeof og_goods_tech_adj);
    read_u16_table(&r, OG_AT_MARKET_RNG0, og_market_rng0, 3);

    if (!extract_equipment())
        return 0;
    if (!extract_models(&r, image))
        return 0;

    read_i16_table(&r, OG_AT_SIN1024, og_sin1024, 1024);
    read_i16_table(&r, OG_AT_SIN2048, og_sin2048, 2048);
    seek(&r, OG_AT_KEY_ROWS);
    read_bytes(&r, og_key_rows, sizeof og_key_rows);
    seek(&r, OG_AT_ICON_SPRITE);
    read_bytes(&r, og_icon_sprite, sizeof og_icon_sprite);
    seek(&r, OG_AT_BAR_COLOUR);
    read_bytes(&r, og_bar_colour, sizeof og_bar_colour);
    read_strided(&r, OG_AT_GLYPH_WIDTH, 9, (uint8_t *)og_glyph_width, sizeof og_glyph_width);
    seek(&r, OG_AT_RING_START);
    read_bytes(&r, og_ring_start, sizeof og_ring_start);
    seek(&r, OG_AT_SHIP_TEXT);
    read_bytes(&r, og_ship_text, sizeof og_ship_text);
    read_strided(&r, OG_AT_MCGA_COLOUR, 2, og_mcga_colour, sizeof og_mcga_colour);
    seek(&r, OG_AT_DAC);
    read_bytes(&r, og_dac, sizeof og_dac);

    if (image[OG_AT_PARADE_END] != 0xFF)
        return refuse("the title parade's end mark is not 0xFF");
    seek(&r, OG_AT_COMMANDER_SIZE);
    if (read_u16le(&r) != COMMANDER_SIZE)
        return refuse("the commander record is not 226 bytes long");
    seek(&r, OG_AT_COMMANDER0);
    read_bytes(&r, og_commander0, sizeof og_commander0);

    seek(&r, OG_AT_TAN256);
    for (int k = 0; k < 256; k++)
        og_tan256[k] = read_u16le(&r);
    seek(&r, OG_AT_HIT_SIZE);
    for (int j = 0; j < OG_MODEL_COUNT; j++)
        og_hit_size[j] = (int16_t)read_u16be(&r);
    read_i16_table(&r, OG_AT_CRASH_RADIUS, og_crash_radius, OG_MODEL_COUNT);
    seek(&r, OG_AT_SPAWN);
    read_bytes(&r, og_spawn, sizeof og_spawn);
    seek(&r, OG_AT_SPAWN_LIMIT);
    read_bytes(&r, og_spawn_limit, sizeof og_spawn_limit);
    read_u16_table(&r, OG_AT_SPAWN_CHANCE, og_spawn_chance, 32);

    if (r.error)
        return refuse("a table lies past the end of the image");
    return plausible();
}

int og_data_load_ex(const uint8_t *bytes, size_t length, uint32_t *digest)
{
    if (digest)
        *digest = 0;
    if (!bytes || length < MZ_MIN_LENGTH || bytes[0] != 'M' || bytes[1] != 'Z')
        return OG_DATA_NOT_EXE;
    reader h = {bytes, length, 0, 0};
    seek(&h, 2);
    size_t last = read_u16le(&h);
    size_t pages = read_u16le(&h);
    seek(&h, 8);
    size_t header = (size_t)read_u16le(&h) * 16;
    seek(&h, 20);
    uint16_t ip = read_u16le(&h);
    size_t L = (size_t)read_u16le(&h) * 16;
    if (pages == 0)
        return OG_DATA_NOT_EXE;
    size_t file_image = last == 0 ? pages * 512 : (pages - 1) * 512 + last;
    if (file_image > length || file_image < header)
        return OG_DATA_NOT_EXE;
    const uint8_t *module = bytes + header;
    size_t module_size = file_image - header;

    // The unpacked image is kept from one load to the next: a program loads once, and a fresh
    // allocation of this size for every load is most of a load's cost where loads repeat.
    static uint8_t unpacked[OG_IMAGE_SIZE];
    const uint8_t *image = module;
    if (module_size != OG_IMAGE_SIZE) {
        if (ip != EXEPACK_ENTRY_IP)
            return OG_DATA_NOT_RELEASE;
        int header_ok = module_size > L + 15 && module[L + 14] == 'R' && module[L + 15] == 'B';
        int ok = header_ok && L >= 16 && L <= OG_IMAGE_SIZE &&
                 (module[L + 12] | module[L + 13] << 8) == IMAGE_PARAGRAPHS;
        if (ok)
            ok = unpack(module, L, unpacked);
        if (!ok)
            return header_ok ? OG_DATA_NOT_UNPACKED : OG_DATA_NOT_RELEASE;
        image = unpacked;
    }

    uint32_t d = og_data_digest(image, OG_IMAGE_SIZE);
    if (digest)
        *digest = d;
    return extract(image) ? OG_DATA_OK : OG_DATA_BAD_TABLE;
}

int og_data_load(const uint8_t *bytes, size_t length)
{
    return og_data_load_ex(bytes, length, NULL);
}
