// The market page through the real main loop over the stand-in release: docked, the market
// opened from the key bar, one unit bought and sold back, and the composed frame checked
// against the figures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_render.h"
#include "game/og_trade.h"
#include "host/main.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

enum { MODE_DOCKED = 3, MODE_PROMPT = 2, LAST_PASS = 800, ROW_TOP = 29, ROW_HEIGHT = 8 };

int step, quiet;

// A key for the next pass; what it leads to is awaited over at least one more pass.
void press(SDL_Scancode sc)
{
    quiet = 1;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

std::vector<uint8_t> area(int x0, int x1, int y, int n)
{
    std::vector<uint8_t> v;
    for (int r = y; r < y + n; r++)
        v.insert(v.end(), screen_px + r * SCREEN_W + x0, screen_px + r * SCREEN_W + x1);
    return v;
}

// What the frame shows in [x0, x1) x [y, y + 8) when that strip is cleared to `background`
// and the text drawn at x: composed by the host's own compositor on a probe record, on a copy
// of the frame that is then put back.
og_game probe;
std::vector<uint8_t> expected(int x0, int x1, int y, int background, int colour, int x,
                              const std::string &text)
{
    std::vector<uint8_t> keep(screen_px, screen_px + SCREEN_W * SCREEN_H);
    og_output_begin(&probe);
    og_render_rect(&probe.view, background, x0, y, x1 - x0, 8);
    og_render_text(&probe.view, colour, x, y, (const uint8_t *)text.data(), (int)text.size(), 0);
    screen_draw(&probe);
    std::vector<uint8_t> v = area(x0, x1, y, 8);
    memcpy(screen_px, keep.data(), keep.size());
    return v;
}

int width(const std::string &t) { return og_text_width((const uint8_t *)t.c_str()); }

uint8_t &cargo(int i) { return g.commander[OG_COMMANDER_CARGO + 2 * i]; }
uint8_t &stock(int i) { return g.commander[OG_COMMANDER_STOCK + 2 * i]; }
uint32_t cash() { return og_commander_cash(g.commander); }

int target, downs;
uint32_t cash_before;
uint8_t stock_before, used_before;
uint16_t price;
std::vector<uint8_t> held_before;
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
    if (area(250, 312, y, 8) != expected(250, 312, y, 4, 14, held_x, held))
        fail(std::string(when) + ": the held column does not read " + held);
    std::string units = std::to_string(stock(target));
    int stock_x = 231 - width(units);
    if (area(200, 249, y, 8) != expected(200, 249, y, 4, 11, stock_x, units + unit))
        fail(std::string(when) + ": the stock column does not read " + units);
    char text[16];
    snprintf(text, sizeof text, "%u.%u", cash() / 10, cash() % 10);
    if (area(55, 300, 171, 8) != expected(55, 300, 171, 0, 15, 55, text))
        fail(std::string(when) + ": the cash line does not read " + text);
}

void script(int pass)
{
    if (pass >= LAST_PASS) {
        fail("the script stalled (held " + std::to_string(cargo(target)) + ", bar flags " +
             std::to_string(g.bar_flags) + ", button 10 " + std::to_string(g.bar_shown[9]) +
             ", message " + std::to_string(g.message_shown) + ", selected " +
             std::to_string(g.selected_good) + ", page " +
             std::to_string(g.docked_page) + ", mode " + std::to_string(host_mode()) + ")");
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
    case 1:  // docked: F2 opens the market
        if (!settled(host_mode() == MODE_DOCKED && g.bar_drawn == 1))
            return;
        press(SDL_SCANCODE_F2);
        step++;
        break;
    case 2:  // the trade list: go down to the first hold good the station has and we afford
        if (!settled(g.docked_page == 3))
            return;
        // (past the first row, so that the list's highlight moves too)
        target = -1;
        for (int i = 1; i <= OG_GOOD_LAST_IN_TONNES && target < 0; i++)
            if (stock(i) > 0 && g.market_prices[i].buy <= cash())
                target = i;
        if (target < 0) {
            fail("the stand-in's first station offers no hold good past the first row");
            SDL_Event e;
            SDL_zero(e);
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            step = 9;
            return;
        }
        downs = 0;
        step++;
        break;
    case 3:
        if (!settled(g.list_sel == downs))
            return;
        if (downs < target) {
            downs++;
            press(SDL_SCANCODE_DOWN);
            return;
        }
        if (g.selected_good != target || !(g.bar_flags & 1))
            fail("the buy button is not offered on the selected row");
        held_before = area(250, 312, ROW_TOP + ROW_HEIGHT * target, 8);
        cash_before = cash();
        stock_before = stock(target);
        used_before = g.commander[OG_COMMANDER_CARGO_USED];
        price = g.market_prices[target].buy;
        press(SDL_SCANCODE_F9);  // buy
        step++;
        break;
    case 4:  // one unit bought
        if (!settled(cargo(target) == 1 && g.message_shown == 0))
            return;
        if (cash() != cash_before - price)
            fail("the cash did not go down by the price");
        if (stock(target) != stock_before - 1 || g.commander[OG_COMMANDER_CARGO_USED] != used_before + 1)
            fail("stock or hold not updated");
        check_figures("bought");
        if (!(g.bar_flags & 2))
            fail("the sell button is not offered");
        press(SDL_SCANCODE_F10);  // sell
        step++;
        break;
    case 5:  // sold back
        if (!settled(cargo(target) == 0 && g.message_shown == 0))
            return;
        if (cash() != cash_before - price + og_sell_price(price))
            fail("the cash did not come back by the sell price");
        if (stock(target) != stock_before || g.commander[OG_COMMANDER_CARGO_USED] != used_before)
            fail("stock or hold not given back");
        check_figures("sold");
        if (area(250, 312, ROW_TOP + ROW_HEIGHT * target, 8) != held_before)
            fail("the held column does not look as before the purchase");
        press(SDL_SCANCODE_EQUALS);
        step++;
        break;
    case 6:
        if (!settled(host_mode() == MODE_PROMPT && g.prompt == 18))
            return;
        press(SDL_SCANCODE_Y);
        step++;
        break;
    default:
        break;
    }
}

TEST(MarketLoop, BuyAndSellAUnitThroughTheMainLoop)
{
    std::string root = tk_temp_dir("market");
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
    EXPECT_EQ(step, 7);
    for (const std::string &f : failures)
        ADD_FAILURE() << f;
    tk_remove_tree(root);
}

}  // namespace
