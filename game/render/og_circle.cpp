/*
 * Turns a circle into horizontal spans for the 304 x 124 view. A midpoint walk first fills the row
 * table in the game state with each row's left edge and width; a disc or ring pass then reads that
 * table line by line, and the span helpers clip, jitter and append the result. Each circle drawn
 * overwrites the row table but only adds to the span table, so earlier spans stay until span_count
 * is reset elsewhere.
 */
#include "game/render/og_circle.h"

#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    VIEW_W = 304,
    VIEW_H = 124,
    MAX_RADIUS = 495,
};

struct context {
    og_game *g;
    uint16_t mask;
    int mcga;
};

static void append(og_game *g, int x, int w, int row)
{
    if (g->span_count < 0 || g->span_count >= OG_SPAN_CAPACITY)
        return;
    og_span *s = &g->spans[g->span_count++];
    s->x = (int16_t)x;
    // A zero width still leaves one pixel, which keeps the vertical parts of a clean ring visible.
    s->len = (int16_t)(w <= 0 ? 1 : w);
    s->y = (int16_t)row;
}

static void span(context *c, int x, int w, int row)
{
    // A zero mask takes no random number, so clean circles leave the generator's sequence alone; a
    // jittered span takes one step even when clipping then drops it.
    if (c->mask == 0) {
        if (w >= 0)
            append(c->g, x, w, row);
        return;
    }
    uint32_t v = og_rng_step(c->g->rng);
    int gl = (int)((v >> 16) & c->mask), gr = (int)(v & c->mask);
    int left = x - gl, right = x + w + gr + (c->mcga ? 1 : 0);
    if (left < 0) {
        if (right > 0)
            append(c->g, 0, right < VIEW_W ? right : VIEW_W, row);
    } else if (right >= VIEW_W) {
        if (VIEW_W - left > 0)
            append(c->g, left, VIEW_W - left, row);
    } else if (right - left >= 0) {
        append(c->g, left, right - left, row);
    }
}

static void outline_span(context *c, int x, int w, int row)
{
    if (row >= 0 && row < VIEW_H && x >= 0 && x + w <= VIEW_W - 1)
        span(c, x, w, row);
}

static void set_row(og_game *g, int row, int n, int cx, int half)
{
    if (row < 0 || row >= 2 * n)
        return;
    g->circle_rows[row].left = (int16_t)(cx - half);
    g->circle_rows[row].width = (int16_t)(2 * half);
}

// The midpoint circle: the middle rows carry the full width, the rows near the poles the
// narrow caps.
static void row_table(og_game *g, int cx, int n)
{
    if (n == 1) {
        set_row(g, 0, n, cx, 1);
        set_row(g, 1, n, cx, 1);
        return;
    }
    int x = n, y4 = 4, d = 9 - 2 * n, k = 0, c = 0;
    for (;;) {
        set_row(g, n - 1 - k, n, cx, x);
        set_row(g, n + k, n, cx, x);
        if (d < 0) {
            y4 += 4;
            if (y4 >= 4 * x)
                break;
            d += 6 + (y4 - 4);
        } else {
            set_row(g, c, n, cx, k + 1);
            set_row(g, 2 * n - 1 - c, n, cx, k + 1);
            x -= 1;
            y4 += 4;
            if (y4 >= 4 * x)
                break;
            d += 10 + (y4 - 4) - 4 * (x + 1);
            c += 1;
        }
        k += 1;
    }
    // The break left k unadvanced, so n - 2 - k is the next row out. Radius 4 leaves the loop with
    // k = 1, x = 3 and y4 = 12; rows 1 and 6 are filled here, giving half-widths 1, 3, 3, 4, 4, 3,
    // 3, 1.
    if (y4 == 4 * x) {
        set_row(g, n - 2 - k, n, cx, x);
        set_row(g, n + 1 + k, n, cx, x);
    }
}

static void filled(context *c, int t, int n)
{
    const og_circle_row *rows = c->g->circle_rows;
    int r = 2 * n, i = 0;
    for (int y = t; r > 0; y++, i++, r--) {
        if (y < 0 || y >= VIEW_H)
            continue;
        // One row in eight is left out: the screen's pixels are taller than wide.
        if ((r & 7) == 3) {
            // For radius 16 wholly in view, the 32 table rows lose four, giving 28 lines from cy -
            // 14 to cy + 13.
            i++;
            r--;
        }
        int x = rows[i].left, w = rows[i].width;
        if (x >= 0 && x + w < VIEW_W)
            span(c, x, w, y);
        else if (x >= 0) {
            if (VIEW_W - x > 0)
                span(c, x, VIEW_W - x, y);
        } else if (x + w > 0) {
            span(c, 0, x + w < VIEW_W ? x + w : VIEW_W, y);
        }
    }
}

static void ring_side(context *c, int a, int b, int row)
{
    // As unsigned, a negative edge such as -1 becomes 65535 and fails the limit, so a side piece
    // that leaves the view is dropped whole, not clipped.
    uint16_t ua = (uint16_t)a, ub = (uint16_t)b;
    uint16_t lo = ua < ub ? ua : ub, hi = ua < ub ? ub : ua;
    if (hi <= VIEW_W - 1 && (int16_t)lo >= 0)
        span(c, lo, hi - lo, row);
}

static void ring(context *c, int t, int cy, int n)
{
    const og_circle_row *rows = c->g->circle_rows;
    outline_span(c, rows[0].left, rows[0].width, t - 1);
    int m = (cy + n < 200 ? cy + n : 200) - (cy - n) - 1;
    if (m <= 0)
        return;
    // The loop reads rows[i + 1], so m may not pass the last row, 2 * n - 1.
    if (m > 2 * n - 1)
        m = 2 * n - 1;
    for (int i = 0; i < m; i++) {
        int row = t + i;
        if (row < 0 || row >= VIEW_H)
            continue;
        ring_side(c, rows[i].left, rows[i + 1].left, row);
        ring_side(c, rows[i].left + rows[i].width, rows[i + 1].left + rows[i + 1].width, row);
    }
    outline_span(c, rows[m].left, rows[m].width, t + m);
}

void og_draw_circle(og_game *g, int16_t cx, int16_t cy, uint16_t n, uint16_t mask, int outline,
                    int mcga)
{
    if (n == 0 || n > MAX_RADIUS)
        return;
    if ((cx < 0 || cx >= VIEW_W) && (cx + n <= 0 || cx - n > VIEW_W - 1))
        return;
    if ((cy < 0 || cy >= VIEW_H) && (cy + n <= 0 || cy - n > VIEW_H - 1))
        return;
    context c = {g, mask, mcga};
    row_table(g, cx, n);
    // Starts an eighth of the radius lower: half of the quarter radius that a full disc leaves
    // out.
    int t = cy - n + (n >> 3);
    if (outline)
        ring(&c, t, cy, n);
    else
        filled(&c, t, n);
}
