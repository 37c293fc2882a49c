// The equipment page on the stand-in's list: what a tech level offers and at what price, the
// refusals, fuel, missiles, the laser mounts and their lists, and selling back.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_equipment.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/universe/og_trade.h"
#include "tests/standin_record.h"

namespace {

og_game rec;

uint8_t &item(int k) { return rec.commander[OG_COMMANDER_EQUIPMENT + k]; }
uint8_t &mounts() { return rec.commander[OG_COMMANDER_LASER_MOUNTS]; }
uint8_t &types() { return rec.commander[OG_COMMANDER_LASER_TYPES]; }
uint32_t cash() { return og_commander_cash(rec.commander); }
void set_cash(uint32_t v)
{
    og_commander_set_cash(rec.commander, v);
    og_cash_text(rec.commander);
}

// Row i of list_text with its codes spelled out: "{x,y}" for a position.
std::string row(int i)
{
    const uint8_t *p = rec.list_text;
    for (int k = 0; k < i; ++k) {
        while (*p)
            p += *p == 2 ? 5 : *p == 1 ? 2 : 1;
        ++p;
    }
    std::string s;
    while (*p) {
        if (*p == 2) {
            s += "{" + std::to_string(p[1] | p[2] << 8) + "," + std::to_string(p[3] | p[4] << 8) +
                 "}";
            p += 5;
        } else {
            s += (char)*p++;
        }
    }
    return s;
}

std::string at_right(const char *t, int right, int y)
{
    return "{" + std::to_string(right - og_text_width((const uint8_t *)t)) + "," +
           std::to_string(y) + "}" + t;
}

// The message printed in the page's message box this frame, "" if none.
std::string message()
{
    const og_view &v = rec.view;
    for (int i = 0; i < v.draw_count; ++i) {
        const og_entry &e = v.draw_list[i];
        if (e.kind == 12 && e.f2 == 154)
            return std::string((const char *)v.text_pool + e.f3, (size_t)e.f4);
    }
    return "";
}

std::string ds_string(uint16_t a)
{
    char buf[64];
    og_ds_string(&rec, a, buf, sizeof buf);
    return buf;
}

class Equipment : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(sr_boot(&rec));
        rec.bar_layout = 1;
        uint8_t *c = rec.commander;
        c[OG_COMMANDER_HERE_GOVERNMENT] = 5;
        c[OG_COMMANDER_HERE_ECONOMY] = 2;
        c[OG_COMMANDER_HERE_TECH] = 12;
        memset(c + OG_COMMANDER_EQUIPMENT + 1, 0, 13);
        mounts() = 0;
        types() = 0;
        set_cash(1000000);
        og_equipment_screen(&rec);
    }
    // The docked pass's share for this page, with the output lists emptied first.
    void pass()
    {
        og_output_begin(&rec);
        equipment_tail(&rec);
    }
    // Selects row k as the docked pass does, then buys or sells it.
    int buy(int k)
    {
        rec.selected_good = (uint8_t)k;
        og_output_begin(&rec);
        return og_equipment_buy(&rec);
    }
    int sell(int k)
    {
        rec.selected_good = (uint8_t)k;
        og_output_begin(&rec);
        return og_equipment_sell(&rec);
    }
    int key(uint8_t k)
    {
        og_output_begin(&rec);
        return og_station_key(&rec, k);
    }
};

TEST_F(Equipment, TechLevelDecidesWhatIsOffered)
{
    // Stand-in minimum tech levels: 1 1 1 2 3 4 5 6 7 8 9 10 10 11; a level t offers up to t + 1.
    struct {
        uint8_t tech;
        int rows;
    } cases[] = {{0, 3}, {1, 4}, {5, 8}, {9, 13}, {10, 14}, {200, 14}, {255, 0}};
    for (const auto &c : cases) {
        rec.commander[OG_COMMANDER_HERE_TECH] = c.tech;
        EXPECT_EQ(og_equipment_rows(&rec), c.rows) << (int)c.tech;
        EXPECT_EQ(rec.list_shape, c.rows);
    }
}

TEST_F(Equipment, RowsShowBuyAndSellPrices)
{
    item(0) = 70;
    item(1) = 2;
    og_equipment_rows(&rec);
    // Missile: government 5 x -2 + economy 2 x 3 + 300 = 296 tenths.
    EXPECT_EQ(rec.market_prices[1].buy, 296);
    char sell[8];
    price_text(sell, og_sell_price(296));
    EXPECT_EQ(row(1), "Missile" + at_right("29.6", 210, 28) + at_right(sell, 290, 28));
    // Fuel never shows a sell price, however much is aboard; nor does an item not carried.
    EXPECT_EQ(row(0), "Fuel" + at_right("2.2", 210, 20));
    EXPECT_EQ(row(2).find("{", row(2).find("}") + 1), std::string::npos);
    EXPECT_EQ(rec.market_prices[0].sell, 0);
}

TEST_F(Equipment, OnlyARealRowIsBoughtOrSold)
{
    item(1) = 1;
    rec.commander[OG_COMMANDER_HERE_TECH] = 0;  // three rows
    og_equipment_rows(&rec);
    std::vector<uint8_t> before(rec.commander, rec.commander + 226);
    for (int k : {255, 14, 16, 3, -1}) {
        EXPECT_EQ(buy(k), 0) << k;
        EXPECT_EQ(sell(k), 0) << k;
        EXPECT_EQ(rec.message_shown, 0) << k;
    }
    EXPECT_EQ(std::vector<uint8_t>(rec.commander, rec.commander + 226), before);
}

TEST_F(Equipment, Fuel)
{
    uint16_t unit = rec.market_prices[0].buy;
    item(0) = 100;
    EXPECT_EQ(buy(0), 0);
    EXPECT_EQ(item(0), 255);
    EXPECT_EQ(cash(), 1000000u - (((255 - 100) * 7 * unit) >> 8));
    EXPECT_EQ(message(), ds_string(OG_MSG_TANK_FILLED));

    item(0) = 251;
    EXPECT_EQ(buy(0), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_TANK_ABOVE_250));
    item(0) = 10;
    rec.mission = 1;
    EXPECT_EQ(buy(0), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_MISSION_FUEL));
    EXPECT_EQ(item(0), 10);
    rec.mission = 0;

    // Short of a full tank: what the cash buys, and the cash is spent.
    set_cash(50);
    EXPECT_EQ(buy(0), 0);
    EXPECT_EQ(item(0), 10 + (50 * 256 / unit) / 7);
    EXPECT_EQ(cash(), 0u);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(buy(0), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_NO_CASH));
}

TEST_F(Equipment, MissilesAndOtherItems)
{
    item(1) = 3;
    uint16_t price = rec.market_prices[1].buy;
    EXPECT_EQ(buy(1), 0);
    EXPECT_EQ(item(1), 4);
    EXPECT_EQ(cash(), 1000000u - price);
    EXPECT_EQ(buy(1), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_FOUR_MISSILES));
    EXPECT_EQ(item(1), 4);

    // Selling the last missile.
    item(1) = 1;
    og_equipment_rows(&rec);
    uint32_t before = cash();
    EXPECT_EQ(sell(1), 0);
    EXPECT_EQ(item(1), 0);
    EXPECT_EQ(cash(), before + og_sell_price(price));
    EXPECT_EQ(sell(1), 0);  // none left: nothing happens
    EXPECT_EQ(cash(), before + og_sell_price(price));

    EXPECT_EQ(buy(3), 0);
    EXPECT_EQ(item(3), 1);
    EXPECT_EQ(buy(3), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_FITTED));
    set_cash(0);
    EXPECT_EQ(buy(7), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_NO_CASH));
    EXPECT_EQ(item(7), 0);
}

TEST_F(Equipment, SellingRefusals)
{
    item(2) = 1;
    item(6) = 1;
    item(12) = 1;
    og_equipment_rows(&rec);
    rec.commander[OG_COMMANDER_CARGO_USED] = 21;
    EXPECT_EQ(sell(2), 0);
    EXPECT_EQ(item(2), 1);
    EXPECT_EQ(message(), ds_string(36202));
    rec.commander[OG_COMMANDER_CARGO_USED] = 20;
    EXPECT_EQ(sell(2), 0);
    EXPECT_EQ(item(2), 0);
    EXPECT_EQ(sell(6), 0);
    EXPECT_EQ(item(6), 1);
    EXPECT_EQ(message(), ds_string(36244));
}

TEST_F(Equipment, LaserRefusals)
{
    EXPECT_EQ(buy(12), 0);  // the mining laser wants a scoop rig
    EXPECT_EQ(message(), ds_string(OG_MSG_NEEDS_SCOOPS));
    EXPECT_EQ(item(12), 0);
    mounts() = 0xF;  // every mount occupied
    uint32_t before = cash();
    EXPECT_EQ(buy(4), 0);
    EXPECT_EQ(message(), ds_string(OG_MSG_NO_MOUNT));
    EXPECT_EQ(cash(), before);
    EXPECT_EQ(item(4), 0);
}

TEST_F(Equipment, LaserWithOneFreeMountIsFittedAtOnce)
{
    mounts() = 0xB;  // only the left mount (2) free
    item(4) = 3;     // bought again while carried
    EXPECT_EQ(buy(5), 0);
    EXPECT_EQ(rec.prompt, 0);
    EXPECT_EQ(mounts(), 0xF);
    EXPECT_EQ((types() >> 4) & 3, 1);
    EXPECT_EQ(item(5), 1);
    // The next pass brings the rows back with the beam laser selected and its sell price.
    pass();
    EXPECT_EQ(rec.list_sel, 5);
    char price[8];
    ASSERT_NE(rec.market_prices[5].sell, 0);
    price_text(price, rec.market_prices[5].sell);
    std::string r = row(5), tail = at_right(price, 290, 60);
    EXPECT_EQ(r.substr(r.size() - tail.size()), tail);
}

TEST_F(Equipment, LaserMountListForTwoFreeMounts)
{
    mounts() = 0x5;  // front and left taken: rear and right free
    EXPECT_EQ(buy(13), 3);
    EXPECT_EQ(rec.prompt, OG_PROMPT_MOUNT_FIT);
    EXPECT_EQ(rec.list_rows, 2);
    EXPECT_EQ(row(0), "Aft");
    EXPECT_EQ(row(1), "Right");
    EXPECT_EQ(key(80), 3);  // down to the right mount
    EXPECT_EQ(key(27), 3);  // Escape is no way out
    EXPECT_EQ(key(0xFF), 3);
    EXPECT_EQ(mounts(), 0x5);
    EXPECT_EQ(key(13), 0);
    EXPECT_EQ(rec.prompt, 0);
    EXPECT_EQ(mounts(), 0xD);
    EXPECT_EQ((types() >> 6) & 3, 3);
    EXPECT_EQ(rec.list_sel, 13);  // the page's list is back on the laser just bought
}

TEST_F(Equipment, SellingALaserTakesItOffAMountThatHoldsOne)
{
    // Pulse lasers front and right; the rear mount's bits say pulse but it is empty.
    item(4) = 2;
    mounts() = 0x9;
    types() = 0;
    og_equipment_rows(&rec);
    EXPECT_EQ(sell(4), 3);
    EXPECT_EQ(rec.prompt, OG_PROMPT_MOUNT_REMOVE);
    EXPECT_EQ(row(0), "Fore");
    EXPECT_EQ(row(1), "Right");
    EXPECT_EQ(rec.list_rows, 2);
    key(80);
    EXPECT_EQ(key(13), 0);
    EXPECT_EQ(mounts(), 0x1);
    EXPECT_EQ(item(4), 1);

    // One left: taken off at once.
    EXPECT_EQ(sell(4), 0);
    EXPECT_EQ(mounts(), 0);
    EXPECT_EQ(item(4), 0);

    // A count with no mount behind it: nothing to take off, nothing sold.
    item(5) = 1;
    types() = 0x4;  // a stale type on the empty rear mount
    og_equipment_rows(&rec);
    uint32_t before = cash();
    EXPECT_EQ(sell(5), 0);
    EXPECT_EQ(item(5), 1);
    EXPECT_EQ(cash(), before);
}

TEST_F(Equipment, MessageStaysUntilTheCountdownRunsOut)
{
    mounts() = 0xF;
    buy(4);
    EXPECT_EQ(rec.message_shown, 1);
    EXPECT_EQ(rec.countdown, 100);
    rec.selected_good = 4;
    pass();
    EXPECT_EQ(rec.message_shown, 1);
    rec.countdown = 0;
    pass();
    EXPECT_EQ(rec.message_shown, 0);
    EXPECT_EQ(rec.selected_good, 255);
    // Buttons: buy always, sell only for a carried item other than fuel.
    item(0) = 200;
    rec.list_sel = 0;
    pass();
    EXPECT_EQ(rec.bar_flags, 4);
    item(3) = 1;
    rec.list_sel = 3;
    pass();
    EXPECT_EQ(rec.bar_flags, 12);
}

}  // namespace
