// The world update's preparation and drawing passes: which slots are kept, placed in the
// view and drawn, in what order, and the planet's disc.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/flight/og_world.h"
#include "game/render/og_render.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"

namespace {

og_game rec;

uint8_t *slot(int i) { return rec.slots + 64 * i; }

// Slot i active with model type t at (x, y, z) (16-bit positions).
void place(int i, int t, int x, int y, int z)
{
    uint8_t *s = slot(i);
    memset(s, 0, 64);
    s[0] = (uint8_t)(t << 1 | 1);
    const int v[3] = {x, y, z};
    for (int a = 0; a < 3; a++) {
        s[1 + a] = v[a] < 0 ? 0xFF : 0;
        s[4 + 2 * a] = (uint8_t)v[a];
        s[5 + 2 * a] = (uint8_t)(v[a] >> 8);
    }
}

// Model t: a cube of half-side 50 + 10 t whose one group shows from every side (a zero
// normal) and records one triangle in colour 100 + t.
void cube_models()
{
    size_t at = 0;
    for (int t = 0; t < OG_MODEL_COUNT; t++) {
        og_model_offset[t] = (int16_t)at;
        uint8_t *b = og_models + at;
        int h = 50 + 10 * t;
        b[0] = 3;
        const int v[9] = {-h, -h, 0, h, -h, 0, 0, h, 0};
        for (int k = 0; k < 9; k++) {
            b[1 + 2 * k] = (uint8_t)v[k];
            b[2 + 2 * k] = (uint8_t)(v[k] >> 8);
        }
        const uint8_t tail[] = {
            1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 20, 0, (uint8_t)(100 + t), 0xFF};
        memcpy(b + 19, tail, sizeof tail);
        at += 19 + sizeof tail;
    }
}

std::vector<int> drawn_colours()
{
    std::vector<int> v;
    for (int i = 0; i < rec.view.draw_count; i++)
        if (rec.view.draw_list[i].kind == OG_DRAW_TRIANGLE)
            v.push_back(rec.view.draw_list[i].colour);
    return v;
}

class World : public ::testing::Test {
  protected:
    void SetUp() override
    {
        memset((void *)&rec, 0, sizeof rec);
        for (int k = 0; k < 1024; k++)
            og_sin1024[k] = (int16_t)lround(32766 * sin(6.283185307179586 * k / 1024));
        for (int k = 0; k < 2048; k++)
            og_sin2048[k] = (int16_t)lround(16384 * sin(6.283185307179586 * k / 2048));
        cube_models();
        rec.slot_count = 36;
    }
};

TEST_F(World, ShipsAreDrawnFarToNear)
{
    place(3, 4, 0, 0, 1500);
    place(4, 5, 0, 0, 3000);
    place(5, 6, 100, 0, 2000);
    place(6, 7, 0, 0, 3000);  // as far as slot 4: the earlier slot first
    og_world_update(&rec);
    EXPECT_EQ(drawn_colours(), (std::vector<int>{105, 107, 106, 104}));
    for (int i = 3; i <= 6; i++) {
        EXPECT_EQ(slot(i)[0] & 0xC0, 0x80) << i;  // in view; in range is spent by the drawing
        EXPECT_EQ((int16_t)(slot(i)[20] | slot(i)[21] << 8), i == 3 ? 1500 : i == 5 ? 2000 : 3000);
    }
}

TEST_F(World, WhatIsNotDrawn)
{
    place(3, 4, 0, 0, 99);       // nearer than 100: no view position
    place(4, 5, 1000, 0, 1500);  // outside the view's cone: z < 2 |x|
    place(5, 6, 0, 0, 12000);    // out of range
    place(6, 7, 0, 0, -2000);    // behind
    place(7, 8, 0, 0, 2000);
    slot(7)[0] &= 0xFE;  // not active
    og_world_update(&rec);
    EXPECT_TRUE(drawn_colours().empty());
    EXPECT_EQ(slot(4)[0] & 0x80, 0);
    EXPECT_EQ(slot(5)[0] & 0x40, 0);
}

TEST_F(World, ObjectsOffTheScannerAgeAndGo)
{
    place(3, 4, 0, 0, 1500);
    slot(3)[52] = 255;  // its lifetime is up and it was not on the scanner
    place(4, 5, 0, 0, 1600);
    slot(4)[52] = 10;
    place(5, 6, 0, 0, 1700);
    slot(5)[52] = 255;
    slot(5)[30] = 2;          // on the scanner last frame: kept
    place(6, 7, 0, 0, 1800);  // lifetime 0: kept for ever
    og_world_update(&rec);
    EXPECT_EQ(slot(3)[0] & 1, 0);
    EXPECT_EQ(slot(4)[52], 11);
    EXPECT_EQ(slot(5)[52], 255);
    EXPECT_EQ(slot(6)[52], 0);
    EXPECT_EQ(drawn_colours(), (std::vector<int>{107, 106, 105}));
    EXPECT_EQ(slot(5)[30] & 2, 0);  // this frame off the scanner (not in flight)
}

TEST_F(World, BlipsInFlight)
{
    rec.in_flight = 1;
    place(3, 4, 0, 0, 1500);
    og_world_update(&rec);
    int blips = 0;
    for (int i = 0; i < rec.view.draw_count; i++) {
        const og_entry &e = rec.view.draw_list[i];
        if (e.kind != OG_DRAW_BLIP)
            continue;
        blips++;
        EXPECT_EQ(e.colour, 4);
        EXPECT_EQ(e.f1, 160);
    }
    EXPECT_EQ(blips, 1);
    EXPECT_EQ(slot(3)[30] & 2, 2);
}

TEST_F(World, SlotCountsAboveTheTableStopAtItsEnd)
{
    rec.slot_count = 255;
    place(35, 9, 0, 0, 1500);
    og_world_update(&rec);
    EXPECT_EQ(drawn_colours(), (std::vector<int>{109}));
    rec.slot_count = 35;  // slot 35 no longer scanned
    rec.view.draw_count = 0;
    og_world_update(&rec);
    EXPECT_TRUE(drawn_colours().empty());
}

TEST_F(World, ThePlanetDisc)
{
    // The planet at 20000 ahead: scale 2, view z 5000; size 50 << 14 / (256 x j) with D =
    // 5000^2 >> 16 = 381, j = 19 + 1: 819200 / 5120 = 160.
    place(1, 31, 0, 0, 0);
    uint8_t *s = slot(1);
    s[3] = 0;
    s[8] = (uint8_t)20000;
    s[9] = (uint8_t)(20000 >> 8);
    s[11] = 177;  // disc colour
    og_world_update(&rec);
    EXPECT_EQ(s[10], 2);
    EXPECT_EQ(rec.altitude, 2 * (255 - 160));
    ASSERT_EQ(rec.view.draw_count, 1);
    EXPECT_EQ(rec.view.draw_list[0].kind, OG_DRAW_SPANS);
    EXPECT_EQ(rec.view.draw_list[0].colour, 177);
    EXPECT_EQ(rec.view.draw_list[0].f2, rec.span_count);
    EXPECT_EQ(rec.player_dead, 0);

    // Behind the viewer it is not drawn; in hyperspace nothing is.
    s[8] = (uint8_t)-20000;
    s[9] = (uint8_t)(-20000 >> 8);
    s[3] = 0xFF;
    rec.view.draw_count = 0;
    og_world_update(&rec);
    EXPECT_EQ(rec.view.draw_count, 0);
    s[3] = 0;
    s[8] = (uint8_t)20000;
    s[9] = (uint8_t)(20000 >> 8);
    rec.in_hyperspace = 100;
    og_world_update(&rec);
    EXPECT_EQ(rec.view.draw_count, 0);
    rec.in_hyperspace = 0;

    // Close enough to crash: size above 252 kills, unless the escape capsule is out.
    s[3] = 0;
    s[8] = (uint8_t)3000;
    s[9] = (uint8_t)(3000 >> 8);
    rec.escape_capsule = 100;
    og_world_update(&rec);
    EXPECT_EQ(rec.player_dead, 0);
    rec.escape_capsule = 0;
    og_world_update(&rec);
    EXPECT_EQ(rec.player_dead, 1);
}

// The sun's heat and the nova, told by their sizes: the growth takes the size from
// nova_size + nova_size / 4, which reaches the edges exactly.
TEST_F(World, TheSunsHeat)
{
    struct {
        int nova, size, tribbles_after, dead, capsule;
    } cases[] = {
        {167, 208, 100, 0, 0},   // below 210: not hot
        {168, 210, 84, 0, 0},    // 210 is hot: tribbles die by 16
        {202, 252, 84, 0, 0},    // 252 does not kill
        {203, 253, 84, 1, 0},    // 253 does
        {203, 253, 84, 0, 100},  // but not with the escape capsule out
        {205, 255, 84, 1, 0},    // 256 and more: the nova's end, size 255
    };
    for (const auto &c : cases) {
        SetUp();
        place(0, 30, 0, 0, 30000);
        slot(0)[11] = 186;
        rec.nova_countdown = 1;
        rec.nova_size = (uint8_t)c.nova;
        rec.tribbles = 100;
        rec.escape_capsule = (uint8_t)c.capsule;
        rec.commander[OG_COMMANDER_HAS_FUEL_SCOOPS] = 1;
        rec.commander[OG_COMMANDER_FUEL] = 100;
        og_world_update(&rec);
        EXPECT_EQ(rec.nova_size, c.size) << c.nova;
        EXPECT_EQ(rec.sun_size, c.size) << c.nova;
        EXPECT_EQ(rec.tribbles, c.tribbles_after) << c.nova;
        EXPECT_EQ(rec.player_dead, c.dead) << c.nova;
        EXPECT_EQ(rec.commander[OG_COMMANDER_FUEL], 106) << c.nova;  // 195 and up: fuel
        ASSERT_EQ(rec.view.draw_count, 1) << c.nova;
        EXPECT_EQ(rec.view.draw_list[0].colour, 186);
    }

    // An ordinary sun, its nova still counting down: 30000 ahead is scale 2, view z 7500,
    // D = 7500^2 >> 16 = 858, j = 29 + 1, size (100 << 16 >> 2) / (256 x 30) = 213: hot.
    SetUp();
    place(0, 30, 0, 0, 30000);
    rec.nova_countdown = 5;
    rec.tribbles = 100;
    og_world_update(&rec);
    EXPECT_EQ(rec.nova_countdown, 4);
    EXPECT_EQ(rec.sun_size, 213);
    EXPECT_EQ(rec.nova_size, 0);
    EXPECT_EQ(rec.tribbles, 84);
    EXPECT_EQ(rec.view.draw_count, 1);

    // A small nova grows by one a frame and only shows.
    SetUp();
    place(0, 30, 0, 0, 30000);
    rec.nova_countdown = 1;
    rec.nova_size = 2;
    rec.sun_size = 2;
    rec.tribbles = 100;
    og_world_update(&rec);
    EXPECT_EQ(rec.nova_size, 3);
    EXPECT_EQ(rec.sun_size, 3);
    EXPECT_EQ(rec.tribbles, 100);
    EXPECT_EQ(rec.view.draw_count, 1);

    // The tank fills to 255 with its message and sound; tribbles at 16 or fewer all die.
    SetUp();
    place(0, 30, 0, 0, 30000);
    rec.nova_countdown = 1;
    rec.nova_size = 168;
    rec.tribbles = 16;
    rec.tribbles_visible = 1;
    rec.tribble_sprites = 5;
    rec.commander[OG_COMMANDER_HAS_FUEL_SCOOPS] = 1;
    rec.commander[OG_COMMANDER_FUEL] = 244;
    og_world_update(&rec);
    EXPECT_EQ(rec.tribbles, 0);
    EXPECT_EQ(rec.tribbles_visible, 0);
    EXPECT_EQ(rec.tribble_sprites, 4);
    EXPECT_EQ(rec.commander[OG_COMMANDER_FUEL], 255);
    EXPECT_EQ(rec.message, 0x2BF6);
    EXPECT_EQ(rec.message_time, 5);

    // Sound 2 with the full tank, unless its message still shows: a message drawn and run
    // out (frames 0, drawn mark 0xFF in the high byte) shows no more.
    const struct {
        uint16_t message_time;
        int sound;
    } fills[] = {{0, 1}, {0x0003, 0}, {0xFF03, 0}, {0xFF00, 1}};
    for (const auto &f : fills) {
        rec.event_count = 0;
        rec.message = 0x2BF6;
        rec.message_time = f.message_time;
        og_world_update(&rec);
        int sounds = 0;
        for (int i = 0; i < rec.event_count; i++)
            sounds += rec.events[i].kind == OG_EVENT_SOUND && rec.events[i].value == 2;
        EXPECT_EQ(sounds, f.sound) << std::hex << f.message_time;
        EXPECT_EQ(rec.message_time, 5);
    }
}

// What the scoops make of each kind of object above the ship's nose.
TEST_F(World, Scooping)
{
    struct {
        int type, status, full;
        uint16_t message;
        int taken;
    } cases[] = {
        {7, 0, 0, 0x2CA5, 1},     {7, 0, 1, 0x2C42, 0},  {11, 0x10, 0, 0x2C7F, 1},
        {11, 0x10, 1, 0x2C7F, 1}, {11, 0, 0, 0x2C98, 1}, {11, 0, 1, 0x2C42, 0},
        {17, 0x40, 1, 0x2C30, 1}, {17, 0, 0, 0x2C51, 1}, {17, 0, 1, 0x2C42, 0},
        {21, 0, 0, 0x2C5F, 1},    {21, 0, 1, 0x2C42, 0}, {20, 0, 0, 0, 0},
        {5, 0, 0, 0x2C0B, 0},
    };
    for (const auto &c : cases) {
        SetUp();
        rec.commander[OG_COMMANDER_HAS_FUEL_SCOOPS] = 1;
        rec.commander[OG_COMMANDER_CARGO_USED] = (uint8_t)(c.full ? 20 : 5);
        place(3, c.type, 0, 100, 0);
        slot(3)[30] = (uint8_t)c.status;
        uint8_t before[17];
        for (int k = 0; k < 17; k++)
            before[k] = rec.commander[OG_COMMANDER_CARGO + 2 * k];
        og_world_update(&rec);
        std::string what = "type " + std::to_string(c.type) + " status " +
                           std::to_string(c.status) + (c.full ? " full" : "");
        EXPECT_EQ(rec.message, c.message) << what;
        EXPECT_EQ(rec.message_time, c.message ? 20 : 0) << what;
        EXPECT_EQ((slot(3)[0] & 1) == 0, c.taken != 0) << what;
        int grew = 0, amount = 0;
        for (int k = 0; k < 17; k++) {
            int d = rec.commander[OG_COMMANDER_CARGO + 2 * k] - before[k];
            EXPECT_GE(d, 0) << what;
            grew += d > 0;
            amount += d;
        }
        int used = rec.commander[OG_COMMANDER_CARGO_USED] - (c.full ? 20 : 5);
        if (c.type == 11 && c.status) {
            // Valuables: goods 13, 14 and 15 outside the count; one tonne of 9 or 12 more
            // when there is room.
            EXPECT_EQ(used, c.full ? 0 : 1) << what;
            int g13 = rec.commander[OG_COMMANDER_CARGO + 26];
            int g14 = rec.commander[OG_COMMANDER_CARGO + 28];
            int g15 = rec.commander[OG_COMMANDER_CARGO + 30];
            EXPECT_LE(g13, 3);
            EXPECT_GE(g14, 1);
            EXPECT_LE(g14, 4);
            EXPECT_LE(g15, 7);
        } else if (c.type == 17 && c.status) {
            EXPECT_EQ(rec.commander[OG_COMMANDER_MISSION_ITEM], 1);
            EXPECT_EQ(amount, 0);
        } else {
            EXPECT_EQ(used, c.taken) << what;
            EXPECT_EQ(amount, c.taken) << what;
        }
        if (c.type == 17 && !c.status && c.taken) {
            // The message names the good taken.
            int w = 0;
            while (w < 17 && rec.commander[OG_COMMANDER_CARGO + 2 * w] == before[w])
                w++;
            ASSERT_LT(w, 17);
            EXPECT_NE(w, 3);
            for (int k = 0; k < 13; k++)
                EXPECT_EQ(rec.scoop_text[k], og_ds_byte(&rec, (uint16_t)(0x8F2D + 17 * w + k)));
        }
    }
    // No scoops, or the death sequence running: nothing is taken.
    SetUp();
    place(3, 7, 0, 100, 0);
    og_world_update(&rec);
    EXPECT_EQ(slot(3)[0] & 1, 1);
    rec.commander[OG_COMMANDER_HAS_FUEL_SCOOPS] = 1;
    rec.death_countdown = 10;
    og_world_update(&rec);
    EXPECT_EQ(slot(3)[0] & 1, 1);
    // Outside the zone (too low, or too far to the side) nothing happens either.
    rec.death_countdown = 0;
    place(3, 7, 0, 29, 0);
    og_world_update(&rec);
    place(4, 7, 150, 100, 0);
    og_world_update(&rec);
    EXPECT_EQ(slot(3)[0] & 1, 1);
    EXPECT_EQ(slot(4)[0] & 1, 1);
    EXPECT_EQ(rec.message, 0);
}

}  // namespace
