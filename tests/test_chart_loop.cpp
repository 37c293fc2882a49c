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

enum { MODE_PROMPT = 2, MODE_DOCKED = 3, LAST_PASS = 1200 };

uint8_t at(int x, int y) { return screen_px[y * SCREEN_W + x]; }

void shot(const char *name)
{
    const char *dir = getenv("FARFOLD_CHART_SHOTS");
    if (!dir)
        return;
    std::vector<uint32_t> px(SCREEN_W * SCREEN_H);
    screen_rgba(px.data());
    FILE *f = fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
    for (uint32_t v : px) {
        uint8_t rgb[3] = {(uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
        fwrite(rgb, 1, 3, f);
    }
    fclose(f);
}

// What [x0, x1) x [y, y + 8) shows with text drawn at x0 in `colour` on black, composed by the
// host's own compositor on a probe record over a copy of the frame that is then put back.
og_game probe;
std::vector<uint8_t> expected_text(int x0, int x1, int y, int colour, const std::string &text)
{
    std::vector<uint8_t> keep(screen_px, screen_px + SCREEN_W * SCREEN_H);
    og_output_begin(&probe);
    og_render_rect(&probe.view, 0, x0, y, x1 - x0, 8);
    og_render_text(&probe.view, colour, x0, y, (const uint8_t *)text.data(), (int)text.size(), 0);
    screen_draw(&probe);
    std::vector<uint8_t> v = tk_frame_area(x0, x1, y, 8);
    memcpy(screen_px, keep.data(), keep.size());
    return v;
}

uint8_t &cmdr(int k) { return g.commander[k]; }

// Presses the key-bar button that carries `command` now; false when none does.
bool press_command(int command)
{
    for (int b = 0; b < 12; b++)
        if (g.bar_commands[b] == command) {
            tk_loop_press(SDL_SCANCODE_F1 + b);
            return true;
        }
    tk_loop_fail("no button carries command " + std::to_string(command));
    return false;
}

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
    if (pass >= LAST_PASS) {
        tk_loop_fail("the script stalled at step " + std::to_string(tk_loop.step) + " (page " +
                     std::to_string(g.docked_page) + ", prompt " + std::to_string(g.prompt) +
                     ", mode " + std::to_string(host_mode()) + ")");
        tk_loop_quit();
        return;
    }
    switch (tk_loop.step) {
    case 0:
        host_dock();
        tk_loop.step++;
        break;
    case 1:  // docked: the chart command opens the short-range chart
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.bar_drawn == 1))
            return;
        choose_target();
        if (target < 0) {
            tk_loop_fail("the start system has no neighbour on its chart");
            tk_loop_quit();
            return;
        }
        press_command(OG_CMD_CHART);
        tk_loop.step++;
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
        tk_loop.step++;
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
        if (at(sx + 3, sy) != og_mcga_colour[10] || at(sx, sy + 3) != og_mcga_colour[10] ||
            at(sx, sy) != og_mcga_colour[0])
            tk_loop_fail("the cursor is not drawn where it is");
        g.control = 0;
        press_command(OG_CMD_FIND_NAME);
        tk_loop.step++;
        break;
    }
    case 4:  // the search's text entry: the target's name, a letter a pass, then Enter
        if (!tk_loop_settled(host_mode() == MODE_PROMPT && g.prompt == 16 && g.entry_len == typed))
            return;
        if (typed < (int)target_name.size()) {
            char ch = target_name[typed++];
            tk_loop_press(SDL_SCANCODE_A + (ch - 'A'));
            return;
        }
        tk_loop_press(SDL_SCANCODE_RETURN);
        tk_loop.step++;
        break;
    case 5: {  // found: selected, the cursor on it, its name and distance under the chart
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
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
        if (tk_frame_area(36, 36 + og_text_width((const uint8_t *)target_name.c_str()), 141, 8) !=
            expected_text(36, 36 + og_text_width((const uint8_t *)target_name.c_str()), 141, 14,
                          target_name))
            tk_loop_fail("the name found is not shown under the chart");
        shot("short_range");
        press_command(OG_CMD_CHART);
        tk_loop.step++;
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
                uint8_t v = at((seed[1] >> 8) + 24 + SCREEN_VIEW_X, y + SCREEN_VIEW_Y);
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
        press_command(OG_CMD_CHART);
        tk_loop.step++;
        break;
    case 7:  // back on the short-range chart with the cursor the search left there
        if (!tk_loop_settled(g.docked_page == 5))
            return;
        if (cmdr(OG_COMMANDER_CURSOR_X) !=
                chart_x((target_seed[1] >> 8) - cmdr(OG_COMMANDER_HERE_X), 80) ||
            cmdr(OG_COMMANDER_CURSOR_Y) !=
                chart_x((target_seed[0] >> 9) - cmdr(OG_COMMANDER_HERE_Y), 64))
            tk_loop_fail("the short-range chart lost its cursor");
        press_command(OG_CMD_DATA);
        tk_loop.step++;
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
        tk_loop.step++;
        break;
    }
    case 9:
        if (!tk_loop_settled(host_mode() == MODE_PROMPT && g.prompt == 18))
            return;
        tk_loop_press(SDL_SCANCODE_Y);
        tk_loop.step++;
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

void cursor_to_edges(int pass)
{
    if (pass >= LAST_PASS) {
        tk_loop_fail("the edge script stalled at step " + std::to_string(tk_loop.step) +
                     " (cursor x " + std::to_string(cmdr(OG_COMMANDER_CURSOR_X)) + ")");
        tk_loop_quit();
        return;
    }
    int x = cmdr(OG_COMMANDER_CURSOR_X);
    switch (tk_loop.step) {
    case 0:
        host_dock();
        tk_loop.step++;
        break;
    case 1:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.bar_drawn == 1))
            return;
        press_command(OG_CMD_CHART);
        tk_loop.step++;
        break;
    case 2:
        if (!tk_loop_settled(g.docked_page == 5))
            return;
        press_command(OG_CMD_CHART);
        tk_loop.step++;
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
        tk_loop.step++;
        break;
    case 4:  // to the right edge
        if (x < 255) {
            push_mouse(80, 0);
            return;
        }
        if (!tk_loop_settled(true))
            return;
        tk_loop.step++;
        break;
    case 5:  // to the left edge
        if (x > 0) {
            push_mouse(-80, 0);
            return;
        }
        if (!tk_loop_settled(true))
            return;
        g.control = 0;
        press_command(OG_CMD_HOME);
        tk_loop.step++;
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
        tk_loop.step++;
        break;
    case 7:
        if (!tk_loop_settled(host_mode() == MODE_PROMPT && g.prompt == 18))
            return;
        tk_loop_press(SDL_SCANCODE_Y);
        tk_loop.step++;
        break;
    default:
        break;
    }
}

TEST(ChartLoop, ChartsFindAndDataPageThroughTheMainLoop)
{
    int status = tk_loop_run_on_standin("charts", script);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tk_loop.step, 10);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

TEST(ChartLoop, TheCursorAtTheChartsEdgesLeavesTheBorderWhole)
{
    int status = tk_loop_run_on_standin("chart-edges", cursor_to_edges);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tk_loop.step, 8);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

}  // namespace
