// Flight: the frame's order and results, the death sequence, the player's velocity and
// steering, the docking computer, stardust, the rings, and travel between systems.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "game/flight/og_controls.h"
#include "game/flight/og_flight.h"
#include "game/flight/og_geometry.h"
#include "game/flight/og_travel.h"
#include "game/render/og_dust.h"
#include "game/render/og_render.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_flight_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_title.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"
#include "tests/testkit.h"

namespace {

og_game rec;

uint8_t *slot(int i) { return rec.slots + 64 * i; }

void set_coord(int i, int axis, int32_t v)
{
    uint8_t *s = slot(i);
    s[1 + axis] = (uint8_t)((uint32_t)v >> 16);
    s[4 + 2 * axis] = (uint8_t)v;
    s[5 + 2 * axis] = (uint8_t)(v >> 8);
}

// A new game from the stand-in's commander, launched into space.
class Flight : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(tk_boot_standin(&rec), 0);
        rec.fixes = OG_FIXES;
        og_start_game(&rec, 12, 30, 45, 50);
        og_launch(&rec);
        og_output_begin(&rec);
    }

    // Runs flight frames (the station turning by its own behaviour) until the frame returns
    // something other than 0; returns that result, or -1 after `limit` frames.
    int fly(int limit, int *frames)
    {
        for (int n = 1; n <= limit; n++) {
            int r = og_flight_frame(&rec);
            og_output_begin(&rec);
            if (r != 0) {
                *frames = n;
                return r;
            }
        }
        *frames = limit;
        return -1;
    }
};

TEST_F(Flight, TheDockingComputerDocksFromOffAxisStarts)
{
    const int32_t starts[][3] = {
        {0, 0, 6000},  // straight ahead of the slot's far side: the path meets the station
        {-32000, -32000, 4000},
        {3000, -2000, -9000},
        {0, 0, -5000},            // out in front of the slot
        {-2062, -13778, -12894},  // just outside the safe zone: the approach point is far
        // Where a hyperspace arrival leaves the station, and farther: past 16 bits on x and y,
        // whose low words alone name another point.
        {131072 + 9000, 131072 - 7000, 30000},
        {-150000, 140000, -200000},
        {200000, -5000, 131072},
        {0, -300000, 0},
    };
    for (const auto &p : starts) {
        SetUp();
        for (int axis = 0; axis < 3; axis++)
            set_coord(2, axis, p[axis]);
        rec.docking_computer_on = 1;
        rec.dock_stage = 0;
        int frames = 0;
        int r = fly(20000, &frames);
        EXPECT_EQ(r, OG_FLIGHT_DOCKED)
            << "from " << p[0] << "," << p[1] << "," << p[2] << ": stage " << (int)rec.dock_stage
            << " after " << frames << " frames, dead " << (int)rec.player_dead;
        EXPECT_EQ(rec.player_dead, 0);
        EXPECT_EQ(rec.bar_layout, 1);
        // The docking is still known to the station's pages; the next launch forgets it.
        EXPECT_EQ(rec.dock_now, 1);
        og_launch(&rec);
        og_output_begin(&rec);
        EXPECT_EQ(og_flight_frame(&rec), 0) << "out again";
    }
}

TEST_F(Flight, WithoutTheDetourTheComputerAimsBeyondTheStationOnZ)
{
    set_coord(2, 0, 0);
    set_coord(2, 1, 0);
    set_coord(2, 2, 6000);
    rec.speed = 0;
    rec.docking_computer_on = 1;
    rec.dock_stage = 0;
    rec.fixes = 0;
    og_controls(&rec);
    EXPECT_EQ(rec.dock_stage, 1);
    EXPECT_EQ(rec.dock_offset_on, 0);

    // With the detour, a station on the path is passed 2000 out to the side, away from the
    // line the ship would take.
    const struct {
        int32_t x, y, z;
        int16_t ox, oy;
    } cases[] = {{0, 0, 6000, 2000, 0}, {-300, -300, 6000, 1415, 1415}};
    for (const auto &c : cases) {
        set_coord(2, 0, c.x);
        set_coord(2, 1, c.y);
        set_coord(2, 2, c.z);
        rec.fixes = OG_FIX_DOCKING;
        rec.dock_stage = 0;
        rec.dock_offset_on = 0;
        og_controls(&rec);
        EXPECT_EQ(rec.dock_offset_on, 1) << c.x;
        EXPECT_EQ(rec.dock_offset[0], c.ox) << c.x;
        EXPECT_EQ(rec.dock_offset[1], c.oy) << c.x;
        EXPECT_EQ(rec.dock_offset[2], 0);
    }
}

TEST_F(Flight, TheComputerBrakesFirstWithoutMovingTheWorld)
{
    set_coord(2, 2, 3000);
    rec.speed = 20;
    rec.docking_computer_on = 1;
    rec.dock_stage = 0;
    for (int expect = 16; expect >= 0; expect -= 4) {
        og_controls(&rec);
        EXPECT_EQ(rec.speed, expect);
        EXPECT_EQ(og_slot_coord(slot(2), 2), 3000);
        EXPECT_EQ(rec.dock_stage, 0);
    }
    og_controls(&rec);
    EXPECT_EQ(rec.dock_stage, 1);
    // Stage 1 chooses the roll that puts the approach point above or below the nose, and
    // stage 3 pitches towards it: with it straight ahead both turns are done at once.
    set_coord(2, 2, 1000);  // the approach point at 3000, dead ahead
    rec.player_pitch = rec.player_yaw = rec.player_roll = 0;
    og_controls(&rec);
    EXPECT_EQ(rec.dock_stage, 2);
    // The computer turns to the chosen roll at 18 a frame, then takes it exactly.
    int target = rec.dock_target_roll;
    int frames = 0;
    for (; frames < 60 && rec.dock_stage == 2; frames++)
        og_controls(&rec);
    EXPECT_EQ(rec.dock_stage, 3);
    EXPECT_EQ(rec.player_roll, target);
    int turn = target > 1024 ? 2048 - target : target;
    EXPECT_EQ(frames, (turn + 17) / 18);
    og_controls(&rec);
    EXPECT_EQ(rec.dock_stage, 1) << "the first alignment pass leads to a second";
    EXPECT_EQ(rec.dock_passes, 1);
}

TEST_F(Flight, VelocityFromSpeedAndAttitude)
{
    const struct {
        int speed, pitch, yaw, jump;
        int16_t vx, vy, vz;
    } cases[] = {
        {20, 0, 0, 0, 0, 0, 20},     {20, 512, 0, 0, 0, 20, 0}, {20, 0, 512, 0, 20, 0, 0},
        {20, 0, 1024, 0, 0, 0, -20}, {48, 0, 0, 1, 0, 0, 1536},
    };
    for (const auto &c : cases) {
        rec.speed = (uint16_t)c.speed;
        rec.player_pitch = (int16_t)c.pitch;
        rec.player_yaw = (int16_t)c.yaw;
        rec.jump_drive_on = (uint8_t)c.jump;
        rec.velocity_dirty = 1;
        og_player_velocity(&rec);
        EXPECT_EQ(rec.velocity_dirty, 0);
        EXPECT_EQ(rec.player_vx, c.vx) << c.pitch << " " << c.yaw;
        EXPECT_EQ(rec.player_vy, c.vy) << c.pitch << " " << c.yaw;
        EXPECT_EQ(rec.player_vz, c.vz) << c.pitch << " " << c.yaw;
    }
    // Only a dirty velocity is recomputed.
    rec.speed = 4;
    og_player_velocity(&rec);
    EXPECT_EQ(rec.player_vz, 1536);
}

// Holds (or releases) the key of binding cell k.
void hold(int cell, bool down) { rec.key_state[rec.key_binding[cell]] = down ? 0 : 0x80; }

TEST_F(Flight, KeyboardSteeringBuildsUpAndSettles)
{
    rec.control = 0;
    rec.steer_self_centre = 1;
    rec.steer_stop_on_reverse = 1;
    hold(5, true);  // roll k3
    const int rolls[] = {0, 1, 3, 6, 10, 15};
    for (int want : rolls) {
        og_steering(&rec);
        EXPECT_EQ(rec.roll_rate, want);
    }
    hold(5, false);
    og_steering(&rec);
    EXPECT_EQ(rec.roll_rate, 12) << "self-centring takes 3 a frame";
    rec.roll_rate = 5;
    og_steering(&rec);
    EXPECT_EQ(rec.roll_rate, 2);
    og_steering(&rec);
    EXPECT_EQ(rec.roll_rate, 0);
    // Steering against a turning rate stops it dead.
    rec.roll_rate = 9;
    hold(4, true);  // roll k2
    og_steering(&rec);
    og_steering(&rec);
    EXPECT_EQ(rec.roll_rate, 0);
    hold(4, false);
    // The pitch keys count against their rate: k1 held pitches down.
    rec.pitch_rate = 0;
    hold(3, true);
    og_steering(&rec);
    uint16_t w = og_steering(&rec);
    EXPECT_EQ(rec.pitch_rate, -1);
    EXPECT_EQ((int8_t)(w >> 8), -1);
    hold(3, false);
}

TEST_F(Flight, SpeedKeysStayWithinFourAndFortyEight)
{
    rec.speed = 44;
    hold(0, true);
    for (int i = 0; i < 3; i++)
        og_controls(&rec);
    EXPECT_EQ(rec.speed, 48);
    hold(0, false);
    hold(1, true);
    for (int i = 0; i < 20; i++)
        og_controls(&rec);
    EXPECT_EQ(rec.speed, 4);
    hold(1, false);
}

TEST_F(Flight, MouseAndStickRates)
{
    rec.control = 2;
    const struct {
        int dx, roll;
    } moves[] = {{8, 0}, {16, 0}, {32, 2}, {32, 4}, {-800, -23}};
    // 16 units give +1, which alone reads 0; 32 give 2, and the next 32 build on it.
    rec.steer_rates = 0;
    for (const auto &m : moves) {
        rec.mouse_dx = (int16_t)m.dx;
        uint16_t w = og_steering(&rec);
        EXPECT_EQ((int8_t)w, m.roll) << m.dx;
        EXPECT_EQ(rec.mouse_dx, 0);
        rec.steer_rates = w;
    }
    rec.control = 1;
    rec.joy_present = 1;
    rec.joy_centre_x = rec.joy_centre_y = 1000;
    rec.joy_x = 1240;
    rec.joy_y = 760;
    EXPECT_EQ(og_steering(&rec), 0) << "within a quarter of the centre";
    rec.joy_x = 1900;
    rec.joy_y = 100;
    uint16_t w = og_steering(&rec);
    EXPECT_EQ((int8_t)w, 10) << "a full right stick: 900 off a centre of 1000";
    EXPECT_EQ((int8_t)(w >> 8), 10) << "pulled back, the nose comes up";
}

TEST_F(Flight, StardustProjectionAndMotion)
{
    EXPECT_EQ(og_dust_column(0), 152);
    EXPECT_EQ(og_dust_row(0), 62);
    EXPECT_EQ(og_dust_column(-8192), -8);
    EXPECT_EQ(og_dust_row(4095), 125);

    rec.view_angle = 0;
    rec.steer_rates = 0;
    rec.jump_drive_on = 0;
    rec.speed = 30;
    for (auto &d : rec.dust) {
        d.x = 9000;  // out of play: left alone
        d.y = 0;
    }
    rec.dust[0].x = 3200;
    rec.dust[0].y = 640;
    og_dust_frame(&rec);
    EXPECT_EQ((int)rec.dust[0].x, 3300);
    EXPECT_EQ((int)rec.dust[0].y, 660);
    EXPECT_EQ(rec.dust_shift, 5);
    EXPECT_EQ((int)rec.dust[1].x, 9000);
    // Above 52 the speed wraps the subtraction.
    rec.speed = 60;
    og_dust_frame(&rec);
    EXPECT_EQ(rec.dust_shift, 88);
    EXPECT_EQ((int)rec.dust[0].x, 3300 + (3300 >> 24));
    // One dot drawn, at the speck's projection.
    og_output_begin(&rec);
    rec.speed = 0;
    og_dust_frame(&rec);
    ASSERT_EQ(rec.view.draw_count, 1);
    EXPECT_EQ(rec.view.draw_list[0].kind, OG_DRAW_DUST);
    EXPECT_EQ(rec.view.draw_list[0].f1, og_dust_column(3300));
    EXPECT_EQ(rec.view.draw_list[0].f2, og_dust_row(660));
    // With the jump drive on, a streak from where the speck was at the start of the frame;
    // a speck just born draws none.
    og_output_begin(&rec);
    rec.jump_drive_on = 1;
    rec.speed = 48;
    rec.dust[1].x = 8000;  // leaves play this frame and is born again near the centre
    og_dust_frame(&rec);
    ASSERT_EQ(rec.view.draw_count, 1);
    const og_entry &e = rec.view.draw_list[0];
    EXPECT_EQ(e.kind, OG_DRAW_LINE);
    EXPECT_EQ(e.colour, 7);
    EXPECT_EQ((int)rec.dust_prev[1].fresh, 1);
}

TEST_F(Flight, RearViewRespawnEndsWithAStuckGenerator)
{
    // A generator stuck at zero puts every new speck back into the centre box.
    memset(rec.commander + OG_COMMANDER_FLIGHT_SEED, 0, 6);
    rec.view_angle = 1024;
    rec.speed = 20;
    for (auto &d : rec.dust) {
        d.x = 100;
        d.y = 100;
        d.life = 50;
    }
    og_dust_frame(&rec);
    EXPECT_EQ((int)rec.dust[0].x, 0);
    EXPECT_EQ((int)rec.dust[0].y, 0);
}

// A commander's flight generator can stand in a cycle whose every draw is 0x8000: (0, 0x8000,
// 0) and (0x8000, 0, 0x8000) follow each other. No speck is ever scattered into the field
// from it; the reset gives up, the specks stay out of play, and the ship launches and flies.
TEST_F(Flight, AGeneratorThatNeverScattersTheDustStillLaunches)
{
    static const uint8_t seed[6] = {0x00, 0x00, 0x00, 0x80, 0x00, 0x00};
    memcpy(rec.commander + OG_COMMANDER_FLIGHT_SEED, seed, sizeof seed);
    og_launch(&rec);
    og_output_begin(&rec);
    for (const og_dust &d : rec.dust)
        EXPECT_EQ((int)d.x, -16384) << "0x8000 halved: far out of the field";
    int frames = 0;
    EXPECT_EQ(fly(100, &frames), -1) << "flies on for 100 frames";
    EXPECT_EQ(rec.speed, 20);
}

TEST_F(Flight, RingsGrowAfterTheirDelay)
{
    memset(rec.ring_table, 0, sizeof rec.ring_table);
    const uint8_t start[][2] = {{2, 5}, {0, 7}, {0, 8}, {0, 20}, {0, 150}};
    const uint8_t after[][2] = {{1, 5}, {0, 8}, {0, 9}, {0, 22}, {0, 150}};
    for (int k = 0; k < 5; k++) {
        rec.ring_table[3 * k] = start[k][0];
        rec.ring_table[3 * k + 1] = start[k][1];
        rec.ring_table[3 * k + 2] = (uint8_t)(40 + k);
    }
    for (int k = 5; k < 10; k++)
        rec.ring_table[3 * k] = 200;  // still waiting
    og_output_begin(&rec);
    og_rings_frame(&rec);
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(rec.ring_table[3 * k], after[k][0]) << k;
        EXPECT_EQ(rec.ring_table[3 * k + 1], after[k][1]) << k;
    }
    // Only the rings of radius 20 and more are drawn, in their colours.
    std::vector<int> colours;
    for (int i = 0; i < rec.view.draw_count; i++)
        if (rec.view.draw_list[i].kind == OG_DRAW_SPANS)
            colours.push_back(rec.view.draw_list[i].colour);
    EXPECT_EQ(colours, (std::vector<int>{43, 44}));
}

TEST_F(Flight, ACommandThatAnswersOneEndsTheFrame)
{
    rec.launched = 5;
    og_flight_frame(&rec);  // draws the flight bar
    ASSERT_EQ(rec.bar_commands[0], 1);
    EXPECT_EQ(rec.launched, 4) << "the countdowns run at the end of a plain frame";
    rec.player_dead = 1;
    rec.key = '1';  // the docking computer's button: refused to a dead pilot, answers 1
    EXPECT_EQ(og_flight_frame(&rec), 0);
    EXPECT_EQ(rec.launched, 4) << "the rest of the frame was skipped";
    EXPECT_EQ(rec.death_countdown, 0);
    og_flight_frame(&rec);
    EXPECT_EQ(rec.launched, 3);
    EXPECT_EQ(rec.death_countdown, 60);
}

TEST_F(Flight, DeathLastsSixtyOneFramesToTheTitle)
{
    rec.commander[OG_COMMANDER_CARGO_USED] = 0;
    rec.player_dead = 1;
    int frames = 0, r = 0;
    while (r == 0 && frames < 100) {
        r = og_flight_frame(&rec);
        og_output_begin(&rec);
        frames++;
        if (frames == 1) {
            EXPECT_EQ(rec.death_countdown, 60);
            EXPECT_EQ(rec.message, 0xB127);
            EXPECT_EQ(rec.speed, 8);
            EXPECT_EQ(rec.controls_locked, 1);
        }
    }
    EXPECT_EQ(r, OG_FLIGHT_OVER);
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(rec.in_flight, 0);
}

TEST_F(Flight, StartingAGame)
{
    // 45 ^ 50 ^ (30 rotated left 2) ^ (12 rotated left 4) = 167: 167 x 40 + 50000.
    int offer =
        rec.commander[OG_COMMANDER_OFFER_PRICE] | rec.commander[OG_COMMANDER_OFFER_PRICE + 1] << 8;
    EXPECT_EQ(offer, 56680);
    EXPECT_EQ(rec.energy, 1023);
    // Launched: the sun, the planet and the station, the ship at speed 20 on the flight bar.
    EXPECT_EQ(slot(0)[0] & 0x3F, 61);
    EXPECT_EQ(slot(1)[0] & 0x3F, 0x3F);
    EXPECT_EQ(slot(2)[0] & 1, 1);
    EXPECT_EQ(og_slot_coord(slot(2), 2), -300 - 20 * 20);
    EXPECT_EQ(rec.speed, 20);
    EXPECT_EQ(rec.bar_layout, 0);
    EXPECT_EQ(rec.flight_bar, 1);
    EXPECT_EQ(rec.in_flight, 1);
    // The first destination is picked out and the chart's cursor is on it, so the hyperspace
    // command, which selects the system under the cursor, keeps it.
    uint8_t *c = rec.commander;
    EXPECT_NE(c[OG_COMMANDER_SELECTED_SYSTEM], c[OG_COMMANDER_HERE_SYSTEM]);
    uint8_t before[25];
    memcpy(before, c + OG_COMMANDER_SELECTED_NAME, sizeof before);
    og_select_system(&rec);
    EXPECT_EQ(memcmp(before, c + OG_COMMANDER_SELECTED_NAME, sizeof before), 0);
}

TEST_F(Flight, ASystemGoneNovaStaysEmpty)
{
    rec.commander[OG_COMMANDER_NOVA_GALAXY] = rec.commander[OG_COMMANDER_GALAXY];
    rec.commander[OG_COMMANDER_NOVA_SYSTEM] = rec.commander[OG_COMMANDER_HERE_SYSTEM];
    rec.nova_countdown = 0;
    og_flight_start(&rec);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(slot(i)[0], 0) << i;
    rec.nova_countdown = 4000;  // the nova still to come
    og_flight_start(&rec);
    EXPECT_EQ(slot(2)[0] & 1, 1);
}

// The system nearest the current one, selected under the galactic chart's cursor.
void select_neighbour() { ASSERT_GE(tk_select_neighbour(&rec), 0); }

TEST_F(Flight, HyperspaceAtTheFuelLimit)
{
    select_neighbour();
    uint8_t *c = rec.commander;
    int d = c[OG_COMMANDER_SELECTED_DISTANCE] | c[OG_COMMANDER_SELECTED_DISTANCE + 1] << 8;
    ASSERT_GT(d, 0);
    ASSERT_LE(d, 70);
    int target = c[OG_COMMANDER_SELECTED_SYSTEM];
    ASSERT_NE(target, c[OG_COMMANDER_HERE_SYSTEM]);
    int fuel = (18 * d + 4) / 5;  // the least fuel whose range reaches d
    c[OG_COMMANDER_FUEL] = (uint8_t)(fuel - 1);
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    EXPECT_EQ(rec.jump_countdown, 0) << "one unit short";
    c[OG_COMMANDER_FUEL] = (uint8_t)fuel;
    c[OG_COMMANDER_LEGAL_STATUS] = 3;
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    ASSERT_EQ(rec.jump_countdown, 10);
    EXPECT_EQ(rec.jump_name[0], c[OG_COMMANDER_SELECTED_NAME]);
    int cost = rec.jump_distance;
    int frames = 0;
    while (rec.jump_countdown && frames < 200) {
        og_flight_frame(&rec);
        og_output_begin(&rec);
        frames++;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(c[OG_COMMANDER_HERE_SYSTEM], target);
    EXPECT_EQ(c[OG_COMMANDER_FUEL], fuel - cost);
    EXPECT_EQ(c[OG_COMMANDER_LEGAL_STATUS], 0);
    EXPECT_EQ(rec.in_hyperspace, 0);
    EXPECT_EQ(rec.message, 0x8250);
    EXPECT_EQ(slot(2)[0] & 1, 1) << "the new system's station";
    uint16_t seed[3];
    og_system_seed(seed, c[OG_COMMANDER_GALAXY], target);
    EXPECT_EQ(c[OG_COMMANDER_HERE_X], seed[1] >> 8);
    EXPECT_EQ(c[OG_COMMANDER_HERE_Y], seed[0] >> 9);
    // The next frame faces the station: the planet's disc is drawn and the compass dot is
    // the one for a station ahead.
    og_output_begin(&rec);
    og_flight_frame(&rec);
    int discs = 0, ahead = 0;
    for (int i = 0; i < rec.view.draw_count; i++) {
        const og_entry &e = rec.view.draw_list[i];
        discs += e.kind == OG_DRAW_SPANS;
        ahead += e.kind == OG_DRAW_SPRITE && e.colour == 52;
    }
    EXPECT_GE(discs, 1);
    EXPECT_EQ(ahead, 1);
}

// A fuel leak that starts during the countdown (as after the first mission's arrival) takes
// the tank below what the jump costs. The DOS game's fuel byte then wrapped round to a nearly
// full tank; with the fixes the jump empties it and no more.
TEST_F(Flight, ALeakDuringTheCountdownLeavesTheTankEmpty)
{
    select_neighbour();
    uint8_t *c = rec.commander;
    struct {
        uint8_t fixes;
        bool wraps;
    } cases[] = {{OG_FIXES, false}, {0, true}};
    uint8_t start[OG_COMMANDER_SIZE];
    memcpy(start, c, sizeof start);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.fixes);
        memcpy(c, start, sizeof start);
        rec.fixes = k.fixes;
        c[OG_COMMANDER_FUEL] = 70;
        og_flight_command(&rec, OG_CMD_HYPERSPACE);
        ASSERT_EQ(rec.jump_countdown, 10);
        int cost = rec.jump_distance;
        ASSERT_GT(cost, 0);
        rec.leak_delay = 1;  // the leak starts with the next frame and drains the tank
        for (int frames = 0; rec.jump_countdown && frames < 200; frames++) {
            og_flight_frame(&rec);
            og_output_begin(&rec);
        }
        ASSERT_EQ(rec.jump_countdown, 0);
        EXPECT_EQ(c[OG_COMMANDER_HERE_SYSTEM], start[OG_COMMANDER_SELECTED_SYSTEM]) << "arrived";
        EXPECT_EQ(c[OG_COMMANDER_FUEL], k.wraps ? 256 - cost : 0);
        og_flight_start(&rec);
    }
}

TEST_F(Flight, StrandedHalfwayInHyperspace)
{
    select_neighbour();
    uint8_t *c = rec.commander;
    int x0 = c[OG_COMMANDER_HERE_X], y0 = c[OG_COMMANDER_HERE_Y];
    memcpy(rec.jump_target, c + OG_COMMANDER_SELECTED_NAME, sizeof rec.jump_target);
    c[OG_COMMANDER_JUMP_SYSTEM] = c[OG_COMMANDER_SELECTED_SYSTEM];
    uint16_t seed[3];
    og_system_seed(seed, c[OG_COMMANDER_GALAXY], c[OG_COMMANDER_SELECTED_SYSTEM]);
    rec.force_intercept = 1;
    og_arrive(&rec);
    EXPECT_EQ(rec.force_intercept, 0);
    EXPECT_EQ(rec.in_hyperspace, 100);
    EXPECT_EQ(c[OG_COMMANDER_HERE_X], (x0 + (seed[1] >> 8)) / 2);
    EXPECT_EQ(c[OG_COMMANDER_HERE_Y], (y0 + (seed[0] >> 9)) / 2);
    EXPECT_EQ(rec.message, 0x82B8);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(slot(i)[0], 0) << i;
}

TEST_F(Flight, GalacticJumps)
{
    uint8_t *c = rec.commander;
    const struct {
        int from, to;
        uint16_t text;
    } cases[] = {{0, 1, 0x8283}, {8, 0, 0x8283}};
    for (const auto &k : cases) {
        c[OG_COMMANDER_GALAXY] = (uint8_t)k.from;
        c[OG_COMMANDER_LEGAL_STATUS] = 60;
        c[OG_COMMANDER_EQUIPMENT + 11] = 1;
        rec.galactic_jump = 1;
        og_arrive(&rec);
        EXPECT_EQ(c[OG_COMMANDER_GALAXY], k.to);
        EXPECT_EQ(rec.galaxy_digit, '1' + k.to);
        EXPECT_EQ(rec.message, k.text);
        EXPECT_EQ(c[OG_COMMANDER_LEGAL_STATUS], 0);
        EXPECT_EQ(c[OG_COMMANDER_EQUIPMENT + 11], 0) << "the hyperdrive is used up";
        EXPECT_EQ(rec.galactic_jump, 0);
        // The nearest system to the random cursor is now the current one.
        uint16_t seed[3];
        og_system_seed(seed, k.to, c[OG_COMMANDER_HERE_SYSTEM]);
        EXPECT_EQ(c[OG_COMMANDER_HERE_X], seed[1] >> 8);
        EXPECT_EQ(memcmp(rec.selected_seed, seed, sizeof seed), 0);
    }
}

TEST_F(Flight, TheMissionCalendar)
{
    const struct {
        int galaxy, gate, mission, count;
        int mission_after, count_after;
    } cases[] = {
        {1, 0, 0, 31, 1, 32},                          // the jump made at 31 starts mission 1
        {1, 0, 0, 30, 0, 31},   {0, 0, 0, 31, 0, 31},  // galaxy 0 waits for the gate
        {0, 1, 0, 159, 6, 160}, {1, 0, 2, 55, 2, 55},  // a mission running holds the calendar
        {1, 0, 0, 255, 0, 255},
    };
    for (const auto &k : cases) {
        rec.in_hyperspace = 0;
        rec.commander[OG_COMMANDER_GALAXY] = (uint8_t)k.galaxy;
        rec.commander[OG_COMMANDER_MISSION_GATE] = (uint8_t)k.gate;
        rec.mission = (uint8_t)k.mission;
        rec.jump_count = (uint8_t)k.count;
        og_jump_missions(&rec);
        EXPECT_EQ(rec.mission, k.mission_after) << k.count;
        EXPECT_EQ(rec.jump_count, k.count_after) << k.count;
    }
}

// Station contact: docking when lined up, bumps and scrapes when nearly so, a wreck otherwise.
TEST_F(Flight, FlyingIntoTheStation)
{
    int r = og_crash_radius[slot(2)[0] >> 1 & 31];
    ASSERT_GT(r, 110) << "the stand-in station is big enough to scrape";
    const struct {
        int yaw, x;
        int dock, energy_lost, station_left;
    } cases[] = {
        {1024, 50, 1, 0, 1},          {1024 + 150, 50, 0, 30, 1}, {1024 + 150, 105, 0, 30, 1},
        {1024 + 150, 110, 0, 400, 1}, {0, 0, 0, 1500, 0},
    };
    for (const auto &k : cases) {
        SetUp();
        rec.player_pitch = 0;
        rec.player_yaw = (int16_t)k.yaw;
        rec.player_roll = 0;
        memset(slot(2) + 12, 0, 4);
        set_coord(2, 0, k.x);
        set_coord(2, 1, 0);
        set_coord(2, 2, 0);
        slot(2)[0] |= 0x80;  // in view
        rec.shield = 0;
        rec.energy = 2000;
        og_collisions(&rec);
        EXPECT_EQ(rec.dock_now, k.dock) << k.yaw << " " << k.x;
        EXPECT_EQ(2000 - rec.energy, k.energy_lost) << k.yaw << " " << k.x;
        EXPECT_EQ(slot(2)[0] & 1, k.station_left) << k.yaw << " " << k.x;
    }
    // Another object in the way is destroyed and costs 450; not with the capsule out.
    for (int capsule = 0; capsule < 2; capsule++) {
        memset(slot(5), 0, 64);
        slot(5)[0] = 7 << 1 | 1;
        rec.energy = 1000;
        rec.escape_capsule = (uint8_t)(capsule ? 100 : 0);
        og_collisions(&rec);
        EXPECT_EQ(slot(5)[0] & 1, 0);
        EXPECT_EQ(rec.energy, capsule ? 1000 : 550);
    }
}

TEST_F(Flight, DamageGoesThroughTheFrontShield)
{
    const struct {
        int shield, amount, energy_after, shield_after, dead;
    } cases[] = {
        {15, 15, 100, 0, 0}, {14, 15, 99, 0, 0},
        {40, 300, 0, 0, 1},  // large damage: the shield is taken off it first
        {40, 139, 1, 0, 0},  {0, 101, 0, 0, 1},
    };
    for (const auto &k : cases) {
        rec.player_dead = 0;
        rec.escape_capsule = 0;
        rec.shield = (uint8_t)k.shield;
        rec.energy = 100;
        og_damage(&rec, k.amount);
        EXPECT_EQ(rec.energy, k.energy_after) << k.amount;
        EXPECT_EQ(rec.shield, k.shield_after) << k.amount;
        EXPECT_EQ(rec.player_dead, k.dead) << k.amount;
    }
}

}  // namespace
