// The status and equipment pages through the real main loop over the stand-in release: a
// well-fitted commander docks with a promotion and an errand waiting, steps through both
// pages with keys, reads the status page, then buys fuel, a missile and a laser on the
// equipment page, picking the laser's mount from the list.
// With FARFOLD_TEST_SHOTS set to a folder, the frames of each step are written there as PPM.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_equipment.h"
#include "game/screens/og_status.h"
#include "game/state/og_commander.h"
#include "game/universe/og_trade.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 1200 };

void shot(const char *name) { tk_loop_shot("FARFOLD_TEST_SHOTS", name); }

uint8_t &item(int k) { return g.commander[OG_COMMANDER_EQUIPMENT + k]; }
uint32_t cash() { return og_commander_cash(g.commander); }

uint32_t cash_before;
uint8_t missiles_before;

void fit_out(void)
{
    uint8_t *c = g.commander;
    c[OG_COMMANDER_FUEL] = 100;
    c[OG_COMMANDER_MISSILES] = 2;
    for (int k : {2, 3, 6, 7, 8, 9, 10})
        item(k) = 1;
    item(4) = 1;
    item(5) = 1;
    c[OG_COMMANDER_LASER_MOUNTS] = 0x5;  // a pulse laser in front, a beam laser on the left
    c[OG_COMMANDER_LASER_TYPES] = 1 << 4;
    og_commander_set_cash(c, 250000);
    og_cash_text(c);
    // 30 kills since the last check: a promotion is due; and an errand waits to be briefed.
    c[OG_COMMANDER_KILLS] = 30;
    g.mission = 4;
    g.mission_stage = 0;
}

void script(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS))
        return;
    switch (tk_loop.step) {
    case 0:
        fit_out();
        // Docking straight from the title: its picture's palette goes, as starting a game does.
        og_event_add(&g, OG_EVENT_PALETTE, 4420);
        host_dock();
        tk_loop_next();
        break;
    case 1:  // the promotion
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT && g.prompt == OG_PROMPT_PROMOTION))
            return;
        shot("promotion");
        if (g.commander[OG_COMMANDER_RATED_KILLS] != 30)
            tk_loop_fail("the rating check did not keep the kill count");
        tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 2:  // rich enough for the furball trader's offer: declined
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT && g.prompt == OG_PROMPT_OFFER))
            return;
        shot("offer");
        tk_loop_press(SDL_SCANCODE_N);
        tk_loop_next();
        break;
    case 3:  // the errand's briefing names a system other than this one
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT &&
                             g.prompt == OG_PROMPT_ERRAND_BRIEFING))
            return;
        shot("briefing");
        if (g.tribbles != 0 || g.commander[OG_COMMANDER_OFFER_PRICE] != 0)
            tk_loop_fail("the declined offer left furballs aboard or will come back");
        if (g.mission_system == g.commander[OG_COMMANDER_HERE_SYSTEM] || g.mission_step != 1 ||
            g.mission_stage != 1)
            tk_loop_fail("the errand was not set up");
        tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 4:  // the status page
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.docked_page == 1 && g.prompt == 0))
            return;
        shot("status");
        if (tk_frame_area(16, 300, 55, 8) !=
            tk_frame_text(16, 300, 55, 0, 16, 20, "Fuel:\x01\x0f  2.7 light years"))
            tk_loop_fail("the fuel line does not read 2.7 light years");
        if (tk_frame_area(100, 300, 100, 8) != tk_frame_text(100, 300, 100, 0, 15, 104, "Clean"))
            tk_loop_fail("the legal status does not read Clean");
        if (tk_frame_area(66, 300, 115, 8) != tk_frame_text(66, 300, 115, 0, 15, 69, "Wingman"))
            tk_loop_fail("the rating does not read Wingman");
        tk_loop_press(SDL_SCANCODE_F6);
        tk_loop_next();
        break;
    case 5:  // the equipment page, fuel selected: buy it
        if (!tk_loop_settled(g.docked_page == 4 && g.selected_good == 0 && g.bar_flags == 4))
            return;
        shot("equipment");
        cash_before = cash();
        tk_loop_press(SDL_SCANCODE_F9);
        tk_loop_next();
        break;
    case 6: {  // a full tank, paid for at the fuel row's price
        if (!tk_loop_settled(item(0) == 255))
            return;
        uint32_t cost = ((255 - 100) * 7 * g.market_prices[0].buy) >> 8;
        if (cash() != cash_before - cost)
            tk_loop_fail("the fuel did not cost " + std::to_string(cost));
        tk_loop_press(SDL_SCANCODE_DOWN);
        tk_loop_next();
        break;
    }
    case 7:  // the missile row: buy one
        if (!tk_loop_settled(g.selected_good == 1 && g.bar_flags == 12 && g.countdown == 0))
            return;
        cash_before = cash();
        missiles_before = item(1);
        tk_loop_press(SDL_SCANCODE_F9);
        tk_loop_next();
        break;
    case 8:
        if (!tk_loop_settled(item(1) == missiles_before + 1 && g.message_shown == 0))
            return;
        shot("equipment-bought");
        if (cash() != cash_before - g.market_prices[1].buy)
            tk_loop_fail("the missile did not cost its price");
        {
            char text[16];
            snprintf(text, sizeof text, "%u.%u", cash() / 10, cash() % 10);
            int x = (320 - og_text_width((const uint8_t *)text)) / 2;
            if (tk_frame_area(110, 210, 135, 8) != tk_frame_text(110, 210, 135, 0, 15, x, text))
                tk_loop_fail(std::string("the cash under the list does not read ") + text);
        }
        tk_loop_press(SDL_SCANCODE_DOWN);
        tk_loop_next();
        break;
    case 9:  // down to the pulse laser, and buy one: two mounts are free, so the list opens
        if (!tk_loop_settled(g.selected_good == g.list_sel && g.list_sel >= 2))
            return;
        if (g.list_sel < 4) {
            tk_loop_press(SDL_SCANCODE_DOWN);
            return;
        }
        tk_loop_press(SDL_SCANCODE_F9);
        tk_loop_next();
        break;
    case 10:
        if (!tk_loop_settled(host_mode() == TK_MODE_PROMPT && g.prompt == OG_PROMPT_MOUNT_FIT))
            return;
        shot("mount-list");
        tk_loop_press(SDL_SCANCODE_DOWN);
        tk_loop_next();
        break;
    case 11:  // the right mount, then Enter fits it there
        tk_loop_press_when(g.list_sel == 1, SDL_SCANCODE_RETURN);
        break;
    case 12:
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.prompt == 0 &&
                             g.message_shown == 0))
            return;
        if (g.commander[OG_COMMANDER_LASER_MOUNTS] != 0xD ||
            ((g.commander[OG_COMMANDER_LASER_TYPES] >> 6) & 3) != 0 || item(4) != 2)
            tk_loop_fail("the pulse laser is not on the right mount");
        if (g.list_sel != 4)
            tk_loop_fail("the list did not come back on the laser bought");
        shot("equipment-laser");
        tk_loop_press(SDL_SCANCODE_EQUALS);
        tk_loop_next();
        break;
    case 13:
        tk_loop_answer_quit();
        break;
    default:
        break;
    }
}

TEST(PagesLoop, StatusAndEquipmentThroughTheMainLoop) { tk_loop_expect_run("pages", script, 14); }

}  // namespace
