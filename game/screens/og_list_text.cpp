/*
 * Builds list text in a caller's buffer through one bounded append, so each code is written whole
 * with its arguments or not at all.
 */
#include "game/screens/og_list_text.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/state/og_game.h"

og_list_writer og_list_start(uint8_t *buf, int size)
{
    og_list_writer w = {buf, size, 0, 0};
    return w;
}

void og_list_put(og_list_writer *w, const void *bytes, int n)
{
    // One byte stays free for the closing NUL: with size 10 and at 6, three bytes fit and a fourth
    // sets full.
    if (w->full || n > w->size - 1 - w->at) {
        w->full = 1;
        return;
    }
    memcpy(w->buf + w->at, bytes, (size_t)n);
    w->at += n;
}

void og_list_put_byte(og_list_writer *w, uint8_t b) { og_list_put(w, &b, 1); }

void og_list_put_colour(og_list_writer *w, int colour)
{
    uint8_t code[2] = {1, (uint8_t)colour};
    og_list_put(w, code, 2);
}

void og_list_put_position(og_list_writer *w, int x, int y)
{
    // An x of 289 is stored as 33, 1.
    uint8_t code[5] = {2, (uint8_t)x, (uint8_t)(x >> 8), (uint8_t)y, (uint8_t)(y >> 8)};
    og_list_put(w, code, 5);
}

void og_list_put_text(og_list_writer *w, const char *text)
{
    og_list_put(w, text, (int)strlen(text));
}

void og_list_put_right(og_list_writer *w, const char *text, int right, int y)
{
    og_list_put_position(w, right - og_text_width((const uint8_t *)text), y);
    og_list_put_text(w, text);
}

// Works after an overflow too, since at never passes size - 1.
void og_list_finish(og_list_writer *w) { w->buf[w->at] = 0; }
