// Tribbles: a pair bought as pets breeds, eats the cargo, and from a few hundred on swarms
// over the view.
#include "game/flight/og_systems.h"
#include "game/render/og_render.h"
#include "game/state/og_commander.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    PAIR_CHANCE = 0xFFFFF,  // a lone tribble finds a mate on a draw at most this
    EAT_CHANCE = 0xFA0FFFF,
    SWARM = 684,                // from this many they show on the view
    SPRITE_CHANCE = 0xA000000,  // a new sprite appears on a draw below this
    MOST_TRIBBLES = 0xFFFF,
    SPRITES = 64,
    SPRITE_LEFT = 93,  // moving left or still
    SPRITE_RIGHT = 94,
    X_MIN = 8,
    X_MAX = 295,
    Y_MAX = 188,
    // Only sprites over the space view wander sideways.
    WANDER_TOP = 9,
    WANDER_BOTTOM = 121,
    GOODS_LIMIT = 13,  // goods from this number on take no room in the hold
};

static const int16_t wander[8] = {0, 1, 2, -2, -1, 0, 1, 2};

static uint32_t draw(og_game *g) { return og_rng_step(g->rng); }

static void breed(og_game *g)
{
    unsigned n = g->tribbles;
    uint32_t d = draw(g);
    int grows;
    if (n <= 14)
        grows = d <= 0xFAFFFF;
    else if (n <= 29)
        grows = d <= 0x1F4FFFF;
    else if (n <= 79)
        grows = d <= 0x2EEFFFF;
    else if (n < 125)
        grows = d < 0x7D10000;
    else
        grows = n <= 39113 && d < 0x27110000;
    if (grows)
        g->tribbles++;
}

static void eat(og_game *g)
{
    uint32_t e = draw(g);
    if (e > EAT_CHANCE)
        return;
    int k = (int)(e & 0x1E) / 2;
    uint8_t *amount = &g->commander[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * k];
    if (*amount == 0)
        return;
    (*amount)--;
    // The DOS game's counter is a word: it stops at its top here rather than wrap to none.
    if (g->tribbles < MOST_TRIBBLES)
        g->tribbles++;
    uint8_t *used = &g->commander[OG_COMMANDER_CARGO_USED];
    if (k < GOODS_LIMIT && *used != 0)
        (*used)--;
}

// The number of sprites in the table; a count past the table (from a saved data segment)
// counts as a full table.
static unsigned sprites_shown(const og_game *g)
{
    return g->tribble_sprites > SPRITES ? (unsigned)SPRITES : g->tribble_sprites;
}

static void swarm(og_game *g)
{
    if (!g->tribbles_visible) {
        g->tribbles_visible = 1;
        g->tribble_sprites = 0;
    }
    uint32_t h = draw(g);
    if (h >= SPRITE_CHANCE)
        return;
    uint32_t l = draw(g);
    // A full table makes room by giving up its last sprite.
    if (g->tribble_sprites >= SPRITES)
        g->tribble_sprites = SPRITES - 1;
    int x = (int)((l >> 24) & 63) + (int)((h >> 16) & 255);
    int y = (int)((l >> 16) & 255);
    if (x < X_MIN || x > X_MAX || y > Y_MAX)
        return;
    int16_t dx = 0;
    if (y >= WANDER_TOP && y <= WANDER_BOTTOM)
        dx = wander[(draw(g) >> 16) & 7];
    og_tribble *t = &g->tribble_table[g->tribble_sprites++];
    t->x = (int16_t)x;
    t->y = (uint8_t)y;
    t->zero = 0;
    t->dx = dx;
}

static void crawl(og_game *g)
{
    unsigned n = sprites_shown(g);
    for (unsigned i = 0; i < n; i++) {
        og_tribble *t = &g->tribble_table[i];
        int x = t->x + t->dx;
        if (x < X_MIN || x > X_MAX)
            t->dx = (int16_t)-t->dx;
        else
            t->x = (int16_t)x;
        og_render_sprite(&g->view, t->dx > 0 ? SPRITE_RIGHT : SPRITE_LEFT, t->x, t->y);
    }
}

void og_tribbles_tick(og_game *g)
{
    if (g->tribbles == 0)
        return;
    if (g->tribbles == 1) {
        if (draw(g) <= PAIR_CHANCE) {
            g->tribbles = 2;
            g->tribbles_visible = 0;
        }
        return;
    }
    unsigned n = g->tribbles;
    breed(g);
    if (n < 80) {
        crawl(g);
        return;
    }
    // A young colony only breeds.
    if (n <= 94)
        return;
    eat(g);
    if (g->tribbles >= SWARM)
        swarm(g);
    crawl(g);
}
