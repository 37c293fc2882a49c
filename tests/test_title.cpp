// The title on the stand-in release: the opening picture and its keys, the parade page, the
// parade's flight of each ship, the wrap of its list, and the frame's results. Set
// FARFOLD_FRAME_PPM to a folder to keep a picture of each ship at its nearest point.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_station.h"
#include "game/screens/og_title.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

og_game G;
uint32_t rgba[SCREEN_W * SCREEN_H];

enum { LIST = 45667, NEAREST = 45500, NAMES = 45692 };

int distance() { return G.slots[128 + 8] | G.slots[128 + 9] << 8; }

int count_kind(int kind, int colour = -1)
{
    int n = 0;
    for (int i = 0; i < G.view.draw_count; i++)
        if (G.view.draw_list[i].kind == kind &&
            (colour < 0 || G.view.draw_list[i].colour == colour))
            n++;
    return n;
}

bool has_event(int kind, int value)
{
    for (int i = 0; i < G.event_count; i++)
        if (G.events[i].kind == kind && G.events[i].value == value)
            return true;
    return false;
}

// Whether a text entry holds exactly the data-segment text at t.
bool shows_text(uint16_t t)
{
    uint8_t want[128];
    int n = og_ds_text(&G, t, want, (int)sizeof want);
    for (int i = 0; i < G.view.draw_count; i++) {
        const og_entry &e = G.view.draw_list[i];
        if (e.kind == OG_DRAW_TEXT && e.f4 >= n - 1 &&
            memcmp(G.view.text_pool + e.f3, want, (size_t)n - 1) == 0)
            return true;
    }
    return false;
}

class Title : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(tk_load_standin_tables(), 0);
        ASSERT_EQ(tk_load_standin_pictures(), 0);
        memcpy(saved_ds, og_ds_initial, sizeof saved_ds);
    }
    static void TearDownTestSuite() { grf_clear(); }
    void SetUp() override
    {
        memcpy(og_ds_initial, saved_ds, sizeof saved_ds);
        memset((void *)&G, 0, sizeof G);
        og_boot(&G, 2, 2, 0, 0, 0);
        G.key = 0xFF;
        screen_init();
    }
    // Opens the title and skips both opening phases with keys.
    void to_parade()
    {
        ASSERT_EQ(og_title_open(&G), 4);
        ASSERT_EQ(og_station_key(&G, 0x39), 4);
        ASSERT_EQ(og_station_key(&G, 0x39), 0);
        og_output_begin(&G);
    }
    int frame()
    {
        og_output_begin(&G);
        return og_title_frame(&G);
    }
    static uint8_t saved_ds[OG_DS_SIZE];
};
uint8_t Title::saved_ds[OG_DS_SIZE];

TEST_F(Title, TheOpeningPictureGivesWayToAKeyOrItsTime)
{
    G.slot_count = 200;  // more than the table holds: the clearing stops at its end
    memset(G.slots, 0x77, sizeof G.slots);
    G.ticks = 5000;
    EXPECT_EQ(og_title_open(&G), 4);
    EXPECT_EQ(G.prompt, 240);
    EXPECT_EQ(G.title_phase, 1);
    EXPECT_EQ(G.title_deadline, 6000u);
    EXPECT_EQ(G.slots[sizeof G.slots - 1], 0);
    EXPECT_EQ(G.view.draw_list[0].kind, OG_DRAW_SPRITE);
    EXPECT_EQ(G.view.draw_list[0].colour, 137);
    EXPECT_TRUE(has_event(OG_EVENT_PALETTE, 5188));

    // No key and the time not yet up: the picture stays.
    G.ticks = 6000;
    EXPECT_EQ(og_station_key(&G, 0xFF), 4);
    EXPECT_EQ(G.title_phase, 1);
    // Time up: the parade page is built, the default palette comes back.
    G.ticks = 6001;
    EXPECT_EQ(og_station_key(&G, 0xFF), 4);
    EXPECT_EQ(G.title_phase, 2);
    EXPECT_TRUE(has_event(OG_EVENT_PALETTE, 4420));
    EXPECT_EQ(G.countdown, 750);
    EXPECT_EQ(G.bar_layout, 5);
    EXPECT_EQ(G.slot_count, 3);
    EXPECT_EQ(distance(), 5000);
    EXPECT_EQ(G.title_ship, og_ds_initial[LIST]);
    EXPECT_EQ(G.title_running, 1);
    EXPECT_TRUE(shows_text(44854));

    // The page waits for its countdown; then the opening is over.
    EXPECT_EQ(og_station_key(&G, 0xFF), 4);
    G.countdown = 0;
    EXPECT_EQ(og_station_key(&G, 0xFF), 0);
    EXPECT_EQ(G.prompt, 0);
    EXPECT_EQ(G.title_running, 0);
    EXPECT_EQ(G.bar_drawn, 0xFF);
}

TEST_F(Title, KeysDuringTheOpeningAreDiscarded)
{
    og_title_open(&G);
    G.key = 0x1C;  // a key that would reach the dispatcher if passed on
    EXPECT_EQ(og_station_key(&G, 0x1C), 4);
    EXPECT_EQ(G.title_phase, 2);
    EXPECT_EQ(G.key, 0xFF);
    G.key = 0x1C;
    EXPECT_EQ(og_station_key(&G, 0x1C), 0);  // the page's countdown ends at once
    EXPECT_EQ(G.countdown, 0);
    EXPECT_EQ(G.key, 0xFF);
}

// With the player's fixes the key that ends the text page goes on to the parade: one press of
// space on the page that says "space to fly" starts the game.
TEST_F(Title, WithTheFixesTheKeyEndingTheTextPageGoesOn)
{
    G.fixes = OG_FIXES;
    og_title_open(&G);
    EXPECT_EQ(og_station_key(&G, 0x1C), 4);  // the opening picture's key is still only that
    EXPECT_EQ(G.key, 0xFF);
    EXPECT_EQ(og_station_key(&G, ' '), 0);
    EXPECT_EQ(G.key, ' ');
    EXPECT_EQ(G.title_running, 0);
}

TEST_F(Title, AParadeFrame)
{
    to_parade();
    int t = G.title_ship;
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(distance(), 4920);
    EXPECT_EQ(G.slots[128] & 0x3F, 2 * t + 1);
    EXPECT_EQ(G.slots[128] & 0x80, 0x80);  // in view
    EXPECT_EQ(G.slots[128 + 10], 25);
    EXPECT_EQ(G.slots[128 + 12], 20);
    EXPECT_EQ(G.slots[128 + 14], 30);
    EXPECT_EQ(count_kind(OG_DRAW_SPANS, 182), 1);
    EXPECT_GT(count_kind(OG_DRAW_TRIANGLE) + count_kind(OG_DRAW_QUAD), 0);
    EXPECT_TRUE(shows_text((uint16_t)og_ds_word(&G, (uint16_t)(NAMES + 2 * t))));
    EXPECT_TRUE(shows_text(44825));
    EXPECT_TRUE(has_event(OG_EVENT_FLIP, 0));

    // The frame's results: the space key starts a game, a quit request ends the program
    // before anything else is drawn.
    G.start_pressed = 1;
    EXPECT_EQ(frame(), OG_TITLE_START);
    G.start_pressed = 0;
    G.exit_request = 2;
    int before = distance();
    EXPECT_EQ(frame(), OG_TITLE_QUIT);
    EXPECT_EQ(distance(), before);
}

// Each ship flies in by 80 a frame down to its nearest distance, holds there 119 frames,
// leaves by 100 a frame, and the next ship of the list comes in at 5000.
TEST_F(Title, EachShipFliesInHoldsAndLeaves)
{
    to_parade();
    const char *dir = getenv("FARFOLD_FRAME_PPM");
    int shown = 0;
    for (int n = 0; og_ds_initial[LIST + n] != 0xFF; n++) {
        int t = G.title_ship;
        ASSERT_EQ(t, og_ds_initial[LIST + n]);
        int nearest = og_ds_word(&G, (uint16_t)(NEAREST + 2 * t)) & 0xFFFF;
        int frames = 0;
        while (G.title_hold == 0) {
            int d = distance();
            frame();
            frames++;
            if (G.title_hold == 0) {
                EXPECT_EQ(distance(), d - 80);
            }
            ASSERT_LT(frames, 100);
        }
        int held = distance();
        EXPECT_GE(held, nearest);
        EXPECT_LT(distance() - 80, nearest);
        // At its nearest the ship is drawn inside the view, and big enough to see.
        int faces = count_kind(OG_DRAW_TRIANGLE) + count_kind(OG_DRAW_QUAD);
        EXPECT_GT(faces, 0) << "ship " << t;
        int lo = 1000, hi = -1000, top = 1000, bottom = -1000;
        for (int i = 0; i < G.view.draw_count; i++) {
            const og_entry &e = G.view.draw_list[i];
            if (e.kind != OG_DRAW_TRIANGLE && e.kind != OG_DRAW_QUAD)
                continue;
            const int16_t p[8] = {e.f1, e.f2, e.f3, e.f4, e.f5, e.f6, e.f7, e.f8};
            for (int k = 0; k < (e.kind == OG_DRAW_QUAD ? 4 : 3); k++) {
                lo = p[2 * k] < lo ? p[2 * k] : lo;
                hi = p[2 * k] > hi ? p[2 * k] : hi;
                top = p[2 * k + 1] < top ? p[2 * k + 1] : top;
                bottom = p[2 * k + 1] > bottom ? p[2 * k + 1] : bottom;
            }
        }
        EXPECT_GE(lo, 0) << "ship " << t;
        EXPECT_LT(hi, 304) << "ship " << t;
        EXPECT_GE(top, 0) << "ship " << t;
        EXPECT_LT(bottom, 124) << "ship " << t;
        EXPECT_GT((hi - lo) + (bottom - top), 30) << "ship " << t;
        for (int h = 0; h < 60; h++)
            frame();
        if (dir) {
            screen_draw(&G);
            screen_rgba(rgba);
            char path[512];
            snprintf(path, sizeof path, "%s/parade%02d.ppm", dir, shown++);
            FILE *f = fopen(path, "wb");
            ASSERT_NE(f, nullptr);
            fprintf(f, "P6\n320 200\n255\n");
            for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
                uint8_t px[3] = {(uint8_t)(rgba[i] >> 16), (uint8_t)(rgba[i] >> 8),
                                 (uint8_t)rgba[i]};
                fwrite(px, 1, 3, f);
            }
            fclose(f);
        }
        for (int h = 60; h < 118; h++)  // 119 frames in all without moving
            frame();
        EXPECT_EQ(distance(), held);
        EXPECT_EQ(G.title_hold, 119);
        int d = distance();
        frame();
        EXPECT_EQ(distance(), d + 100);
        while (G.title_hold != 0)
            frame();
        EXPECT_EQ(distance(), 5000);
    }
    // After the 0xFF the list starts again.
    EXPECT_EQ(G.title_list_pos, LIST);
    EXPECT_EQ(G.title_ship, og_ds_initial[LIST]);
}

TEST_F(Title, AShipWithNoRoomToApproachHoldsAtOnce)
{
    to_parade();
    int t = G.title_ship;
    og_ds_initial[NEAREST + 2 * t] = (uint8_t)4921;
    og_ds_initial[NEAREST + 2 * t + 1] = (uint8_t)(4921 >> 8);
    frame();
    EXPECT_EQ(distance(), 5000);
    EXPECT_EQ(G.title_hold, 1);
}

TEST_F(Title, TheListWrapsAfterItsEnd)
{
    // A list of two ships: 3, then 9, then 0xFF.
    og_ds_initial[LIST] = 3;
    og_ds_initial[LIST + 1] = 9;
    og_ds_initial[LIST + 2] = 0xFF;
    to_parade();
    EXPECT_EQ(G.title_ship, 3);
    std::vector<int> ships, places;
    int pos = G.title_list_pos;
    for (int i = 0; i < 2000 && ships.size() < 3; i++) {
        frame();
        if (G.title_list_pos != pos) {
            pos = G.title_list_pos;
            ships.push_back(G.title_ship);
            places.push_back(pos);
        }
    }
    ASSERT_EQ(ships.size(), 3u);
    EXPECT_EQ(ships, (std::vector<int>{9, 3, 9}));
    EXPECT_EQ(places, (std::vector<int>{LIST + 1, LIST, LIST + 1}));
}

}  // namespace
