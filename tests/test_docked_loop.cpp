// The docked mode through the real main loop over the stand-in release: keys pushed through
// SDL reach the game by pump and the keyboard handler, and the composed frames are checked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "game/og_data.h"
#include "game/og_station.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { MODE_PROMPT = 2, MODE_DOCKED = 3, MODE_PAUSED = 5, LAST_PASS = 600 };

void press(SDL_Scancode sc)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// The picture's opaque pixels are on the composed frame at (x, y).
bool shows(int picture, int x, int y)
{
    const grf_picture *p = grf_get(picture);
    if (!p)
        return false;
    for (int r = 0; r < p->height; r++)
        for (int c = 0; c < p->width; c++) {
            uint8_t v = p->pixels[r * p->width + c];
            if (p->transparent && v == 0)
                continue;
            if (screen_px[(y + r) * SCREEN_W + x + c] != v)
                return false;
        }
    return true;
}

uint8_t at(int x, int y) { return screen_px[y * SCREEN_W + x]; }

// Pixels x0..x1 - 1 of rows y..y + n - 1.
std::vector<uint8_t> area(int x0, int x1, int y, int n)
{
    std::vector<uint8_t> v;
    for (int r = y; r < y + n; r++)
        v.insert(v.end(), screen_px + r * SCREEN_W + x0, screen_px + r * SCREEN_W + x1);
    return v;
}

// The message line the pause covers (the frame's corners are not part of it).
std::vector<uint8_t> message_line() { return area(8, 312, 0, 9); }

// The central box of the questions, its border and shadow included.
std::vector<uint8_t> box_area() { return area(24, 298, 12, 117); }

const uint8_t list_rows_text[] = "ALPHA\0BETA\0GAMMA";

// The script: each step waits for the state its last key should have led to, checks the
// frame composed at the end of the previous pass, then presses the next key.
int step;
int quiet;  // passes to wait after a state change so that its frame has been composed
std::vector<uint8_t> top_strip, before_box;
std::vector<std::string> failures;

void fail(const std::string &what) { failures.push_back("step " + std::to_string(step) + ": " + what); }

bool settled(bool reached)
{
    if (!reached) {
        quiet = 1;
        return false;
    }
    return quiet-- <= 0;
}

void script(int pass)
{
    if (pass >= LAST_PASS) {
        fail("the script stalled");
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        return;
    }
    switch (step) {
    case 0:
        host_dock();
        step++;
        break;
    case 1:  // docked: the station's bar under the view; Escape opens the pause
        if (!settled(host_mode() == MODE_DOCKED && g.bar_drawn == 1))
            return;
        if (!shows(og_icon_sprite[og_key_rows[12]], 16, og_bar_colour[0]))
            fail("the docked bar's first button");
        top_strip = message_line();
        press(SDL_SCANCODE_ESCAPE);
        step++;
        break;
    case 2:  // paused: the pause bar and the pause line; space ends it
        if (!settled(host_mode() == MODE_PAUSED && g.bar_drawn == 4))
            return;
        // The eleventh button carries no mark; the keyboard's marker and the ticks of the two
        // steering options on at start sit on the first, fourth and fifth buttons.
        if (!shows(og_icon_sprite[og_key_rows[4 * 12 + 10]], 16 + 24 * 10, og_bar_colour[0]))
            fail("the pause bar's eleventh button");
        if (!shows(50, 25, og_bar_colour[0] + 12) || !shows(50, 97, og_bar_colour[0] + 12) ||
            !shows(50, 121, og_bar_colour[0] + 12) || shows(50, 145, og_bar_colour[0] + 12))
            fail("the device marker and the option ticks");
        if (message_line() == top_strip)
            fail("no pause line");
        press(SDL_SCANCODE_SPACE);
        step++;
        break;
    case 3:  // docked again: the top strip given back; "=" asks whether to quit
        if (!settled(host_mode() == MODE_DOCKED && g.bar_drawn == 1))
            return;
        if (message_line() != top_strip)
            fail("the top strip was not given back");
        if (!shows(og_icon_sprite[og_key_rows[12]], 16, og_bar_colour[0]))
            fail("the docked bar after the pause");
        before_box = box_area();
        press(SDL_SCANCODE_EQUALS);
        step++;
        break;
    case 4:  // the question's box; N closes it
        if (!settled(host_mode() == MODE_PROMPT && g.prompt == 18))
            return;
        if (at(30, 100) != og_mcga_colour[4])
            fail("no box");
        press(SDL_SCANCODE_N);
        step++;
        break;
    case 5:  // the box gone; a list on the market page, then the down arrow
        if (!settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        if (box_area() != before_box)
            fail("the box's area was not given back");
        memcpy(g.list_text, list_rows_text, sizeof list_rows_text);
        g.docked_page = 3;
        og_list_open(&g, 14 | 4 << 8, 15 | 12 << 8, 3, 0, 0xA410, 40, 30, 120);
        press(SDL_SCANCODE_DOWN);
        step++;
        break;
    case 6:  // the highlight on the second row; "=" and Y quit
        if (!settled(g.list_sel == 1))
            return;
        if (at(155, 31) != og_mcga_colour[4] || at(155, 39) != og_mcga_colour[12] ||
            at(155, 47) != og_mcga_colour[4])
            fail("the highlight is not on the second row");
        if (g.selected_good != 1)
            fail("the market's selection does not follow the list");
        press(SDL_SCANCODE_EQUALS);
        step++;
        break;
    case 7:
        if (!settled(host_mode() == MODE_PROMPT && g.prompt == 18))
            return;
        press(SDL_SCANCODE_Y);
        step++;
        break;
    default:
        break;
    }
}

TEST(DockedLoop, PauseQuestionAndListThroughTheMainLoop)
{
    std::string root = tk_temp_dir("docked");
    std::string game = root + "/game";
    std::string out;
    ASSERT_EQ(tk_run(std::string("'") + tk_standin() + "' '" + game + "'", &out), 0) << out;
    step = 0;
    quiet = 0;
    failures.clear();
    host_pass_hook = script;
    const char *args[] = {"farfold", "--any-release", "--data", game.c_str(), "--saves", root.c_str()};
    int status = host_run(6, const_cast<char **>(args));
    host_pass_hook = nullptr;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(step, 8) << "the quit question answered yes ends the program";
    EXPECT_EQ(g.exit_request, 2);
    for (const std::string &f : failures)
        ADD_FAILURE() << f;
    tk_remove_tree(root);
}

}  // namespace
