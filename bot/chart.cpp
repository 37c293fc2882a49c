// Picking a hyperspace target as a person does: the short-range chart opened from the key
// bar, its cursor moved with the steering keys onto the star, and the find button pressed.
// Which systems are there and how far comes from the galaxy's own rules (what the charts and
// the data page show).
#include "bot/chart.h"

#include <stdlib.h>
#include <string.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/steer.h"
#include "game/screens/og_key_bar.h"
#include "game/state/og_commander.h"
#include "game/universe/og_galaxy.h"
#include "host/main.h"

namespace {

enum {
    CENTRE_X = 80,  // the current system's place on the short-range chart
    CENTRE_Y = 64,
    CHART_BOTTOM = 123,
    REACH_X = 19,  // the short-range chart shows systems this near
    REACH_Y = 16,
    JUMP_MOST = 70,  // tenths of a light year
    SHORT_RANGE_PAGE = 5,
};

// 3.5 n as the chart places its stars: 3n + (n >> 1).
int chart_offset(int n, int centre) { return 3 * n + (n >> 1) + centre; }

// The distance of a jump as the game measures it: 4 x the whole square root.
int jump_distance(int dx, int dy)
{
    int s = dx * dx + dy * dy, h = 0;
    while ((h + 1) * (h + 1) <= s)
        h++;
    return 4 * h;
}

int compare_distance(const void *a, const void *b)
{
    const bot_system *p = (const bot_system *)a, *q = (const bot_system *)b;
    return p->distance != q->distance ? p->distance - q->distance : p->number - q->number;
}

int chart_up(void) { return bot_mode() == BOT_DOCKED && g.docked_page == SHORT_RANGE_PAGE; }

}  // namespace

int bot_systems_in_range(bot_system *out, int max)
{
    const uint8_t *c = g.commander;
    int here_x = c[OG_COMMANDER_HERE_X], here_y = c[OG_COMMANDER_HERE_Y];
    int range = c[OG_COMMANDER_FUEL] * 5 / 18;
    int n = 0;
    for (int k = 0; k < OG_SYSTEMS && n < max; k++) {
        uint16_t seed[3];
        og_system_seed(seed, c[OG_COMMANDER_GALAXY], k);
        og_system sys;
        og_system_data(seed, &sys);
        int dx = sys.x - here_x, dy = sys.y - here_y;
        int d = jump_distance(dx, dy);
        if (d == 0 || d > JUMP_MOST || d > range || abs(dx) > REACH_X || abs(dy) > REACH_Y)
            continue;
        bot_system *s = &out[n++];
        s->number = k;
        s->x = sys.x;
        s->y = sys.y;
        s->government = sys.government;
        s->economy = sys.economy;
        s->tech = sys.tech_level;
        s->distance = d;
        memcpy(s->name, sys.name, sizeof s->name);
    }
    qsort(out, (size_t)n, sizeof out[0], compare_distance);
    return n;
}

int bot_chart_select(const bot_system *s)
{
    if (!chart_up()) {
        if (!bot_command(OG_CMD_CHART) || !bot_until(chart_up, 3, "the short-range chart"))
            return 0;
    }
    const uint8_t *c = g.commander;
    int tx = chart_offset(s->x - c[OG_COMMANDER_HERE_X], CENTRE_X);
    int ty = chart_offset(s->y - c[OG_COMMANDER_HERE_Y], CENTRE_Y);
    if (ty > CHART_BOTTOM)
        ty = CHART_BOTTOM;
    for (int tries = 0; tries < 3; tries++) {
        double end = bot_seconds() + 20;
        for (;;) {
            int dx = tx - c[OG_COMMANDER_CURSOR_X], dy = ty - c[OG_COMMANDER_CURSOR_Y];
            if (!bot_steer_cursor(dx, dy) && g.roll_rate == 0 && g.pitch_rate == 0)
                break;
            if (bot_seconds() > end)
                return bot_fail("the chart's cursor did not reach %s", s->name);
            if (!bot_pass())
                return bot_fail("moving the chart's cursor: the game ended");
        }
        bot_steer_stop();
        if (!bot_passes(3) || !bot_command(OG_CMD_FIND) || !bot_passes(6))
            return bot_fail("finding %s on the chart", s->name);
        if (c[OG_COMMANDER_SELECTED_SYSTEM] == s->number)
            return 1;
        bot_note("chart: found system %d, not %s (%d)", c[OG_COMMANDER_SELECTED_SYSTEM], s->name,
                 s->number);
    }
    return bot_fail("the chart's find did not select %s", s->name);
}
