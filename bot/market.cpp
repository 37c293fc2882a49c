// The market page as a person works it: the page opened from the key bar, the highlight
// moved with the arrow keys onto a good, and the buy or sell button pressed once a unit.
#include "bot/market.h"

#include <SDL.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "game/screens/og_key_bar.h"
#include "game/state/og_commander.h"
#include "host/main.h"

namespace {

enum {
    MARKET_PAGE = 3,
    GOODS = 17,
    TAP_MS = 90,
};

int market_up(void)
{
    return bot_mode() == BOT_DOCKED && g.docked_page == MARKET_PAGE && g.prompt == 0;
}

// Moves the highlight onto row `good` with the arrow keys, one press at a time.
int select_good(int good)
{
    for (int presses = 0; presses < 40 && g.list_sel != good; presses++) {
        int sel = g.list_sel;
        bot_tap(good > sel ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP, TAP_MS);
        double end = bot_seconds() + 1;
        while (g.list_sel == sel && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("the market's list: the game ended");
        if (g.list_sel == sel)
            bot_current()->lost_keys++;
    }
    if (g.list_sel != good)
        return bot_fail("the market's highlight did not reach row %d", good);
    return bot_passes(2);
}

// Presses the buy or sell button until `count` units went over or nothing more changes;
// returns the units that went.
int trade(int good, int count, int command)
{
    if (!bot_market_open() || !select_good(good))
        return -1;
    int done = 0;
    int misses = 0;
    while (done < count && misses < 3) {
        int before = bot_cargo(good);
        // The button goes from the bar when there is nothing left to buy or to sell.
        if (!bot_passes(1))
            return -1;
        if (!bot_command_shown(command))
            break;
        if (!bot_command(command))
            return -1;
        double end = bot_seconds() + 1;
        while (bot_cargo(good) == before && bot_seconds() < end)
            if (!bot_pass())
                return -1;
        if (bot_cargo(good) == before) {
            misses++;  // refused (hold full, no cash, no stock): the message says why
        } else {
            done++;
            misses = 0;
        }
        if (!bot_passes(2 + bot_choice(4)))
            return -1;
    }
    return done;
}

}  // namespace

int bot_cargo(int good)
{
    return good >= 0 && good < GOODS ? g.commander[OG_COMMANDER_CARGO + 2 * good] : 0;
}

int bot_stock(int good)
{
    return good >= 0 && good < GOODS ? g.commander[OG_COMMANDER_STOCK + 2 * good] : 0;
}

int bot_market_open(void)
{
    if (market_up())
        return 1;
    if (!bot_command(OG_CMD_MARKET))
        return 0;
    return bot_until(market_up, 3, "the market page");
}

int bot_buy(int good, int count) { return trade(good, count, OG_CMD_BUY); }

int bot_sell(int good, int count) { return trade(good, count, OG_CMD_SELL); }
