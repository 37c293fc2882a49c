// Frame composition: the display list, spans, text pool and events of one frame replayed, in
// the order the game recorded them, into the 8-bit frame; then the frame through the palette.
#include "host/screen.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/state/og_data.h"
#include "host/grf.h"

uint8_t screen_px[SCREEN_W * SCREEN_H];
uint16_t screen_palette = SCREEN_DAC;

enum {
    TEXT_COLOURS = 277,
    TEXT_SHADOW = 21,  // shadow colour of text colour c is entry c + 21
    DS_TEXT_COLOUR = 0x20E9,
    DS_FONT = 0x0C20,  // character ch: 8 bitmap rows at + 9 ch, advance width at + 9 ch + 8
    DS_DUST_COLOUR = 0x2656,
    DS_BLIP_COLOUR = 0x265E,
    CYCLING_COLOUR = 22,
    MARK_COLOUR = 13,
    LINE_X = 8,
    LINE_Y = 0,
    LINE_W = 304,
    LINE_H = 9,
    BOX_X = 24,
    BOX_Y = 12,
    BOX_W = 274,
    BOX_H = 117,
    PALETTE_BYTES = 768,
};

static uint8_t text_colour[TEXT_COLOURS];
static uint8_t kept_line[LINE_W * LINE_H];
static uint8_t kept_box[BOX_W * BOX_H];
static uint16_t event_order[OG_EVENT_CAPACITY];

void screen_init(void)
{
    memcpy(text_colour, og_ds_initial + DS_TEXT_COLOUR, TEXT_COLOURS);
    memcpy(text_colour + 16, og_ds_initial + 0x2113, 4);
    text_colour[20] = og_ds_initial[0x2117];
    memcpy(text_colour + 37, og_ds_initial + 0x2118, 4);
    text_colour[41] = og_ds_initial[0x211C];
    memset(screen_px, 0, sizeof screen_px);
    screen_palette = SCREEN_DAC;
}

// ---- pixels

static inline void plot_screen(int x, int y, uint8_t c)
{
    if ((unsigned)x < SCREEN_W && (unsigned)y < SCREEN_H)
        screen_px[y * SCREEN_W + x] = c;
}

static inline void plot_view(int x, int y, uint8_t c)
{
    if ((unsigned)x < SCREEN_VIEW_W && (unsigned)y < SCREEN_VIEW_H)
        screen_px[(y + SCREEN_VIEW_Y) * SCREEN_W + x + SCREEN_VIEW_X] = c;
}

// View pixels x0..x1 of view row y (already inside the view).
static inline void fill_view_row(int y, int x0, int x1, uint8_t c)
{
    memset(screen_px + (y + SCREEN_VIEW_Y) * SCREEN_W + SCREEN_VIEW_X + x0, c,
           (size_t)(x1 - x0 + 1));
}

static uint8_t entry_colour(const og_game *g, uint8_t c)
{
    if (c == CYCLING_COLOUR)
        c = (uint8_t)(g->frame_phase - 122);
    return og_mcga_colour[c];
}

// ---- polygons and lines

// Floor division with a remainder in [0, d), d > 0.
static inline void floor_div(int64_t n, int64_t d, int64_t *q, int64_t *r)
{
    *q = n / d;
    *r = n % d;
    if (*r < 0) {
        *q -= 1;
        *r += d;
    }
}

// Each row of a filled polygon runs from the smallest to the largest x where its edges cross
// the row, x = xa + (y - ya) x (xb - xa) / (yb - ya) truncated toward zero. The quotient is
// stepped from row to row (floor quotient and remainder, turned into the truncated one), which
// gives the same x as dividing on every row without a division per row.
static void polygon(const int *xs, const int *ys, int n, uint8_t c)
{
    int top = ys[0], bottom = ys[0];
    for (int k = 1; k < n; k++) {
        if (ys[k] < top)
            top = ys[k];
        if (ys[k] > bottom)
            bottom = ys[k];
    }
    if (top < 0)
        top = 0;
    if (bottom > SCREEN_VIEW_H - 1)
        bottom = SCREEN_VIEW_H - 1;
    if (top > bottom)
        return;
    int64_t left[SCREEN_VIEW_H], right[SCREEN_VIEW_H];
    for (int y = top; y <= bottom; y++) {
        left[y] = INT64_MAX;
        right[y] = INT64_MIN;
    }
    for (int k = 0; k < n; k++) {
        int xa = xs[k], ya = ys[k];
        int xb = xs[(k + 1) % n], yb = ys[(k + 1) % n];
        int y0 = ya < yb ? ya : yb, y1 = ya < yb ? yb : ya;
        if (y0 < top)
            y0 = top;
        if (y1 > bottom)
            y1 = bottom;
        if (y0 > y1)
            continue;
        if (ya == yb) {
            int lo = xa < xb ? xa : xb, hi = xa < xb ? xb : xa;
            if (lo < left[ya])
                left[ya] = lo;
            if (hi > right[ya])
                right[ya] = hi;
            continue;
        }
        int64_t dx = xb - xa, dy = yb - ya;
        if (dy < 0) {
            dx = -dx;
            dy = -dy;
        }
        int64_t q, r, step_q, step_r;
        floor_div((int64_t)(y0 - ya) * dx, dy, &q, &r);
        floor_div(dx, dy, &step_q, &step_r);
        for (int y = y0; y <= y1; y++) {
            int64_t x = xa + q + (q < 0 && r != 0);
            if (x < left[y])
                left[y] = x;
            if (x > right[y])
                right[y] = x;
            q += step_q;
            r += step_r;
            if (r >= dy) {
                r -= dy;
                q++;
            }
        }
    }
    for (int y = top; y <= bottom; y++) {
        int64_t l = left[y] < 0 ? 0 : left[y];
        int64_t h = right[y] > SCREEN_VIEW_W - 1 ? SCREEN_VIEW_W - 1 : right[y];
        if (l <= h)
            fill_view_row(y, (int)l, (int)h, c);
    }
}

static void line(int x0, int y0, int x1, int y1, uint8_t c)
{
    int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    int dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    int sx = x1 < x0 ? -1 : 1;
    int sy = y1 < y0 ? -1 : 1;
    int err = dx + dy;
    // Each step moves x or y one closer to the end, so the walk ends within 2 x 65535 steps.
    for (;;) {
        plot_view(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// ---- text

static void glyph(int ch, int x, int y, uint8_t c)
{
    const uint8_t *rows = og_ds_initial + DS_FONT + 9 * ch;
    for (int r = 0; r < 8; r++) {
        unsigned bits = rows[r];
        if (!bits)
            continue;
        int py = y + r;
        if ((unsigned)py >= SCREEN_H)
            continue;
        uint8_t *row = screen_px + py * SCREEN_W;
        for (int b = 7; b >= 0; b--)
            if (bits >> b & 1) {
                int px = x + 7 - b;
                if ((unsigned)px < SCREEN_W)
                    row[px] = c;
            }
    }
}

// One pass over the text bytes; the shadow pass keeps every position one pixel right and down
// and takes its colours from the shadow half of the table.
static void text_pass(const uint8_t *s, int n, int x, int y, uint8_t colour, int shadow)
{
    int base = shadow ? TEXT_SHADOW : 0;
    uint8_t c = text_colour[colour + base];
    int i = 0;
    while (i < n) {
        uint8_t b = s[i];
        if (b == 0)
            return;
        if (b == 1) {
            if (i + 1 >= n)
                return;
            c = text_colour[s[i + 1] + base];
            i += 2;
        } else if (b == 2) {
            if (n - i - 1 < 4) {
                i++;
                continue;
            }
            x = (int16_t)(s[i + 1] | s[i + 2] << 8) + shadow;
            y = (int16_t)(s[i + 3] | s[i + 4] << 8) + shadow;
            i += 5;
        } else {
            if (b >= 32 && b <= 122) {
                glyph(b, x, y, c);
                x += (int8_t)og_ds_initial[DS_FONT + 9 * b + 8];
            }
            i++;
        }
    }
}

static void text(const og_game *g, const og_entry *e)
{
    int used = g->view.text_used;
    if (used < 0 || used > OG_TEXT_CAPACITY)
        used = used < 0 ? 0 : OG_TEXT_CAPACITY;
    // An entry pointing outside the bytes in use would read stale or foreign bytes, or past
    // the pool: such an entry is not drawn.
    if (e->f3 < 0 || e->f4 < 0 || e->f3 + e->f4 > used)
        return;
    const uint8_t *s = g->view.text_pool + e->f3;
    if (e->f5)
        text_pass(s, e->f4, e->f1 + 1, e->f2 + 1, e->colour, 1);
    text_pass(s, e->f4, e->f1, e->f2, e->colour, 0);
}

// ---- the other kinds

static void rect(int x, int y, int w, int h, uint8_t c)
{
    if (w <= 0 || h <= 0)
        return;
    int x0 = x < 0 ? 0 : x, x1 = x + w - 1 > SCREEN_W - 1 ? SCREEN_W - 1 : x + w - 1;
    int y0 = y < 0 ? 0 : y, y1 = y + h - 1 > SCREEN_H - 1 ? SCREEN_H - 1 : y + h - 1;
    if (x0 > x1)
        return;
    for (int r = y0; r <= y1; r++)
        memset(screen_px + r * SCREEN_W + x0, c, (size_t)(x1 - x0 + 1));
}

static void spans(const og_game *g, const og_entry *e, uint8_t c)
{
    long count = g->span_count;
    if (count > OG_SPAN_CAPACITY)
        count = OG_SPAN_CAPACITY;
    long first = (uint16_t)e->f1;
    long end = first + e->f2;
    if (end > count)
        end = count;
    for (long k = first; k < end; k++) {
        const og_span *s = &g->spans[k];
        if (s->len <= 0 || (unsigned)s->y >= SCREEN_VIEW_H)
            continue;
        int x0 = s->x, x1 = s->x + s->len - 1;
        if (x0 < 0)
            x0 = 0;
        if (x1 > SCREEN_VIEW_W - 1)
            x1 = SCREEN_VIEW_W - 1;
        if (x0 <= x1)
            fill_view_row(s->y, x0, x1, c);
    }
}

static void blip(const og_entry *e)
{
    uint8_t c = og_ds_initial[DS_BLIP_COLOUR + (e->colour & 31)];
    int x = e->f1, y = e->f2, h = e->f3;
    int step = h < 0 ? -1 : 1;
    for (int k = 0; k != h; k += step)
        plot_screen(x, y + k, c);
    plot_screen(x, y + h, c);
    plot_screen(x + 1, y + h, c);
}

void screen_sprite(int index, int x, int y)
{
    const grf_picture *p = grf_get(index);
    if (!p) {
        for (int k = 0; k < 6; k++) {
            plot_screen(x + k, y, MARK_COLOUR);
            plot_screen(x, y + k, MARK_COLOUR);
        }
        return;
    }
    int k0 = x < 0 ? -x : 0;
    int k1 = x + p->width > SCREEN_W ? SCREEN_W - x : p->width;
    if (k0 >= k1)
        return;
    for (int r = 0; r < p->height; r++) {
        int py = y + r;
        if ((unsigned)py >= SCREEN_H)
            continue;
        const uint8_t *src = p->pixels + (size_t)r * p->width + k0;
        uint8_t *dst = screen_px + py * SCREEN_W + x + k0;
        int n = k1 - k0;
        if (!p->transparent) {
            memcpy(dst, src, (size_t)n);
            continue;
        }
        for (int k = 0; k < n; k++)
            if (src[k])
                dst[k] = src[k];
    }
}

static void draw_entry(const og_game *g, const og_entry *e)
{
    switch (e->kind) {
    case OG_DRAW_TRIANGLE:
    case OG_DRAW_QUAD: {
        int xs[4] = {e->f1, e->f3, e->f5, e->f7};
        int ys[4] = {e->f2, e->f4, e->f6, e->f8};
        polygon(xs, ys, e->kind == OG_DRAW_TRIANGLE ? 3 : 4, entry_colour(g, e->colour));
        break;
    }
    case OG_DRAW_LINE:
    case OG_DRAW_CLIPPED_LINE:
        line(e->f1, e->f2, e->f3, e->f4, entry_colour(g, e->colour));
        break;
    case OG_DRAW_PIXEL:
        plot_view(e->f1, e->f2, entry_colour(g, e->colour));
        break;
    case OG_DRAW_SPRITE:
        screen_sprite(e->colour, e->f1, e->f2);
        break;
    case OG_DRAW_TEXT:
        text(g, e);
        break;
    case OG_DRAW_RECT:
        rect(e->f1, e->f2, e->f3, e->f4, entry_colour(g, e->colour));
        break;
    case OG_DRAW_SPANS:
        spans(g, e, entry_colour(g, e->colour));
        break;
    case OG_DRAW_BLIP:
        blip(e);
        break;
    case OG_DRAW_DUST:
        plot_view(e->f1, e->f2, og_ds_initial[DS_DUST_COLOUR + (e->colour & 7)]);
        break;
    default:
        break;
    }
}

// ---- events

static void copy_region(int x, int y, int w, int h, uint8_t *kept, int save)
{
    for (int r = 0; r < h; r++) {
        uint8_t *frame = screen_px + (y + r) * SCREEN_W + x;
        if (save)
            memcpy(kept + r * w, frame, (size_t)w);
        else
            memcpy(frame, kept + r * w, (size_t)w);
    }
}

static void handle_event(const og_game *g, const og_event *ev)
{
    uint16_t value = (uint16_t)ev->value;
    switch (ev->kind) {
    case OG_EVENT_ICON:
        screen_sprite(value & 255, (value >> 8) * 24 + 16, g->bar_y);
        break;
    case OG_EVENT_SAVE:
    case OG_EVENT_RESTORE:
        if (value == 1)
            copy_region(BOX_X, BOX_Y, BOX_W, BOX_H, kept_box, ev->kind == OG_EVENT_SAVE);
        else
            copy_region(LINE_X, LINE_Y, LINE_W, LINE_H, kept_line, ev->kind == OG_EVENT_SAVE);
        break;
    case OG_EVENT_PALETTE:
        // A palette running past the end of the data segment would be read beyond the image:
        // such an event leaves the palette as it was.
        if (value <= OG_DS_SIZE - PALETTE_BYTES)
            screen_palette = value;
        break;
    default:
        break;
    }
}

// The order events are handled in: by display position, list order within one position.
// The game adds them in that order already; anything else is sorted (stably) first.
static void order_events(const og_game *g, int count)
{
    int sorted = 1;
    for (int k = 0; k < count; k++) {
        event_order[k] = (uint16_t)k;
        if (k > 0 && g->events[k].at < g->events[k - 1].at)
            sorted = 0;
    }
    if (sorted)
        return;
    for (int k = 1; k < count; k++) {
        uint16_t e = event_order[k];
        int j = k;
        while (j > 0 && g->events[event_order[j - 1]].at > g->events[e].at) {
            event_order[j] = event_order[j - 1];
            j--;
        }
        event_order[j] = e;
    }
}

void screen_draw(og_game *g)
{
    int n = g->view.draw_count;
    if (n < 0)
        n = 0;
    if (n > OG_DRAW_CAPACITY)
        n = OG_DRAW_CAPACITY;
    int events = g->event_count;
    if (events < 0)
        events = 0;
    if (events > OG_EVENT_CAPACITY)
        events = OG_EVENT_CAPACITY;
    order_events(g, events);
    int next = 0;
    for (int i = 0; i <= n; i++) {
        while (next < events && g->events[event_order[next]].at <= i)
            handle_event(g, &g->events[event_order[next++]]);
        if (i < n)
            draw_entry(g, &g->view.draw_list[i]);
    }
}

// ---- colour

void screen_colours(uint32_t table[256])
{
    const uint8_t *pal = og_dac;
    if (screen_palette != SCREEN_DAC && screen_palette <= OG_DS_SIZE - PALETTE_BYTES)
        pal = og_ds_initial + screen_palette;
    for (int i = 0; i < 256; i++) {
        // The DAC keeps six bits of each level; the top two bits of a stored byte are not seen.
        uint32_t r = (pal[3 * i] & 63) * 255u / 63;
        uint32_t gr = (pal[3 * i + 1] & 63) * 255u / 63;
        uint32_t b = (pal[3 * i + 2] & 63) * 255u / 63;
        table[i] = 0xFF000000u | r << 16 | gr << 8 | b;
    }
}

void screen_rgba(uint32_t *out) { screen_rgba_rows(out, 0, SCREEN_H); }

void screen_rgba_rows(uint32_t *out, int y0, int y1)
{
    y0 = y0 < 0 ? 0 : y0;
    y1 = y1 > SCREEN_H ? SCREEN_H : y1;
    uint32_t table[256];
    screen_colours(table);
    for (int i = y0 * SCREEN_W; i < y1 * SCREEN_W; i++)
        out[i] = table[screen_px[i]];
}
