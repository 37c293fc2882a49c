// The docked mode through the real main loop over the stand-in release: keys pushed through
// SDL reach the game by pump and the keyboard handler, and the composed frames are checked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "game/screens/og_key_bar.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "host/files.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 600 };

// The message line the pause covers (the frame's corners are not part of it).
std::vector<uint8_t> message_line() { return tk_frame_area(8, 312, 0, 9); }

// The central box of the questions, its border and shadow included.
std::vector<uint8_t> box_area() { return tk_frame_area(24, 298, 12, 117); }

const uint8_t list_rows_text[] = "ALPHA\0BETA\0GAMMA";

// The script: each tk_loop.step waits for the state its last key should have led to, checks the
// frame composed at the end of the previous pass, then presses the next key.
std::vector<uint8_t> top_strip, before_box;

void script(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS) || !tk_loop_docked())
        return;
    switch (tk_loop.step) {
    case 1:  // docked: the station's bar under the view; Escape opens the pause
        if (!tk_frame_shows(og_icon_sprite[og_key_rows[12]], 16, og_bar_colour[g.page_shown]))
            tk_loop_fail("the docked bar's first button");
        top_strip = message_line();
        tk_loop_press(SDL_SCANCODE_ESCAPE);
        tk_loop_next();
        break;
    case 2:  // paused: the pause bar and the pause line; space ends it
        if (!tk_loop_settled(host_mode() == TK_MODE_PAUSED && g.bar_drawn == 4))
            return;
        // The eleventh button carries no mark; the keyboard's marker and the ticks of the two
        // steering options on at start sit on the first, fourth and fifth buttons.
        if (!tk_frame_shows(og_icon_sprite[og_key_rows[4 * 12 + 10]], 16 + 24 * 10,
                            og_bar_colour[g.page_shown]))
            tk_loop_fail("the pause bar's eleventh button");
        if (!tk_frame_shows(50, 25, og_bar_colour[g.page_shown] + 12) ||
            !tk_frame_shows(50, 97, og_bar_colour[g.page_shown] + 12) ||
            !tk_frame_shows(50, 121, og_bar_colour[g.page_shown] + 12) ||
            tk_frame_shows(50, 145, og_bar_colour[g.page_shown] + 12))
            tk_loop_fail("the device marker and the option ticks");
        if (message_line() == top_strip)
            tk_loop_fail("no pause line");
        tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 3:  // docked again: the top strip given back; "=" asks whether to quit
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.bar_drawn == 1))
            return;
        if (message_line() != top_strip)
            tk_loop_fail("the top strip was not given back");
        if (!tk_frame_shows(og_icon_sprite[og_key_rows[12]], 16, og_bar_colour[g.page_shown]))
            tk_loop_fail("the docked bar after the pause");
        before_box = box_area();
        tk_loop_press(SDL_SCANCODE_EQUALS);
        tk_loop_next();
        break;
    case 4:  // the question's box; N closes it
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT && g.prompt == 18))
            return;
        if (tk_frame_at(30, 100) != og_mcga_colour[4])
            tk_loop_fail("no box");
        tk_loop_press(SDL_SCANCODE_N);
        tk_loop_next();
        break;
    case 5:  // the box gone; a list on the market page, then the down arrow
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.prompt == 0))
            return;
        if (box_area() != before_box)
            tk_loop_fail("the box's area was not given back");
        memcpy(g.list_text, list_rows_text, sizeof list_rows_text);
        g.docked_page = 3;
        og_list_open(&g, 14 | 4 << 8, 15 | 12 << 8, 3, 0, 0xA410, 40, 30, 120);
        tk_loop_press(SDL_SCANCODE_DOWN);
        tk_loop_next();
        break;
    case 6:  // the highlight on the second row; "=" and Y quit
        if (!tk_loop_settled(g.list_sel == 1))
            return;
        if (tk_frame_at(155, 31) != og_mcga_colour[4] ||
            tk_frame_at(155, 39) != og_mcga_colour[12] || tk_frame_at(155, 47) != og_mcga_colour[4])
            tk_loop_fail("the highlight is not on the second row");
        if (g.selected_good != 1)
            tk_loop_fail("the market's selection does not follow the list");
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

TEST(DockedLoop, PauseQuestionAndListThroughTheMainLoop)
{
    tk_loop_expect_run("docked", script, 8);
    EXPECT_EQ(g.exit_request, 2) << "the quit question answered yes ends the program";
}

// ---- a damaged commander file loaded while docked

const int bar_keys[12] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,     SDL_SCANCODE_4,
                          SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,     SDL_SCANCODE_8,
                          SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS};

// The key of the button that runs command in the bar as it stands, or 0.
int key_of(int command)
{
    for (int i = 0; i < 12; i++)
        if (og_key_rows[12 * g.bar_layout + i] == command)
            return bar_keys[i];
    return 0;
}

std::vector<uint8_t> in_play;

void load_damaged(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS) || !tk_loop_docked())
        return;
    switch (tk_loop.step) {
    case 1: {  // docked, with a game not saved: a damaged file in the saves folder, then Load
        og_commander_set_cash(g.commander, 31337);
        og_sync_from_commander(&g);
        in_play.assign(g.commander, g.commander + OG_COMMANDER_SIZE);
        std::vector<uint8_t> damaged = in_play;
        damaged[OG_COMMANDER_CASH] ^= 0x55;  // the seal no longer fits
        if (files_io.write_file(nullptr, "BROKEN.CDR", damaged.data(), OG_COMMANDER_SIZE) !=
            OG_COMMANDER_SIZE)
            tk_loop_fail("the damaged file was not written");
        if (!key_of(OG_CMD_LOAD))
            tk_loop_fail("no load button on the docked bar");
        tk_loop_press(key_of(OG_CMD_LOAD));
        tk_loop_next();
        break;
    }
    case 2:  // the list, with the one name
        tk_loop_press_when(host_mode() == TK_MODE_PROMPT && g.prompt == 22, SDL_SCANCODE_RETURN);
        break;
    case 3:  // refused, and said so
        if (!tk_loop_settled(g.prompt != 22))
            return;
        if (g.prompt != 24)
            tk_loop_fail("the damaged file was not refused as unreadable: prompt " +
                         std::to_string(g.prompt));
        tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 4:  // still docked, the commander as it was
        if (!tk_loop_settled(g.prompt == 0 && host_mode() != TK_MODE_PROMPT))
            return;
        if (host_mode() != TK_MODE_DOCKED)
            tk_loop_fail("the game left the station: mode " + std::to_string(host_mode()));
        if (memcmp(g.commander, in_play.data(), OG_COMMANDER_SIZE) != 0 ||
            og_commander_cash(g.commander) != 31337)
            tk_loop_fail("the commander in play was replaced");
        tk_loop_quit();
        tk_loop_next();
        break;
    default:
        break;
    }
}

TEST(DockedLoop, ADamagedFileLeavesTheGameInPlay)
{
    tk_loop_expect_run("damaged", load_damaged, 5);
}

}  // namespace
