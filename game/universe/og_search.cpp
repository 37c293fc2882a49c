// Choosing the hyperspace target.
#include "game/universe/og_search.h"

#include <string.h>

#include "game/state/og_commander.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"

enum {
    CHART_CENTRE_X = 80,  // screen position of the current system on the short-range chart
    CHART_CENTRE_Y = 64,
    REACH_X = 19,  // the short-range chart shows systems this near the current one
    REACH_Y = 16,
    DISTANCE_DIGITS = 5,
    SYSTEM_DATA_FROM = 2,  // the commander keeps og_system bytes 2..17
};

static int local_chart(const og_game *g) { return g->commander[OG_COMMANDER_CHART_LOCAL] == 1; }

// One axis of the short-range chart, where a galactic unit is 3.5 pixels: (2 cursor - 2 centre)
// / 7 from the current system, truncated toward zero. Off the galaxy's edges the position stops at
// 0 or 255: a wrapped byte would aim the search at the far side of the galaxy.
static uint8_t chart_to_galaxy(uint8_t cursor, int centre, uint8_t here)
{
    int v = (int16_t)(2 * cursor - 2 * centre) / 7 + here;
    if (v < 0)
        return 0;
    return (uint8_t)(v > 255 ? 255 : v);
}

uint16_t og_cursor_position(og_game *g)
{
    const uint8_t *c = g->commander;
    uint8_t x = c[OG_COMMANDER_CURSOR_X], y = c[OG_COMMANDER_CURSOR_Y];
    if (local_chart(g)) {
        x = chart_to_galaxy(x, CHART_CENTRE_X, c[OG_COMMANDER_HERE_X]);
        y = chart_to_galaxy(y, CHART_CENTRE_Y, c[OG_COMMANDER_HERE_Y]);
    }
    return (uint16_t)(y << 8 | x);
}

static int byte_distance(int a, int b) { return a > b ? a - b : b - a; }

// 3.5 n as the chart computes it: 3n + (n >> 1), the shift arithmetic.
static uint8_t chart_offset(int n, int centre) { return (uint8_t)(3 * n + (n >> 1) + centre); }

void og_find_nearest(og_game *g)
{
    uint8_t *c = g->commander;
    uint16_t at = og_cursor_position(g);
    int px = at & 0xFF, py = at >> 8;
    int here_x = c[OG_COMMANDER_HERE_X], here_y = c[OG_COMMANDER_HERE_Y];
    int local = local_chart(g);
    uint16_t seed[3], best_seed[3];
    og_galaxy_seed(seed, c[OG_COMMANDER_GALAXY]);
    memcpy(best_seed, seed, sizeof seed);
    int best = 0, best_d = 65536;
    for (int k = 0; k < OG_SYSTEMS; ++k) {
        int x = seed[1] >> 8, y = seed[0] >> 9;
        int dx = byte_distance(x, px), dy = byte_distance(y, py);
        int d = dx * dx + dy * dy;
        int reach =
            !local || (byte_distance(x, here_x) <= REACH_X && byte_distance(y, here_y) <= REACH_Y);
        if (d <= 65535 && d < best_d && reach) {
            best = k;
            best_d = d;
            memcpy(best_seed, seed, sizeof seed);
        }
        for (int t = 0; t < 4; ++t)
            og_twist(seed);
    }
    c[OG_COMMANDER_SELECTED_SYSTEM] = (uint8_t)best;
    memcpy(g->selected_seed, best_seed, sizeof best_seed);
    int x = best_seed[1] >> 8, y = best_seed[0] >> 9;
    if (local) {
        c[OG_COMMANDER_CURSOR_X] = chart_offset(x - here_x, CHART_CENTRE_X);
        c[OG_COMMANDER_CURSOR_Y] = chart_offset(y - here_y, CHART_CENTRE_Y);
    } else {
        c[OG_COMMANDER_CURSOR_X] = (uint8_t)x;
        c[OG_COMMANDER_CURSOR_Y] = (uint8_t)y;
    }
}

int og_system_distance(og_game *g)
{
    uint8_t *c = g->commander;
    int dx = byte_distance(c[OG_COMMANDER_HERE_X], g->selected_seed[1] >> 8);
    int dy = byte_distance(c[OG_COMMANDER_HERE_Y], g->selected_seed[0] >> 9);
    int s = dx * dx + dy * dy;
    int h = 0;
    if (s != 0) {
        // Counting odd numbers off: the integer square root, at least 1.
        do {
            ++h;
            s -= 2 * h - 1;
        } while (s >= 2 * h + 1);
    }
    int distance = 4 * h;
    c[OG_COMMANDER_SELECTED_DISTANCE] = (uint8_t)distance;
    c[OG_COMMANDER_SELECTED_DISTANCE + 1] = (uint8_t)(distance >> 8);
    return distance;
}

void og_distance_digits(og_game *g, int distance)
{
    for (int k = DISTANCE_DIGITS - 1; k >= 0; --k) {
        g->distance_digits[k] = (uint8_t)('0' + distance % 10);
        distance /= 10;
    }
    for (int k = 0; k < 3 && g->distance_digits[k] == '0'; ++k)
        g->distance_digits[k] = ' ';
}

void og_select_system(og_game *g)
{
    og_find_nearest(g);
    og_distance_digits(g, og_system_distance(g));
    og_system sys;
    og_system_data(g->selected_seed, &sys);
    const uint8_t *bytes = (const uint8_t *)&sys;
    uint8_t *data = g->commander + OG_COMMANDER_SELECTED_DATA - SYSTEM_DATA_FROM;
    // Government to species size always; the other species bytes only for non-humans (for
    // humans the old bytes stay); productivity, radius and description seeds always.
    memcpy(data + 2, bytes + 2, 5);
    if (g->selected_seed[2] & 0x80)
        memcpy(data + 7, bytes + 7, 3);
    memcpy(data + 10, bytes + 10, 8);
    og_planet_name(g->selected_seed, g->commander + OG_COMMANDER_SELECTED_NAME);
}
