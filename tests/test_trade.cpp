// Prices, stock, buying and selling, the cash text and the hold.
#include <gtest/gtest.h>

#include <string.h>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_trade.h"
#include "tests/standin_record.h"

namespace {

og_game rec;

uint8_t &cargo(int i) { return rec.commander[OG_COMMANDER_CARGO + 2 * i]; }
uint8_t &stock(int i) { return rec.commander[OG_COMMANDER_STOCK + 2 * i]; }
uint8_t &used() { return rec.commander[OG_COMMANDER_CARGO_USED]; }
uint32_t cash() { return og_commander_cash(rec.commander); }
std::string cash_text()
{
    return std::string((const char *)rec.commander + OG_COMMANDER_CASH_TEXT, 11);
}

class Trade : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sr_boot(&rec)); }
    void TearDown() override { tk_load_standin_tables(); }
};

// ---- prices on a table of the test's own

TEST_F(Trade, BuyPriceArithmetic)
{
    // Good 0: government factor 256 + 16 g, economy factor 300 - 10 e, base 100.0 credits,
    // tech offset -20 and step +5.
    for (int k = 0; k < 8; ++k) {
        og_goods_gov_factor[0][k] = (uint16_t)(256 + 16 * k);
        og_goods_eco_factor[0][k] = (uint16_t)(300 - 10 * k);
    }
    og_goods_base_price[0] = 1000;
    og_goods_tech_adj[0][0] = (uint8_t)-20;
    og_goods_tech_adj[0][1] = 5;
    // gov 3, eco 2: a = 304 x 280 >> 8 = 332; b = 332 x 1000 >> 8 = 1296;
    // tech 4: c = 4 x 5 - 20 + 256 = 256, price = 256 x 1296 >> 8 = 1296;
    // tech 9 and above: c = 281, price = 281 x 1296 >> 8 = 1422.
    EXPECT_EQ(og_goods_price(0, 3, 2, 4), 1296);
    EXPECT_EQ(og_goods_price(0, 3, 2, 9), 1422);
    EXPECT_EQ(og_goods_price(0, 3, 2, 200), 1422);
    EXPECT_EQ(og_goods_price(0, 3 + 8, 2 + 16, 4), 1296);  // government and economy & 7
    // Every product is kept to 16 bits: 0xFFFF x 0xFFFF >> 8 = 0xFFFE00 -> a = 0xFE00;
    // b = 65024 x 1000 >> 8 = 254000 -> 57392; tech 0: c = 236 -> 236 x 57392 >> 8 = 52908.
    og_goods_gov_factor[0][7] = 0xFFFF;
    og_goods_eco_factor[0][7] = 0xFFFF;
    EXPECT_EQ(og_goods_price(0, 7, 7, 0), 52908);
    // A tech correction below zero is taken unsigned: c = 9 x -128 - 128 + 256 = -1024 =
    // 0xFC00; 64512 x 1296 >> 8 = 326592, low 16 bits 64448.
    og_goods_tech_adj[0][0] = 0x80;
    og_goods_tech_adj[0][1] = 0x80;
    EXPECT_EQ(og_goods_price(0, 3, 2, 9), 64448);
    // No such good.
    EXPECT_EQ(og_goods_price(-1, 3, 2, 4), 0);
    EXPECT_EQ(og_goods_price(17, 3, 2, 4), 0);
}

TEST(SellPrice, Thresholds)
{
    const struct {
        uint16_t buy, sell;
    } cases[] = {
        {0, 0},         {1, 0}, {31, 30}, {32, 30},  // m = p >> 5
        {3199, 3099},                                // m = 99
        {3200, 3149},                                // m = 100 halved once: 50
        {6399, 6299},                                // 199 -> 99
        {6400, 6349},                                // 200 -> 100 -> 50
        {65535, 65471},                              // 2047 -> ... -> 63
    };
    for (const auto &c : cases)
        EXPECT_EQ(og_sell_price(c.buy), c.sell) << c.buy;
}

TEST(Stock, QuantityFromTheSumOfTheFirstTwoWords)
{
    const struct {
        uint16_t s0, s1;
        uint8_t units;
    } cases[] = {
        {0x0000, 0x0006, 0},   // low five bits 6: none
        {0x0003, 0x0004, 0},   // 7: (7 - 7) ^ 0
        {0x0300, 0x001F, 27},  // 31: 24 ^ 3
        {0x0210, 0x0004, 15},  // 20: 13 ^ 2
        {0xFFFF, 0x0209, 3},   // the sum wraps to 0x0208: 1 ^ 2
    };
    for (const auto &c : cases) {
        uint16_t seed[3] = {c.s0, c.s1, 0x1111};
        EXPECT_EQ(og_goods_quantity(seed), c.units) << std::hex << c.s0 << " " << c.s1;
        EXPECT_EQ(seed[0], c.s1);  // twisted once
        EXPECT_EQ(seed[2], (uint16_t)(c.s0 + c.s1 + 0x1111));
    }
}

// ---- the stand-in's economy

TEST_F(Trade, StandInPricesFollowEconomyAndGovernment)
{
    // Good 0 is grown (cheap where farming is, economy 7), good 8 is made (cheap in the
    // industrial economy 0), good 6 is illegal (cheapest in an anarchy, government 0).
    for (int gov = 0; gov < 8; ++gov) {
        EXPECT_LT(og_goods_price(0, gov, 7, 5), og_goods_price(0, gov, 0, 5));
        EXPECT_LT(og_goods_price(8, gov, 0, 5), og_goods_price(8, gov, 7, 5));
    }
    for (int eco = 0; eco < 8; ++eco)
        EXPECT_LT(og_goods_price(6, 0, eco, 5), og_goods_price(6, 7, eco, 5));
    // Selling illegal goods marks the seller; legal ones do not.
    EXPECT_GT(og_goods_tech_adj[6][2], 0);
    EXPECT_EQ(og_goods_tech_adj[0][2], 0);
    // A round trip of a made good from its makers to the farmers pays.
    EXPECT_GT(og_sell_price(og_goods_price(8, 5, 7, 3)), og_goods_price(8, 5, 0, 10));
}

TEST_F(Trade, MarketPricesOfTheCurrentSystem)
{
    rec.commander[OG_COMMANDER_HERE_GOVERNMENT] = 6;
    rec.commander[OG_COMMANDER_HERE_ECONOMY] = 1;
    rec.commander[OG_COMMANDER_HERE_TECH] = 11;
    og_market_prices(&rec);
    for (int i = 0; i < OG_GOODS; ++i) {
        EXPECT_EQ(rec.market_prices[i].buy, og_goods_price(i, 6, 1, 11));
        EXPECT_EQ(rec.market_prices[i].sell, og_sell_price(rec.market_prices[i].buy));
    }
}

// ---- buying and selling

TEST_F(Trade, CashTextFollowsTheCash)
{
    const struct {
        uint32_t cash;
        const char *text;
    } cases[] = {
        {0, "        0.0"},
        {7, "        0.7"},
        {12345, "     1234.5"},
        {4294967295u, "429496729.5"},
    };
    for (const auto &c : cases) {
        og_commander_set_cash(rec.commander, c.cash);
        og_cash_text(rec.commander);
        EXPECT_EQ(cash_text(), c.text);
    }
    og_commander_set_cash(rec.commander, 500);
    EXPECT_EQ(og_pay(&rec, 501), 0);
    EXPECT_EQ(cash(), 500u);
    EXPECT_EQ(og_pay(&rec, 500), 1);
    EXPECT_EQ(cash(), 0u);
    EXPECT_EQ(cash_text(), "        0.0");
}

TEST_F(Trade, BuyingAUnit)
{
    og_commander_set_cash(rec.commander, 100000);
    for (int i : {4, 14}) {  // a hold good, then one counted in grams
        stock(i) = 3;
        cargo(i) = 0;
        uint8_t used_before = used();
        uint32_t before = cash();
        uint16_t price = og_goods_buy_price(rec.commander, i);
        ASSERT_GT(price, 0);
        EXPECT_EQ(og_trade_buy(&rec, i), 0);
        EXPECT_EQ(cash(), before - price);
        EXPECT_EQ(cargo(i), 1);
        EXPECT_EQ(stock(i), 2);
        EXPECT_EQ(used(), used_before + (i == 4 ? 1 : 0));
        char expect[12];
        snprintf(expect, sizeof expect, "%9u.%u", cash() / 10, cash() % 10);
        EXPECT_EQ(cash_text(), expect);
    }
}

TEST_F(Trade, RefusalsChangeNothing)
{
    struct refusal {
        const char *what;
        int good;
        void (*arrange)(void);
        int result;  // 1 or the message offset (refusal)
    };
    const refusal cases[] = {
        {"no selection", -1, [] {}, 1},
        {"no selection (255)", 255, [] {}, 1},
        {"past the last good", 17, [] {}, 1},
        {"empty stock", 2, [] { stock(2) = 0; }, 1},
        {"no cash", 2, [] { og_commander_set_cash(rec.commander, 0); }, OG_MSG_NO_CASH},
        {"hold full", 2, [] { used() = OG_HOLD_SMALL; }, OG_MSG_HOLD_FULL},
        {"large hold full", 2,
         [] {
             rec.commander[OG_COMMANDER_HAS_LARGE_BAY] = 1;
             used() = OG_HOLD_LARGE;
         },
         OG_MSG_HOLD_FULL},
        {"station stock above 249", 13, [] { stock(13) = 250; }, OG_MSG_STOCK_LIMIT},
        {"250 held outside the hold", 15, [] { cargo(15) = 250; }, OG_MSG_STOCK_LIMIT},
        {"255 held outside the hold", 15, [] { cargo(15) = 255; }, OG_MSG_STOCK_LIMIT},
        {"relics in the hold, hold full", 16, [] { used() = OG_HOLD_SMALL; }, OG_MSG_HOLD_FULL},
        {"255 held in a hold counted behind", 4,
         [] {
             cargo(4) = 255;
             used() = 0;
         },
         OG_MSG_HOLD_FULL},
    };
    for (const refusal &c : cases) {
        ASSERT_TRUE(sr_boot(&rec));
        og_commander_set_cash(rec.commander, 1000000);
        for (int i = 0; i < OG_GOODS; ++i)
            stock(i) = 9;
        c.arrange();
        uint8_t before[OG_COMMANDER_SIZE];
        memcpy(before, rec.commander, sizeof before);
        int r = og_trade_buy(&rec, c.good);
        if (c.result == 1) {
            EXPECT_EQ(r, 1) << c.what;
        } else {
            EXPECT_LT(r, 0) << c.what;
            EXPECT_EQ(r & 0xFFFF, c.result) << c.what;
            char text[64];
            EXPECT_GT(og_ds_string(&rec, (uint16_t)r, text, sizeof text), 0) << c.what;
        }
        EXPECT_EQ(0, memcmp(before, rec.commander, sizeof before)) << c.what;
    }
}

TEST_F(Trade, SmallGoodsIgnoreAFullHold)
{
    og_commander_set_cash(rec.commander, 1000000);
    used() = OG_HOLD_SMALL;
    for (int i = 13; i <= 15; ++i) {
        stock(i) = 1;
        EXPECT_EQ(og_trade_buy(&rec, i), 0) << i;
    }
    // Relics fill the hold only with the hold fix.
    stock(16) = 1;
    rec.fixes = 0;
    EXPECT_EQ(og_trade_buy(&rec, 16), 0);
    EXPECT_EQ(used(), OG_HOLD_SMALL);
    // Held up to the limit, one by one: 249 is the last amount that may grow.
    cargo(14) = 249;
    stock(14) = 5;
    EXPECT_EQ(og_trade_buy(&rec, 14), 0);
    EXPECT_EQ(cargo(14), 250);
    EXPECT_EQ(og_trade_buy(&rec, 14) & 0xFFFF, OG_MSG_STOCK_LIMIT);
}

TEST_F(Trade, SellingAUnit)
{
    rec.commander[OG_COMMANDER_LEGAL_STATUS] = 3;
    cargo(6) = 2;
    stock(6) = 254;
    used() = 2;
    uint32_t before = cash();
    uint16_t price = og_sell_price(og_goods_buy_price(rec.commander, 6));
    EXPECT_EQ(og_trade_sell(&rec, 6), 0);
    EXPECT_EQ(cash(), before + price);
    EXPECT_EQ(cargo(6), 1);
    EXPECT_EQ(stock(6), 255);
    EXPECT_EQ(used(), 1);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LEGAL_STATUS], 3 + og_goods_tech_adj[6][2]);
    // The stock stays at 255; a status that would wrap to 0 keeps its old value.
    og_goods_tech_adj[6][2] = 1;
    rec.commander[OG_COMMANDER_LEGAL_STATUS] = 255;
    EXPECT_EQ(og_trade_sell(&rec, 6), 0);
    EXPECT_EQ(stock(6), 255);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LEGAL_STATUS], 255);
    EXPECT_EQ(used(), 0);
    // A hold count behind the cargo stays at 0 rather than wrap to a full hold.
    cargo(2) = 1;
    EXPECT_EQ(og_trade_sell(&rec, 2), 0);
    EXPECT_EQ(used(), 0);
    // Nothing held, or no selection: nothing to do.
    uint8_t same[OG_COMMANDER_SIZE];
    memcpy(same, rec.commander, sizeof same);
    EXPECT_EQ(og_trade_sell(&rec, 6), 1);
    EXPECT_EQ(og_trade_sell(&rec, -1), 1);
    EXPECT_EQ(og_trade_sell(&rec, 255), 1);
    EXPECT_EQ(0, memcmp(same, rec.commander, sizeof same));
}

TEST_F(Trade, HoldRecount)
{
    for (int i = 0; i < OG_GOODS; ++i)
        cargo(i) = (uint8_t)(i + 1);
    used() = 77;
    rec.fixes = 0;
    og_hold_recount(&rec);
    EXPECT_EQ(used(), 77);  // left alone without the fix
    rec.fixes = OG_FIX_HOLD;
    rec.commander[OG_COMMANDER_MISSION_CARGO] = 20;
    og_hold_recount(&rec);
    EXPECT_EQ(used(), 77);  // and while mission cargo fills the hold
    rec.commander[OG_COMMANDER_MISSION_CARGO] = 0;
    og_hold_recount(&rec);
    EXPECT_EQ(used(), 91 + 17);  // goods 0..12 (1 + ... + 13) and good 16 (17)
    for (int i = 0; i < OG_GOODS; ++i)
        cargo(i) = 200;
    og_hold_recount(&rec);
    EXPECT_EQ(used(), 255);
}

// ---- equipment prices and laser mounts

TEST_F(Trade, EquipmentOnSaleStopsAtTheFirstOutOfReach)
{
    for (int k = 0; k < OG_EQUIPMENT_ITEMS; ++k)
        og_equipment[k] = {(uint8_t)(k < 5 ? 2 : 9), "item", (int8_t)-3, (int8_t)10,
                           (uint16_t)(1000 + k)};
    og_equipment[6].min_tech = 1;  // after an item out of reach: not offered either
    uint8_t owned[OG_EQUIPMENT_ITEMS] = {1, 1, 0, 1, 0};
    uint16_t buy[OG_EQUIPMENT_ITEMS] = {}, sell[OG_EQUIPMENT_ITEMS] = {};
    EXPECT_EQ(og_equipment_prices(5, 2, 0, owned, buy, sell), 0);  // tech 0 reaches 1
    EXPECT_EQ(og_equipment_prices(5, 2, 1, owned, buy, sell), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(buy[k], 1000 + k - 15 + 20) << k;  // 5 x -3 + 2 x 10 + base
    EXPECT_EQ(sell[0], 0);                           // fuel is never bought back
    EXPECT_EQ(sell[1], og_sell_price(buy[1]));
    EXPECT_EQ(sell[2], 0);
    EXPECT_EQ(sell[3], og_sell_price(buy[3]));
    // Government and economy are signed bytes: 200 is -56.
    og_equipment_prices(200, 0, 1, owned, buy, sell);
    EXPECT_EQ(buy[0], 1000 + 168);
    EXPECT_EQ(og_equipment_prices(5, 2, 255, owned, buy, sell), 0);  // 255 + 1 is 0
}

TEST_F(Trade, LasersGoOnTheNthFreeMount)
{
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 0x5;  // front and mount 2 carry lasers
    rec.commander[OG_COMMANDER_LASER_TYPES] = 0xFF;
    EXPECT_EQ(og_free_mounts(&rec), 0xA);
    og_fit_laser(&rec, 2, 1);  // the free ones are 1 and 3: the second is 3
    EXPECT_EQ(rec.commander[OG_COMMANDER_LASER_MOUNTS], 0xD);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LASER_TYPES], 0xBF);  // bits 6..7 now 2
    og_fit_laser(&rec, 1, 1);                                  // only one free mount left: nothing
    EXPECT_EQ(rec.commander[OG_COMMANDER_LASER_MOUNTS], 0xD);
    og_fit_laser(&rec, 0, 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LASER_MOUNTS], 0xF);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LASER_TYPES], 0xB3);
    EXPECT_EQ(og_free_mounts(&rec), 0);
}

}  // namespace
