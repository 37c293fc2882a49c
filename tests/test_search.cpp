// Choosing the hyperspace target: cursor and galactic coordinates, the nearest system, its
// distance and the selected system's data in the commander block.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"
#include "tests/standin_record.h"

namespace {

og_game rec;

struct star {
    int x, y;
    uint16_t seed[3];
};

// Galaxy 0 of the stand-in, walked by hand: x = s1 >> 8, y = s0 >> 9.
std::vector<star> stars(void)
{
    std::vector<star> v;
    uint16_t s[3] = {og_galaxy_seeds[0], og_galaxy_seeds[1], og_galaxy_seeds[2]};
    for (int k = 0; k < 256; ++k) {
        v.push_back({s[1] >> 8, s[0] >> 9, {s[0], s[1], s[2]}});
        for (int t = 0; t < 4; ++t)
            og_twist(s);
    }
    return v;
}

class Search : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(sr_boot(&rec));
        rec.commander[OG_COMMANDER_GALAXY] = 0;
    }
    void place(int x, int y)
    {
        rec.commander[OG_COMMANDER_HERE_X] = (uint8_t)x;
        rec.commander[OG_COMMANDER_HERE_Y] = (uint8_t)y;
    }
    void cursor(int x, int y, int local)
    {
        rec.commander[OG_COMMANDER_CURSOR_X] = (uint8_t)x;
        rec.commander[OG_COMMANDER_CURSOR_Y] = (uint8_t)y;
        rec.commander[OG_COMMANDER_CHART_LOCAL] = (uint8_t)local;
    }
    int selected() { return rec.commander[OG_COMMANDER_SELECTED_SYSTEM]; }
};

TEST_F(Search, DistanceIsFourTimesTheIntegerRoot)
{
    const struct {
        int dx, dy;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 4}, {2, 2}, {7, -7}, {-128, 63}, {127, -64}};
    for (const auto &c : cases) {
        place(128, 64);
        int x = 128 + c.dx, y = 64 + c.dy;
        rec.selected_seed[0] = (uint16_t)(y << 9);
        rec.selected_seed[1] = (uint16_t)(x << 8);
        int s = (x - 128) * (x - 128) + (y - 64) * (y - 64);
        int h = 0;
        while ((h + 1) * (h + 1) <= s)
            ++h;
        EXPECT_EQ(og_system_distance(&rec), 4 * h) << c.dx << "," << c.dy;
        EXPECT_EQ(rec.commander[OG_COMMANDER_SELECTED_DISTANCE] |
                      rec.commander[OG_COMMANDER_SELECTED_DISTANCE + 1] << 8,
                  4 * h);
    }
}

TEST_F(Search, CursorToGalaxy)
{
    // Short-range chart: (2 cursor - 160) / 7 + here_x, truncated toward zero, the same on y
    // with 128; below 0 stops at 0 and past 255 at 255.
    const struct {
        int cx, cy, hx, hy, gx, gy;
    } cases[] = {
        {80, 64, 100, 50, 100, 50}, {84, 68, 100, 50, 101, 51}, {76, 60, 100, 50, 99, 49},
        {83, 67, 100, 50, 100, 50}, {0, 0, 5, 5, 0, 0},         {200, 120, 250, 120, 255, 136},
    };
    for (const auto &c : cases) {
        place(c.hx, c.hy);
        cursor(c.cx, c.cy, 1);
        EXPECT_EQ(og_cursor_position(&rec), c.gy << 8 | c.gx) << c.cx << "," << c.cy;
    }
    cursor(201, 99, 0);  // galactic chart: the cursor is the position
    EXPECT_EQ(og_cursor_position(&rec), 99 << 8 | 201);
}

TEST_F(Search, CursorOnASystemSelectsIt)
{
    std::vector<star> v = stars();
    place(v[0].x, v[0].y);
    for (int k : {3, 77, 200, 255}) {
        int first = k;  // a system at the same place with a lower number wins
        for (int j = 0; j < k; ++j)
            if (v[j].x == v[k].x && v[j].y == v[k].y) {
                first = j;
                break;
            }
        memset(rec.commander + OG_COMMANDER_SELECTED_DATA + 5, 0xAA, 3);
        cursor(v[k].x, v[k].y, 0);
        og_select_system(&rec);
        ASSERT_EQ(selected(), first);
        const star &s = v[first];
        EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_X], s.x);
        EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_Y], s.y);
        // The distance is from the current system, not from the cursor.
        int sq = (s.x - v[0].x) * (s.x - v[0].x) + (s.y - v[0].y) * (s.y - v[0].y), h = 0;
        while ((h + 1) * (h + 1) <= sq)
            ++h;
        int d = rec.commander[OG_COMMANDER_SELECTED_DISTANCE] |
                rec.commander[OG_COMMANDER_SELECTED_DISTANCE + 1] << 8;
        EXPECT_EQ(d, 4 * h);
        char digits[6];
        snprintf(digits, sizeof digits, "%5d", d);
        if (d < 10)
            digits[3] = '0';  // the last two digits always show
        EXPECT_EQ(0, memcmp(rec.distance_digits, digits, 5)) << d;
        // Data: og_system bytes 2..17, the species bytes 7..9 only for non-humans.
        og_system sys;
        og_system_data(s.seed, &sys);
        const uint8_t *data = rec.commander + OG_COMMANDER_SELECTED_DATA;
        const uint8_t *b = (const uint8_t *)&sys;
        EXPECT_EQ(0, memcmp(data, b + 2, 5));
        EXPECT_EQ(0, memcmp(data + 8, b + 10, 8));
        if (s.seed[2] & 0x80)
            EXPECT_EQ(0, memcmp(data + 5, b + 7, 3));
        else
            EXPECT_EQ(0, memcmp(data + 5, "\xAA\xAA\xAA", 3));
        EXPECT_STREQ((const char *)rec.commander + OG_COMMANDER_SELECTED_NAME, sys.name);
        // The name leaves the seed on the next system.
        uint16_t next[3] = {s.seed[0], s.seed[1], s.seed[2]};
        for (int t = 0; t < 4; ++t)
            og_twist(next);
        EXPECT_EQ(0, memcmp(rec.selected_seed, next, 6));
    }
}

TEST_F(Search, CurrentSystemIsDistanceZero)
{
    std::vector<star> v = stars();
    place(v[9].x, v[9].y);
    cursor(80, 64, 1);
    og_select_system(&rec);
    EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_X], 80);
    EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_Y], 64);
    EXPECT_EQ(0, memcmp(rec.distance_digits, "   00", 5));
    EXPECT_EQ(v[selected()].x, v[9].x);
    EXPECT_EQ(v[selected()].y, v[9].y);
}

TEST_F(Search, ShortRangeChartKeepsToItsWindow)
{
    // A system exactly 20 units to the side of a current one, the cursor right on it.
    std::vector<star> v = stars();
    int here = -1, far = -1;
    for (int h = 0; h < 256 && far < 0; ++h)
        for (int k = 0; k < 256; ++k)
            if (v[k].x - v[h].x == 20 && abs(v[k].y - v[h].y) <= 16 && v[h].x <= 200) {
                here = h;
                far = k;
                break;
            }
    ASSERT_GE(far, 0) << "the stand-in galaxy has such a pair";
    place(v[here].x, v[here].y);
    cursor(80 + 70, 64 + (7 * (v[far].y - v[here].y)) / 2, 1);
    ASSERT_EQ(og_cursor_position(&rec) & 0xFF, v[far].x);
    og_find_nearest(&rec);
    int s = selected();
    EXPECT_NE(s, far);
    EXPECT_LE(abs(v[s].x - v[here].x), 19);
    EXPECT_LE(abs(v[s].y - v[here].y), 16);
    // The cursor goes onto the chosen system: 3.5 pixels a unit from (80, 64).
    int n = v[s].x - v[here].x, m = v[s].y - v[here].y;
    EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_X], (uint8_t)(80 + 3 * n + (n >> 1)));
    EXPECT_EQ(rec.commander[OG_COMMANDER_CURSOR_Y], (uint8_t)(64 + 3 * m + (m >> 1)));
}

TEST_F(Search, TiesGoToTheLowerNumber)
{
    // Two systems with the cursor half-way between them and nothing else as near.
    std::vector<star> v = stars();
    int a = -1, b = -1, mx = 0, my = 0;
    for (int i = 0; i < 256 && a < 0; ++i)
        for (int j = i + 1; j < 256; ++j) {
            if ((v[i].x + v[j].x) % 2 || (v[i].y + v[j].y) % 2 ||
                (v[i].x == v[j].x && v[i].y == v[j].y))
                continue;
            int x = (v[i].x + v[j].x) / 2, y = (v[i].y + v[j].y) / 2;
            int d = (v[i].x - x) * (v[i].x - x) + (v[i].y - y) * (v[i].y - y);
            bool alone = true;
            for (int k = 0; k < 256 && alone; ++k)
                if (k != i && k != j &&
                    (v[k].x - x) * (v[k].x - x) + (v[k].y - y) * (v[k].y - y) <= d)
                    alone = false;
            if (alone) {
                a = i, b = j, mx = x, my = y;
                break;
            }
        }
    ASSERT_GE(a, 0);
    ASSERT_LT(a, b);
    cursor(mx, my, 0);
    og_find_nearest(&rec);
    EXPECT_EQ(selected(), a);
}

}  // namespace
