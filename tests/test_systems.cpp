// The ship's systems and the dashboard on a record booted from the stand-in: gauge lengths,
// lamps and the cache that keeps them from being redrawn, recharge and strain, the laser's
// trigger and heat, the fuel leak and the cloak's drain, the mass lock and the jump drive,
// the message line and its warnings, the capsule's flight and the tribbles.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flight/og_systems.h"
#include "game/render/og_render.h"
#include "game/screens/og_commands.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_keys.h"
#include "host/grf.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

og_game rec;  // too large for the stack

enum {
    SCAN_SPACE = 0x39,
    MSG_DAMAGED = 0x54E2,
    MSG_LEAK = 0x85FA,
    MSG_ENGAGED = 0xB01D,
    MSG_REFUSED = 0xB030,
    MSG_SLOW = 0xB04A,
    FRONT_VIEW = 0x802C,
    REAR_VIEW = 0x8037,
    SOUND_WARNING = 11,
    SOUND_JUMP = 12,
};

struct rect {
    int colour, x, y, w, h;
    bool operator==(const rect &o) const
    {
        return colour == o.colour && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

std::ostream &operator<<(std::ostream &os, const rect &r)
{
    return os << "{colour " << r.colour << ", " << r.x << ", " << r.y << ", " << r.w << " x " << r.h
              << "}";
}

class Systems : public ::testing::Test {
  public:
    void SetUp() override
    {
        ASSERT_EQ(tk_boot_standin(&rec), 0);
        // In flight, at rest: nothing in space, every dashboard element due for a redraw.
        memset(rec.slots, 0, sizeof rec.slots);
        rec.slot_count = 36;
        memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
        rec.energy = 1023;
        rec.shield = rec.rear_shield = 255;
        rec.altitude = 254;
        rec.sun_size = 0;
        rec.speed = 20;
        rec.fire_key = SCAN_SPACE;
    }

    // Rectangles recorded with their top-left corner on row y, from x0 to x1.
    std::vector<rect> rects(int y, int x0 = 0, int x1 = 320)
    {
        std::vector<rect> v;
        for (int i = 0; i < rec.view.draw_count; i++) {
            const og_entry &e = rec.view.draw_list[i];
            if (e.kind == OG_DRAW_RECT && e.f2 == y && e.f1 >= x0 && e.f1 < x1)
                v.push_back({e.colour, e.f1, e.f2, e.f3, e.f4});
        }
        return v;
    }
    // The picture drawn at (x, y) this frame, or -1.
    int sprite_at(int x, int y)
    {
        int found = -1;
        for (int i = 0; i < rec.view.draw_count; i++) {
            const og_entry &e = rec.view.draw_list[i];
            if (e.kind == OG_DRAW_SPRITE && e.f1 == x && e.f2 == y)
                found = e.colour;
        }
        return found;
    }
    int sounds(int id)
    {
        int n = 0;
        for (int i = 0; i < rec.event_count; i++)
            n += rec.events[i].kind == OG_EVENT_SOUND && rec.events[i].value == id;
        return n;
    }
    // The text of the message line drawn this frame, or "" when the line was left alone.
    std::string line_drawn()
    {
        for (int i = 0; i < rec.view.draw_count; i++) {
            const og_entry &e = rec.view.draw_list[i];
            if (e.kind == OG_DRAW_TEXT && e.f2 == 0) {
                std::string s((const char *)rec.view.text_pool + e.f3, (size_t)e.f4);
                // Without a leading colour code.
                return s.size() >= 2 && s[0] == 1 ? s.substr(2) : s;
            }
        }
        return "";
    }
    void frame_start() { og_output_begin(&rec); }
    void set_flight_seed(uint16_t w0, uint16_t w1, uint16_t w2)
    {
        const uint16_t w[3] = {w0, w1, w2};
        for (int k = 0; k < 3; k++) {
            rec.commander[OG_COMMANDER_FLIGHT_SEED + 2 * k] = (uint8_t)w[k];
            rec.commander[OG_COMMANDER_FLIGHT_SEED + 2 * k + 1] = (uint8_t)(w[k] >> 8);
        }
    }
    // Slot i active with model m at (x, y, z), 24-bit.
    void place(int i, int m, int32_t x, int32_t y, int32_t z, uint8_t status = 0)
    {
        uint8_t *s = rec.slots + 64 * i;
        memset(s, 0, 64);
        s[0] = (uint8_t)(m << 1 | 1);
        const int32_t v[3] = {x, y, z};
        for (int a = 0; a < 3; a++) {
            s[1 + a] = (uint8_t)(v[a] >> 16);
            s[4 + 2 * a] = (uint8_t)v[a];
            s[5 + 2 * a] = (uint8_t)(v[a] >> 8);
        }
        s[30] = status;
    }
};

// ---- dashboard

TEST_F(Systems, GaugeBarsHaveTheirLengthsAndClearTheRest)
{
    // The capsule holds recharge and cooling back, so the values drawn are those set here.
    rec.escape_capsule = 100;
    rec.laser_heat = 100;                    // 100 x 12 / 63 = 19
    rec.altitude = 5;                        // 0: a bar too short to show
    rec.sun_size = 63;                       // 12
    rec.commander[OG_COMMANDER_FUEL] = 255;  // 48, nothing cleared
    rec.shield = 128;                        // 24
    rec.rear_shield = 0;
    rec.speed = 20;
    og_dashboard_tick(&rec);
    struct {
        int y, colour, length;
    } rows[] = {{187, 12, 19}, {194, 15, 0},  {180, 14, 12},
                {173, 10, 48}, {159, 13, 24}, {166, 13, 0}};
    for (const auto &r : rows) {
        std::vector<rect> want;
        if (r.length > 0)
            want.push_back({r.colour, 44, r.y, r.length, 3});
        if (r.length < 48)
            want.push_back({0, 44 + r.length, r.y, 48 - r.length, 3});
        EXPECT_EQ(rects(r.y, 44, 92), want) << "gauge at y " << r.y;
    }
    EXPECT_EQ(rects(159, 228, 276),
              (std::vector<rect>{{12, 228, 159, 20, 3}, {0, 248, 159, 28, 3}}));
}

TEST_F(Systems, EnergyBanksFillFromTheBottom)
{
    rec.escape_capsule = 100;
    struct {
        int energy;
        int lengths[4];  // lowest bank first
    } cases[] = {
        {255, {48, 0, 0, 0}},    // one full bank
        {5, {0, 0, 0, 0}},       // 5 x 12 / 63 = 0
        {600, {48, 48, 16, 0}},  // 88 left in the third: 88 x 12 / 63 = 16
        {1023, {48, 48, 48, 48}},
    };
    for (const auto &c : cases) {
        rec.energy = (uint16_t)c.energy;
        memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
        frame_start();
        og_dashboard_tick(&rec);
        for (int b = 0; b < 4; b++) {
            int y = 196 - 5 * b, n = c.lengths[b];
            std::vector<rect> want;
            if (n > 0)
                want.push_back({10, 228, y, n, 2});
            if (n < 48)
                want.push_back({0, 228 + n, y, 48 - n, 2});
            EXPECT_EQ(rects(y, 228, 276), want) << "energy " << c.energy << ", bank " << b;
        }
    }
}

TEST_F(Systems, OnlyWhatChangedIsRedrawn)
{
    rec.escape_capsule = 100;
    og_dashboard_tick(&rec);
    EXPECT_GT(rec.view.draw_count, 20);
    frame_start();
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.view.draw_count, 0) << "an unchanged dashboard draws nothing";
    // A bank at 128 must still be drawn after a forced redraw (its cache said 0x80).
    rec.energy = 128;
    rec.speed = 24;
    memset(rec.dash_cache, 0, sizeof rec.dash_cache);
    og_dashboard_tick(&rec);
    memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
    frame_start();
    og_dashboard_tick(&rec);
    EXPECT_EQ(rects(196, 228, 276),
              (std::vector<rect>{{10, 228, 196, 24, 2}, {0, 252, 196, 24, 2}}));
    // One value changed: its element alone.
    frame_start();
    rec.speed = 28;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.view.draw_count, 2);
    EXPECT_EQ(rects(159, 228, 276),
              (std::vector<rect>{{12, 228, 159, 28, 3}, {0, 256, 159, 20, 3}}));
}

TEST_F(Systems, PitchAndRollMarkers)
{
    struct {
        int roll, pitch, roll_at, pitch_at;
    } cases[] = {{0, 0, 23, 23}, {-23, 23, 0, 46}, {-100, 100, 0, 46}, {5, -7, 28, 16}};
    for (const auto &c : cases) {
        rec.steer_rates = (uint16_t)((c.roll & 0xFF) | (c.pitch & 0xFF) << 8);
        memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
        frame_start();
        og_dashboard_tick(&rec);
        EXPECT_EQ(rects(166, 228, 276),
                  (std::vector<rect>{{0, 228, 166, 48, 4}, {15, 228 + c.roll_at, 166, 2, 4}}))
            << "roll " << c.roll;
        EXPECT_EQ(rects(173, 228, 276),
                  (std::vector<rect>{{0, 228, 173, 48, 4}, {15, 228 + c.pitch_at, 173, 2, 4}}))
            << "pitch " << c.pitch;
    }
}

TEST_F(Systems, ConditionLamp)
{
    struct {
        int energy, shield, sun, altitude;
        uint32_t ticks;
        int condition, sprite;
    } cases[] = {
        {1023, 255, 0, 254, 0, 1, 6},    // green
        {1023, 255, 150, 254, 0, 3, 8},  // warm: neither green nor yellow
        {1023, 0, 0, 254, 0, 2, 7},      // a shield down
        {511, 255, 0, 254, 0, 2, 7},    {1023, 255, 0, 39, 0, 2, 7},
        {255, 255, 0, 254, 0, 0, 5},  // danger flashes with bit 4 of the clock
        {255, 255, 0, 254, 16, 0, 7},   {1023, 255, 224, 254, 0, 0, 5},
        {1023, 255, 0, 31, 0, 0, 5},
    };
    rec.escape_capsule = 100;  // keeps energy where it is set
    for (const auto &c : cases) {
        rec.energy = (uint16_t)c.energy;
        rec.shield = (uint8_t)c.shield;
        rec.sun_size = (uint8_t)c.sun;
        rec.altitude = (uint8_t)c.altitude;
        rec.ticks = c.ticks;
        memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
        frame_start();
        og_dashboard_tick(&rec);
        EXPECT_EQ(rec.condition, c.condition) << "energy " << c.energy << " sun " << c.sun;
        EXPECT_EQ(sprite_at(156, 150), c.sprite) << "energy " << c.energy << " sun " << c.sun;
    }
}

TEST_F(Systems, RechargeCoolsTheLaserAndFillsEnergyThenShields)
{
    rec.laser_heat = 3;
    rec.energy = 1021;
    rec.shield = 254;
    rec.rear_shield = 10;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.laser_heat, 1);
    EXPECT_EQ(rec.energy, 1022);
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.laser_heat, 0);
    EXPECT_EQ(rec.energy, 1023);
    EXPECT_EQ(rec.shield, 254) << "the shields wait for full energy";
    og_dashboard_tick(&rec);
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.shield, 255);
    EXPECT_EQ(rec.rear_shield, 12);
    // The energy unit triples the charge, up to the top.
    rec.commander[OG_COMMANDER_HAS_ENERGY_UNIT] = 1;
    rec.energy = 1000;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.energy, 1003);
    rec.energy = 1022;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.energy, 1023);
    // Dead, nothing recharges.
    rec.player_dead = 1;
    rec.energy = 500;
    rec.laser_heat = 50;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.energy, 500);
    EXPECT_EQ(rec.laser_heat, 50);
}

TEST_F(Systems, LowEnergyDamagesEquipment)
{
    // Draws: 10 + 20 = 30 (below 50: damage), then 20 + 216 = 236: item 124 + 236 / 20 = 135.
    struct {
        uint16_t w2;
        int item;
    } cases[] = {{216, 135}, {236, 124}};  // 256: low byte 0, the missiles
    for (const auto &c : cases) {
        rec.energy = 100;
        rec.commander[c.item] = 2;
        set_flight_seed(10, 20, c.w2);
        rec.message = 0;
        og_dashboard_tick(&rec);
        EXPECT_EQ(rec.commander[c.item], 1) << "item " << c.item;
        EXPECT_EQ(rec.message, MSG_DAMAGED);
        EXPECT_EQ(rec.message_time, 40);
    }
    // An item not fitted is not damaged and gives no message.
    rec.commander[124] = 0;
    set_flight_seed(10, 20, 236);
    rec.message = 0;
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.commander[124], 0);
    EXPECT_EQ(rec.message, 0);
    // A draw of 50 or more leaves everything alone.
    rec.commander[124] = 3;
    set_flight_seed(30, 20, 236);
    og_dashboard_tick(&rec);
    EXPECT_EQ(rec.commander[124], 3);
}

TEST_F(Systems, SafeZoneAndEcmLamps)
{
    struct {
        int32_t x, y, z;
        int model;
        int near;  // station_near expected
        int lamp;
    } cases[] = {
        {0, 0, 12999, 0, (12999 * 2 & 0xFE) | 1, 9},
        {0, 0, 13000, 1, 13000 * 2 & 0xFE, 11},
        {7000, -7000, 9000, 0, (13379 * 2 & 0xFE) | 0, 11},  // root of 179000000 = 13379
        {6000, -6000, 9000, 0, (12369 * 2 & 0xFE) | 1, 9},   // root of 153000000 = 12369
        {40000, 0, 0, 0, 0, 11},  // out of 16-bit range: bit 0 cleared, the rest kept (0 here)
        {0, 0, 100, 5, 0, 11},    // not a station
    };
    for (const auto &c : cases) {
        place(2, c.model, c.x, c.y, c.z);
        rec.station_near = 0;
        memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
        frame_start();
        og_dashboard_tick(&rec);
        EXPECT_EQ(rec.station_near, c.near) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_EQ(sprite_at(301, 191), c.lamp) << c.x << ", " << c.y << ", " << c.z;
    }
    // The ECM lamp lights for the one frame of the flash.
    rec.ecm_flash = 1;
    frame_start();
    og_dashboard_tick(&rec);
    EXPECT_EQ(sprite_at(293, 191), 10);
    EXPECT_EQ(rec.ecm_flash, 0);
    frame_start();
    og_dashboard_tick(&rec);
    EXPECT_EQ(sprite_at(293, 191), 11);
}

TEST_F(Systems, MissileIconsAndTheArmedBlink)
{
    rec.commander[OG_COMMANDER_MISSILES] = 2;
    og_dashboard_tick(&rec);
    EXPECT_EQ(sprite_at(283, 179), 85);
    EXPECT_EQ(sprite_at(291, 179), 85);
    EXPECT_EQ(sprite_at(299, 179), 84);
    EXPECT_EQ(sprite_at(307, 179), 84);
    // Armed and seeking: the last missile shows armed, blanks on the fourth frame and shows
    // again on the eighth.
    rec.missile_lock = 1;
    std::vector<int> shown;
    for (int f = 1; f <= 12; f++) {
        frame_start();
        og_dashboard_tick(&rec);
        shown.push_back(sprite_at(291, 179));
        EXPECT_EQ(sprite_at(283, 179), -1) << "the other icons stay";
    }
    EXPECT_EQ(shown, (std::vector<int>{86, -1, -1, 84, -1, -1, -1, 86, -1, -1, -1, 84}));
    // Locked: steady.
    rec.missile_lock = 2;
    for (int f = 0; f < 8; f++)
        og_dashboard_tick(&rec);
    frame_start();
    memset(rec.dash_cache, 0x80, sizeof rec.dash_cache);
    og_dashboard_tick(&rec);
    EXPECT_EQ(sprite_at(291, 179), 86);
}

// ---- laser

TEST_F(Systems, ViewLaserByViewAngle)
{
    // Front type 1, rear type 2, view 2 (angle 1536) type 3, view 3 (angle 512) not mounted.
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 0x07;
    rec.commander[OG_COMMANDER_LASER_TYPES] = 1 | 2 << 2 | 3 << 4 | 1 << 6;
    const int want[4][2] = {{0, 1}, {512, -1}, {1024, 2}, {1536, 3}};
    for (const auto &w : want) {
        rec.view_angle = (uint16_t)w[0];
        EXPECT_EQ(og_view_laser(&rec), w[1]) << "view angle " << w[0];
    }
}

TEST_F(Systems, TriggerByEachDevice)
{
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 1;
    rec.commander[OG_COMMANDER_LASER_TYPES] = 1;
    struct {
        int control, key, joy_present, joy_buttons, mouse_buttons, fires;
    } cases[] = {
        {0, 0x00, 0, 0xFF, 0, 1},  // fire key held
        {0, 0x80, 0, 0xFF, 1, 0},  // released (the mouse is not the device)
        {1, 0x80, 1, 0xEF, 0, 1},  // button A
        {1, 0x80, 1, 0xDF, 0, 1},  // button B
        {1, 0x80, 0, 0xCF, 0, 0},  // no controller open
        {1, 0x00, 1, 0xFF, 0, 0},  // the keyboard is not the device
        {2, 0x80, 0, 0xFF, 2, 1},  // right mouse button
    };
    for (const auto &c : cases) {
        rec.control = (uint8_t)c.control;
        rec.key_state[SCAN_SPACE] = (uint8_t)c.key;
        rec.joy_present = (uint8_t)c.joy_present;
        rec.joy_buttons = (uint8_t)c.joy_buttons;
        rec.mouse_buttons = (uint8_t)c.mouse_buttons;
        rec.laser_fired = 0;
        rec.laser_heat = 0;
        og_laser_fire(&rec);
        EXPECT_EQ(rec.laser_fired, c.fires) << "control " << c.control;
        EXPECT_EQ(rec.laser_heat, c.fires ? 5 : 0) << "control " << c.control;
    }
}

// The fire key is the seventh key binding, whatever the release or the player made it: the
// keyboard's trigger reads it, and nothing else sets it.
TEST_F(Systems, FireKeyIsTheSeventhBinding)
{
    ASSERT_EQ(tk_boot_standin(&rec), 0);
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 1;
    rec.commander[OG_COMMANDER_LASER_TYPES] = 1;
    rec.control = 0;
    const int scan_left_ctrl = 0x1D, scan_f = 0x21;
    struct {
        const char *what;
        int binding;  // 0: as booted from the release
        int held;
        int fires;
    } cases[] = {
        {"the release's fire key, Left Ctrl", 0, scan_left_ctrl, 1},
        {"another key does not fire", 0, SCAN_SPACE, 0},
        {"a redefined fire key", scan_f, scan_f, 1},
        {"the old fire key after redefining", scan_f, scan_left_ctrl, 0},
    };
    for (const auto &c : cases) {
        if (c.binding) {
            rec.key_binding[6] = (int16_t)c.binding;
            og_keys_bound(&rec);
        }
        memset(rec.key_state, 0x80, sizeof rec.key_state);
        rec.key_state[c.held] = 0;
        rec.laser_fired = 0;
        rec.laser_heat = 0;
        rec.trigger_latch = 0;
        og_laser_fire(&rec);
        EXPECT_EQ(rec.laser_fired, c.fires) << c.what;
    }
}

TEST_F(Systems, HeldLaserHeatsUntilItStopsThenCools)
{
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 1;
    rec.commander[OG_COMMANDER_LASER_TYPES] = 2;
    rec.key_state[SCAN_SPACE] = 0;
    // Each frame: +5 for the shot, -2 by the dashboard; the last shot lifts it from 237 to
    // 242, and from there it cools until it is below 240 again.
    int shots = 0, first_miss = 0;
    for (int f = 1; f <= 90; f++) {
        og_dashboard_tick(&rec);
        rec.laser_fired = 0;
        og_laser_fire(&rec);
        shots += rec.laser_fired;
        if (!rec.laser_fired && !first_miss)
            first_miss = f;
    }
    EXPECT_EQ(first_miss, 81);
    EXPECT_LT(shots, 90);
    EXPECT_EQ(rec.laser_type, 2);
    // Released, it cools by 2 a frame to nothing.
    rec.key_state[SCAN_SPACE] = 0x80;
    int heat = rec.laser_heat;
    og_dashboard_tick(&rec);
    og_laser_fire(&rec);
    EXPECT_EQ(rec.laser_heat, heat - 2);
    for (int f = 0; f < 130; f++)
        og_dashboard_tick(&rec);
    EXPECT_EQ(rec.laser_heat, 0);
}

TEST_F(Systems, PulseLaserFiresEveryOtherFrameAndTheLatchWaitsForRelease)
{
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 2;  // rear only
    rec.commander[OG_COMMANDER_LASER_TYPES] = 0;
    rec.view_angle = 1024;
    rec.key_state[SCAN_SPACE] = 0;
    std::vector<int> fired;
    for (int f = 0; f < 6; f++) {
        rec.laser_fired = 0;
        og_laser_fire(&rec);
        fired.push_back(rec.laser_fired);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(rec.laser_heat, 30) << "it heats on every frame of the trigger";
    // The latch holds fire until the trigger is let go.
    rec.trigger_latch = 1;
    rec.laser_fired = 0;
    og_laser_fire(&rec);
    EXPECT_EQ(rec.laser_fired, 0);
    rec.key_state[SCAN_SPACE] = 0x80;
    og_laser_fire(&rec);
    EXPECT_EQ(rec.trigger_latch, 0);
    // No laser on the front view: nothing fires there.
    rec.view_angle = 0;
    rec.key_state[SCAN_SPACE] = 0;
    rec.trigger_latch = 1;
    og_laser_fire(&rec);
    EXPECT_EQ(rec.laser_fired, 0);
    EXPECT_EQ(rec.trigger_latch, 0);
}

// ---- fuel and energy

TEST_F(Systems, FuelLeakStartsAfterItsDelayAndDrainsFiveAFrame)
{
    rec.commander[OG_COMMANDER_FUEL] = 200;
    rec.leak_delay = 2;
    og_fuel_leak(&rec);
    EXPECT_EQ(rec.leak_time, 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_FUEL], 200);
    og_fuel_leak(&rec);
    EXPECT_EQ(rec.leak_time, 50);
    EXPECT_EQ(rec.commander[OG_COMMANDER_FUEL], 195);
    EXPECT_EQ(rec.message, MSG_LEAK);
    EXPECT_EQ(rec.message_time, 50);
    for (int f = 0; f < 60; f++)
        og_fuel_leak(&rec);
    EXPECT_EQ(rec.commander[OG_COMMANDER_FUEL], 0) << "51 frames of 5 empty 200 and stop at 0";
    EXPECT_EQ(rec.leak_time, 0);
    EXPECT_EQ(rec.message_time, 0);
}

TEST_F(Systems, CloakDrainsTwoAFrame)
{
    const int cases[][3] = {{1, 1000, 998}, {1, 1, 0}, {0, 1000, 1000}};
    for (const auto &c : cases) {
        rec.cloak_on = (uint8_t)c[0];
        rec.energy = (uint16_t)c[1];
        og_energy_drain(&rec);
        EXPECT_EQ(rec.energy, c[2]);
    }
}

// ---- mass lock and the jump drive

TEST_F(Systems, MassLockNearStationSunPlanetAndShips)
{
    struct {
        const char *what;
        void (*setup)(Systems *);
        int locked;
    } cases[] = {
        {"open space", [](Systems *) {}, 0},
        {"station near", [](Systems *) { rec.station_near = 1; }, 1},
        {"station far", [](Systems *) { rec.station_near = 0xFE; }, 0},
        {"sun within reach", [](Systems *t) { t->place(0, 30, 30000, -32768, 100); }, 1},
        {"sun beyond it", [](Systems *t) { t->place(0, 30, 32768, 0, 0); }, 0},
        {"planet within reach", [](Systems *t) { t->place(1, 31, 0, 0, -20000); }, 1},
        {"a ship on the scanner", [](Systems *t) { t->place(7, 16, 900000, 0, 0, 2); }, 1},
        {"a ship off the scanner", [](Systems *t) { t->place(7, 16, 100, 0, 0, 0); }, 0},
        {"a rock on the scanner", [](Systems *t) { t->place(7, 5, 100, 0, 0, 2); }, 0},
        {"a canister on the scanner", [](Systems *t) { t->place(3, 17, 100, 0, 0, 2); }, 0},
        {"a ship past the slots scanned",
         [](Systems *t) {
             t->place(9, 16, 100, 0, 0, 2);
             rec.slot_count = 9;
         },
         0},
        {"too few slots", [](Systems *) { rec.slot_count = 2; }, 1},
    };
    for (const auto &c : cases) {
        memset(rec.slots, 0, sizeof rec.slots);
        rec.slot_count = 36;
        rec.station_near = 0;
        c.setup(this);
        EXPECT_EQ(og_mass_locked(&rec), c.locked) << c.what;
    }
}

TEST_F(Systems, JumpDriveRefusedOrEngaged)
{
    struct {
        const char *what;
        int speed, docking, near;
        int on, message;
    } cases[] = {
        {"engaged", 48, 0, 0, 1, MSG_ENGAGED},
        {"below full speed", 44, 0, 0, 0, MSG_SLOW},
        {"mass-locked", 48, 0, 1, 0, MSG_REFUSED},
        {"docking computer on", 48, 1, 0, 0, MSG_REFUSED},
    };
    for (const auto &c : cases) {
        rec.jump_drive_on = 1;
        rec.jump_drive_sound = 1;
        rec.velocity_dirty = 0;
        rec.speed = (uint16_t)c.speed;
        rec.docking_computer_on = (uint8_t)c.docking;
        rec.station_near = (uint8_t)c.near;
        frame_start();
        og_jump_drive(&rec);
        EXPECT_EQ(rec.jump_drive_on, c.on) << c.what;
        EXPECT_EQ(rec.message, c.message) << c.what;
        EXPECT_EQ(rec.message_time, 25) << c.what;
        EXPECT_EQ(rec.velocity_dirty, 1) << c.what;
        EXPECT_EQ(sounds(SOUND_JUMP), c.on) << c.what;
    }
    // Its sound starts once while it runs.
    rec.docking_computer_on = 0;
    rec.station_near = 0;
    rec.speed = 48;
    rec.jump_drive_on = 1;
    rec.jump_drive_sound = 1;
    frame_start();
    for (int f = 0; f < 3; f++)
        og_jump_drive(&rec);
    EXPECT_EQ(sounds(SOUND_JUMP), 1);
    // Switched off, it does nothing.
    rec.jump_drive_on = 0;
    rec.velocity_dirty = 0;
    og_jump_drive(&rec);
    EXPECT_EQ(rec.velocity_dirty, 0);
}

// ---- message line

TEST_F(Systems, MessageShowsForItsFramesAndALaterOneReplacesIt)
{
    og_flight_message(&rec, MSG_LEAK, 3);
    std::vector<std::string> lines;
    for (int f = 0; f < 5; f++) {
        frame_start();
        if (f == 1)
            og_flight_message(&rec, MSG_SLOW, 2);  // replaces the leak at once
        og_message_tick(&rec);
        lines.push_back(line_drawn());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Fuel leak!", "Jump drive needs full speed", "",
                                               "Front view", ""}));
    // The line is cleared with the strip picture before each new text.
    og_flight_message(&rec, MSG_ENGAGED, 5);
    frame_start();
    og_message_tick(&rec);
    EXPECT_EQ(sprite_at(0, 0), 108);
    // Another view's name once the message has run out.
    rec.view_angle = 1024;
    for (int f = 0; f < 6; f++) {
        frame_start();
        og_message_tick(&rec);
    }
    EXPECT_EQ(rec.message_drawn, REAR_VIEW);
}

TEST_F(Systems, WarningsTakeTheLineInTurnTwentyFramesEach)
{
    rec.message_time = 0xFF00;  // no message of its own: the view name
    rec.altitude = 10;
    rec.sun_size = 230;
    rec.energy = 100;
    rec.missile_incoming = 1;
    rec.warning_index = 0;
    std::vector<uint16_t> shown;
    int beeps = 0;
    for (int f = 0; f < 100; f++) {
        frame_start();
        og_message_tick(&rec);
        if (shown.empty() || shown.back() != rec.message_drawn)
            shown.push_back(rec.message_drawn);
        beeps += sounds(SOUND_WARNING);
        if (f % 20 == 19) {
            EXPECT_EQ(rec.warning_time, 0) << "frame " << f;
        }
    }
    EXPECT_EQ(shown, (std::vector<uint16_t>{0x8212, 0x8222, 0x8236, 0x81FE, 0x8212}));
    EXPECT_EQ(beeps, 4) << "every warning but the missile sounds";
    EXPECT_EQ(rec.missile_incoming, 0);
    // Once the dangers pass, the view name comes back.
    rec.altitude = 200;
    rec.sun_size = 0;
    rec.energy = 1023;
    for (int f = 0; f < 21; f++)
        og_message_tick(&rec);
    EXPECT_EQ(rec.message_drawn, FRONT_VIEW);
    // Dead, no warnings.
    rec.player_dead = 1;
    rec.energy = 10;
    og_message_tick(&rec);
    EXPECT_EQ(rec.warning_time, 0);
}

// A missile homing for good is flagged every frame. Its warning takes its turn with the
// others (a behaviour fix); the DOS game began every later turn with it again, so that no
// other warning was shown while the missile lasted.
TEST_F(Systems, AMissileFlaggedEveryFrameTakesItsTurn)
{
    const struct {
        uint8_t fixes;
        std::vector<uint16_t> shown;
    } cases[] = {
        {OG_FIXES, {0x8212, 0x8222, 0x8236, 0x81FE, 0x8212, 0x8222}},
        {0, {0x8212, 0x8222, 0x8236, 0x81FE}},
    };
    for (const auto &c : cases) {
        rec.fixes = c.fixes;
        rec.message_time = 0xFF00;
        rec.altitude = 10;
        rec.sun_size = 230;
        rec.energy = 100;
        rec.warning_index = 0;
        rec.warning_time = 0;
        std::vector<uint16_t> shown;
        for (int f = 0; f < 120; f++) {
            rec.missile_incoming = 1;
            frame_start();
            og_message_tick(&rec);
            if (shown.empty() || shown.back() != rec.message_drawn)
                shown.push_back(rec.message_drawn);
        }
        EXPECT_EQ(shown, c.shown) << "fixes " << (int)c.fixes;
    }
}

// ---- capsule and tribbles

TEST_F(Systems, CapsuleArrivesWithOneTribble)
{
    rec.escape_capsule = 3;
    rec.tribbles = 500;
    EXPECT_EQ(og_tunnel_tick(&rec), 0);
    EXPECT_EQ(og_tunnel_tick(&rec), 0);
    EXPECT_EQ(og_tunnel_tick(&rec), 1);
    EXPECT_EQ(rec.tribbles, 1);
    EXPECT_EQ(og_tunnel_tick(&rec), 0) << "no capsule, no arrival";
    rec.escape_capsule = 1;
    rec.tribbles = 0;
    EXPECT_EQ(og_tunnel_tick(&rec), 1);
    EXPECT_EQ(rec.tribbles, 0);
}

TEST_F(Systems, TribblesBreedEatAndSwarmUpToSixtyFourSprites)
{
    // A lone tribble stays alone on a draw above 0xFFFFF.
    rec.tribbles = 1;
    rec.rng[0] = 0x0010;
    og_tribbles_tick(&rec);
    EXPECT_EQ(rec.tribbles, 1);
    rec.rng[0] = 0x000F;
    rec.rng[1] = 0xFFFF;  // the next draw is 0x000FFFFF: a pair
    rec.tribbles_visible = 1;
    og_tribbles_tick(&rec);
    EXPECT_EQ(rec.tribbles, 2);
    EXPECT_EQ(rec.tribbles_visible, 0);
    // Below the swarm they stay off the view, however long they breed.
    for (int f = 0; f < 100000 && rec.tribbles < 600; f++) {
        frame_start();
        og_tribbles_tick(&rec);
        ASSERT_EQ(rec.tribble_sprites, 0);
        ASSERT_EQ(rec.tribbles_visible, 0);
    }
    EXPECT_GE(rec.tribbles, 600);
    // A big colony eats the hold: goods 0..15, one unit a bite.
    for (int k = 0; k < 17; k++)
        rec.commander[OG_COMMANDER_CARGO + 2 * k] = 15;
    rec.commander[OG_COMMANDER_CARGO_USED] = 250;
    size_t most = 0;
    for (int f = 0; f < 6000; f++) {
        frame_start();
        og_tribbles_tick(&rec);
        ASSERT_LE(rec.tribble_sprites, 64);
        int drawn = 0;
        for (int i = 0; i < rec.view.draw_count; i++) {
            const og_entry &e = rec.view.draw_list[i];
            if (e.kind == OG_DRAW_SPRITE) {
                drawn++;
                ASSERT_TRUE(e.colour == 93 || e.colour == 94);
                ASSERT_TRUE(e.f1 >= 8 && e.f1 <= 295 && e.f2 >= 0 && e.f2 <= 188);
            }
        }
        ASSERT_EQ(drawn, rec.tribble_sprites);
        most = std::max(most, (size_t)drawn);
    }
    EXPECT_EQ(rec.tribbles_visible, 1);
    EXPECT_EQ(most, 64u) << "the view fills up to its 64 sprites";
    int eaten = 0;
    for (int k = 0; k < 16; k++)
        eaten += 15 - rec.commander[OG_COMMANDER_CARGO + 2 * k];
    EXPECT_GT(eaten, 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO + 32], 15) << "goods 16 is never picked";
    // Goods 13 and above take no room in the hold.
    int hold_eaten = 0;
    for (int k = 0; k < 13; k++)
        hold_eaten += 15 - rec.commander[OG_COMMANDER_CARGO + 2 * k];
    EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO_USED], 250 - hold_eaten);
}

TEST_F(Systems, TribbleCountFromTheImageBeyondTheTable)
{
    rec.tribbles = 5000;
    rec.tribbles_visible = 1;
    rec.tribble_sprites = 0xFFFF;
    for (int f = 0; f < 500; f++) {
        frame_start();
        og_tribbles_tick(&rec);
        ASSERT_LE(rec.view.draw_count, 64);
    }
    EXPECT_LE(rec.tribble_sprites, 64);
}

// ---- the whole panel, composed

// The cockpit with a busy dashboard and a message, composed as the host shows it. Set
// FARFOLD_FRAME_PPM to a folder to keep the frame as dashboard.ppm for a look.
TEST_F(Systems, DashboardComposedOverTheCockpit)
{
    ASSERT_EQ(tk_load_standin_pictures(), 0);
    screen_init();
    rec.page_shown = 1;
    og_cockpit(&rec);
    og_view_clear(&rec);
    rec.energy = 600;
    rec.shield = 200;
    rec.rear_shield = 90;
    rec.laser_heat = 180;
    rec.sun_size = 150;
    rec.altitude = 120;
    rec.commander[OG_COMMANDER_FUEL] = 140;
    rec.commander[OG_COMMANDER_MISSILES] = 3;
    rec.missile_lock = 2;
    rec.speed = 36;
    rec.steer_rates = (uint16_t)(0xF8 | 12 << 8);
    place(2, 0, 3000, -2000, 8000);
    rec.commander[OG_COMMANDER_LASER_MOUNTS] = 1;
    rec.commander[OG_COMMANDER_LASER_TYPES] = 1;
    rec.tribbles = 900;
    rec.tribbles_visible = 1;
    rec.tribble_sprites = 3;
    const og_tribble crowd[3] = {
        {40, 30, 0, 1, {0, 0}}, {200, 100, 0, -2, {0, 0}}, {270, 170, 0, 0, {0, 0}}};
    memcpy(rec.tribble_table, crowd, sizeof crowd);
    og_dashboard_tick(&rec);
    og_flight_message(&rec, MSG_ENGAGED, 20);
    og_message_tick(&rec);
    og_render_sprite(&rec.view, og_view_laser(&rec) + 1, 152, 63);
    og_tribbles_tick(&rec);
    screen_draw(&rec);

    const char *dir = getenv("FARFOLD_FRAME_PPM");
    if (dir && *dir) {
        static uint32_t rgba[SCREEN_W * SCREEN_H];
        screen_rgba(rgba);
        std::string path = std::string(dir) + "/dashboard.ppm";
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
        for (uint32_t px : rgba) {
            uint8_t rgb[3] = {(uint8_t)(px >> 16), (uint8_t)(px >> 8), (uint8_t)px};
            fwrite(rgb, 1, 3, f);
        }
        fclose(f);
    }

    auto px = [](int x, int y) { return screen_px[y * SCREEN_W + x]; };
    // Banks 255, 255, 88: the third ends at 16 pixels; the fourth is empty.
    EXPECT_EQ(px(228, 196), og_mcga_colour[10]);
    EXPECT_EQ(px(243, 186), og_mcga_colour[10]);
    EXPECT_EQ(px(244, 186), og_mcga_colour[0]);
    EXPECT_EQ(px(228, 181), og_mcga_colour[0]);
    // Speed 36 in colour 12; the roll marker at -8 + 23.
    EXPECT_EQ(px(263, 160), og_mcga_colour[12]);
    EXPECT_EQ(px(264, 160), og_mcga_colour[0]);
    EXPECT_EQ(px(228 + 15, 167), og_mcga_colour[15]);
    // The lamps and the icons are their pictures.
    const struct {
        int picture, x, y;
    } pictures[] = {{8, 156, 150},  {9, 301, 191},  {11, 293, 191}, {85, 283, 179},
                    {86, 299, 179}, {84, 307, 179}, {94, 41, 30},   {93, 198, 100}};
    for (const auto &p : pictures) {
        const grf_picture *g = grf_get(p.picture);
        ASSERT_NE(g, nullptr) << "picture " << p.picture;
        int differ = 0;
        for (int r = 0; r < g->height; r++)
            for (int k = 0; k < g->width; k++) {
                uint8_t v = g->pixels[r * g->width + k];
                differ += (v || !g->transparent) && px(p.x + k, p.y + r) != v;
            }
        EXPECT_EQ(differ, 0) << "picture " << p.picture << " at (" << p.x << ", " << p.y << ")";
    }
    // The message stands on the line, over its strip.
    const grf_picture *strip = grf_get(108);
    ASSERT_NE(strip, nullptr);
    int lettering = 0;
    for (int y = 0; y < 8; y++)
        for (int x = 100; x < 220; x++)
            lettering += px(x, y) != strip->pixels[y * strip->width + x];
    EXPECT_GT(lettering, 50);
    grf_clear();
}

}  // namespace
