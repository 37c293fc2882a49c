// A person's play through the real main loop over the stand-in release, for what a player
// trips over between the pages and flight: the cockpit after a page seen from flight, and a
// commander loaded after a death.
// With FARFOLD_TEST_SHOTS set to a folder, the frames of each step are written there as PPM.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/og_key_bar.h"
#include "game/state/og_commander.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum {
    MODE_TITLE_PROMPT = 0,
    MODE_TITLE = 1,
    MODE_DOCKED = 3,
    MODE_FLIGHT = 4,
    LAST_PASS = 4000,
};

void shot(const std::string &name)
{
    const char *dir = getenv("FARFOLD_TEST_SHOTS");
    if (!dir)
        return;
    std::vector<uint32_t> rgba(SCREEN_W * SCREEN_H);
    screen_rgba(rgba.data());
    std::string path = std::string(dir) + "/" + name + ".ppm";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
    for (uint32_t p : rgba) {
        uint8_t rgb[3] = {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p};
        fwrite(rgb, 1, 3, f);
    }
    fclose(f);
}

// The button (0..11) of the current key bar that runs `command`, or -1.
int button_of(int command)
{
    for (int b = 0; b < 12; b++)
        if (g.bar_commands[b] == command)
            return b;
    return -1;
}

void press_button(int b) { tk_loop_press(SDL_SCANCODE_F1 + b); }

int waited;
void next_step()
{
    tk_loop.step++;
    waited = 0;
}

// Title, a new game, the launch: 1 once in flight with the bar drawn.
bool start_flying()
{
    switch (tk_loop.step) {
    case 0:
        if (!tk_loop_settled(host_mode() == MODE_TITLE_PROMPT && g.title_phase == 1))
            return false;
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        return false;
    case 1:
        if (!tk_loop_settled(g.title_phase == 2))
            return false;
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        return false;
    case 2:
        if (!tk_loop_settled(host_mode() == MODE_TITLE))
            return false;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        return false;
    case 3:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED))
            return false;
        tk_loop_press(SDL_SCANCODE_F1);
        next_step();
        return false;
    case 4:
        if (!tk_loop_settled(host_mode() == MODE_FLIGHT && g.bar_drawn == 0 && waited > 30))
            return false;
        next_step();
        return true;
    default:
        return true;
    }
}

// Each page as a player opens it from flight; the data page from the chart.
const std::vector<std::vector<int>> page_commands = {
    {OG_CMD_MARKET}, {OG_CMD_STATUS}, {OG_CMD_CHART}, {OG_CMD_CHART, OG_CMD_DATA}};
size_t page, opened;
std::vector<uint8_t> bar_before;

// The cockpit below the view: the key bar's strip and the frame pictures beside the dashboard,
// which nothing in flight redraws (the gauges, scanner and compass change by themselves).
int bar_top;
std::vector<uint8_t> key_bar()
{
    std::vector<uint8_t> v = tk_frame_area(0, 320, bar_top, 16);
    for (int x0 : {0, 312}) {
        std::vector<uint8_t> side = tk_frame_area(x0, x0 + 8, 9, 124);
        v.insert(v.end(), side.begin(), side.end());
    }
    return v;
}

void pages_script(int pass)
{
    if (pass >= LAST_PASS) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step < 5) {
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 5:
        shot("flight-" + std::to_string(page));
        bar_top = g.bar_y;
        bar_before = key_bar();
        opened = 0;
        next_step();
        break;
    case 6:
        if (opened < page_commands[page].size()) {
            if (opened > 0 && !tk_loop_settled(host_mode() == MODE_DOCKED && g.page_shown))
                return;
            int b = button_of(page_commands[page][opened++]);
            if (b < 0) {
                tk_loop_fail("no button for page " + std::to_string(page));
                tk_loop_quit();
                return;
            }
            press_button(b);
            return;
        }
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.page_shown))
            return;
        shot("page-" + std::to_string(page));
        press_button(button_of(OG_CMD_VIEW) >= 0 ? button_of(OG_CMD_VIEW) : 0);
        next_step();
        break;
    case 7:
        if (!tk_loop_settled(host_mode() == MODE_FLIGHT && waited > 10))
            return;
        shot("back-" + std::to_string(page));
        if (key_bar() != bar_before)
            tk_loop_fail("the key bar is not whole after page " + std::to_string(page));
        if (++page < page_commands.size()) {
            tk_loop.step = 5;
            return;
        }
        tk_loop_quit();
        break;
    }
}

// Save on the station, launch and fly into the planet; on the title load the commander saved,
// launch again and fly on.
int deaths;
void die_load_script(int pass)
{
    if (pass >= 20000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step < 3) {
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 3:  // docked: save the commander under the name it has
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        if (button_of(OG_CMD_SAVE) < 0) {
            tk_loop_fail("no save button on the station's bar");
            tk_loop_quit();
            return;
        }
        press_button(button_of(OG_CMD_SAVE));
        next_step();
        break;
    case 4:
        if (!tk_loop_settled(g.prompt != 0))
            return;
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        break;
    case 5:  // "saved": space goes on
        if (!tk_loop_settled(g.prompt != 0 && waited > 5))
            return;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        break;
    case 6:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        tk_loop_press(SDL_SCANCODE_F1);
        next_step();
        break;
    case 7:  // nothing pressed: the launch points at the planet, which ends the flight
        if (!tk_loop_settled(host_mode() == MODE_TITLE || host_mode() == MODE_TITLE_PROMPT))
            return;
        deaths++;
        next_step();
        break;
    case 8:  // on the title: load
        if (!tk_loop_settled(host_mode() == MODE_TITLE && waited > 10))
            return;
        if (button_of(OG_CMD_LOAD) < 0) {
            tk_loop_fail("no load button on the title's bar");
            tk_loop_quit();
            return;
        }
        press_button(button_of(OG_CMD_LOAD));
        next_step();
        break;
    case 9:  // the list: the one commander saved
        if (!tk_loop_settled(g.prompt != 0 && waited > 5))
            return;
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        break;
    case 10:  // "loaded": space enters the station
        if (!tk_loop_settled(g.prompt != 0 && waited > 5))
            return;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        break;
    case 11:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        tk_loop_press(SDL_SCANCODE_F1);
        next_step();
        break;
    case 12:  // five seconds of flight after the tunnel, and still flying
        if (host_mode() != MODE_FLIGHT || g.player_dead) {
            if (waited > 20) {
                tk_loop_fail("the loaded commander did not fly on after its launch (mode " +
                             std::to_string(host_mode()) + ", dead " +
                             std::to_string(g.player_dead) + ")");
                tk_loop_quit();
            }
            return;
        }
        if (g.controls_locked)
            tk_loop_fail("the controls are locked after the launch");
        if (waited > 27 * 5)
            tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, ACommanderLoadedAfterADeathLaunchesAndFlies)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    deaths = 0;
    EXPECT_EQ(tk_loop_run_on_standin("play-die-load", die_load_script), 0);
    EXPECT_EQ(deaths, 1);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

// A name typed into the save box faster than the game takes keys: every letter arrives, in
// order, and so does the Return after them.
std::string saved_name;
void typing_script(int pass)
{
    if (pass >= 3000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step < 3) {
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 3:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        press_button(button_of(OG_CMD_SAVE));
        next_step();
        break;
    case 4:  // all in one pass: clear the name offered, type a new one, and Return
        if (!tk_loop_settled(g.prompt != 0))
            return;
        for (int i = 0; i < 8; i++)
            tk_loop_press(SDL_SCANCODE_BACKSPACE);
        for (int k : {SDL_SCANCODE_Q, SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_C,
                      SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_Y})
            tk_loop_press(k);
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        break;
    case 5:
        if (waited < 100)
            return;
        saved_name.assign((const char *)g.commander + OG_COMMANDER_NAME, 8);
        saved_name = saved_name.substr(0, saved_name.find_first_of(std::string(" \0", 2)));
        tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, AQuicklyTypedNameArrivesWhole)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    EXPECT_EQ(tk_loop_run_on_standin("play-typing", typing_script), 0);
    EXPECT_EQ(saved_name, "QUICKLY");
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

// The pause bar's key definition, a key refused on the way, and the keys kept for the next run.
const int defined_scans[] = {SDL_SCANCODE_I, SDL_SCANCODE_K,     SDL_SCANCODE_I, SDL_SCANCODE_J,
                             SDL_SCANCODE_L, SDL_SCANCODE_SPACE, SDL_SCANCODE_S, SDL_SCANCODE_X};
// The bindings 0..6 (faster, slower, pitch up, down, roll left, right, fire) they give.
const int16_t defined_bindings[7] = {0x1F, 0x2D, 0x17, 0x25, 0x24, 0x26, 0x39};

void keys_script(int pass)
{
    if (pass >= 3000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step < 3) {
        start_flying();
        return;
    }
    const int presses = (int)(sizeof defined_scans / sizeof defined_scans[0]);
    switch (tk_loop.step) {
    case 3:
        if (!tk_loop_settled(host_mode() == MODE_DOCKED && g.prompt == 0))
            return;
        tk_loop_press(SDL_SCANCODE_ESCAPE);
        next_step();
        break;
    case 4:
        if (!tk_loop_settled(waited > 5))
            return;
        shot("keys-pause");
        press_button(button_of(OG_CMD_KEYS));
        next_step();
        break;
    case 5:
        if (!tk_loop_settled(g.prompt != 0 && waited > 5))
            return;
        shot("keys-question");
        tk_loop_press(SDL_SCANCODE_Y);
        next_step();
        break;
    default: {
        int k = tk_loop.step - 6;
        if (!tk_loop_settled(waited > 8))
            return;
        shot("keys-" + std::to_string(k));
        if (k < presses) {
            tk_loop_press(defined_scans[k]);
            next_step();
            return;
        }
        if (g.prompt != 0 || g.define_kind != 0)
            tk_loop_fail("the key definition did not end after its seven keys");
        for (int c = 0; c < 7; c++)
            if (g.key_binding[c] != defined_bindings[c])
                tk_loop_fail("binding " + std::to_string(c) + " is " +
                             std::to_string(g.key_binding[c]));
        tk_loop_quit();
        break;
    }
    }
}

int16_t bindings_at_start[7];
void look_at_start(int pass)
{
    if (pass == 0) {
        memcpy(bindings_at_start, g.key_binding, sizeof bindings_at_start);
        tk_loop_quit();
    }
}

TEST(PlayLoop, DefinedKeysAreKeptForTheNextRun)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    std::string user = tk_temp_dir("play-keys-user");
    tk_loop_user_data = user;
    EXPECT_EQ(tk_loop_run_on_standin("play-keys", keys_script), 0);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
    EXPECT_TRUE(tk_exists(user + "/farfold/settings.txt"));
    EXPECT_EQ(tk_loop_run_on_standin("play-keys-again", look_at_start), 0);
    for (int c = 0; c < 7; c++)
        EXPECT_EQ(bindings_at_start[c], defined_bindings[c]) << "binding " << c;
    tk_loop_user_data.clear();
    tk_remove_tree(user);
}

// Keys defined on the title, where a player meets the button first, and the program left from
// the title's own quit question: the keys are still there at the next start.
void title_keys_script(int pass)
{
    if (pass >= 3000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    const int presses = (int)(sizeof defined_scans / sizeof defined_scans[0]);
    switch (tk_loop.step) {
    case 0:
        if (!tk_loop_settled(host_mode() == MODE_TITLE_PROMPT && g.title_phase == 1))
            return;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        return;
    case 1:
        if (!tk_loop_settled(g.title_phase == 2 && waited > 10))
            return;
        tk_loop_press(SDL_SCANCODE_RETURN);
        next_step();
        return;
    case 2:
        if (!tk_loop_settled(host_mode() == MODE_TITLE && button_of(OG_CMD_KEYS) >= 0 &&
                             waited > 10))
            return;
        press_button(button_of(OG_CMD_KEYS));
        next_step();
        return;
    case 3:
        if (!tk_loop_settled(g.prompt != 0 && waited > 5))
            return;
        tk_loop_press(SDL_SCANCODE_Y);
        next_step();
        return;
    default:
        break;
    }
    int k = tk_loop.step - 4;
    if (k < presses) {
        if (!tk_loop_settled(waited > 8))
            return;
        tk_loop_press(defined_scans[k]);
        next_step();
        return;
    }
    if (k == presses) {
        if (!tk_loop_settled(g.prompt == 0 && g.define_kind == 0 && waited > 20))
            return;
        press_button(button_of(OG_CMD_QUIT));
        next_step();
        return;
    }
    if (!tk_loop_settled(g.prompt != 0 && waited > 5))
        return;
    tk_loop_press(SDL_SCANCODE_Y);
    next_step();
}

TEST(PlayLoop, KeysDefinedOnTheTitleAreKeptWhenTheProgramIsLeftFromThere)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    std::string user = tk_temp_dir("play-title-keys-user");
    tk_loop_user_data = user;
    EXPECT_EQ(tk_loop_run_on_standin("play-title-keys", title_keys_script), 0);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
    EXPECT_TRUE(tk_exists(user + "/farfold/settings.txt"));
    EXPECT_EQ(tk_loop_run_on_standin("play-title-keys-again", look_at_start), 0);
    for (int c = 0; c < 7; c++)
        EXPECT_EQ(bindings_at_start[c], defined_bindings[c]) << "binding " << c;
    tk_loop_user_data.clear();
    tk_remove_tree(user);
}

// From the start, one short press for the opening picture and one for the page that says
// space flies: a new game, with no press lost in between.
void title_script(int pass)
{
    if (pass >= 2000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    switch (tk_loop.step) {
    case 0:
        if (!tk_loop_settled(host_mode() == MODE_TITLE_PROMPT && g.title_phase == 1))
            return;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        break;
    case 1:
        if (!tk_loop_settled(g.title_phase == 2 && waited > 10))
            return;
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        break;
    case 2:
        if (host_mode() == MODE_DOCKED) {
            tk_loop_quit();
            return;
        }
        if (waited > 200) {
            tk_loop_fail("the second space did not start a game (mode " +
                         std::to_string(host_mode()) + ")");
            tk_loop_quit();
        }
        break;
    }
}

TEST(PlayLoop, TwoShortPressesOfSpaceStartAGame)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    EXPECT_EQ(tk_loop_run_on_standin("play-title", title_script), 0);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

// The window loses the focus docked (nothing happens), then in flight: the game pauses and
// stays paused until space; with pause-when-left off in the settings it flies on.
void focus_lost()
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

bool expect_pause;
void focus_script(int pass)
{
    if (pass >= 3000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step == 3 && waited == 2) {
        focus_lost();  // docked: the pages stay as they are
        return;
    }
    if (tk_loop.step < 5) {
        if (tk_loop.step == 4 && host_mode() == 5)
            tk_loop_fail("losing the focus docked paused the game");
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 5:
        focus_lost();
        next_step();
        break;
    case 6:
        if (waited < 100)
            return;
        if ((host_mode() == 5) != expect_pause)
            tk_loop_fail(expect_pause ? "not paused after the window lost the focus"
                                      : "paused although the setting is off");
        if (!expect_pause) {
            tk_loop_quit();
            return;
        }
        tk_loop_press(SDL_SCANCODE_SPACE);
        next_step();
        break;
    case 7:
        if (!tk_loop_settled(host_mode() == MODE_FLIGHT))
            return;
        tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, LeavingTheWindowInFlightPauses)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    expect_pause = true;
    EXPECT_EQ(tk_loop_run_on_standin("play-focus", focus_script), 0);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;

    std::string user = tk_temp_dir("play-focus-user");
    ASSERT_TRUE(tk_write_text(user + "/farfold/settings.txt", "pause-when-left no\n") ||
                (std::filesystem::create_directories(user + "/farfold") &&
                 tk_write_text(user + "/farfold/settings.txt", "pause-when-left no\n")));
    tk_loop_user_data = user;
    expect_pause = false;
    EXPECT_EQ(tk_loop_run_on_standin("play-focus-off", focus_script), 0);
    tk_loop_user_data.clear();
    tk_remove_tree(user);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

// Back to the title from the pause in flight: the title is not flight, so its parade draws
// neither scanner blips nor the compass.
bool title_reached;
void back_to_title_script(int pass)
{
    if (pass >= 3000) {
        tk_loop_fail("stalled at step " + std::to_string(tk_loop.step));
        tk_loop_quit();
        return;
    }
    waited++;
    if (tk_loop.step < 5) {
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 5:
        tk_loop_press(SDL_SCANCODE_ESCAPE);
        next_step();
        break;
    case 6: {
        if (!tk_loop_settled(host_mode() == 5))  // paused
            return;
        int b = button_of(OG_CMD_BACK_TO_TITLE);
        if (b < 0) {
            tk_loop_fail("the pause has no button back to the title");
            tk_loop_quit();
            return;
        }
        press_button(b);
        next_step();
        break;
    }
    case 7:
        if (!tk_loop_settled(g.prompt != 0))
            return;
        tk_loop_press(SDL_SCANCODE_Y);
        next_step();
        break;
    case 8:
        if (!tk_loop_settled(host_mode() == MODE_TITLE_PROMPT || host_mode() == MODE_TITLE))
            return;
        title_reached = true;
        if (g.in_flight != 0)
            tk_loop_fail("the title is shown with the flight still live");
        tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, BackToTheTitleFromThePauseLeavesFlight)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    EXPECT_EQ(tk_loop_run_on_standin("play-back-to-title", back_to_title_script), 0);
    EXPECT_TRUE(title_reached);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

TEST(PlayLoop, PagesSeenFromFlightLeaveTheCockpitWhole)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    page = 0;
    EXPECT_EQ(tk_loop_run_on_standin("play-pages", pages_script), 0);
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

}  // namespace
