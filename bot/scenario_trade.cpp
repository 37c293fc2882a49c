// trade: a new game; among the systems a jump reaches, the destination and the good with the
// best return by the market's own price rules; as much of it bought as cash, hold and stock
// allow; the jump; docking (by hand, with the jump drive over the long way in); everything
// sold. It succeeds when the cash ends above what it started at.
#include "bot/scenarios.h"

#include "bot/chart.h"
#include "bot/dock.h"
#include "bot/look.h"
#include "bot/market.h"
#include "bot/run.h"
#include "bot/travel.h"
#include "game/state/og_commander.h"
#include "game/universe/og_trade.h"
#include "host/main.h"

namespace {

enum {
    GOODS = 17,
    SYSTEMS = 64,
};

struct plan {
    const bot_system *to;
    int good;
    int units;
    long profit;  // tenths of a credit
};

// The units of good i that cash, hold and stock allow now.
int affordable(int i)
{
    uint16_t price = og_goods_buy_price(g.commander, i);
    if (price == 0)
        return 0;
    long n = (long)(bot_cash() / price);
    if (n > bot_stock(i))
        n = bot_stock(i);
    if (og_goods_in_tonnes(&g, i)) {
        long room = og_hold_capacity(&g) - g.commander[OG_COMMANDER_CARGO_USED];
        if (n > room)
            n = room;
    }
    return n < 0 ? 0 : (int)n;
}

plan best_plan(const bot_system *systems, int n)
{
    plan best = {nullptr, -1, 0, 0};
    for (int k = 0; k < n; k++) {
        const bot_system *s = &systems[k];
        for (int i = 0; i < GOODS; i++) {
            int units = affordable(i);
            long buy = og_goods_buy_price(g.commander, i);
            long sell = og_sell_price(
                og_goods_price(i, (uint8_t)s->government, (uint8_t)s->economy, (uint8_t)s->tech));
            long profit = (sell - buy) * units;
            if (units > 0 && profit > best.profit) {
                best.to = s;
                best.good = i;
                best.units = units;
                best.profit = profit;
            }
        }
    }
    return best;
}

}  // namespace

int bot_trade(bot_run *run)
{
    (void)run;
    if (!bot_new_game() || !bot_market_open())
        return 0;
    uint32_t start = bot_cash();
    bot_system systems[SYSTEMS];
    int n = bot_systems_in_range(systems, SYSTEMS);
    plan p = best_plan(systems, n);
    if (!p.to)
        return bot_fail("no good sells for more than it costs in any system in reach");
    bot_note("trade: %d units of good %d to %s, %ld.%ld credits to gain", p.units, p.good,
             p.to->name, p.profit / 10, p.profit % 10);
    int bought = bot_buy(p.good, p.units);
    if (bought <= 0)
        return bought < 0 ? 0 : bot_fail("not one unit of good %d could be bought", p.good);
    // Off at a moment of the seed's choosing, so that each seed meets other traffic.
    if (!bot_chart_select(p.to) || !bot_launch() || !bot_passes(bot_choice(120)) ||
        !bot_hyperspace() || !bot_dock_by_hand(420) || !bot_settle_docked())
        return 0;
    if (!bot_market_open())
        return 0;
    int held = bot_cargo(p.good);
    if (bot_sell(p.good, held) != held)
        return bot_fail("%d units of good %d bought, not all sold", held, p.good);
    bot_note("trade: cash %u -> %u", (unsigned)start, (unsigned)bot_cash());
    if (bot_cash() <= start)
        return bot_fail("the trade lost money: %u.%u credits before, %u.%u after",
                        (unsigned)start / 10, (unsigned)start % 10, (unsigned)bot_cash() / 10,
                        (unsigned)bot_cash() % 10);
    return 1;
}
