// Prices, stock and trading.
#include "game/universe/og_trade.h"

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"

// Derives buy and sell prices from lookup tables and applies trades to the commander's byte
// record. Prices come from government, economy and tech level; a trade recomputes the price from
// the current system, then moves one unit between stock and cargo and adjusts the cash. Cash
// changes made here are followed by a rewrite of the cash text, so number and text agree. The hold
// count is a separate byte kept in step with the cargo bytes, and laser mounts are packed as bits.
enum {
    TECH_CAP = 9,
    CASH_DIGITS = 10,
    MOUNTS = 4,
};

// The result lies in -65536..-1, so it can't be mistaken for 0 or 1. Offset 44334 gives -21202,
// whose low 16 bits are 44334 again.
int og_refusal(uint16_t offset) { return -65536 + offset; }

uint16_t og_goods_price(int i, uint8_t government, uint8_t economy, uint8_t tech)
{
    if ((unsigned)i >= OG_GOODS)
        return 0;
    // Fixed-point arithmetic with 256 as one: each product is shifted back by 8 and cut to 16 bits
    // before the next factor.
    uint32_t a =
        ((uint32_t)og_goods_gov_factor[i][government & 7] * og_goods_eco_factor[i][economy & 7]) >>
            8 &
        0xFFFF;
    uint32_t b = (a * og_goods_base_price[i]) >> 8 & 0xFFFF;
    int t = tech < (int)TECH_CAP ? (int)tech : (int)TECH_CAP;
    // Read as signed bytes, so a good can get cheaper as tech rises; the sum with 256 below is a
    // factor around one.
    int offset = (int8_t)og_goods_tech_adj[i][0], step = (int8_t)og_goods_tech_adj[i][1];
    uint16_t c = (uint16_t)(t * step + offset + 256);
    return (uint16_t)(((uint32_t)c * b) >> 8);
}

uint16_t og_goods_buy_price(const uint8_t *commander, int i)
{
    return og_goods_price(i, commander[OG_COMMANDER_HERE_GOVERNMENT],
                          commander[OG_COMMANDER_HERE_ECONOMY], commander[OG_COMMANDER_HERE_TECH]);
}

uint16_t og_sell_price(uint16_t price)
{
    if (price == 0)
        return 0;
    // The station keeps 1/32 of the price plus 1. From 3200 up that share is halved until it is at
    // most 99: 3199 sells for 3099, but 3200 has 100 halved to 50 and sells for 3149.
    uint16_t m = price >> 5;
    if (price >= 3200) {
        do
            m >>= 1;
        while (m > 99);
    }
    return (uint16_t)(price - 1 - m);
}

uint8_t og_goods_quantity(uint16_t *seed)
{
    // Drawn before the twist, which happens even when the result is 0, so each good uses up
    // exactly one step of the seed.
    uint16_t v = (uint16_t)(seed[0] + seed[1]);
    og_twist(seed);
    int low = v & 31;
    if (low <= 6)
        return 0;
    // The result is 0 to 27. For v = 0x0214, low is 20 and bits 8 and 9 give 2, so 13 ^ 2 = 15.
    return (uint8_t)((low - 7) ^ ((v >> 8) & 3));
}

void og_market_prices(og_game *g)
{
    for (int i = 0; i < OG_GOODS; ++i) {
        uint16_t buy = og_goods_buy_price(g->commander, i);
        g->market_prices[i].buy = buy;
        g->market_prices[i].sell = og_sell_price(buy);
    }
}

int og_equipment_prices(uint8_t government, uint8_t economy, uint8_t tech, const uint8_t *owned,
                        uint16_t *buy, uint16_t *sell)
{
    uint8_t reach = (uint8_t)(tech + 1);
    int n = 0;
    // Stops at the first item out of reach, so the items on sale are always a leading run of the
    // table; entries of buy and sell past the count stay untouched.
    while (n < OG_EQUIPMENT_ITEMS && reach >= og_equipment[n].min_tech) {
        const og_equipment_item &it = og_equipment[n];
        uint16_t price = (uint16_t)((int8_t)government * it.gov_factor +
                                    (int8_t)economy * it.eco_factor + it.base_price);
        buy[n] = price;
        // Item 0 never has a sell price, whatever owned[0] holds.
        sell[n] = (n >= 1 && owned[n] != 0) ? og_sell_price(price) : 0;
        ++n;
    }
    return n;
}

void og_cash_text(uint8_t *commander)
{
    uint32_t v = og_commander_cash(commander);
    uint8_t *t = commander + OG_COMMANDER_CASH_TEXT;
    // Ten digits, the last after the point: 11 characters.
    for (int k = CASH_DIGITS - 1; k >= 0; --k) {
        uint8_t digit = (uint8_t)('0' + v % 10);
        v /= 10;
        // The last digit skips one place to leave room for the point: cash 1005 reads 100.5 after
        // the padding, and cash 0 reads 0.0.
        t[k < CASH_DIGITS - 1 ? k : k + 1] = digit;
    }
    t[CASH_DIGITS - 1] = '.';
    for (int k = 0; k < CASH_DIGITS - 2 && t[k] == '0'; ++k)
        t[k] = ' ';
}

int og_pay(og_game *g, uint32_t amount)
{
    uint32_t cash = og_commander_cash(g->commander);
    // Checked before subtracting, as the unsigned difference would wrap to a huge balance.
    if (cash < amount)
        return 0;
    og_commander_set_cash(g->commander, cash - amount);
    og_cash_text(g->commander);
    return 1;
}

static uint8_t *cargo(og_game *g, int i)
{
    // The index isn't checked here, so callers test it before they use the pointer.
    return g->commander + OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * i;
}

static uint8_t *stock(og_game *g, int i)
{
    return g->commander + OG_COMMANDER_STOCK + OG_COMMANDER_GOODS_STRIDE * i;
}

int og_goods_in_tonnes(const og_game *g, int i)
{
    if ((unsigned)i <= OG_GOOD_LAST_IN_TONNES)
        return 1;
    return i == OG_GOOD_RELICS && (g->fixes & OG_FIX_HOLD) ? 1 : 0;
}

int og_hold_capacity(const og_game *g)
{
    return g->commander[OG_COMMANDER_HAS_LARGE_BAY] == 1 ? OG_HOLD_LARGE : OG_HOLD_SMALL;
}

int og_trade_buy(og_game *g, int i)
{
    // Compared as unsigned: "no selection" (-1 or 255) never reaches the tables.
    if ((unsigned)i >= OG_GOODS || *stock(g, i) == 0)
        return 1;
    uint8_t *used = g->commander + OG_COMMANDER_CARGO_USED;
    if (og_goods_in_tonnes(g, i)) {
        // A hold count behind the cargo (a saved game's) must not let 255 held wrap to 0.
        if (*used >= og_hold_capacity(g) || *cargo(g, i) == 255)
            return og_refusal(OG_MSG_HOLD_FULL);
    } else if (*stock(g, i) > OG_HELD_LIMIT - 1 || *cargo(g, i) >= OG_HELD_LIMIT) {
        // The held amount is one byte: the station's own limit alone would let it wrap to 0
        // after the player paid. Refused like a full stock, at the scooping limit.
        return og_refusal(OG_MSG_STOCK_LIMIT);
    }
    uint16_t price = og_goods_buy_price(g->commander, i);
    // Payment comes after the other refusals and nothing can fail after it, so a refused purchase
    // leaves the record unchanged.
    if (!og_pay(g, price))
        return og_refusal(OG_MSG_NO_CASH);
    ++*cargo(g, i);
    --*stock(g, i);
    if (og_goods_in_tonnes(g, i))
        ++*used;
    return 0;
}

int og_trade_sell(og_game *g, int i)
{
    if ((unsigned)i >= OG_GOODS || *cargo(g, i) == 0)
        return 1;
    uint16_t price = og_sell_price(og_goods_buy_price(g->commander, i));
    og_commander_set_cash(g->commander, og_commander_cash(g->commander) + price);
    og_cash_text(g->commander);
    --*cargo(g, i);
    // A full stock byte stays at 255 instead of wrapping to 0; the sale still goes through.
    if (*stock(g, i) != 255)
        ++*stock(g, i);
    // A hold count already at 0 stays there: wrapped to 255 it would read as a full hold.
    if (og_goods_in_tonnes(g, i) && g->commander[OG_COMMANDER_CARGO_USED] != 0)
        --g->commander[OG_COMMANDER_CARGO_USED];
    // A status raised to 0 wraps: the old value stays (so 255 stays 255).
    uint8_t *legal = g->commander + OG_COMMANDER_LEGAL_STATUS;
    uint8_t s = (uint8_t)(*legal + og_goods_tech_adj[i][2]);
    if (s != 0)
        *legal = s;
    return 0;
}

void og_hold_recount(og_game *g)
{
    // The sum sees only cargo bytes, so with mission cargo aboard the stored count is left alone.
    if (!(g->fixes & OG_FIX_HOLD) || g->commander[OG_COMMANDER_MISSION_CARGO] != 0)
        return;
    int sum = 0;
    for (int i = 0; i <= OG_GOOD_LAST_IN_TONNES; ++i)
        sum += *cargo(g, i);
    sum += *cargo(g, OG_GOOD_RELICS);
    // Capped because a total of 256 would be stored as 0 and read as an empty hold.
    g->commander[OG_COMMANDER_CARGO_USED] = (uint8_t)(sum > 255 ? 255 : sum);
}

// A set bit marks an occupied mount: 0101 in binary gives 1010.
int og_free_mounts(const og_game *g) { return ~g->commander[OG_COMMANDER_LASER_MOUNTS] & 0xF; }

void og_fit_laser(og_game *g, int type, int n)
{
    uint8_t *mounts = g->commander + OG_COMMANDER_LASER_MOUNTS;
    uint8_t *types = g->commander + OG_COMMANDER_LASER_TYPES;
    int left = n;
    for (int m = 0; m < MOUNTS; ++m) {
        if (*mounts & (1 << m))
            continue;
        // Only free mounts count down. With mounts 0 and 2 taken, n = 1 passes over mount 1 and
        // fits mount 3, whose type goes into bits 6 and 7.
        if (left-- != 0)
            continue;
        *mounts = (uint8_t)(*mounts | 1 << m);
        *types = (uint8_t)((*types & ~(3 << 2 * m)) | (type & 3) << 2 * m);
        return;
    }
}
