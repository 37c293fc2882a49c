// Drawing primitives and the game's output lists.
//
// The game never writes pixels: every primitive appends an entry to the display list in
// `view` (texts also copy their bytes into the text pool), and the host replays the lists
// into the frame when it presents it. Full lists drop additions silently.
//
// Coordinates: triangles, quadrilaterals, lines, pixels, spans and dust are in view
// coordinates (the 304 x 124 space view whose origin is screen (8, 9)); pictures, texts,
// rectangles and blips are in screen coordinates.
#ifndef OG_RENDER_H
#define OG_RENDER_H

#include <stdint.h>

#include "game/state/og_game.h"

// Display-entry kinds.
enum {
    OG_DRAW_TRIANGLE = 0,
    OG_DRAW_QUAD = 2,
    OG_DRAW_LINE = 4,
    OG_DRAW_CLIPPED_LINE = 6,
    OG_DRAW_PIXEL = 8,
    OG_DRAW_SPRITE = 10,
    OG_DRAW_TEXT = 12,
    OG_DRAW_RECT = 14,
    OG_DRAW_SPANS = 16,
    OG_DRAW_BLIP = 18,
    OG_DRAW_DUST = 20,
};

// Event kinds. The host acts on icons, region saves and restores and palettes; the others only
// keep their place in the list.
enum {
    OG_EVENT_SOUND = 1,       // value: the sound id started
    OG_EVENT_SURFACE = 2,     // value: the surface-sound value
    OG_EVENT_BAD_VALUE = 3,   // value: a behaviour, command or layout outside its table
    OG_EVENT_ICON = 4,        // value: column x 256 + picture
    OG_EVENT_SOUND_WAIT = 5,  // value: its length in ticks
    OG_EVENT_MUSIC = 6,       // value: 1 stop, 2 start, or the sound switch's new value
    OG_EVENT_SAVE = 7,        // value 1: the central box, else the top strip
    OG_EVENT_RESTORE = 8,
    OG_EVENT_FLIP = 9,
    OG_EVENT_PALETTE = 10,  // value: data-segment offset of a 768-byte palette
};

// A new zero-filled entry of the given kind and colour at the end of the display list, or
// NULL when the list is full. For drawers that fill the fields themselves (models).
og_entry *og_render_add(og_view *view, int kind, int colour);

void og_render_quad(og_view *view, int colour, const int16_t points[8]);
// Records the line from (xa, ya) to (xb, yb); note the argument order.
void og_render_line(og_view *view, int colour, int xb, int yb, int xa, int ya);
void og_render_clipped_line(og_view *view, int colour, int xa, int ya, int xb, int yb);
void og_render_pixel(og_view *view, int colour, int x, int y);
void og_render_dust(og_view *view, int colour, int x, int y);
// Picture `picture` with its top-left corner at screen (x, y).
void og_render_sprite(og_view *view, int picture, int x, int y);
void og_render_rect(og_view *view, int colour, int x, int y, int width, int height);
// Spans first .. first + count - 1 of the span table; nothing when count <= 0.
void og_render_spans(og_view *view, int colour, int first, int count);
// length: signed byte, the stick of the blip (negative goes up).
void og_render_blip(og_view *view, int colour, int x, int y, int length);
// A game text of `length` bytes at screen (x, y) in text colour `colour`.
void og_render_text(og_view *view, int colour, int x, int y, const uint8_t *bytes, int length,
                    int shadow);

// The text pen.
void og_pen(og_view *view, int x, int y, int colour);
// Draws at the pen in the pen colour and moves the pen past the text.
void og_text(og_view *view, const uint8_t *bytes, int length, int shadow);
// A placed text block {i16 x, i16 y, u8 colour, text}: sets the pen from its header and draws
// the rest; nothing when length <= 4.
void og_text_header(og_view *view, const uint8_t *block, int length, int shadow);
// Width in pixels of a 0-terminated game text, measured as og_text moves the pen: advance
// widths taken unsigned, a colour code's parameter skipped even when it is 0, stops at 0 or
// at a position code. A text ending in a colour code therefore needs a byte after its 0
// (texts read with og_ds_text always have one).
int og_text_width(const uint8_t *text);

// Empties the display list, text pool, span table and event list after the host has
// composed a frame from them.
void og_output_begin(og_game *g);

// Appends event {kind, value} stamped with the current display-list position, unless the
// event list is full (then nothing). Returns the event count.
int og_event_add(og_game *g, int kind, int value);

// Clears the space view and redraws the scanner and compass pictures.
void og_view_clear(og_game *g);

// Ends a frame of animation: a flip event, then the host presents the frame and waits until
// two ticks past the previous flip.
void og_view_flip(og_game *g);

#endif
