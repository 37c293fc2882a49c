// Frame composition and palette output: the game's output lists replayed into a persistent
// 320 x 200 frame of palette indices, and that frame turned into 32-bit colour.
#ifndef HOST_SCREEN_H
#define HOST_SCREEN_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    SCREEN_W = 320,
    SCREEN_H = 200,
    SCREEN_VIEW_X = 8,  // screen position of view point (0, 0)
    SCREEN_VIEW_Y = 9,
    SCREEN_VIEW_W = 304,
    SCREEN_VIEW_H = 124,
    SCREEN_DAC = 4420,  // data-segment offset of the default palette (og_dac)
};

// The frame, row-major, palette indices. It is never cleared between frames: what the game
// does not redraw stays, as video memory did.
extern uint8_t screen_px[SCREEN_W * SCREEN_H];
// Data-segment offset of the current 768-byte palette; SCREEN_DAC means og_dac.
extern uint16_t screen_palette;

// Builds the text colour table from the data-segment image, clears the frame and selects
// the default palette. Call after the loader has filled the tables.
void screen_init(void);

// Replays the display list, spans, text pool and events of g into the frame.
void screen_draw(og_game *g);

// The current palette as 256 ARGB8888 colours.
void screen_colours(uint32_t table[256]);
// The frame as 64000 ARGB8888 pixels through the current palette.
void screen_rgba(uint32_t *out);
// The same for rows y0..y1-1 only (out still holds the whole frame).
void screen_rgba_rows(uint32_t *out, int y0, int y1);

// Draws picture index with its top-left corner at screen (x, y); an absent picture is drawn
// as a small corner mark in colour 13.
void screen_sprite(int index, int x, int y);

#endif
