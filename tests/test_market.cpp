// The market page: its rows, the stock drawn on the first showing after an arrival, the
// docked trade list and the page for reading, and the outcome of buying and selling.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "game/render/og_render.h"
#include "game/screens/og_market_screen.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_trade.h"
#include "tests/standin_record.h"

namespace {

og_game rec;

uint8_t &cargo(int i) { return rec.commander[OG_COMMANDER_CARGO + 2 * i]; }
uint8_t &stock(int i) { return rec.commander[OG_COMMANDER_STOCK + 2 * i]; }

// Row i of list_text with its codes spelled out: "{x,y}" for a position, "[c]" for a colour.
std::string row(int i)
{
    const uint8_t *p = rec.list_text;
    for (int k = 0; k < i; ++k) {
        while (*p) {
            p += *p == 2 ? 5 : *p == 1 ? 2 : 1;
        }
        ++p;
    }
    std::string s;
    while (*p) {
        if (*p == 2) {
            s += "{" + std::to_string(p[1] | p[2] << 8) + "," + std::to_string(p[3] | p[4] << 8) +
                 "}";
            p += 5;
        } else if (*p == 1) {
            s += "[" + std::to_string(p[1]) + "]";
            p += 2;
        } else {
            s += (char)*p++;
        }
    }
    return s;
}

int width(const char *t) { return og_text_width((const uint8_t *)t); }

std::string at_right(const char *t, int right, int y)
{
    return "{" + std::to_string(right - width(t)) + "," + std::to_string(y) + "}" + t;
}

class Market : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(sr_boot(&rec));
        rec.bar_layout = 1;
    }
};

TEST_F(Market, RowsShowPricesStockAndHold)
{
    for (int i = 0; i < OG_GOODS; ++i) {
        stock(i) = (uint8_t)(i == 5 ? 0 : 100 + i);
        cargo(i) = (uint8_t)(i == 2 || i == 16 ? 7 : 0);
    }
    og_market_rows(&rec);
    EXPECT_EQ(rec.commander[OG_COMMANDER_MARKET_MADE], 1);
    for (int i : {0, 2, 5, 14, 16}) {
        int y = 29 + 8 * i;
        char buy[8], sell[8];
        // The i-th name of the list at 44000.
        const char *n = (const char *)og_ds_initial + 44000;
        for (int k = 0; k < i; ++k)
            n += strlen(n) + 1;
        const char *unit = i == 13 || i == 15 ? "kg" : i == 14 ? "g" : "t";
        price_text(buy, og_goods_buy_price(rec.commander, i));
        price_text(sell, og_sell_price(og_goods_buy_price(rec.commander, i)));
        std::string expect = std::string(n) + "{92," + std::to_string(y) + "}" + unit + "[11]" +
                             at_right(buy, 152, y);
        if (i != 16) {
            expect += at_right(sell, 197, y);
            if (i == 5) {
                expect += "{223," + std::to_string(y) + "}-";
            } else {
                std::string s = std::to_string(100 + i);
                expect += at_right(s.c_str(), 231, y) + unit;
            }
        }
        expect += "[14]";
        if (cargo(i))
            expect += at_right("7", 297, y) + unit;
        else
            expect += "{289," + std::to_string(y) + "}-";
        EXPECT_EQ(row(i), expect) << "row " << i;
    }
}

TEST_F(Market, StockIsDrawnOnceAfterAnArrival)
{
    rec.commander[OG_COMMANDER_MARKET_MADE] = 0;
    uint16_t s[3] = {rec.market_seed[0], rec.market_seed[1], rec.market_seed[2]};
    ASSERT_EQ(og_market_screen(&rec), 3);
    for (int i = 0; i < OG_GOODS; ++i) {
        // v = s0 + s1, then the twist; low five bits up to 6 give none.
        uint16_t v = (uint16_t)(s[0] + s[1]);
        uint16_t sum = (uint16_t)(s[0] + s[1] + s[2]);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = sum;
        int expect = (v & 31) <= 6 ? 0 : ((v & 31) - 7) ^ ((v >> 8) & 3);
        EXPECT_EQ(stock(i), expect) << i;
    }
    // Showing the page again at the same station draws nothing new.
    uint8_t before[OG_COMMANDER_SIZE];
    memcpy(before, rec.commander, sizeof before);
    og_market_screen(&rec);
    EXPECT_EQ(0, memcmp(before, rec.commander, sizeof before));
    EXPECT_EQ(0, memcmp(rec.market_seed, s, sizeof s));
}

TEST_F(Market, StandInNextStationHasOtherStock)
{
    // The default commander's station shows its stored stock; the first arrival draws anew.
    uint8_t start[OG_GOODS];
    for (int i = 0; i < OG_GOODS; ++i)
        start[i] = stock(i);
    EXPECT_EQ(rec.commander[OG_COMMANDER_MARKET_MADE], 1);
    rec.commander[OG_COMMANDER_MARKET_MADE] = 0;
    og_market_rows(&rec);
    int same = 0, offered = 0;
    for (int i = 0; i < OG_GOODS; ++i) {
        same += stock(i) == start[i];
        offered += stock(i) != 0;
    }
    EXPECT_LT(same, OG_GOODS);
    EXPECT_GT(offered, 0);
}

TEST_F(Market, DockedListOrPageForReading)
{
    EXPECT_EQ(og_market_screen(&rec), 3);
    EXPECT_EQ(rec.docked_page, 3);
    EXPECT_EQ(rec.list_rows, OG_GOODS);
    EXPECT_EQ(rec.list_first, 42000);
    EXPECT_EQ(0, memcmp(rec.list_colours, "\x0A\x00\x0F\x04", 4));
    EXPECT_EQ(rec.selected_good, 255);  // the cash line clears the selection
    rec.bar_layout = 0;                 // in flight
    EXPECT_EQ(og_market_screen(&rec), 2);
    EXPECT_EQ(rec.docked_page, 2);
    EXPECT_EQ(rec.bar_layout, 2);
    EXPECT_EQ(0, memcmp(rec.list_colours, "\x0A\x00\x0A\x00", 4));
}

TEST_F(Market, TradeOutcomes)
{
    og_market_screen(&rec);
    og_commander_set_cash(rec.commander, 100000);
    stock(0) = 4;
    cargo(0) = 0;
    // No selection, as the cash line leaves it: nothing in the DOS game; mended, the row under
    // the highlight.
    rec.selected_good = 255;
    uint8_t before[OG_COMMANDER_SIZE];
    memcpy(before, rec.commander, sizeof before);
    uint8_t fixes = rec.fixes;
    rec.fixes = (uint8_t)(fixes & ~OG_FIX_PLAYER);
    EXPECT_EQ(og_market_buy(&rec), 0);
    EXPECT_EQ(og_market_sell(&rec), 0);
    EXPECT_EQ(0, memcmp(before, rec.commander, sizeof before));
    EXPECT_EQ(rec.message_shown, 0);
    rec.fixes = (uint8_t)(fixes | OG_FIX_PLAYER);
    ASSERT_EQ(rec.list_sel, 0);
    EXPECT_EQ(og_market_buy(&rec), 0);
    EXPECT_EQ(cargo(0), 1);
    EXPECT_EQ(og_market_sell(&rec), 0);
    EXPECT_EQ(cargo(0), 0);
    // A unit bought: new rows, the cash line to be redrawn at once.
    rec.selected_good = 0;
    rec.countdown = 55;
    EXPECT_EQ(og_market_buy(&rec), 0);
    EXPECT_EQ(cargo(0), 1);
    EXPECT_EQ(rec.message_shown, 1);
    EXPECT_EQ(rec.countdown, 0);
    EXPECT_NE(row(0).find("[14]" + at_right("1", 297, 29) + "t"), std::string::npos) << row(0);
    // A refusal: its message over the cash line for 100 ticks.
    rec.message_shown = 0;
    og_commander_set_cash(rec.commander, 0);
    og_output_begin(&rec);
    EXPECT_EQ(og_market_buy(&rec), 0);
    EXPECT_EQ(cargo(0), 1);
    EXPECT_EQ(rec.message_shown, 1);
    EXPECT_EQ(rec.countdown, 100);
    ASSERT_GE(rec.view.draw_count, 2);
    const og_entry &text = rec.view.draw_list[rec.view.draw_count - 1];
    EXPECT_EQ(text.kind, OG_DRAW_TEXT);
    EXPECT_EQ(text.colour, 12);
    EXPECT_EQ(text.f2, 171);
    std::string shown((const char *)rec.view.text_pool + text.f3, (size_t)text.f4);
    EXPECT_EQ(shown, (const char *)og_ds_initial + OG_MSG_NO_CASH);
}

}  // namespace
