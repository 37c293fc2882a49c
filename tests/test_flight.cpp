// Flight: the frame's order and results, the death sequence, the player's velocity and
// steering, the docking computer, stardust, the rings, and travel between systems.
#include <gtest/gtest.h>

#include <string.h>

#include "game/og_combat.h"
#include "game/og_commander.h"
#include "game/og_controls.h"
#include "game/og_data.h"
#include "game/og_dust.h"
#include "game/og_flight.h"
#include "game/og_geometry.h"
#include "game/og_render.h"
#include "game/og_title.h"
#include "game/og_travel.h"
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

int16_t word(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

// A new game from the stand-in's commander, launched into space.
class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tk_boot_standin(&rec), 0);
        rec.fixes = OG_FIX_HOLD | OG_FIX_DOCKING;
        og_start_game(&rec, 12, 30, 45, 50);
        og_launch(&rec);
        og_output_begin(&rec);
    }

    // Runs flight frames as the station's own behaviour would turn it (10 a frame) until the
    // frame returns something other than 0; returns that result, or -1 after `limit` frames.
    int fly(int limit, int *frames)
    {
        for (int n = 1; n <= limit; n++) {
            uint8_t *st = slot(2);
            int roll = (word(st + 14) + 10) & 0x7FF;
            st[14] = (uint8_t)roll;
            st[15] = (uint8_t)(roll >> 8);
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
        {0, 0, 6000},        // straight ahead of the slot's far side: the path meets the station
        {-32000, -32000, 4000},
        {3000, -2000, -9000},
        {0, 0, -5000},       // out in front of the slot
    };
    for (const auto &p : starts) {
        SetUp();
        for (int axis = 0; axis < 3; axis++)
            set_coord(2, axis, p[axis]);
        rec.docking_computer_on = 1;
        rec.dock_stage = 0;
        int frames = 0;
        int r = fly(6000, &frames);
        fprintf(stderr, "frames %d stage %d\n", frames, rec.dock_stage);
        EXPECT_EQ(r, OG_FLIGHT_DOCKED) << "from " << p[0] << "," << p[1] << "," << p[2]
                                       << ": stage " << (int)rec.dock_stage << " after "
                                       << frames << " frames, dead " << (int)rec.player_dead;
        EXPECT_EQ(rec.player_dead, 0);
        EXPECT_EQ(rec.bar_layout, 1);
    }
}

}  // namespace
