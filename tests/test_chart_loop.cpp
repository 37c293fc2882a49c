// The charts and the data page through the real main loop over the stand-in release: docked,
// the short-range chart opened from the key bar, the cursor moved by the mouse, a system found
// by its typed name, the galactic chart and back, and the data page, with the record and the
// composed frames checked at each step. With FARFOLD_CHART_SHOTS set to a folder, the frames
// of both charts and of the data page are written there as PPM files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_chart.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_galaxy.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 1200 };

void shot(const char *name) { tk_loop_shot("FARFOLD_CHART_SHOTS", name); }

uint8_t &cmdr(int k) { return g.commander[k]; }

void push_mouse(int dx, int dy)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
    tk_loop.quiet = 1;
}

// The target: a system on the short-range chart other than the current one, whose name no
// earlier system of the galaxy has (the search takes the first of a name).
int target = -1, typed = 0, cursor_x0, cursor_y0;
std::string target_name;
uint16_t target_seed[3];

void choose_target()
{
    int galaxy = cmdr(OG_COMMANDER_GALAXY);
    int hx = cmdr(OG_COMMANDER_HERE_X), hy = cmdr(OG_COMMANDER_HERE_Y);
    std::vector<std::string> names;
    uint16_t seed[3];
    og_galaxy_seed(seed, galaxy);
    for (int k = 0; k < OG_SYSTEMS; k++) {
        uint16_t s[3] = {seed[0], seed[1], seed[2]};
        uint8_t name[OG_NAME_RECORD];
        og_planet_name(seed, name);
        std::string n((const char *)name);
        int dx = (s[1] >> 8) - hx, dy = (s[0] >> 9) - hy;
        bool first = true;
        for (const std::string &m : names)
            first = first && m != n;
        names.push_back(n);
        if (target < 0 && first && k != cmdr(OG_COMMANDER_HERE_SYSTEM) && abs(dx) <= 19 &&
            abs(dy) <= 16 && (dx || dy)) {
            target = k;
            target_name = n;
            memcpy(target_seed, s, sizeof s);
        }
    }
}

int chart_x(int n, int centre) { return 3 * n + (n >> 1) + centre; }

void script(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS) || !tk_loop_docked())
        return;
    switch (tk_loop.step) {
    case 1:  // docked: the chart command opens the short-range chart
        choose_target();
        if (target < 0) {
            tk_loop_fail("the start system has no neighbour on its chart");
            tk_loop_quit();
            return;
        }
        tk_loop_press_command(OG_CMD_CHART);
        tk_loop_next();
        break;
    case 2: {  // the short-range chart: every item drawn, the cursor at its kept place
        if (!tk_loop_settled(g.docked_page == 5 && g.bar_commands[8] == OG_CMD_FIND_NAME))
            return;
        int items = g.chart_items[0];
        if (items < 2)
            tk_loop_fail("the chart holds no stars");
        for (int k = 0; k < items && k < OG_CHART_ITEMS_MAX; k++) {
            const uint8_t *it = g.chart_items + OG_CHART_ITEM_FIRST + OG_CHART_ITEM_SIZE * k;
            bool under_cursor = abs(it[4] - cmdr(OG_COMMANDER_CURSOR_X)) < 10 &&
                                abs(it[5] - cmdr(OG_COMMANDER_CURSOR_Y)) < 10;
            if (it[7] == 0 && !under_cursor &&
                !tk_frame_shows(it[6] / 2 + 80, it[4] + 29, it[5] + 6))
                tk_loop_fail("star " + std::to_string(k) + " is not on the frame");
        }
        if (cmdr(OG_COMMANDER_CURSOR_X) != cmdr(OG_COMMANDER_SHORT_CURSOR) ||
            cmdr(OG_COMMANDER_CURSOR_Y) != cmdr(OG_COMMANDER_SHORT_CURSOR + 1))
            tk_loop_fail("the cursor did not come from the short-range chart's own");
        cursor_x0 = cmdr(OG_COMMANDER_CURSOR_X);
        cursor_y0 = cmdr(OG_COMMANDER_CURSOR_Y);
        // The mouse steers the cursor: select it as the player would on the options page.
        g.control = 2;
        push_mouse(80, -80);  // right and up: a step of 4 on each axis
        tk_loop_next();
        break;
    }
    case 3: {  // the cursor moved once, and the frame shows it there
        int x = cmdr(OG_COMMANDER_CURSOR_X), y = cmdr(OG_COMMANDER_CURSOR_Y);
        if (!tk_loop_settled(x != cursor_x0 || y != cursor_y0))
            return;
        if (x != cursor_x0 + 4 || y != cursor_y0 - 4)
            tk_loop_fail("the mouse moved the cursor to (" + std::to_string(x) + ", " +
                         std::to_string(y) + ")");
        int sx = x + 24 + SCREEN_VIEW_X, sy = y + SCREEN_VIEW_Y;
        if (tk_frame_at(sx + 3, sy) != og_mcga_colour[10] ||
            tk_frame_at(sx, sy + 3) != og_mcga_colour[10] ||
            tk_frame_at(sx, sy) != og_mcga_colour[0])
            tk_loop_fail("the cursor is not drawn where it is");
        g.control = 0;
        tk_loop_press_command(OG_CMD_FIND_NAME);
        tk_loop_next();
        break;
    }
    case 4:  // the search's text entry: the target's name, a letter a pass, then Enter
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT && g.prompt == 16 &&
                             g.entry_len == typed))
            return;
        if (typed < (int)target_name.size()) {
            char ch = target_name[typed++];
            tk_loop_press(SDL_SCANCODE_A + (ch - 'A'));
            return;
        }
        tk_loop_press(SDL_SCANCODE_RETURN);
        tk_loop_next();
        break;
    case 5: {  // found: selected, the cursor on it, its name and distance under the chart
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.prompt == 0))
            return;
        int dx = (target_seed[1] >> 8) - cmdr(OG_COMMANDER_HERE_X);
        int dy = (target_seed[0] >> 9) - cmdr(OG_COMMANDER_HERE_Y);
        if (cmdr(OG_COMMANDER_SELECTED_SYSTEM) != target)
            tk_loop_fail("the search selected system " +
                         std::to_string(cmdr(OG_COMMANDER_SELECTED_SYSTEM)) + ", not " +
                         std::to_string(target));
        if (cmdr(OG_COMMANDER_CURSOR_X) != chart_x(dx, 80) ||
            cmdr(OG_COMMANDER_CURSOR_Y) != chart_x(dy, 64))
            tk_loop_fail("the cursor is not on the system found");
        int name_end = 36 + og_text_width((const uint8_t *)target_name.c_str());
        if (tk_frame_area(36, name_end, 141, 8) !=
            tk_frame_text(36, name_end, 141, 0, 14, 36, target_name))
            tk_loop_fail("the name found is not shown under the chart");
        shot("short_range");
        tk_loop_press_command(OG_CMD_CHART);
        tk_loop_next();
        break;
    }
    case 6:  // the galactic chart: every system a dot
        if (!tk_loop_settled(g.docked_page == 6))
            return;
        {
            uint16_t seed[3];
            og_galaxy_seed(seed, cmdr(OG_COMMANDER_GALAXY));
            int missing = 0;
            for (int k = 0; k < OG_SYSTEMS; k++) {
                int y = seed[0] / 512 - 2;
                y = y < 0 ? 0 : y > 123 ? 123 : y;
                uint8_t v = tk_frame_at((seed[1] >> 8) + 24 + SCREEN_VIEW_X, y + SCREEN_VIEW_Y);
                bool under_cursor = (seed[1] >> 8) == cmdr(OG_COMMANDER_CURSOR_X) &&
                                    y == cmdr(OG_COMMANDER_CURSOR_Y) - 2;
                missing += v == og_mcga_colour[0] && !under_cursor;
                for (int t = 0; t < 4; t++)
                    og_twist(seed);
            }
            if (missing)
                tk_loop_fail(std::to_string(missing) + " systems are not on the galactic chart");
        }
        if (cmdr(OG_COMMANDER_CHART_LOCAL) != 0)
            tk_loop_fail("the galactic chart is not the chart in use");
        shot("galactic");
        tk_loop_press_command(OG_CMD_CHART);
        tk_loop_next();
        break;
    case 7:  // back on the short-range chart with the cursor the search left there
        if (!tk_loop_settled(g.docked_page == 5))
            return;
        if (cmdr(OG_COMMANDER_CURSOR_X) !=
                chart_x((target_seed[1] >> 8) - cmdr(OG_COMMANDER_HERE_X), 80) ||
            cmdr(OG_COMMANDER_CURSOR_Y) !=
                chart_x((target_seed[0] >> 9) - cmdr(OG_COMMANDER_HERE_Y), 64))
            tk_loop_fail("the short-range chart lost its cursor");
        tk_loop_press_command(OG_CMD_DATA);
        tk_loop_next();
        break;
    case 8: {  // the data page of the target
        if (!tk_loop_settled(g.docked_page == 2 && g.page_shown == 2))
            return;
        og_system s;
        og_system_data(target_seed, &s);
        if (memcmp(g.commander + OG_COMMANDER_SELECTED_DATA, (const uint8_t *)&s + 2, 5) != 0 ||
            memcmp(g.commander + OG_COMMANDER_SELECTED_DATA + 8, (const uint8_t *)&s + 10, 4) != 0)
            tk_loop_fail("the data page does not hold the target's data");
        if (!tk_frame_shows(132, 24, 15))
            tk_loop_fail("the data page's emblem is missing");
        int portrait = s.species_size == OG_SPECIES_HUMAN ? 129 : 121 + s.species_kind;
        if (!tk_frame_shows(portrait, 48, 61))
            tk_loop_fail("the inhabitants' portrait is missing");
        if (g.chart_up)
            tk_loop_fail("the chart flag stayed up on the data page");
        shot("data");
        tk_loop_press(SDL_SCANCODE_EQUALS);
        tk_loop_next();
        break;
    }
    case 9:
        tk_loop_answer_quit();
        break;
    default:
        break;
    }
}

// The galactic chart's cursor driven by the mouse to the right edge of the chart, then to the
// left edge, then home: the chart's border on both sides and whatever lies beyond it must look
// as they did when the chart opened, with nothing of the cursor's arms left there.
std::vector<uint8_t> left_side, right_side;
enum { CHART_LEFT = 32, CHART_RIGHT = 288 };  // screen columns of the chart's 256 columns

std::string cursor_detail() { return "cursor x " + std::to_string(cmdr(OG_COMMANDER_CURSOR_X)); }

void cursor_to_edges(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS, cursor_detail) || !tk_loop_docked())
        return;
    int x = cmdr(OG_COMMANDER_CURSOR_X);
    switch (tk_loop.step) {
    case 1:
        tk_loop_press_command(OG_CMD_CHART);
        tk_loop_next();
        break;
    case 2:
        if (!tk_loop_settled(g.docked_page == 5))
            return;
        tk_loop_press_command(OG_CMD_CHART);
        tk_loop_next();
        break;
    case 3:  // the galactic chart as it opens, the cursor at home
        if (!tk_loop_settled(g.docked_page == 6))
            return;
        if (x < 12 || x > 243)
            tk_loop_fail("the start system lies too near the chart's side for this test");
        left_side = tk_frame_area(SCREEN_VIEW_X, CHART_LEFT, SCREEN_VIEW_Y, SCREEN_VIEW_H);
        right_side =
            tk_frame_area(CHART_RIGHT, SCREEN_VIEW_X + SCREEN_VIEW_W, SCREEN_VIEW_Y, SCREEN_VIEW_H);
        g.control = 2;
        tk_loop_next();
        break;
    case 4:  // to the right edge
        if (x < 255) {
            push_mouse(80, 0);
            return;
        }
        if (!tk_loop_settled(true))
            return;
        tk_loop_next();
        break;
    case 5:  // to the left edge
        if (x > 0) {
            push_mouse(-80, 0);
            return;
        }
        if (!tk_loop_settled(true))
            return;
        g.control = 0;
        tk_loop_press_command(OG_CMD_HOME);
        tk_loop_next();
        break;
    case 6:  // home again
        if (!tk_loop_settled(x == cmdr(OG_COMMANDER_HERE_X) &&
                             cmdr(OG_COMMANDER_CURSOR_Y) == cmdr(OG_COMMANDER_HERE_Y)))
            return;
        shot("galactic_home");
        if (tk_frame_area(SCREEN_VIEW_X, CHART_LEFT, SCREEN_VIEW_Y, SCREEN_VIEW_H) != left_side)
            tk_loop_fail("the cursor left a mark on the chart's left border");
        if (tk_frame_area(CHART_RIGHT, SCREEN_VIEW_X + SCREEN_VIEW_W, SCREEN_VIEW_Y,
                          SCREEN_VIEW_H) != right_side)
            tk_loop_fail("the cursor left a mark on the chart's right border");
        tk_loop_press(SDL_SCANCODE_EQUALS);
        tk_loop_next();
        break;
    case 7:
        tk_loop_answer_quit();
        break;
    default:
        break;
    }
}

TEST(ChartLoop, ChartsFindAndDataPageThroughTheMainLoop)
{
    tk_loop_expect_run("charts", script, 10);
}

TEST(ChartLoop, TheCursorAtTheChartsEdgesLeavesTheBorderWhole)
{
    tk_loop_expect_run("chart-edges", cursor_to_edges, 8);
}

}  // namespace
