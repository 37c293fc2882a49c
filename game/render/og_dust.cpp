// Stardust.
#include "game/render/og_dust.h"

#include <string.h>

#include "game/flight/og_geometry.h"
#include "game/render/og_render.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    SPECKS = 30,
    VIEW_W = 304,
    VIEW_H = 124,
    STREAK_COLOUR = 7,
    // A respawn loop in the rear view gives up after this many tries: a generator stuck at
    // zero would put every new speck back in the centre box for ever.
    RESPAWN_TRIES = 16,
    // The scatter of a reset gives up after this many draws. More than half of all draws are
    // taken, so a working generator is never refused this often (the chance is below one in
    // 10^22); a generator caught in a short cycle (a commander's seed can put it in one that
    // only ever gives 0x8000) would otherwise be drawn from for ever.
    SCATTER_TRIES = 64,
};

static int in_play_x(int x) { return x >= -8192 && x <= 8191; }
static int in_play_y(int y) { return y >= -4096 && y <= 4095; }
static int in_play(const og_dust &d) { return in_play_x(d.x) && in_play_y(d.y); }

int og_dust_column(int x)
{
    int b = (x >> 6) + 128;
    return b + (b >> 2) - 8;
}

int og_dust_row(int y) { return (y >> 6) + 62; }

static uint8_t life_of(uint16_t r) { return (uint8_t)((r & 0x1F) + 40); }

// A coordinate scattered over most of the field: halved draws until the high byte lies
// within -35..35. After SCATTER_TRIES refusals the last draw stands: the speck is then out of
// play until the next reset.
static int16_t scatter(og_game *g)
{
    int16_t v = 0;
    for (int tries = 0; tries < SCATTER_TRIES; tries++) {
        v = (int16_t)((int16_t)og_flight_random(g) >> 1);
        int high = v >> 8;
        if (high >= -35 && high <= 35)
            return v;
    }
    return v;
}

void og_dust_reset(og_game *g)
{
    if ((g->message_time & 0xFF) == 0)
        g->message_time = 0;
    for (int i = 0; i < SPECKS; i++) {
        og_dust &d = g->dust[i];
        d.x = scatter(g);
        d.y = scatter(g);
        uint16_t r = og_flight_random(g);
        d.life = life_of(r);
        d.colour = (uint8_t)((r >> 8) & 0xF);
    }
}

// A new speck near the centre; its streak starts afresh.
static void respawn(og_game *g, int i)
{
    og_dust &d = g->dust[i];
    uint16_t r = og_flight_random(g);
    d.colour = (uint8_t)((r >> 8) & 0xF);
    d.life = life_of(r);
    uint16_t s = og_flight_random(g);
    d.x = (int16_t)((int16_t)s >> 2);
    d.y = (int16_t)((int16_t)(uint16_t)(s << 8 | s >> 8) >> 3);
    og_dust &p = g->dust_prev[i];
    p.x = d.x;
    p.y = d.y;
    p.life = d.life;
    p.fresh = 1;
}

static void draw(og_game *g, int i)
{
    const og_dust &d = g->dust[i];
    int col = og_dust_column(d.x), row = og_dust_row(d.y);
    if (!g->jump_drive_on) {
        if (col >= 0 && col < VIEW_W && row >= 0 && row < VIEW_H)
            og_render_dust(&g->view, d.colour, col, row);
        return;
    }
    const og_dust &p = g->dust_prev[i];
    if (p.fresh || !in_play(p))
        return;
    int prow = og_dust_row(p.y);
    if (row >= 0 && row < VIEW_H && prow >= 0 && prow < VIEW_H)
        og_render_line(&g->view, STREAK_COLOUR, col, row, og_dust_column(p.x), prow);
}

// Moves every speck in play by a along one axis; those pushed out come back in at the
// opposite edge, spread over a band as wide as the move.
static void shift(og_game *g, int a, int horizontal)
{
    int mask = 0;
    int h = a >> 1;
    if (h != 0) {
        do {
            mask = 2 * mask + 1;
            h >>= 1;
        } while (h != 0 && h != -1);
    }
    for (int i = 0; i < SPECKS; i++) {
        og_dust &d = g->dust[i];
        if (!in_play(d))
            continue;
        int sum = (horizontal ? d.x : d.y) + a;
        if (horizontal ? in_play_x(sum) : in_play_y(sum)) {
            (horizontal ? d.x : d.y) = (int16_t)sum;
            continue;
        }
        uint16_t r = og_flight_random(g);
        d.life = life_of(r);
        og_dust &p = g->dust_prev[i];
        p.fresh = 1;
        p.life = d.life;
        uint16_t t = og_flight_random(g);
        if (horizontal) {
            d.y = (int16_t)((int16_t)r >> 3);
            d.x = (int16_t)(a < 0 ? 0x1F00 - (t & mask) : (t & mask) - 0x2000);
        } else {
            d.x = (int16_t)((int16_t)r >> 2);
            d.y = (int16_t)(a < 0 ? 0x0F00 - (t & mask) : (t & mask) - 0x1000);
            d.colour = (uint8_t)((sum >> 8) & 0xF);
        }
        p.x = d.x;
        p.y = d.y;
    }
}

// Turns every speck, in play or not, about the centre of the view.
static void rotate(og_game *g, int angle)
{
    og_rot_set(g->rot_work_a, og_rot_from_angle(angle & 0x7FF));
    for (int i = 0; i < SPECKS; i++) {
        // The specks are packed 7-byte records: turn copies, never their unaligned fields.
        int16_t x = g->dust[i].x, y = g->dust[i].y;
        og_rotate_pair(g->rot_work_a, &x, &y);
        g->dust[i].x = x;
        g->dust[i].y = y;
    }
}

static int in_centre_box(const og_dust &d)
{
    return d.x >= -1536 && d.x <= 1791 && d.y >= -768 && d.y <= 1023;
}

static void ahead_or_behind(og_game *g, int p, int q, int rear)
{
    if (p != 0)
        shift(g, rear ? 128 * p : -128 * p, 0);
    if (q != 0)
        rotate(g, rear ? 2 * q : -2 * q);
    int n = (uint16_t)(52 - g->speed) / 12 + 3 + (g->jump_drive_on ? 0 : 1);
    g->dust_shift = (uint8_t)n;
    n &= 31;
    for (int i = 0; i < SPECKS; i++) {
        og_dust &d = g->dust[i];
        if (!in_play(d))
            continue;
        if (!rear) {
            // Ahead the specks fly out from the centre, faster the nearer the edge.
            if (g->speed != 0) {
                d.x = (int16_t)(d.x + (d.x >> n));
                d.y = (int16_t)(d.y + (d.y >> n));
            }
            if (!in_play(d))
                respawn(g, i);
        } else {
            // Behind they fall in towards the centre and are born again when they reach it
            // or when their life runs out.
            if (g->speed != 0) {
                d.x = (int16_t)(d.x - (d.x >> n));
                d.y = (int16_t)(d.y - (d.y >> n));
            }
            for (int tries = 0; tries < RESPAWN_TRIES;) {
                if (in_centre_box(d)) {
                    respawn(g, i);
                    tries++;
                    continue;
                }
                if (--d.life != 0)
                    break;
                respawn(g, i);
                tries++;
            }
        }
        draw(g, i);
    }
}

void og_dust_frame(og_game *g)
{
    if (g->jump_drive_on)
        memcpy(g->dust_prev, g->dust, sizeof g->dust_prev);
    int p = (int8_t)(g->steer_rates >> 8);
    int q = (int8_t)g->steer_rates;
    if (g->invert_pitch == 1)
        p = -p;
    if (g->invert_steering == 1) {
        p = -p;
        q = -q;
    }
    int view = (g->view_angle >> 8) & 7;
    if (view == 0 || view == 4) {
        ahead_or_behind(g, p, q, view == 4);
        return;
    }
    int s = view == 6 ? 1 : -1;
    if (q != 0)
        shift(g, -128 * q * s, 0);
    if (g->speed != 0)
        shift(g, 32 * g->speed * s, 1);
    if (p != 0)
        rotate(g, 2 * p * s);
    for (int i = 0; i < SPECKS; i++)
        if (in_play(g->dust[i]))
            draw(g, i);
}
