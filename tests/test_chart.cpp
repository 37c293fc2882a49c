// The charts and the data page on the stand-in's tables: where the short-range chart puts
// systems and their names, how a crowded chart fills its item list, the fuel range, the search
// by name and the data page's figures.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_chart.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/universe/og_galaxy.h"
#include "tests/standin_record.h"

namespace {

og_game rec;

struct sys {
    int number, x, y;
    uint16_t seed[3];
    std::string name;
};

std::vector<sys> galaxy0()
{
    std::vector<sys> v;
    uint16_t s[3];
    og_galaxy_seed(s, 0);
    for (int k = 0; k < OG_SYSTEMS; k++) {
        sys e = {k, s[1] >> 8, s[0] >> 9, {s[0], s[1], s[2]}, ""};
        uint8_t name[OG_NAME_RECORD];
        og_planet_name(s, name);
        e.name = (const char *)name;
        v.push_back(e);
    }
    return v;
}

const uint8_t *item(int k)
{
    return rec.chart_items + OG_CHART_ITEM_FIRST + OG_CHART_ITEM_SIZE * k;
}

// The label item naming `name`, or -1.
int label_of(const std::string &name)
{
    for (int k = 0; k < rec.chart_items[0]; k++) {
        const uint8_t *it = item(k);
        if (it[7] != 1)
            continue;
        char text[16];
        og_ds_string(&rec, (uint16_t)(it[4] | it[5] << 8), text, sizeof text);
        if (name == text)
            return k;
    }
    return -1;
}

// Texts recorded since the lists were last emptied.
std::vector<std::string> texts()
{
    std::vector<std::string> v;
    for (int i = 0; i < rec.view.draw_count; i++) {
        const og_entry &e = rec.view.draw_list[i];
        if (e.kind == OG_DRAW_TEXT)
            v.push_back(std::string((const char *)rec.view.text_pool + e.f3, (size_t)e.f4));
    }
    return v;
}

bool has_text(const std::string &t)
{
    for (const std::string &s : texts())
        if (s.find(t) != std::string::npos)
            return true;
    return false;
}

class Chart : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(tk_load_standin_tables(), 0);  // undoes a test's own galaxy seeds
        ASSERT_TRUE(sr_boot(&rec));
        rec.commander[OG_COMMANDER_GALAXY] = 0;
        rec.bar_layout = 1;
    }
    void TearDown() override { tk_load_standin_tables(); }
    void here(int x, int y)
    {
        rec.commander[OG_COMMANDER_HERE_X] = (uint8_t)x;
        rec.commander[OG_COMMANDER_HERE_Y] = (uint8_t)y;
    }
    uint8_t &c(int k) { return rec.commander[k]; }
};

TEST_F(Chart, ShortRangePositionsOfASystem)
{
    // One system of galaxy 0 seen from places around it: 3.5 pixels a unit from (80, 64),
    // nothing beyond 19 units to the side or 16 up or down.
    std::vector<sys> all = galaxy0();
    const sys *s = nullptr;
    for (const sys &e : all)
        if (e.x >= 30 && e.x <= 220 && e.y >= 20 && e.y <= 100 && e.name.size() >= 4) {
            int same = 0;
            for (const sys &o : all)
                same += o.name == e.name;
            if (same == 1) {
                s = &e;
                break;
            }
        }
    ASSERT_NE(s, nullptr);
    const struct {
        int dx, dy, sx, sy;  // the system at (here + dx, here + dy); sx < 0: not on the chart
    } cases[] = {
        {0, 0, 80, 64},    {1, 1, 83, 67}, {-1, -1, 76, 60}, {2, -3, 87, 53}, {19, 16, 146, 120},
        {-19, -16, 13, 8}, {20, 0, -1, 0}, {-20, 0, -1, 0},  {0, 17, -1, 0},  {0, -17, -1, 0},
    };
    for (const auto &t : cases) {
        SetUp();
        here(s->x - t.dx, s->y - t.dy);
        og_chart_items(&rec);
        int label = label_of(s->name);
        if (t.sx < 0) {
            EXPECT_EQ(label, -1) << t.dx << "," << t.dy;
            continue;
        }
        ASSERT_GT(label, 0) << t.dx << "," << t.dy;
        const uint8_t *star = item(label - 1);  // each star comes just before its label
        int large = (s->seed[0] & 0x100) != 0;
        EXPECT_EQ(star[7], 0);
        EXPECT_EQ(star[4], t.sx) << t.dx;
        EXPECT_EQ(star[5], t.sy) << t.dy;
        EXPECT_EQ(star[6], large ? 6 : 4);
        int r = large ? 3 : 2;
        EXPECT_EQ(star[0], t.sx - r);
        EXPECT_EQ(star[1], t.sx + r);
        EXPECT_EQ(star[2], t.sy - r);
        EXPECT_EQ(star[3], t.sy + r);
        const uint8_t *name = item(label);
        EXPECT_EQ(name[0], t.sx + 7);
        EXPECT_EQ(name[1], t.sx + 7 + og_text_width((const uint8_t *)s->name.c_str()));
        EXPECT_GE(name[2], 0);
        EXPECT_LE(name[3], 123);
    }
}

TEST_F(Chart, CrowdedChartFillsTheItemListAndNoMore)
{
    // A galaxy whose seed is all zeros: every system sits at (0, 0) with the same name. The
    // list takes 32 stars and 32 names; each name moves up, then down, by growing steps until
    // it is clear, and after 40 moves stays where they left it.
    og_galaxy_seeds[0] = og_galaxy_seeds[1] = og_galaxy_seeds[2] = 0;
    here(0, 0);
    rec.chart_galactic = 0x5A;  // the byte after the list
    memset(rec.chart_items, 0xEE, sizeof rec.chart_items);
    og_chart_items(&rec);
    EXPECT_EQ(rec.chart_items[0], OG_CHART_ITEMS_MAX);
    EXPECT_EQ(rec.chart_galactic, 0x5A);
    const int tops[] = {61, 53, 69, 45, 77, 81};
    for (int n = 0; n < 6; n++) {
        const uint8_t *label = item(2 * n + 1);
        EXPECT_EQ(label[7], 1);
        EXPECT_EQ(label[2], tops[n]) << "label " << n;
        EXPECT_EQ(label[3], tops[n] + 7) << "label " << n;
    }
    for (int k = 0; k < OG_CHART_ITEMS_MAX; k += 2) {
        EXPECT_EQ(item(k)[4], 80);
        EXPECT_LE(item(k + 1)[3], 123);
    }
    // The label texts: the box, then the name, one after another from the label area.
    const uint8_t *text = rec.chart_items + OG_CHART_LABELS;
    EXPECT_EQ(item(1)[4] | item(1)[5] << 8, 0x5604 + OG_CHART_LABELS + 4);
    EXPECT_EQ(text[2], 61);
    EXPECT_STREQ((const char *)text + 4, "KAKAKA");
    // The chart draws what the list holds, and stays within it.
    rec.docked_page = 5;
    og_output_begin(&rec);
    og_chart_idle(&rec);
    int stars = 0, names = 0;
    for (int i = 0; i < rec.view.draw_count; i++) {
        stars += rec.view.draw_list[i].kind == OG_DRAW_SPRITE;
        names += rec.view.draw_list[i].kind == OG_DRAW_TEXT;
    }
    EXPECT_EQ(stars, 32);
    EXPECT_EQ(names, 32);
}

// The widest span of what one chart pass added: its x and width.
void widest(int *x, int *w)
{
    *x = *w = 0;
    for (int i = 0; i < rec.span_count; i++)
        if (rec.spans[i].len > *w) {
            *w = rec.spans[i].len;
            *x = rec.spans[i].x;
        }
}

TEST_F(Chart, FuelRangeRadius)
{
    const struct {
        int page, fuel, radius;
    } cases[] = {
        {5, 255, 64}, {5, 70, 18}, {5, 2, 1}, {5, 1, 0},  // (fuel / 2 + 1) >> 1
        {6, 255, 17}, {6, 70, 5},  {6, 0, 1},             // (fuel / 8 + 3) >> 1
    };
    here(100, 60);
    for (const auto &t : cases) {
        rec.docked_page = (uint8_t)t.page;
        rec.commander[OG_COMMANDER_FUEL] = (uint8_t)t.fuel;
        rec.chart_items[0] = 0;
        og_output_begin(&rec);
        og_chart_idle(&rec);
        int x, w;
        widest(&x, &w);
        int cx = t.page == 5 ? 104 : 100 + 24;
        EXPECT_EQ(w, 2 * t.radius) << t.page << " " << t.fuel;
        if (t.radius) {
            EXPECT_EQ(x, cx - t.radius) << t.page << " " << t.fuel;
        }
    }
}

TEST_F(Chart, CursorMovesByTheSteeringAndStaysOnTheChart)
{
    // The mouse steers: its motion comes in eighths, halved, a step of 1 dropped, at most 4 a
    // pass on each axis.
    rec.control = 2;
    const struct {
        int page, x, y, mdx, mdy, x_after, y_after;
    } cases[] = {
        {5, 100, 60, 16, 0, 100, 60},    {5, 100, 60, 32, -32, 102, 58},
        {5, 100, 60, 400, 400, 104, 64}, {5, 100, 60, -400, -400, 96, 56},
        {5, 254, 1, 400, -400, 255, 0},  {5, 1, 122, -400, 400, 0, 123},
        {6, 10, 3, 0, -400, 10, 2},      {6, 10, 124, 0, 400, 10, 125},
    };
    for (const auto &t : cases) {
        rec.docked_page = (uint8_t)t.page;
        c(OG_COMMANDER_CURSOR_X) = (uint8_t)t.x;
        c(OG_COMMANDER_CURSOR_Y) = (uint8_t)t.y;
        rec.mouse_dx = (int16_t)t.mdx;
        rec.mouse_dy = (int16_t)t.mdy;
        rec.steer_rates = 0;
        og_output_begin(&rec);
        og_chart_idle(&rec);
        EXPECT_EQ(c(OG_COMMANDER_CURSOR_X), t.x_after) << t.x << "," << t.mdx;
        EXPECT_EQ(c(OG_COMMANDER_CURSOR_Y), t.y_after) << t.y << "," << t.mdy;
    }
}

TEST_F(Chart, ChartCommandTogglesAndEachChartKeepsItsCursor)
{
    std::vector<sys> all = galaxy0();
    int hs = c(OG_COMMANDER_HERE_SYSTEM);
    EXPECT_EQ(og_chart_screen(&rec), 2);
    EXPECT_EQ(rec.docked_page, 5);
    EXPECT_EQ(rec.chart_up, 1);
    EXPECT_EQ(rec.bar_flags, 0);
    c(OG_COMMANDER_CURSOR_X) = 90;  // near the current system
    og_chart_find(&rec);
    int short_x = c(OG_COMMANDER_CURSOR_X), short_y = c(OG_COMMANDER_CURSOR_Y);
    EXPECT_EQ(c(OG_COMMANDER_SHORT_CURSOR), short_x);

    EXPECT_EQ(og_chart_screen(&rec), 2);
    EXPECT_EQ(rec.docked_page, 6);
    EXPECT_EQ(c(OG_COMMANDER_CHART_LOCAL), 0);
    EXPECT_EQ(c(OG_COMMANDER_HERE_X), all[hs].x);
    EXPECT_EQ(rec.chart_galaxy_digit, '1');
    c(OG_COMMANDER_CURSOR_X) = 10;
    c(OG_COMMANDER_CURSOR_Y) = 10;
    og_chart_home(&rec);
    EXPECT_EQ(c(OG_COMMANDER_SELECTED_SYSTEM), hs);
    EXPECT_EQ(c(OG_COMMANDER_GALACTIC_CURSOR), all[hs].x);

    EXPECT_EQ(og_chart_screen(&rec), 2);
    EXPECT_EQ(rec.docked_page, 5);
    EXPECT_EQ(c(OG_COMMANDER_CURSOR_X), short_x);
    EXPECT_EQ(c(OG_COMMANDER_CURSOR_Y), short_y);

    // In hyperspace no chart opens: a message, and over a page the view command.
    SetUp();
    rec.bar_layout = 0;
    rec.in_hyperspace = 100;
    rec.page_shown = 0;
    EXPECT_EQ(og_chart_screen(&rec), 0);
    EXPECT_EQ(rec.message, 23051);
    EXPECT_EQ(rec.docked_page, 0);
}

TEST_F(Chart, FindByName)
{
    std::vector<sys> all = galaxy0();
    int hs = c(OG_COMMANDER_HERE_SYSTEM);
    const sys &home = all[hs];
    auto unique = [&](const std::string &n) {
        int same = 0;
        for (const sys &o : all)
            same += o.name == n;
        return same == 1;
    };
    // A neighbour on the short-range chart, a system far off it, a prefix no system bears.
    const sys *near = nullptr, *far = nullptr;
    for (const sys &e : all) {
        int dx = abs(e.x - home.x), dy = abs(e.y - home.y);
        if (!near && e.number != hs && dx <= 19 && dy <= 16 && unique(e.name) && e.name.size() > 3)
            near = &e;
        if (!far && (dx > 19 || dy > 16) && unique(e.name))
            far = &e;
    }
    ASSERT_TRUE(near && far);
    std::string prefix = near->name.substr(0, near->name.size() - 1);
    ASSERT_TRUE(
        std::none_of(all.begin(), all.end(), [&](const sys &e) { return e.name == prefix; }));
    const struct {
        std::string typed;
        int local, found;  // the system found, -1 none
    } cases[] = {
        {near->name, 1, near->number},
        {far->name, 0, far->number},
        {far->name, 1, -1},
        {prefix, 1, -1},
        {"QZQZ", 0, -1},
    };
    for (const auto &t : cases) {
        SetUp();
        c(OG_COMMANDER_CHART_LOCAL) = (uint8_t)t.local;
        c(OG_COMMANDER_SELECTED_SYSTEM) = 0xEE;
        EXPECT_EQ(og_chart_find_name(&rec), 6);
        EXPECT_EQ(rec.prompt, 16);
        for (char ch : t.typed)
            EXPECT_EQ(og_find_name_key(&rec, (uint8_t)ch), 6);
        og_output_begin(&rec);
        EXPECT_EQ(og_find_name_key(&rec, 13), 0) << t.typed;
        EXPECT_EQ(rec.prompt, 0);
        EXPECT_EQ(rec.find_range[1] - rec.find_range[0], (int)t.typed.size());
        if (t.found < 0) {
            EXPECT_EQ(c(OG_COMMANDER_SELECTED_SYSTEM), 0xEE) << t.typed;
            EXPECT_TRUE(has_text(t.typed)) << t.typed;
            continue;
        }
        const sys &s = all[t.found];
        EXPECT_EQ(c(OG_COMMANDER_SELECTED_SYSTEM), t.found) << t.typed;
        int cx = t.local ? 3 * (s.x - home.x) + ((s.x - home.x) >> 1) + 80 : s.x;
        int cy = t.local ? 3 * (s.y - home.y) + ((s.y - home.y) >> 1) + 64 : s.y;
        EXPECT_EQ(c(OG_COMMANDER_CURSOR_X), cx);
        EXPECT_EQ(c(OG_COMMANDER_CURSOR_Y), cy);
        EXPECT_TRUE(has_text(s.name)) << t.typed;
    }
    // Escape ends the search with the system under the cursor selected.
    SetUp();
    c(OG_COMMANDER_CHART_LOCAL) = 1;
    c(OG_COMMANDER_CURSOR_X) = 80;
    c(OG_COMMANDER_CURSOR_Y) = 64;
    og_chart_find_name(&rec);
    og_find_name_key(&rec, 'Q');
    EXPECT_EQ(og_find_name_key(&rec, 27), 0);
    EXPECT_EQ(rec.prompt, 0);
    EXPECT_EQ(c(OG_COMMANDER_SELECTED_SYSTEM), hs);
}

TEST_F(Chart, DataPageFiguresOfAHandWorkedSystem)
{
    // System 0 of galaxy 0 made (0x5A4A, 0x0248, 0xB753), worked by hand:
    //   x = 0x02 = 2, y = 0x5A4A >> 9 = 45; government (0x0248 >> 3) & 7 = 1;
    //   economy ((0x5A & 7) | 2) ^ 7 = 5; tech ((5 + 3) & 0x02) + 1 = 1, shown as 2;
    //   population 1 + (5 x 1 >> 1) + 20 = 23, "2.3"; bit 7 of 0xB753 clear: human;
    //   productivity 23 x 9 x 9 x 4 = 7452; radius: 0x5A5A rotated left 2 = 0x6969,
    //   q = 0x300 | 0xB7 = 0x3B7, (0x6969 ^ 0x3B7) & 0xFFF = 0xADE = 2782, + 4321 = 7103.
    // Seen from (5, 49): 3 and 4 units away, 5 units, 2.0 light years.
    og_galaxy_seeds[0] = 0x5A4A;
    og_galaxy_seeds[1] = 0x0248;
    og_galaxy_seeds[2] = 0xB753;
    here(5, 49);
    c(OG_COMMANDER_CHART_LOCAL) = 0;
    c(OG_COMMANDER_CURSOR_X) = 2;
    c(OG_COMMANDER_CURSOR_Y) = 45;
    rec.chart_up = 1;
    og_output_begin(&rec);
    EXPECT_EQ(og_data_screen(&rec), 2);
    EXPECT_EQ(rec.docked_page, 2);
    EXPECT_EQ(rec.chart_up, 0);
    EXPECT_EQ(c(OG_COMMANDER_SELECTED_SYSTEM), 0);
    EXPECT_EQ(c(OG_COMMANDER_GALACTIC_CURSOR), 2);
    EXPECT_EQ(c(OG_COMMANDER_GALACTIC_CURSOR + 1), 45);
    auto ds = [&](int a, int n) {
        std::string s;
        for (int i = 0; i < n; i++)
            s += (char)og_ds_byte(&rec, (uint16_t)(a + i));
        return s;
    };
    EXPECT_EQ(ds(35472, 5), "  2.0");
    EXPECT_EQ(ds(35470, 1), "2");
    EXPECT_EQ(ds(35509, 4), " 2.3");
    EXPECT_EQ(ds(35800, 5), "07452");
    EXPECT_EQ(ds(35815, 5), " 7103");
    EXPECT_EQ(rec.species_picture, 8);
    char economy[32], government[32];
    og_ds_string(&rec, (uint16_t)og_ds_word(&rec, 35149 + 2 * 5), economy, sizeof economy);
    og_ds_string(&rec, (uint16_t)og_ds_word(&rec, 35325 + 2 * 1), government, sizeof government);
    for (const char *t :
         {"  2.0", "2", " 2.3", "7452", " 7103", (const char *)economy, (const char *)government})
        EXPECT_TRUE(has_text(t)) << t;
    EXPECT_FALSE(has_text("07452"));
    // The description is printed word by word, from (14, 149).
    bool first_word = false;
    for (int i = 0; i < rec.view.draw_count; i++) {
        const og_entry &e = rec.view.draw_list[i];
        first_word = first_word || (e.kind == OG_DRAW_TEXT && e.f1 == 14 && e.f2 == 149);
    }
    EXPECT_TRUE(first_word);
}

}  // namespace
