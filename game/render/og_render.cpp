/*
 * Records a frame's drawing as lists instead of painting it. Shapes, sprites and text become draw
 * list entries in call order; text bytes are copied to a pool, circle spans are referred to by
 * index, and events go to a list of their own. Starting a new output empties all of these
 * together, because entries hold positions in the pool and the span table. Entries that find no
 * room are dropped without an error. Pen text starts where the pen stands and moves it on for the
 * next piece.
 */
#include "game/render/og_render.h"

#include <string.h>

#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/state/og_grf.h"

enum {
    TEXT_LIMIT = OG_TEXT_CAPACITY - 1,  // bytes of text a frame may hold
    CODE_END = 0,
    CODE_COLOUR = 1,
    CODE_POSITION = 2,
    FIRST_GLYPH = 32,
    LAST_GLYPH = 122,
};

og_entry *og_render_add(og_view *view, int kind, int colour)
{
    if (view->draw_count < 0 || view->draw_count >= OG_DRAW_CAPACITY)
        return NULL;
    og_entry *e = &view->draw_list[view->draw_count++];
    // Slots are reused from frame to frame, so fields that a kind does not set must be cleared of
    // old values.
    memset(e, 0, sizeof *e);
    e->kind = (uint8_t)kind;
    e->colour = (uint8_t)colour;
    return e;
}

static void add4(og_view *view, int kind, int colour, int a, int b, int c, int d)
{
    og_entry *e = og_render_add(view, kind, colour);
    if (!e)
        return;
    e->f1 = (int16_t)a;
    e->f2 = (int16_t)b;
    e->f3 = (int16_t)c;
    e->f4 = (int16_t)d;
}

void og_render_quad(og_view *view, int colour, const int16_t points[8])
{
    og_entry *e = og_render_add(view, OG_DRAW_QUAD, colour);
    if (!e)
        return;
    e->f1 = points[0];
    e->f2 = points[1];
    e->f3 = points[2];
    e->f4 = points[3];
    e->f5 = points[4];
    e->f6 = points[5];
    e->f7 = points[6];
    e->f8 = points[7];
}

// Takes the pair (xb, yb) first but stores it second, unlike og_render_clipped_line, which keeps
// its pairs in the order given.
void og_render_line(og_view *view, int colour, int xb, int yb, int xa, int ya)
{
    add4(view, OG_DRAW_LINE, colour, xa, ya, xb, yb);
}

void og_render_clipped_line(og_view *view, int colour, int xa, int ya, int xb, int yb)
{
    add4(view, OG_DRAW_CLIPPED_LINE, colour, xa, ya, xb, yb);
}

void og_render_pixel(og_view *view, int colour, int x, int y)
{
    add4(view, OG_DRAW_PIXEL, colour, x, y, 0, 0);
}

void og_render_dust(og_view *view, int colour, int x, int y)
{
    add4(view, OG_DRAW_DUST, colour, x, y, 0, 0);
}

void og_render_sprite(og_view *view, int picture, int x, int y)
{
    // The width is left behind even when the entry itself is dropped: the flight frame reads it.
    if (picture >= 0 && picture < OG_GRF_PICTURES)
        view->last_cell = og_sprite_width[picture];
    // The picture number travels in the entry's colour byte, so only 0 to 255 can be told apart.
    add4(view, OG_DRAW_SPRITE, picture, x, y, 0, 0);
}

void og_render_rect(og_view *view, int colour, int x, int y, int width, int height)
{
    add4(view, OG_DRAW_RECT, colour, x, y, width, height);
}

void og_render_spans(og_view *view, int colour, int first, int count)
{
    if (count <= 0)
        return;
    add4(view, OG_DRAW_SPANS, colour, first, count, 0, 0);
}

void og_render_blip(og_view *view, int colour, int x, int y, int length)
{
    // The length is taken as a signed byte: 200 is stored as -56.
    add4(view, OG_DRAW_BLIP, colour, x, y, (int8_t)(uint8_t)length, 0);
}

// Low byte first and signed: the bytes F8 FF give -8.
static int word_at(const uint8_t *p) { return (int16_t)(uint16_t)(p[0] | p[1] << 8); }

// Steps through a game text of `length` bytes from bytes[*i]: a colour code and its parameter
// are passed over, a position code moves (*x, *y). Returns the next other byte, or 0 at the
// end of the text (a 0 byte, the length, or a position code cut short).
static int text_next(const uint8_t *bytes, int length, int *i, int *x, int *y)
{
    while (*i < length) {
        int b = bytes[(*i)++];
        if (b == CODE_END)
            return 0;
        // A colour code in the last place leaves *i one past the length, which simply ends the
        // loop.
        if (b == CODE_COLOUR) {
            (*i)++;
            continue;
        }
        if (b == CODE_POSITION) {
            if (length - *i < 4)
                return 0;
            *x = word_at(bytes + *i);
            *y = word_at(bytes + *i + 2);
            *i += 4;
            continue;
        }
        return b;
    }
    return 0;
}

void og_render_text(og_view *view, int colour, int x, int y, const uint8_t *bytes, int length,
                    int shadow)
{
    // A negative length would copy backwards over the pool: it records nothing.
    if (length < 0)
        return;
    int i = 0, px = x, py = y, b;
    while ((b = text_next(bytes, length, &i, &px, &py)) != 0) {
        if (b <= LAST_GLYPH) {
            // Set before the advance, so it describes where the last character starts, cut to 8
            // bits: x 100 and y 3 give 292, kept as 36. It is set even when the text is dropped
            // below.
            view->last_cell = (uint8_t)(py * 64 + px);
            if (b >= FIRST_GLYPH)
                px += og_glyph_width[b - FIRST_GLYPH];
        }
    }
    // Both limits are tested before the entry is taken, so a text without pool room leaves no
    // entry behind and og_render_add cannot return NULL here.
    if (view->draw_count < 0 || view->draw_count >= OG_DRAW_CAPACITY)
        return;
    // Subtracting from the limit, instead of adding length to text_used, cannot overflow for a
    // huge length.
    if (view->text_used < 0 || length > TEXT_LIMIT - view->text_used)
        return;
    og_entry *e = og_render_add(view, OG_DRAW_TEXT, colour);
    e->f1 = (int16_t)x;
    e->f2 = (int16_t)y;
    e->f3 = (int16_t)view->text_used;
    e->f4 = (int16_t)length;
    e->f5 = (int16_t)shadow;
    if (length > 0)
        memcpy(view->text_pool + view->text_used, bytes, (size_t)length);
    view->text_used += length;
}

void og_pen(og_view *view, int x, int y, int colour)
{
    view->pen_x = (int16_t)x;
    view->pen_y = (int16_t)y;
    view->pen_colour = (uint8_t)colour;
}

void og_text(og_view *view, const uint8_t *bytes, int length, int shadow)
{
    // The pen moves on even if this text finds no room, so the pieces after it keep their places.
    og_render_text(view, view->pen_colour, view->pen_x, view->pen_y, bytes, length, shadow);
    // The pen advances by the widths taken unsigned, where the recorded text used them signed.
    int i = 0, px = view->pen_x, py = view->pen_y, b;
    while ((b = text_next(bytes, length, &i, &px, &py)) != 0)
        if (b >= FIRST_GLYPH && b <= LAST_GLYPH)
            px += (uint8_t)og_glyph_width[b - FIRST_GLYPH];
    view->pen_x = (int16_t)px;
    view->pen_y = (int16_t)py;
}

// The block holds x and y as two words, a colour byte and then the text. Four bytes or fewer do
// nothing; exactly five set the pen and record an empty text.
void og_text_header(og_view *view, const uint8_t *block, int length, int shadow)
{
    if (length <= 4)
        return;
    og_pen(view, word_at(block), word_at(block + 2), block[4]);
    og_text(view, block + 5, length - 5, shadow);
}

// No length is passed, so the text must contain a 0 or a position code, and a colour code must be
// followed by its parameter. Only the part before the first position code is measured.
int og_text_width(const uint8_t *text)
{
    int w = 0;
    for (const uint8_t *p = text; *p && *p != CODE_POSITION; p++) {
        if (*p == CODE_COLOUR) {
            // A colour 0 is a colour like any other: its byte is no terminator.
            p++;
            continue;
        }
        if (*p >= FIRST_GLYPH && *p <= LAST_GLYPH)
            w += (uint8_t)og_glyph_width[*p - FIRST_GLYPH];
    }
    return w;
}

void og_output_begin(og_game *g)
{
    g->view.draw_count = 0;
    g->view.text_used = 0;
    g->span_count = 0;
    g->event_count = 0;
}

int og_event_add(og_game *g, int kind, int value)
{
    if (g->event_count >= 0 && g->event_count < OG_EVENT_CAPACITY) {
        og_event *e = &g->events[g->event_count++];
        e->kind = (uint8_t)kind;
        e->value = (int16_t)value;
        // Ties the event to its place among the draws: a value of 12 means that twelve entries
        // were recorded before it.
        e->at = (uint16_t)g->view.draw_count;
    }
    return g->event_count;
}

void og_view_clear(og_game *g)
{
    og_render_rect(&g->view, 0, 8, 9, 304, 124);
    og_render_sprite(&g->view, 0, 96, 160);
    og_render_sprite(&g->view, 51, 296, 157);
}

void og_view_flip(og_game *g)
{
    og_event_add(g, OG_EVENT_FLIP, 0);
    if (g->wait_for)
        g->wait_for(g, g->frame_tick + 2, 1);
    // Taken from the clock, not from the deadline, so lost time is not caught up: after a flip at
    // 100 the wait is for 102, but if it ends at 105 the next one is for 107.
    g->frame_tick = g->ticks;
}
