// Text entry: a short upper-case name typed into a field with a blinking cursor.
#include <string.h>

#include "game/render/og_render.h"
#include "game/screens/og_station.h"
#include "game/state/og_game.h"

enum {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    SHOWN_MAX = 15,  // characters printed
    CURSOR_W = 7,
    CURSOR_H = 2,
};

// The most characters the field can hold, whatever entry_max says: the buffer keeps its NUL.
static int capacity(const og_game *g)
{
    int most = (int)sizeof g->entry_chars - 1;
    return g->entry_max < most ? g->entry_max : most;
}

void entry_text(og_game *g)
{
    int len = g->entry_len;
    if (len > capacity(g))
        len = capacity(g);
    g->entry_chars[len] = 0;
    int shown = len < SHOWN_MAX ? len : SHOWN_MAX;
    uint8_t buf[SHOWN_MAX + 1];
    memcpy(buf, g->entry_chars, (size_t)shown);
    buf[shown] = 0;
    og_render_text(&g->view, g->entry_colour, g->entry_x, g->entry_y, buf, shown, 0);
    g->entry_cursor_x = (uint16_t)(g->entry_x + og_text_width(buf));
}

static void cursor(og_game *g, int colour)
{
    og_render_rect(&g->view, colour, g->entry_cursor_x + 1, g->entry_y + 6, CURSOR_W, CURSOR_H);
}

static void erase_field(og_game *g)
{
    og_render_rect(&g->view, g->entry_bg, g->entry_x, g->entry_y, g->entry_max * 8 + 8, 8);
}

// Keys taken into the text: "-", the digits and the letters.
static int accepted(uint8_t key)
{
    return key == '-' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

uint32_t entry_key(og_game *g, uint8_t key)
{
    if (g->entry_len > capacity(g))
        g->entry_len = (uint8_t)capacity(g);
    uint8_t phase = (uint8_t)(g->ticks & 16);
    if (phase != g->entry_blink) {
        g->entry_blink = phase;
        cursor(g, phase ? g->entry_colour : g->entry_bg);
    }
    switch (key) {
    case KEY_BACKSPACE:
        if (g->entry_len > 0) {
            g->entry_len--;
            g->entry_chars[g->entry_len] = 0;
            erase_field(g);
            entry_text(g);
            g->entry_blink = 0xFF;  // the cursor is drawn again at its new place
        }
        return 0;
    case KEY_ENTER:
        if (g->entry_len == 0)
            return 0;
        cursor(g, g->entry_bg);
        return 1;
    case KEY_ESCAPE:
        erase_field(g);
        return 0xFFFFFFFFu;
    default:
        break;
    }
    if (accepted(key) && g->entry_len < capacity(g)) {
        cursor(g, g->entry_bg);
        g->entry_chars[g->entry_len++] = key;
        g->entry_chars[g->entry_len] = 0;
        entry_text(g);
        g->entry_blink = 0xFF;
    }
    return 0;
}
