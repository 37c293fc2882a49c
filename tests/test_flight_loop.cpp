// A game played through the real main loop over the stand-in release, with keys pushed
// through SDL: the title, a new game, the launch, a turn and a speed change in flight, the
// docking computer until docked, a second launch and a hyperspace jump to a selected system.
// All along, the window (drawn frame after frame only where the frame changed) must show the
// frame as drawing it whole would.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"
#include "host/surface.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 6000 };

// The view's pixels (screen 8..311, 9..132).
std::vector<uint8_t> view_area() { return tk_frame_area(8, 312, 9, 124); }

// The station's key bar: its first button, the launch.
bool docked_bar()
{
    return tk_frame_shows(og_icon_sprite[og_key_rows[12]], 16, og_bar_colour[g.page_shown]);
}

int count_differences(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n;
}

// The program's window: the one SDL window named Farfold.
SDL_Window *farfold_window()
{
    for (Uint32 id = 1; id < 1000; id++) {
        SDL_Window *w = SDL_GetWindowFromID(id);
        if (w && strcmp(SDL_GetWindowTitle(w), "Farfold") == 0)
            return w;
    }
    return nullptr;
}

// Whether the window's pixels are the frame now (the one presented last) drawn whole.
bool window_shows_the_frame()
{
    SDL_Window *win = farfold_window();
    SDL_Surface *s = win ? SDL_GetWindowSurface(win) : nullptr;
    if (!s)
        return false;
    std::vector<uint32_t> frame(SCREEN_W * SCREEN_H), rows((size_t)SCREEN_H * s->w);
    screen_rgba(frame.data());
    SDL_Surface *want = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    SDL_Rect written;
    bool same =
        want && surface_draw(want, frame.data(), sharp_part{0, 0, 0, 0}, 1, rows.data(), &written);
    for (int y = 0; same && y < s->h; y++)
        same = memcmp((uint8_t *)s->pixels + (long)y * s->pitch,
                      (uint8_t *)want->pixels + (long)y * want->pitch, (size_t)s->w * 4) == 0;
    SDL_FreeSurface(want);
    return same;
}

int roll_before, target_system;
std::vector<uint8_t> frame_before;

void script(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS))
        return;
    if (pass % 37 == 36 && !window_shows_the_frame()) {
        tk_loop_fail("at pass " + std::to_string(pass) + " the window does not show the frame");
        tk_loop_quit();
        return;
    }
    // The title: Return skips the opening picture and the parade page's wait; space starts a game.
    if (!tk_loop_new_game())
        return;
    switch (tk_loop.step) {
    case 3:  // docked at the start system; F1 launches
        if (g.in_flight != 1 || g.bar_layout != 1)
            tk_loop_fail("a new game is not docked on the station's bar");
        if (g.energy != 1023)
            tk_loop_fail("a new game's energy");
        if (!docked_bar())
            tk_loop_fail("no station's bar on the frame");
        tk_loop_press(SDL_SCANCODE_F1);
        tk_loop_next();
        break;
    case 4:  // in flight past the tunnel: sun, planet and station; hold the left arrow
        if (!tk_loop_settled(host_mode() == TK_MODE_FLIGHT && g.bar_drawn == 0))
            return;
        for (int i = 0; i < 3; i++)
            if (!(g.slots[64 * i] & 1))
                tk_loop_fail("slot " + std::to_string(i) + " empty after the launch");
        if (g.speed != 20)
            tk_loop_fail("launch speed");
        // The station right behind: the compass shows its "behind" dot in the middle.
        if (!tk_frame_shows(53, 307, 162))
            tk_loop_fail("no compass dot for the station behind");
        roll_before = g.player_roll;
        frame_before = view_area();
        tk_loop_key(SDL_SCANCODE_LEFT, true);
        tk_loop_next();
        break;
    case 5:  // a second of rolling
        if (tk_loop.waited < 27)
            return;
        tk_loop_key(SDL_SCANCODE_LEFT, false);
        if (g.player_roll == roll_before)
            tk_loop_fail("the roll key does not roll");
        if (count_differences(view_area(), frame_before) == 0)
            tk_loop_fail("the view does not change in flight");
        tk_loop_key(SDL_SCANCODE_A, true);
        tk_loop_next();
        break;
    case 6:  // faster until out of the station's safe zone (the docking computer is refused
             // inside it), then the docking computer
        if (tk_loop.waited < 5)
            return;
        if (g.station_near & 1) {
            if (tk_loop.waited > 27 * 120)
                tk_loop_fail("still in the safe zone after two minutes");
            else
                return;
        }
        tk_loop_key(SDL_SCANCODE_A, false);
        if (g.speed <= 20)
            tk_loop_fail("the faster key does not speed up");
        tk_loop_press(SDL_SCANCODE_1);
        tk_loop_next();
        break;
    case 7:  // the docking computer flies the ship in
        if (tk_loop.waited == 3 && !g.docking_computer_on)
            tk_loop_fail("the docking computer did not come on");
        if (g.player_dead)
            tk_loop_fail("died on the docking computer");
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED))
            return;
        if (g.bar_layout != 1 || g.flight_bar != 0 || !docked_bar())
            tk_loop_fail("docked without the station's bar: layout " +
                         std::to_string(g.bar_layout) + ", flight bar " +
                         std::to_string(g.flight_bar));
        tk_loop_press(SDL_SCANCODE_F1);
        tk_loop_next();
        break;
    case 8:  // out again: select a neighbour and start the countdown ('-', the 11th button)
        if (!tk_loop_settled(host_mode() == TK_MODE_FLIGHT && g.bar_drawn == 0))
            return;
        target_system = tk_select_neighbour(&g);
        tk_loop_press(SDL_SCANCODE_MINUS);
        tk_loop_next();
        break;
    case 9:
        if (tk_loop.waited == 5 && g.jump_countdown == 0)
            tk_loop_fail("the hyperspace countdown did not start");
        if (!tk_loop_settled(g.commander[OG_COMMANDER_HERE_SYSTEM] == target_system &&
                             g.jump_countdown == 0))
            return;
        if (host_mode() != TK_MODE_FLIGHT || g.in_hyperspace)
            tk_loop_fail("not in flight in the new system");
        if (!(g.slots[64 * 2] & 1))
            tk_loop_fail("no station in the new system");
        tk_loop_quit();
        tk_loop_next();
        break;
    default:
        break;
    }
}

TEST(FlightLoop, StartLaunchFlyDockAndJump) { tk_loop_expect_run("flight", script, 10); }

}  // namespace
