// The stand-in's look: palettes, colour tables and font, and the palette entries the
// pictures are painted with.
//
// Palette 0 (the default) is laid out as:
//   0..15   the cockpit's sixteen base colours (panel fills, readouts, text)
//   16..31  a steel ramp, blue-grey from near black to pale
//   32..255 fourteen ramps of sixteen shades, dark to light (ship models use them), except
//           for fixed game colours inside them: 134..139 cycle, 170..173 laser beams,
//           174..181 planet, 182..185 sun.
// Palettes 1 (title) and 2 (top rating) keep entries 0..31 and give 32..255 to their picture.
#ifndef STANDIN_LOOK_H
#define STANDIN_LOOK_H

#include <stdint.h>

#include "standin/image.h"

// Base colours (palette 0 = game colour, the game-colour map is the identity).
enum {
    C_BLACK = 0,
    C_NAVY = 1,
    C_DKGREEN = 2,
    C_TEAL = 3,
    C_PANEL = 4,  // box fill of the pages
    C_PURPLE = 5,
    C_BRONZE = 6,
    C_LTGREY = 7,
    C_GREY = 8,
    C_BLUE = 9,
    C_GREEN = 10,
    C_CYAN = 11,
    C_AMBER = 12,
    C_VIOLET = 13,
    C_YELLOW = 14,
    C_WHITE = 15,
};

// Ramps of palette 0: ramp + shade (0 dark .. 15 light).
enum {
    R_STEEL = 16,
    R_RED = 32,
    R_ORANGE = 48,
    R_YELLOW = 64,
    R_GREEN = 80,
    R_TEAL = 96,
    R_BLUE = 112,
    R_INDIGO = 128,  // shades 6..11 cycle
    R_VIOLET = 144,
    R_PINK = 160,   // shades 10..15 are fixed game colours
    R_BROWN = 176,  // shades 0..9 are fixed game colours
    R_SAGE = 192,
    R_LAVENDER = 208,
    R_SAND = 224,
    R_GREY = 240,
};

// Palette 1 (title picture): its own ramps above 31.
enum {
    T_SKY = 32,      // 64: black, deep indigo, violet
    T_PLANET = 96,   // 64: night side to sunlit sea green and cyan rim
    T_GLOW = 160,    // 32: ember to white-gold
    T_CHROME = 192,  // 32: dark steel to white (the letters)
    T_NEBULA = 224,  // 32: wine to rose
};

// Palette 2 (top-rating picture).
enum {
    G_BACK = 32,     // 64: black to royal blue
    G_GOLD = 96,     // 64: brown to bright gold
    G_RED = 160,     // 32: ribbon reds
    G_SILVER = 192,  // 32
    G_LIGHT = 224,   // 32: rays, pale gold to white
};

void standin_colours(standin_image *img);
void standin_font(standin_image *img);

// Glyph of character ch (32..122): 8 rows, bit 7 the leftmost pixel; returns its advance
// width (0 for characters outside the font).
int standin_glyph(int ch, uint8_t rows[8]);

#endif
