// Space geometry: rotation pairs, the player's turning and the scanner blip, the range test,
// the arctangent on the tangent table, and the scaling of the sun and planet. Tables are
// filled here as the stand-in fills them: sines of 2048 steps with 16384 = 1, tangents of the
// first eighth of a turn with 32768 = 1.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include "game/flight/og_geometry.h"
#include "game/ships/og_slot.h"
#include "game/state/og_data.h"

namespace {

og_game rec;

uint8_t *slot(int i) { return rec.slots + 64 * i; }

void set_pos(uint8_t *s, int32_t x, int32_t y, int32_t z)
{
    const int32_t v[3] = {x, y, z};
    for (int a = 0; a < 3; a++) {
        s[1 + a] = (uint8_t)(v[a] >> 16);
        s[4 + 2 * a] = (uint8_t)v[a];
        s[5 + 2 * a] = (uint8_t)(v[a] >> 8);
    }
}

void set_view(uint8_t *s, int x, int y, int z)
{
    const int v[3] = {x, y, z};
    for (int a = 0; a < 3; a++) {
        s[16 + 2 * a] = (uint8_t)v[a];
        s[17 + 2 * a] = (uint8_t)(v[a] >> 8);
    }
}

class Geometry : public ::testing::Test {
  protected:
    void SetUp() override
    {
        memset((void *)&rec, 0, sizeof rec);
        for (int k = 0; k < 2048; k++)
            og_sin2048[k] = (int16_t)lround(16384 * sin(6.283185307179586 * k / 2048));
        for (int k = 0; k < 256; k++)
            og_tan256[k] = (uint16_t)lround(32768 * tan(6.283185307179586 * k / 2048));
    }
};

TEST_F(Geometry, RotationPairs)
{
    // An eighth of a turn: sine and cosine both 16384 / sqrt 2 = 11585.
    int16_t pair[2];
    og_rot_set(pair, og_rot_from_angle(256));
    EXPECT_EQ(pair[0], 11585);
    EXPECT_EQ(pair[1], 11585);
    for (int a : {0, 5, 256, 1000, 2047})
        EXPECT_EQ(og_rot_from_angle(2048 + a), og_rot_from_angle(a)) << a;
    EXPECT_EQ(og_rot_from_angle(-512), og_rot_from_angle(1536));

    struct {
        int16_t s, c, p, q, want_p, want_q;
    } cases[] = {
        // (1000, 0) turned by an eighth: 2000 x 11585 / 32768 = 707.1.
        {11585, 11585, 1000, 0, 707, 707},
        // Angle 100: {4948, 15619}. p' = 6000 x 15619 / 32768 + 4000 x 4948 / 32768 =
        // 2859.9 + 604.0 (rounded separately: 2860 + 604); q' = -1907.0 + 906.0.
        {4948, 15619, 3000, -2000, 3464, -1001},
        // Halves round up: 2 x 24576 / 32768 = 1.5 gives 2, -1.5 gives -1.
        {0, 24576, 1, -1, 2, -1},
        {0, 24576, -1, 1, -1, 2},
        // The doubled input wraps: 2 x 20000 is -25536 as 16 bits, which comes out as -12768.
        {0, 16384, 20000, 0, -12768, 0},
    };
    for (const auto &c : cases) {
        const int16_t pr[2] = {c.s, c.c};
        int16_t p = c.p, q = c.q;
        og_rotate_pair(pr, &p, &q);
        EXPECT_EQ(p, c.want_p) << c.p << "," << c.q;
        EXPECT_EQ(q, c.want_q) << c.p << "," << c.q;
    }
}

TEST_F(Geometry, TheScannerBlipOfAnObjectAhead)
{
    og_rot_set(rec.rot_pitch, og_rot_from_angle(0));
    og_rot_set(rec.rot_yaw, og_rot_from_angle(0));
    og_rot_set(rec.rot_roll, og_rot_from_angle(0));
    rec.in_flight = 1;
    uint8_t *s = slot(3);
    s[0] = 8 << 1 | 1;
    int16_t v[3] = {0, 0, 0};
    og_object_rotate(&rec, 3, v);
    // With no offset and no height the blip sits at (160, 176).
    EXPECT_EQ(rec.blip_pending, 1);
    EXPECT_EQ(rec.blip_type, 8);
    EXPECT_EQ(rec.blip_x, 160);
    EXPECT_EQ(rec.blip_y, 176);
    EXPECT_EQ(rec.blip_len, 0);
    EXPECT_TRUE(s[30] & 2);

    // Far to the side (high byte of x 0x3F: 0x3F + 64 > 126): no blip.
    int16_t side[3] = {0x3F00, 0, 0};
    og_object_rotate(&rec, 3, side);
    EXPECT_EQ(rec.blip_pending, 0);

    // Debris slots, the sun and the planet, and a title (not in flight) have none.
    for (int which = 0; which < 3; which++) {
        int i = which == 0 ? 20 : 3;
        slot(i)[0] = (uint8_t)((which == 1 ? 30 : 8) << 1 | 1);
        rec.in_flight = which == 2 ? 0 : 1;
        int16_t w[3] = {0, 0, 0};
        og_object_rotate(&rec, i, w);
        EXPECT_EQ(rec.blip_pending, 0) << which;
    }
}

TEST_F(Geometry, ABlinkingShipShowsNoBlipUntilItsTimerRunsOut)
{
    og_rot_set(rec.rot_pitch, og_rot_from_angle(0));
    og_rot_set(rec.rot_yaw, og_rot_from_angle(0));
    og_rot_set(rec.rot_roll, og_rot_from_angle(0));
    rec.in_flight = 1;
    uint8_t *s = slot(4);
    s[0] = 24 << 1 | 1;
    s[30] = 0x60;  // blinking, hidden phase
    s[52] = 2;
    int16_t v[3] = {0, 0, 0};
    og_object_rotate(&rec, 4, v);
    EXPECT_EQ(rec.blip_pending, 0);
    EXPECT_EQ(s[52], 1);
    og_object_rotate(&rec, 4, v);  // the timer reaches 0: shown again for 20 frames
    EXPECT_EQ(rec.blip_pending, 1);
    EXPECT_EQ(s[52], 20);
    EXPECT_EQ(s[30] & 0x40, 0);
}

TEST_F(Geometry, TurningByThePlayerAndTheView)
{
    // A quarter turn of pitch takes (0, 0, 1000) to (0, -1000, 0); a rear view then turns
    // (x, z) by half a turn.
    og_rot_set(rec.rot_pitch, og_rot_from_angle(512));
    og_rot_set(rec.rot_yaw, og_rot_from_angle(0));
    og_rot_set(rec.rot_roll, og_rot_from_angle(0));
    int16_t v[3] = {0, 0, 1000};
    og_rotate_by_player(&rec, v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], -1000);
    EXPECT_EQ(v[2], 0);

    og_rot_set(rec.rot_pitch, og_rot_from_angle(0));
    rec.view_angle = 1024;
    int16_t w[3] = {300, 0, 1000};
    og_object_rotate(&rec, 5, w);
    EXPECT_EQ(w[0], -300);
    EXPECT_EQ(w[2], -1000);
    EXPECT_EQ(slot(5)[60], 1000 >> 8);  // the depth is taken before the view turns
}

TEST_F(Geometry, ArctangentAtTheTableBoundaries)
{
    struct {
        int16_t a, b;
        int want;
    } cases[] = {
        {0, 0, 256},
        {100, 100, 256},  // the ratio 32768 is above 32766
        {0, 5, 0},
        {5, 0, 512},
        {0, -5, 1024},
        {-5, 0, 1536},
        {-100, -100, 1280},  // -512 - 256, modulo 2048
        {100, -100, 768},
        // a / b exactly entry 127 (13455 / 32768): the first probe finds it.
        {13455, 32767, 127},
        // Above the last entry (32568) but below the ratio's limit: the top of the table.
        {32700, 32767, 254},
        // b < a: the ratio b / a on the table, from the top of the quarter.
        {32767, 13455, 512 - 127},
    };
    for (const auto &c : cases)
        EXPECT_EQ(og_atan2(c.a, c.b), c.want) << c.a << "," << c.b;
    // A ratio between two entries comes out within one step of the true angle.
    for (int deg = 1; deg < 360; deg += 7) {
        double r = deg * 3.141592653589793 / 180;
        int a = (int)lround(20000 * sin(r)), b = (int)lround(20000 * cos(r));
        int want = (int)lround(deg * 2048.0 / 360);
        int got = og_atan2((int16_t)a, (int16_t)b);
        int diff = (got - want + 3072) % 2048 - 1024;
        EXPECT_LE(abs(diff), 1) << deg;
    }
}

TEST_F(Geometry, RangeTest)
{
    struct {
        int32_t x, y, z;
        int in_range, range_class;
    } cases[] = {
        {11999, 0, 0, 1, 2196 >> 6},  // floor(11999^2 / 65536) = 2196: just inside
        {12000, 0, 0, 0, 0},
        {0, -11999, 0, 1, 2196 >> 6},
        {0, 0, -12000, 0, 0},
        {8000, 8000, 0, 0, 0},     // 976 + 976 = 1952, fine ...
        {8000, 8000, 3000, 0, 0},  // ... + 137 = 2089: inside? (see below)
        {0x10000, 0, 0, 0, 0},     // a high byte that is not the sign of the low word
        {-1, 0, 0, 1, 0},
        {-32768, 0, 0, 0, 0},
    };
    // floor(8000^2 / 65536) = 976; 976 + 976 = 1952 <= 2196 and + floor(9e6 / 65536) = 137
    // gives 2089: both are in range, with class 1952 >> 6 = 30 and 2089 >> 6 = 32.
    cases[4].in_range = 1;
    cases[4].range_class = 30;
    cases[5].in_range = 1;
    cases[5].range_class = 32;
    for (const auto &c : cases) {
        uint8_t *s = slot(6);
        memset(s, 0, 64);
        set_pos(s, c.x, c.y, c.z);
        EXPECT_EQ(og_object_in_range(s), c.in_range) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ((s[0] & 0x40) != 0, c.in_range != 0);
        EXPECT_EQ(s[62], c.range_class) << c.x << "," << c.y << "," << c.z;
    }
}

TEST_F(Geometry, SunAndPlanetScaling)
{
    struct {
        int32_t m;
        int scale;
    } cases[] = {{9399, 0},   {9400, 1},  {18799, 1},    {18800, 2},
                 {-37599, 2}, {37600, 3}, {0x7FFFFF, 10}};
    for (const auto &c : cases) {
        memset(slot(1), 0, 64);
        set_pos(slot(1), 5, c.m, -7);
        EXPECT_EQ(og_planet_scale(slot(1)), c.scale) << c.m;
    }

    // Apparent size: at view (0, 0, 1000) D = 1000000 >> 16 = 15, j = 3 + 1; size 100 with
    // shift 8 is 25600 / 1024 = 25; with no shift it is far above 255.
    uint8_t *s = slot(1);
    memset(s, 0, 64);
    set_view(s, 0, 0, 1000);
    s[10] = 8;
    EXPECT_EQ(og_apparent_size(s, 100), 25);
    s[10] = 0;
    EXPECT_EQ(og_apparent_size(s, 100), 255);
    // At distance 0 the size is divided by 256: 50 << 16 >> 16 = 50, / 256 = 0; 255 << 8
    // over 256 = 255.
    set_view(s, 0, 0, 0);
    s[10] = 16;
    EXPECT_EQ(og_apparent_size(s, 50), 0);
    s[10] = 8;
    EXPECT_EQ(og_apparent_size(s, 50), 50);
    // At (0, 0, 32767): D = 16383, j = 127 + 1; 100 << 16 over 256 x 128 = 200.
    set_view(s, 0, 0, 32767);
    s[10] = 0;
    EXPECT_EQ(og_apparent_size(s, 100), 200);
    // A shift above 31 counts as 31.
    set_view(s, 0, 0, 1000);
    s[10] = 200;
    EXPECT_EQ(og_apparent_size(s, 100), 0);

    // Placing the planet: scale 1 halves the position, which (unturned) becomes the view.
    og_rot_set(rec.rot_pitch, og_rot_from_angle(0));
    og_rot_set(rec.rot_yaw, og_rot_from_angle(0));
    og_rot_set(rec.rot_roll, og_rot_from_angle(0));
    memset(s, 0, 64);
    s[0] = 31 << 1 | 1;
    set_pos(s, -200, 400, 18000);
    EXPECT_EQ(og_planet_to_camera(&rec, 1), 9000);
    EXPECT_EQ(s[10], 1);
    EXPECT_EQ(s[0] & 0xC0, 0xC0);
    EXPECT_EQ((int16_t)(s[16] | s[17] << 8), -100);
    EXPECT_EQ((int16_t)(s[18] | s[19] << 8), 200);
}

TEST_F(Geometry, ShipViewRecordAndSlotLimit)
{
    uint8_t *s = slot(7);
    for (int i = 0; i < 64; i++)
        s[i] = (uint8_t)(i + 1);
    rec.player_pitch = -3;
    rec.player_yaw = 0x1234;
    rec.player_roll = 7;
    rec.view_angle = 1536;
    og_ship_view r;
    memset(&r, 0xAA, sizeof r);
    og_ship_view_of(&rec, &r, 7);
    EXPECT_EQ(r.flags, 1);
    EXPECT_EQ(r.pitch, 11 | 12 << 8);
    EXPECT_EQ(r.z, 21 | 22 << 8);
    EXPECT_EQ(r.status, 31);
    EXPECT_EQ(r.player_pitch, -3);
    EXPECT_EQ(r.player_yaw, 0x1234);
    EXPECT_EQ(r.player_roll, 7);
    EXPECT_EQ(r.view_angle, 1536);

    EXPECT_EQ(og_slot_limit(3), 3);
    EXPECT_EQ(og_slot_limit(36), 36);
    EXPECT_EQ(og_slot_limit(37), 36);
    EXPECT_EQ(og_slot_limit(255), 36);
}

}  // namespace
