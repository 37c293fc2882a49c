// The stand-in's colours: the three palettes, the game-colour map, the text colour table and
// the dust and scanner-blip colours. All values are our own design: a cockpit of dark
// blue-grey steel with amber and green readouts.
#include <math.h>

#include "standin/look.h"

enum {
    DS_PALETTE0 = 0x1144,
    DS_MCGA_COLOUR = 0x1CF3,
    DS_TEXT_COLOUR = 0x20E9,
    DS_DUST_COLOUR = 0x2656,
    DS_BLIP_COLOUR = 0x265E,
    TEXT_COLOURS = 277,
    SHADOW = 21,  // the shadow of text colour c is entry c + 21
};

static uint8_t level(double v)
{
    if (v < 0)
        v = 0;
    if (v > 63)
        v = 63;
    return (uint8_t)standin_round(v);
}

static void set(uint8_t *pal, int i, double r, double g, double b)
{
    pal[3 * i] = level(r);
    pal[3 * i + 1] = level(g);
    pal[3 * i + 2] = level(b);
}

// Shade k of n along a ramp, 0 .. 1.
static double at(int k, int n) { return (double)k / (n - 1); }

// Entries 0..31, the same in every palette so that text and frames keep their colours.
static void base(uint8_t *pal)
{
    static const uint8_t cockpit[16][3] = {
        {0, 0, 0},   {2, 5, 16},   {2, 20, 8},   {4, 26, 28},  {9, 12, 19},  {26, 10, 34},
        {40, 24, 6}, {42, 45, 50}, {20, 23, 29}, {20, 34, 63}, {18, 60, 26}, {22, 56, 60},
        {63, 40, 8}, {48, 34, 63}, {63, 58, 20}, {60, 62, 63},
    };
    for (int i = 0; i < 16; i++)
        set(pal, i, cockpit[i][0], cockpit[i][1], cockpit[i][2]);
    for (int i = 0; i < 16; i++)
        set(pal, R_STEEL + i, 1 + i * 3.1, 2 + i * 3.3, 4 + i * 3.6);
}

static void default_palette(uint8_t *pal)
{
    base(pal);
    static const double hues[14][3] = {
        {1.0, 0.2, 0.2}, {1.0, 0.6, 0.2}, {1.0, 1.0, 0.3}, {0.4, 1.0, 0.3}, {0.2, 1.0, 0.8},
        {0.3, 0.6, 1.0}, {0.4, 0.3, 1.0}, {0.8, 0.3, 1.0}, {1.0, 0.3, 0.7}, {0.7, 0.5, 0.3},
        {0.5, 0.7, 0.6}, {0.6, 0.6, 0.8}, {0.9, 0.8, 0.6}, {0.5, 0.5, 0.5},
    };
    for (int r = 0; r < 14; r++)
        for (int s = 0; s < 16; s++) {
            double v = 6 + s * 3.8;
            set(pal, 32 + 16 * r + s, v * hues[r][0], v * hues[r][1], v * hues[r][2]);
        }
    // Fixed game colours: the cycling set, laser beams, planet blues and greens, sun yellows.
    static const uint8_t cycle[6][3] = {{63, 16, 16}, {63, 48, 8},  {63, 63, 16},
                                        {16, 63, 16}, {16, 48, 63}, {48, 16, 63}};
    for (int i = 0; i < 6; i++)
        set(pal, 134 + i, cycle[i][0], cycle[i][1], cycle[i][2]);
    set(pal, 170, 63, 20, 20);
    set(pal, 171, 63, 45, 20);
    set(pal, 172, 20, 63, 40);
    set(pal, 173, 40, 50, 63);
    for (int i = 0; i < 8; i++)
        set(pal, 174 + i, 4 + i * 2, 12 + i * 5, 20 + i * 5);
    set(pal, 182, 63, 58, 30);
    set(pal, 183, 63, 52, 16);
    set(pal, 184, 63, 42, 8);
    set(pal, 185, 58, 30, 4);
}

// The title: a night sky, a sea-green planet, a sun's glow, chrome letters, a rose nebula.
static void title_palette(uint8_t *pal)
{
    base(pal);
    for (int k = 0; k < 64; k++) {
        double t = at(k, 64);
        set(pal, T_SKY + k, 30 * pow(t, 1.6), 12 * pow(t, 1.8), 40 * pow(t, 0.9));
        set(pal, T_PLANET + k, 40 * pow(t, 2.2), 4 + 59 * pow(t, 1.1), 8 + 52 * pow(t, 0.9));
    }
    for (int k = 0; k < 32; k++) {
        double t = at(k, 32);
        set(pal, T_GLOW + k, 20 + 43 * sqrt(t), 4 + 59 * pow(t, 1.3), 2 + 56 * pow(t, 3));
        set(pal, T_CHROME + k, 6 + 57 * t, 8 + 55 * t, 14 + 49 * pow(t, 0.8));
        set(pal, T_NEBULA + k, 12 + 46 * t, 2 + 24 * pow(t, 1.5), 10 + 30 * t);
    }
}

// The top rating: gold on royal blue with a red ribbon and rays of light.
static void rating_palette(uint8_t *pal)
{
    base(pal);
    for (int k = 0; k < 64; k++) {
        double t = at(k, 64);
        set(pal, G_BACK + k, 8 * t * t, 10 * pow(t, 1.5), 36 * t);
        set(pal, G_GOLD + k, 14 + 49 * pow(t, 0.6), 6 + 54 * pow(t, 1.1), 2 + 40 * pow(t, 3));
    }
    for (int k = 0; k < 32; k++) {
        double t = at(k, 32);
        set(pal, G_RED + k, 16 + 47 * t, 2 + 14 * t * t, 4 + 12 * t * t);
        set(pal, G_SILVER + k, 6 + 57 * t, 8 + 55 * t, 14 + 49 * pow(t, 0.8));
        set(pal, G_LIGHT + k, 50 + 13 * t, 44 + 19 * t, 20 + 43 * t);
    }
}

// Text colour c is drawn in palette entry table[c], its shadow in table[c + 21]. The host
// copies entries 42..46 over 16..20 and 47..51 over 37..41, so the extra text colours
// 16..20 and their shadows are designed at 42..51.
static void text_colours(uint8_t *table)
{
    for (int c = 0; c < TEXT_COLOURS; c++)
        table[c] = c < 256 ? (uint8_t)c : (uint8_t)R_STEEL;
    for (int c = 0; c < 16; c++)
        table[c + SHADOW] = R_STEEL;  // near-black steel under every base colour
    table[0 + SHADOW] = R_STEEL + 7;  // black text gets a grey shadow
    const uint8_t extra[5] = {
        R_ORANGE + 13,  // 16 labels on the status page
        R_YELLOW + 13,  // 17
        R_GREEN + 13,   // 18
        R_BLUE + 14,    // 19
        R_PINK + 8,     // 20 the tribble count
    };
    for (int i = 0; i < 5; i++) {
        table[16 + i] = extra[i];
        table[42 + i] = extra[i];
        table[16 + i + SHADOW] = R_STEEL;
        table[47 + i] = R_STEEL;
    }
}

void standin_colours(standin_image *img)
{
    uint8_t pal[768];
    default_palette(pal);
    standin_put(img, standin_ds(DS_PALETTE0), pal, sizeof pal, "palette 0 (default)");
    title_palette(pal);
    standin_put(img, standin_ds(DS_PALETTE0 + 768), pal, sizeof pal, "palette 1 (title)");
    rating_palette(pal);
    standin_put(img, standin_ds(DS_PALETTE0 + 1536), pal, sizeof pal, "palette 2 (top rating)");

    // Game colours map to the palette entry of the same number.
    standin_claim_range(img, standin_ds(DS_MCGA_COLOUR), 512, "game colour map");
    for (int c = 0; c < 256; c++)
        standin_poke_u16(img, standin_ds(DS_MCGA_COLOUR) + 2 * c, (uint16_t)c);

    uint8_t text[TEXT_COLOURS];
    text_colours(text);
    standin_put(img, standin_ds(DS_TEXT_COLOUR), text, sizeof text, "text colours");

    // Stardust from white to dim steel.
    static const uint8_t dust[8] = {R_STEEL + 15, R_STEEL + 13, R_STEEL + 11, R_STEEL + 9,
                                    C_WHITE,      C_LTGREY,     C_CYAN,       R_STEEL + 12};
    standin_put(img, standin_ds(DS_DUST_COLOUR), dust, sizeof dust, "dust colours");

    // Scanner blips by ship type: weapons red, rocks brown-grey, cargo yellow, traders
    // green and cyan, police blue, hunters orange, pirates red, the aliens violet.
    static const uint8_t blip[30] = {
        R_RED + 15,    R_SAND + 7,    R_SAND + 5,   C_YELLOW,      R_SAGE + 10,      // 0..4
        R_GREEN + 14,  R_SAND + 7,    C_CYAN,       R_SAND + 5,    C_WHITE,          // 5..9
        C_GREEN,       C_GREEN,       R_GREEN + 12, R_SAGE + 12,   C_BLUE,           // 10..14
        R_ORANGE + 13, R_ORANGE + 13, R_RED + 12,   R_ORANGE + 13, R_ORANGE + 11,    // 15..19
        R_ORANGE + 11, R_ORANGE + 15, R_RED + 13,   R_RED + 13,    R_RED + 11,       // 20..24
        R_RED + 13,    R_RED + 15,    C_VIOLET,     R_VIOLET + 13, R_LAVENDER + 12,  // 25..29
    };
    standin_put(img, standin_ds(DS_BLIP_COLOUR), blip, sizeof blip, "blip colours");
}
