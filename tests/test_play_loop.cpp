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

enum { LAST_PASS = 4000 };

void shot(const std::string &name) { tk_loop_shot("FARFOLD_TEST_SHOTS", name); }

// A run of `script` over the stand-in release on dummy drivers and the fast clock, checked as
// tk_loop_expect_run checks it.
void play(const std::string &tag, void (*script)(int pass))
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    host_fast_clock = 1;
    tk_loop_expect_run(tag.c_str(), script);
}

void press_button(int b) { tk_loop_press(SDL_SCANCODE_F1 + b); }

// Title, a new game, the launch: steps 0 to 4, the last once in flight with the bar drawn.
void start_flying()
{
    if (tk_loop.step <= 3) {
        if (tk_loop_new_game()) {
            tk_loop_press(SDL_SCANCODE_F1);
            tk_loop_next();
        }
        return;
    }
    if (tk_loop.step == 4 &&
        tk_loop_settled(host_mode() == TK_MODE_FLIGHT && g.bar_drawn == 0 && tk_loop.waited > 30))
        tk_loop_next();
}

// Steps 0 and 1 from the start, pressed as a player quick off the mark would: space on the
// opening picture, then `key` a moment after the parade page shows. True past step 1.
bool past_opening(int key)
{
    if (tk_loop.step == 0)
        tk_loop_press_when(host_mode() == TK_MODE_TITLE_PROMPT && g.title_phase == 1,
                           SDL_SCANCODE_SPACE);
    else if (tk_loop.step == 1)
        tk_loop_press_when(g.title_phase == 2 && tk_loop.waited > 10, key);
    else
        return true;
    return false;
}

// The guard and the start the scripts here share: steps 0 to steps - 1 of start_flying (3 to
// stop docked, 5 to fly). True once the script's own steps are due.
bool begun(int pass, int last_pass, int steps)
{
    if (tk_loop_stalled(pass, last_pass))
        return false;
    if (tk_loop.step < steps) {
        start_flying();
        return false;
    }
    return true;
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
    if (!begun(pass, LAST_PASS, 5))
        return;
    switch (tk_loop.step) {
    case 5:
        shot("flight-" + std::to_string(page));
        bar_top = g.bar_y;
        bar_before = key_bar();
        opened = 0;
        tk_loop_next();
        break;
    case 6:
        if (opened < page_commands[page].size()) {
            if (opened > 0 && !tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.page_shown))
                return;
            int b = tk_loop_button(page_commands[page][opened++]);
            if (b < 0) {
                tk_loop_fail("no button for page " + std::to_string(page));
                tk_loop_quit();
                return;
            }
            press_button(b);
            return;
        }
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.page_shown))
            return;
        shot("page-" + std::to_string(page));
        press_button(tk_loop_button(OG_CMD_VIEW) >= 0 ? tk_loop_button(OG_CMD_VIEW) : 0);
        tk_loop_next();
        break;
    case 7:
        if (!tk_loop_settled(host_mode() == TK_MODE_FLIGHT && tk_loop.waited > 10))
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
    if (!begun(pass, 20000, 3))
        return;
    switch (tk_loop.step) {
    case 3:  // docked: save the commander under the name it has
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.prompt == 0))
            return;
        if (tk_loop_button(OG_CMD_SAVE) < 0) {
            tk_loop_fail("no save button on the station's bar");
            tk_loop_quit();
            return;
        }
        press_button(tk_loop_button(OG_CMD_SAVE));
        tk_loop_next();
        break;
    case 4:
        tk_loop_press_when(g.prompt != 0, SDL_SCANCODE_RETURN);
        break;
    case 5:  // "saved": space goes on
        tk_loop_press_when(g.prompt != 0 && tk_loop.waited > 5, SDL_SCANCODE_SPACE);
        break;
    case 6:
        tk_loop_press_when(host_mode() == TK_MODE_DOCKED && g.prompt == 0, SDL_SCANCODE_F1);
        break;
    case 7:  // nothing pressed: the launch points at the planet, which ends the flight
        if (!tk_loop_settled(host_mode() == TK_MODE_TITLE || host_mode() == TK_MODE_TITLE_PROMPT))
            return;
        deaths++;
        tk_loop_next();
        break;
    case 8:  // on the title: load
        if (!tk_loop_settled(host_mode() == TK_MODE_TITLE && tk_loop.waited > 10))
            return;
        if (tk_loop_button(OG_CMD_LOAD) < 0) {
            tk_loop_fail("no load button on the title's bar");
            tk_loop_quit();
            return;
        }
        press_button(tk_loop_button(OG_CMD_LOAD));
        tk_loop_next();
        break;
    case 9:  // the list: the one commander saved
        tk_loop_press_when(g.prompt != 0 && tk_loop.waited > 5, SDL_SCANCODE_RETURN);
        break;
    case 10:  // "loaded": space enters the station
        tk_loop_press_when(g.prompt != 0 && tk_loop.waited > 5, SDL_SCANCODE_SPACE);
        break;
    case 11:
        tk_loop_press_when(host_mode() == TK_MODE_DOCKED && g.prompt == 0, SDL_SCANCODE_F1);
        break;
    case 12:  // five seconds of flight after the tunnel, and still flying
        if (host_mode() != TK_MODE_FLIGHT || g.player_dead) {
            if (tk_loop.waited > 20) {
                tk_loop_fail("the loaded commander did not fly on after its launch (mode " +
                             std::to_string(host_mode()) + ", dead " +
                             std::to_string(g.player_dead) + ")");
                tk_loop_quit();
            }
            return;
        }
        if (g.controls_locked)
            tk_loop_fail("the controls are locked after the launch");
        if (tk_loop.waited > 27 * 5)
            tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, ACommanderLoadedAfterADeathLaunchesAndFlies)
{
    deaths = 0;
    play("play-die-load", die_load_script);
    EXPECT_EQ(deaths, 1);
}

// A name typed into the save box faster than the game takes keys: every letter arrives, in
// order, and so does the Return after them.
std::string saved_name;
void typing_script(int pass)
{
    if (!begun(pass, 3000, 3))
        return;
    switch (tk_loop.step) {
    case 3:
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.prompt == 0))
            return;
        press_button(tk_loop_button(OG_CMD_SAVE));
        tk_loop_next();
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
        tk_loop_next();
        break;
    case 5:
        if (tk_loop.waited < 100)
            return;
        saved_name.assign((const char *)g.commander + OG_COMMANDER_NAME, 8);
        saved_name = saved_name.substr(0, saved_name.find_first_of(std::string(" \0", 2)));
        tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, AQuicklyTypedNameArrivesWhole)
{
    play("play-typing", typing_script);
    EXPECT_EQ(saved_name, "QUICKLY");
}

// The pause bar's key definition, a key refused on the way, and the keys kept for the next run.
const int defined_scans[] = {SDL_SCANCODE_I, SDL_SCANCODE_K,     SDL_SCANCODE_I, SDL_SCANCODE_J,
                             SDL_SCANCODE_L, SDL_SCANCODE_SPACE, SDL_SCANCODE_S, SDL_SCANCODE_X};
const int presses = (int)(sizeof defined_scans / sizeof defined_scans[0]);
// The bindings 0..6 (faster, slower, pitch up, down, roll left, right, fire) they give.
const int16_t defined_bindings[7] = {0x1F, 0x2D, 0x17, 0x25, 0x24, 0x26, 0x39};

// The key definition from its question on, asked at step `question`: yes, then the presses,
// each once the page has settled, the frames shot as NAME-question and NAME-K. True once all
// have been pressed (from step question + 1 + presses on).
bool define_keys(int question, const std::string &name)
{
    int k = tk_loop.step - question - 1;
    if (k >= presses)
        return true;
    if (!tk_loop_settled(k < 0 ? g.prompt != 0 && tk_loop.waited > 5 : tk_loop.waited > 8))
        return false;
    shot(name + (k < 0 ? "-question" : "-" + std::to_string(k)));
    tk_loop_press(k < 0 ? SDL_SCANCODE_Y : defined_scans[k]);
    tk_loop_next();
    return false;
}

// Reached from the pause bar of a new game, docked.
void keys_script(int pass)
{
    if (!begun(pass, 3000, 3))
        return;
    switch (tk_loop.step) {
    case 3:
        tk_loop_press_when(host_mode() == TK_MODE_DOCKED && g.prompt == 0, SDL_SCANCODE_ESCAPE);
        break;
    case 4:
        if (!tk_loop_settled(tk_loop.waited > 5))
            return;
        shot("keys-pause");
        press_button(tk_loop_button(OG_CMD_KEYS));
        tk_loop_next();
        break;
    default:
        if (!define_keys(5, "keys") || !tk_loop_settled(tk_loop.waited > 8))
            return;
        shot("keys-" + std::to_string(presses));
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

int16_t bindings_at_start[7];
void look_at_start(int pass)
{
    if (pass == 0) {
        memcpy(bindings_at_start, g.key_binding, sizeof bindings_at_start);
        tk_loop_quit();
    }
}

// Runs `script`, which defines the keys, on a per-user folder of its own, then the program
// again on that folder: the settings file is written, and the next run starts with the keys.
void expect_keys_kept(const std::string &tag, void (*script)(int pass))
{
    std::string user = tk_temp_dir((tag + "-user").c_str());
    tk_loop_user_data = user;
    play(tag, script);
    EXPECT_TRUE(tk_exists(user + "/farfold/settings.txt"));
    memset(bindings_at_start, 0, sizeof bindings_at_start);
    play(tag + "-again", look_at_start);
    for (int c = 0; c < 7; c++)
        EXPECT_EQ(bindings_at_start[c], defined_bindings[c]) << "binding " << c;
    tk_loop_user_data.clear();
    tk_remove_tree(user);
}

TEST(PlayLoop, DefinedKeysAreKeptForTheNextRun) { expect_keys_kept("play-keys", keys_script); }

// Keys defined on the title, where a player meets the button first, and the program left from
// the title's own quit question: the keys are still there at the next start.
void title_keys_script(int pass)
{
    if (tk_loop_stalled(pass, 3000) || !past_opening(SDL_SCANCODE_RETURN))
        return;
    if (tk_loop.step == 2) {  // the parade runs: the title's keys button
        if (tk_loop_settled(host_mode() == TK_MODE_TITLE && tk_loop_button(OG_CMD_KEYS) >= 0 &&
                            tk_loop.waited > 10)) {
            press_button(tk_loop_button(OG_CMD_KEYS));
            tk_loop_next();
        }
        return;
    }
    if (!define_keys(3, "title-keys"))
        return;
    if (tk_loop.step == 3 + 1 + presses) {  // the definition over: the quit button
        if (tk_loop_settled(g.prompt == 0 && g.define_kind == 0 && tk_loop.waited > 20)) {
            press_button(tk_loop_button(OG_CMD_QUIT));
            tk_loop_next();
        }
        return;
    }
    tk_loop_press_when(g.prompt != 0 && tk_loop.waited > 5, SDL_SCANCODE_Y);
}

TEST(PlayLoop, KeysDefinedOnTheTitleAreKeptWhenTheProgramIsLeftFromThere)
{
    expect_keys_kept("play-title-keys", title_keys_script);
}

// From the start, one short press for the opening picture and one for the page that says
// space flies: a new game, with no press lost in between.
void title_script(int pass)
{
    if (tk_loop_stalled(pass, 2000) || !past_opening(SDL_SCANCODE_SPACE))
        return;
    if (host_mode() == TK_MODE_DOCKED) {
        tk_loop_quit();
        return;
    }
    if (tk_loop.waited > 200) {
        tk_loop_fail("the second space did not start a game (mode " + std::to_string(host_mode()) +
                     ")");
        tk_loop_quit();
    }
}

TEST(PlayLoop, TwoShortPressesOfSpaceStartAGame) { play("play-title", title_script); }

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
    if (tk_loop_stalled(pass, 3000))
        return;
    if (tk_loop.step == 3 && tk_loop.waited == 2) {
        focus_lost();  // docked: the pages stay as they are
        return;
    }
    if (tk_loop.step < 5) {
        if (tk_loop.step == 4 && host_mode() == TK_MODE_PAUSED)
            tk_loop_fail("losing the focus docked paused the game");
        start_flying();
        return;
    }
    switch (tk_loop.step) {
    case 5:
        focus_lost();
        tk_loop_next();
        break;
    case 6:
        if (tk_loop.waited < 100)
            return;
        if ((host_mode() == TK_MODE_PAUSED) != expect_pause)
            tk_loop_fail(expect_pause ? "not paused after the window lost the focus"
                                      : "paused although the setting is off");
        if (!expect_pause) {
            tk_loop_quit();
            return;
        }
        tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 7:
        if (!tk_loop_settled(host_mode() == TK_MODE_FLIGHT))
            return;
        tk_loop_quit();
        break;
    }
}

TEST(PlayLoop, LeavingTheWindowInFlightPauses)
{
    expect_pause = true;
    play("play-focus", focus_script);

    std::string user = tk_temp_dir("play-focus-user");
    ASSERT_TRUE(tk_write_text(user + "/farfold/settings.txt", "pause-when-left no\n") ||
                (std::filesystem::create_directories(user + "/farfold") &&
                 tk_write_text(user + "/farfold/settings.txt", "pause-when-left no\n")));
    tk_loop_user_data = user;
    expect_pause = false;
    play("play-focus-off", focus_script);
    tk_loop_user_data.clear();
    tk_remove_tree(user);
}

// Back to the title from the pause in flight: the title is not flight, so its parade draws
// neither scanner blips nor the compass.
bool title_reached;
void back_to_title_script(int pass)
{
    if (!begun(pass, 3000, 5))
        return;
    switch (tk_loop.step) {
    case 5:
        tk_loop_press(SDL_SCANCODE_ESCAPE);
        tk_loop_next();
        break;
    case 6: {
        if (!tk_loop_settled(host_mode() == TK_MODE_PAUSED))  // paused
            return;
        int b = tk_loop_button(OG_CMD_BACK_TO_TITLE);
        if (b < 0) {
            tk_loop_fail("the pause has no button back to the title");
            tk_loop_quit();
            return;
        }
        press_button(b);
        tk_loop_next();
        break;
    }
    case 7:
        tk_loop_press_when(g.prompt != 0, SDL_SCANCODE_Y);
        break;
    case 8:
        if (!tk_loop_settled(host_mode() == TK_MODE_TITLE_PROMPT || host_mode() == TK_MODE_TITLE))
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
    play("play-back-to-title", back_to_title_script);
    EXPECT_TRUE(title_reached);
}

TEST(PlayLoop, PagesSeenFromFlightLeaveTheCockpitWhole)
{
    page = 0;
    play("play-pages", pages_script);
}

}  // namespace
