// Writing the rows of a docked page's list into `list_text`: game text with its colour and
// position codes, built piece by piece.
#ifndef OG_LIST_TEXT_H
#define OG_LIST_TEXT_H

#include <stdint.h>

#include "game/state/og_game.h"

// A piece that does not fit stops the writing for good, so no code is ever left without its
// arguments, and the buffer always ends with a NUL.
struct og_list_writer {
    uint8_t *buf;
    int size;
    int at;
    int full;
};

// A writer at the start of buf (size bytes, at least 1).
og_list_writer og_list_start(uint8_t *buf, int size);
void og_list_put(og_list_writer *w, const void *bytes, int n);
void og_list_put_byte(og_list_writer *w, uint8_t b);
// Colour code 1 with its colour.
void og_list_put_colour(og_list_writer *w, int colour);
// Position code 2 with x and y as little-endian words.
void og_list_put_position(og_list_writer *w, int x, int y);
void og_list_put_text(og_list_writer *w, const char *text);
// A text placed so that it ends at x = right.
void og_list_put_right(og_list_writer *w, const char *text, int right, int y);
// Ends the text with its NUL (there is always room for it).
void og_list_finish(og_list_writer *w);

#endif
