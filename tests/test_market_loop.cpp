// The market page through the real main loop over the stand-in release: docked, the market
// opened from the key bar, one unit bought and sold back, and the composed frame checked
// against the figures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_trade.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 800, ROW_TOP = 29, ROW_HEIGHT = 8 };

int width(const std::string &t) { return og_text_width((const uint8_t *)t.c_str()); }

uint8_t &cargo(int i) { return g.commander[OG_COMMANDER_CARGO + 2 * i]; }
uint8_t &stock(int i) { return g.commander[OG_COMMANDER_STOCK + 2 * i]; }
uint32_t cash() { return og_commander_cash(g.commander); }

int target, downs;
uint32_t cash_before;
uint8_t stock_before, used_before;
uint16_t price;
std::vector<uint8_t> held_before;

// The selected row's held column, its stock column and the cash line, as the frame shows them
// and as they should read.
void check_figures(const char *when)
{
    int y = ROW_TOP + ROW_HEIGHT * target;
    std::string unit = "t";
    std::string held = cargo(target) ? std::to_string(cargo(target)) : "-";
    int held_x = cargo(target) ? 297 - width(held) : 289;
    if (cargo(target))
        held += unit;
    if (tk_frame_area(250, 312, y, 8) != tk_frame_text(250, 312, y, 4, 14, held_x, held))
        tk_loop_fail(std::string(when) + ": the held column does not read " + held);
    std::string units = std::to_string(stock(target));
    int stock_x = 231 - width(units);
    if (tk_frame_area(200, 249, y, 8) != tk_frame_text(200, 249, y, 4, 11, stock_x, units + unit))
        tk_loop_fail(std::string(when) + ": the stock column does not read " + units);
    char text[16];
    snprintf(text, sizeof text, "%u.%u", cash() / 10, cash() % 10);
    if (tk_frame_area(55, 300, 171, 8) != tk_frame_text(55, 300, 171, 0, 15, 55, text))
        tk_loop_fail(std::string(when) + ": the cash line does not read " + text);
}

std::string trade_detail()
{
    return "held " + std::to_string(cargo(target)) + ", bar flags " + std::to_string(g.bar_flags) +
           ", button 10 " + std::to_string(g.bar_shown[9]) + ", message " +
           std::to_string(g.message_shown) + ", selected " + std::to_string(g.selected_good);
}

void script(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS, trade_detail) || !tk_loop_docked())
        return;
    switch (tk_loop.step) {
    case 1:  // docked: F2 opens the market
        tk_loop_press(SDL_SCANCODE_F2);
        tk_loop_next();
        break;
    case 2:  // the trade list: go down to the first hold good the station has and we afford
        if (!tk_loop_settled(g.docked_page == 3))
            return;
        // (past the first row, so that the list's highlight moves too)
        target = -1;
        for (int i = 1; i <= OG_GOOD_LAST_IN_TONNES && target < 0; i++)
            if (stock(i) > 0 && g.market_prices[i].buy <= cash())
                target = i;
        if (target < 0) {
            tk_loop_fail("the stand-in's first station offers no hold good past the first row");
            tk_loop_quit();
            tk_loop.step = 9;
            return;
        }
        downs = 0;
        tk_loop_next();
        break;
    case 3:
        if (!tk_loop_settled(g.list_sel == downs))
            return;
        if (downs < target) {
            downs++;
            tk_loop_press(SDL_SCANCODE_DOWN);
            return;
        }
        if (g.selected_good != target || !(g.bar_flags & 1))
            tk_loop_fail("the buy button is not offered on the selected row");
        held_before = tk_frame_area(250, 312, ROW_TOP + ROW_HEIGHT * target, 8);
        cash_before = cash();
        stock_before = stock(target);
        used_before = g.commander[OG_COMMANDER_CARGO_USED];
        price = g.market_prices[target].buy;
        tk_loop_press(SDL_SCANCODE_F9);  // buy
        tk_loop_next();
        break;
    case 4:  // one unit bought
        if (!tk_loop_settled(cargo(target) == 1 && g.message_shown == 0))
            return;
        if (cash() != cash_before - price)
            tk_loop_fail("the cash did not go down by the price");
        if (stock(target) != stock_before - 1 ||
            g.commander[OG_COMMANDER_CARGO_USED] != used_before + 1)
            tk_loop_fail("stock or hold not updated");
        check_figures("bought");
        if (!(g.bar_flags & 2))
            tk_loop_fail("the sell button is not offered");
        tk_loop_press(SDL_SCANCODE_F10);  // sell
        tk_loop_next();
        break;
    case 5:  // sold back
        if (!tk_loop_settled(cargo(target) == 0 && g.message_shown == 0))
            return;
        if (cash() != cash_before - price + og_sell_price(price))
            tk_loop_fail("the cash did not come back by the sell price");
        if (stock(target) != stock_before || g.commander[OG_COMMANDER_CARGO_USED] != used_before)
            tk_loop_fail("stock or hold not given back");
        check_figures("sold");
        if (tk_frame_area(250, 312, ROW_TOP + ROW_HEIGHT * target, 8) != held_before)
            tk_loop_fail("the held column does not look as before the purchase");
        tk_loop_press(SDL_SCANCODE_EQUALS);
        tk_loop_next();
        break;
    case 6:
        tk_loop_answer_quit();
        break;
    default:
        break;
    }
}

// A player holding the buy button until the hold is full: one press a pass, as key repeat
// gives them. Every press buys a unit while there is room, and the press after the last unit
// that fits, in the very next pass, says on the page that the hold is full.
int presses;

void fill_the_hold(int pass)
{
    if (tk_loop_stalled(pass, LAST_PASS) || !tk_loop_docked())
        return;
    int capacity = og_hold_capacity(&g);
    switch (tk_loop.step) {
    case 1:
        tk_loop_press(SDL_SCANCODE_F2);
        tk_loop_next();
        break;
    case 2:  // the first row's good, with stock enough to fill the hold, and the cash for it
        if (!tk_loop_settled(g.docked_page == 3 && (g.bar_flags & 1)))
            return;
        if (g.list_sel != 0 || !og_goods_in_tonnes(&g, 0) || stock(0) < capacity) {
            tk_loop_fail("the stand-in's first station has too few of its first good");
            tk_loop_quit();
            return;
        }
        og_commander_set_cash(g.commander, 100000);
        presses = 0;
        tk_loop_next();
        break;
    case 3:  // a press every pass until one more than the hold takes has been made
        if (presses != cargo(0)) {
            tk_loop_fail("press " + std::to_string(presses) +
                         " bought nothing: " + std::to_string(cargo(0)) + " held");
            tk_loop.step = 5;
            tk_loop_quit();
            return;
        }
        tk_loop_press(SDL_SCANCODE_F9);
        if (++presses > capacity)
            tk_loop_next();
        break;
    case 4: {  // the pass after the press beyond the hold's room
        if (!tk_loop_settled(true))
            return;
        std::string full = "Hold is full";
        int x = 160 - width(full) / 2;
        if (cargo(0) != capacity || g.commander[OG_COMMANDER_CARGO_USED] != capacity)
            tk_loop_fail("the hold holds " + std::to_string(cargo(0)));
        if (tk_frame_area(16, 304, 171, 8) != tk_frame_text(16, 304, 171, 0, 12, x, full))
            tk_loop_fail("the page does not say that the hold is full");
        tk_loop_quit();
        tk_loop_next();
        break;
    }
    default:
        break;
    }
}

TEST(MarketLoop, HeldBuyButtonFillsTheHoldThenSaysItIsFull)
{
    tk_loop_expect_run("market-full", fill_the_hold, 5);
}

TEST(MarketLoop, BuyAndSellAUnitThroughTheMainLoop) { tk_loop_expect_run("market", script, 7); }

}  // namespace
