// Ship slots: claiming and freeing, blueprints, velocity and motion, and the spawning step.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <algorithm>

#include "game/flight/og_geometry.h"
#include "game/ships/og_combat.h"
#include "game/state/og_data.h"
#include "game/universe/og_rng.h"
#include "tests/shipkit.h"

namespace {

// One record serves all the tests here, so whatever a test changes stays in it unless sk_flight in
// SetUp puts it back.
og_game rec;

class Ships : public ::testing::Test {
  protected:
    // The second argument is the government. A failed ASSERT here also keeps the test body from
    // running on a half-prepared record.
    void SetUp() override { ASSERT_EQ(sk_flight(&rec, 0), 0); }
};

TEST_F(Ships, FlightRandomKnownSequence)
{
    // A draw is w0 + w1; the state moves on to (w1, w2, w0 + w1 + w2), all in 16 bits.
    sk_seed(&rec, 1, 2, 3);
    // From (1, 2, 3) the first draw is 1 + 2 = 3 and the state becomes (2, 3, 6); the next is 5
    // with (3, 6, 11), then 9 with (6, 11, 20), and so on.
    const uint16_t want[] = {3, 5, 9, 17, 31, 57};
    for (uint16_t w : want)
        EXPECT_EQ(og_flight_random(&rec), w);
    // 0xFFFF + 2 is 0x10001, of which 16 bits keep 1. The second draw shows that the other two
    // words moved down one place unchanged.
    sk_seed(&rec, 0xFFFF, 2, 0x8000);
    EXPECT_EQ(og_flight_random(&rec), 1);       // wraps
    EXPECT_EQ(og_flight_random(&rec), 0x8002);  // 2 + 0x8000
}

TEST_F(Ships, VelocityFromSpeedAndHeading)
{
    // Angles count 2048 to a full turn, so 512 is a quarter and 1024 a half.
    struct {
        int pitch, yaw;
        int vx, vy, vz;
    } cases[] = {
        {0, 0, 0, 0, 24},                           // straight ahead is +z
        {0, 512, -24, 0, 0},                        // a quarter turn of yaw goes to -x
        {0, 1024, 0, 0, -24}, {512, 0, 0, -24, 0},  // a quarter turn of pitch goes to -y
        {0, 256, -17, 0, 17},                       // an eighth: 24 x 0.7071 = 16.97
    };
    for (const auto &c : cases) {
        uint8_t *s = sk_place(&rec, 5, 15, 0, 0, 1000, 5);
        s[OG_SLOT_SPEED] = 24;
        og_slot_put16(s + OG_SLOT_PITCH, c.pitch);
        og_slot_put16(s + OG_SLOT_YAW, c.yaw);
        og_ship_velocity(&rec, 5);
        // Velocity is kept as signed bytes in a uint8_t slot; without the cast -24 would read as
        // 232.
        EXPECT_EQ((int8_t)s[OG_SLOT_VELOCITY], c.vx) << c.pitch << "/" << c.yaw;
        EXPECT_EQ((int8_t)s[OG_SLOT_VELOCITY + 1], c.vy) << c.pitch << "/" << c.yaw;
        EXPECT_EQ((int8_t)s[OG_SLOT_VELOCITY + 2], c.vz) << c.pitch << "/" << c.yaw;
    }
}

TEST_F(Ships, MoveLeavesTheSixteenBitSpace)
{
    // A ship is kept while its new coordinate fits in 16 signed bits: 32760 + 7 = 32767 stays,
    // 32760 + 8 = 32768 frees the slot. The lower edge is -32768 in the same way.
    struct {
        int x, v;
        int kept;
        int x_after;
    } cases[] = {
        {32760, 7, 1, 32767},    {32760, 8, 0, 32768}, {-32760, -8, 1, -32768},
        {-32768, -1, 0, -32769}, {100, -120, 1, -20},
    };
    for (const auto &c : cases) {
        uint8_t *s = sk_place(&rec, 4, 15, c.x, 0, 0, 5);
        // The byte must be sign-extended when it is added: -120 is stored as 136, and 100 must
        // become -20, not 236.
        s[OG_SLOT_VELOCITY] = (uint8_t)c.v;
        og_ship_move(&rec, 4);
        EXPECT_EQ(sk_active(&rec, 4) != 0, c.kept != 0) << c.x << " + " << c.v;
        EXPECT_EQ(og_slot_coord(s, 0), c.x_after);  // the 24-bit sum, high byte included
    }
}

TEST_F(Ships, ClaimTakesFreeThenUnseenThenARandomSlot)
{
    // The search for a free slot begins at 3; the slots below are not handed out to ships.
    EXPECT_EQ(og_free_ship_slot(&rec), 3);
    for (int i = 3; i < 20; i++) {
        sk_place(&rec, i, 17, 0, 0, 500, 3)[OG_SLOT_STATUS] = OG_ON_SCANNER;
    }
    EXPECT_EQ(og_free_ship_slot(&rec), -1);
    // An active ship that is off the scanner can be replaced unseen, so it is preferred to a
    // random one and displaced stays 0.
    og_slot(&rec, 9)[OG_SLOT_STATUS] = 0;  // off the scanner
    int displaced = -1;
    EXPECT_EQ(og_claim_slot_how(&rec, &displaced), 9);
    EXPECT_EQ(displaced, 0);
    og_slot(&rec, 9)[OG_SLOT_STATUS] = OG_ON_SCANNER;
    // With every ship on the scanner the pick is random, from 4 to 19, so slot 3 is not given up
    // this way. The claimed slot comes back inactive and is filled again below, or the next claim
    // would simply find it free.
    for (int k = 0; k < 50; k++) {
        int i = og_claim_slot_how(&rec, &displaced);
        ASSERT_GE(i, 4);
        ASSERT_LE(i, 19);
        EXPECT_EQ(displaced, 1);
        EXPECT_FALSE(sk_active(&rec, i));
        sk_place(&rec, i, 17, 0, 0, 500, 3)[OG_SLOT_STATUS] = OG_ON_SCANNER;
    }
    // The slot limit is clamped to the table, and 3 or less leaves no ship slot.
    rec.ship_slot_limit = 200;
    // Slots 3 to 19 are still full, so the raised limit shows as slot 20 being the first free one.
    EXPECT_EQ(og_free_ship_slot(&rec), 20);
    rec.ship_slot_limit = 3;
    EXPECT_EQ(og_free_ship_slot(&rec), -1);
}

TEST_F(Ships, InitCopiesTheBlueprint)
{
    uint8_t *s = sk_place(&rec, 6, 1, 123, 0, 0, 4);
    // Leftovers from an earlier ship, set so that the zero check below proves og_ship_init clears
    // them.
    s[OG_SLOT_STATE] = 3;
    s[OG_SLOT_AGGRESSION] = 77;
    s[OG_SLOT_MARK] = 2;
    s[OG_SLOT_STATUS] = 0xFF;
    og_ship_init(&rec, 6, 23);
    // Blueprints are 10 bytes each, so number 23 starts at 230.
    const uint8_t *bp = og_spawn + 230;
    // The model sits above bit 0, and bit 0 marks the slot as in use.
    EXPECT_EQ(s[OG_SLOT_FLAGS], bp[0] * 2 + 1);
    // Slot offsets that receive blueprint bytes 1 to 9, in that order.
    const int to[9] = {24, 29, 49, 50, 44, 45, 43, 63, 28};
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(s[to[k]], bp[1 + k]) << "blueprint byte " << k + 1;
    EXPECT_EQ(s[OG_SLOT_STATE] | s[OG_SLOT_STATUS] | s[OG_SLOT_AGGRESSION] | s[OG_SLOT_MARK], 0);
    EXPECT_EQ(s[OG_SLOT_LIFETIME], 1);
    EXPECT_EQ(og_slot_coord(s, 0), 123);  // the place is not the blueprint's business
}

TEST_F(Ships, NewShipsAppearAboutTenThousandAwayFacingThePlayer)
{
    // The direction in which a new ship appears comes from these two scratch rotations, so they
    // are set to uneven angles rather than straight ahead.
    og_rot_set(rec.rot_work_a, og_rot_from_angle(300));
    og_rot_set(rec.rot_work_b, og_rot_from_angle(1700));
    for (int k = 0; k < 20; k++) {
        spawn_common(&rec, 7, 22, OG_BEHAVE_ATTACKER);
        uint8_t *s = og_slot(&rec, 7);
        s[OG_SLOT_SPEED] = 100;
        og_ship_velocity(&rec, 7);
        double d2 = 0, dot = 0;
        for (int a = 0; a < 3; a++) {
            double c = og_slot_coord(s, a);
            d2 += c * c;
            dot += c * (int8_t)s[OG_SLOT_VELOCITY + a];
        }
        EXPECT_GE(sqrt(d2), 9990);  // 10000 ahead, up to 1023 to each side
        // The farthest corner is sqrt(10000² + 1023² + 1023²), about 10104; the rest is room for
        // rounding.
        EXPECT_LE(sqrt(d2), 10110);
        // Heading at the player: the velocity points back along the position.
        EXPECT_LT(dot / sqrt(d2), -98);
        EXPECT_EQ(s[OG_SLOT_BEHAVIOUR], OG_BEHAVE_ATTACKER);
    }
}

TEST_F(Ships, FirstShipsOfAFreshRecordAppearAheadNotOnThePlayer)
{
    // Nothing has stored a rotation in the scratch pairs yet.
    memset(rec.rot_work_a, 0, sizeof rec.rot_work_a);
    // No angle has a sine and cosine that are both zero, so a cleared pair must not be applied as
    // a rotation: it would shrink the 10000 to nothing.
    memset(rec.rot_work_b, 0, sizeof rec.rot_work_b);
    spawn_common(&rec, 3, 22, OG_BEHAVE_ATTACKER);
    const uint8_t *s = og_slot(&rec, 3);
    EXPECT_EQ(og_slot_coord(s, 2), 10000);
    EXPECT_LE(abs(og_slot_coord(s, 0)), 1023);
    EXPECT_LE(abs(og_slot_coord(s, 1)), 1023);
}

// Runs the spawning step `frames` times, counting with an AI-like census first.
void census(og_game *g)
{
    // The counts are rebuilt from the slots on each call, so this has to run before each
    // og_spawn_step for the limits to be judged on the ships really there.
    g->ship_count = 0;
    memset(g->behaviour_count, 0, sizeof g->behaviour_count);
    for (int i = 0; i < 20; i++) {
        const uint8_t *s = og_slot(g, i);
        // Behaviours of 7 and up are not counted as ships, which also keeps the index below at 6
        // or less.
        if ((s[OG_SLOT_FLAGS] & 1) && s[OG_SLOT_BEHAVIOUR] < 7) {
            g->ship_count++;
            g->behaviour_count[s[OG_SLOT_BEHAVIOUR]]++;
        }
    }
}

TEST_F(Ships, TenShipsStopAllSpawning)
{
    for (int i = 3; i < 13; i++)
        sk_place(&rec, i, 17, 0, 0, 4000, 0);
    // Comparing whole slots catches a change to an existing ship as well as a new arrival.
    uint8_t before[sizeof rec.slots];
    memcpy(before, rec.slots, sizeof before);
    rec.jump_drive_on = 1;  // every chance 32 times higher
    for (int k = 0; k < 3000; k++) {
        census(&rec);
        og_spawn_step(&rec);
    }
    EXPECT_EQ(memcmp(before, rec.slots, sizeof before), 0);
}

TEST_F(Ships, HyperspaceBringsOnlyVeduzadusUpToTheAnarchyLimit)
{
    rec.in_hyperspace = 100;
    rec.flight_government = 0;
    // Differs from flight_government on purpose: the limit expected below is from row 0, not from
    // row 5.
    rec.commander[OG_COMMANDER_HERE_GOVERNMENT] = 5;
    for (int k = 0; k < 500; k++) {
        census(&rec);
        og_spawn_step(&rec);
    }
    int ships = 0;
    for (int i = 3; i < 20; i++)
        ships += sk_active(&rec, i) != 0;
    // Equality shows both that the limit is reached and that it is not passed.
    EXPECT_EQ(ships, og_spawn_limit[3]);
    EXPECT_EQ(sk_count_model(&rec, og_spawn[270], 3, 20), ships);  // blueprint 27's model
}

TEST_F(Ships, EachGovernmentsTrafficStaysWithinItsLimits)
{
    for (int government : {0, 7}) {
        ASSERT_EQ(sk_flight(&rec, government), 0);
        int most[7] = {0};
        for (int k = 0; k < 4000; k++) {
            census(&rec);
            // The highest count seen for each behaviour; a ship that arrives in one step is seen
            // by the next step's census.
            for (int b = 3; b <= 6; b++)
                most[b] = std::max(most[b], (int)rec.behaviour_count[b]);
            og_spawn_step(&rec);
            // Old ships leave so that new ones can come.
            if (k % 400 == 399)
                for (int i = 3; i < 20; i++)
                    og_slot(&rec, i)[0] &= 0xFE;
        }
        // Each government has four limits, in the order of behaviours 3, 4, 6, 5.
        const uint8_t *limit = og_spawn_limit + 4 * government;
        // Behaviour 3 is allowed one ship more when commander byte 135 is 1.
        EXPECT_EQ(most[3], limit[0] + (rec.commander[135] == 1)) << government;
        EXPECT_EQ(most[4], limit[1]) << government;
        EXPECT_EQ(most[6], limit[2]) << government;
        EXPECT_EQ(most[5], limit[3]) << government;
        // Rows are byte offsets, 4 bytes of limits and 8 of chances: government 7 gives 28 and 56.
        EXPECT_EQ(rec.limit_row, 4 * government);
        EXPECT_EQ(rec.chance_row, 8 * government);
    }
}

TEST_F(Ships, JumpDriveMakesEveryChanceThirtyTwoTimesHigher)
{
    int spawned[2] = {0, 0};
    for (int drive = 0; drive < 2; drive++) {
        ASSERT_EQ(sk_flight(&rec, 2), 0);
        rec.jump_drive_on = (uint8_t)drive;
        for (int k = 0; k < 3000; k++) {
            census(&rec);
            og_spawn_step(&rec);
            for (int i = 3; i < 20; i++)
                if (sk_active(&rec, i)) {
                    spawned[drive]++;
                    // Each arrival is counted once and removed at once, so the limits on ship
                    // numbers never slow the spawning.
                    og_slot(&rec, i)[0] = 0;
                }
        }
    }
    // Government 2's chances sum to about 2% a step; with the drive about 50%, the pirates'
    // share staying under its cap of 450 outside an anarchy.
    EXPECT_GT(spawned[0], 30) << spawned[0];
    EXPECT_GT(spawned[1], 12 * spawned[0]) << spawned[1] << " against " << spawned[0];
}

TEST_F(Ships, NoFreeSlotSpawnsNothingAndChangesNothing)
{
    // With no ship slot at all every rule that finds a slot must give up quietly.
    rec.ship_slot_limit = 3;
    // Each case sets up the state that leads to a different spawning rule.
    struct {
        const char *what;
        void (*set)(og_game *);
    } cases[] = {
        {"regular traffic", [](og_game *) {}},
        {"hyperspace", [](og_game *g) { g->in_hyperspace = 100; }},
        {"mission targets",
         [](og_game *g) {
             g->targets_left = 3;
             g->target_jumps = 1;
         }},
        {"siege",
         [](og_game *g) {
             g->station_siege = 1;
             g->siege_arrived = 1;
             g->station_near = 1;
         }},
        {"mission 4",
         [](og_game *g) {
             g->mission = 4;
             g->mission_step = 2;
         }},
        {"veduzadu encounter",
         [](og_game *g) {
             g->jump_count = 5;
             g->veduzadu_ready = 1;
         }},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(sk_flight(&rec, 0), 0);
        // Set again after sk_flight, so that the limit holds whatever sk_flight does to it.
        rec.ship_slot_limit = 3;
        c.set(&rec);
        // Read after the case's own setup, so a difference at the end can only come from the
        // spawning steps. A failed spawn must not use up veduzadu_ready or name a leader.
        uint16_t leader = rec.target_leader;
        uint8_t ready = rec.veduzadu_ready;
        rec.jump_drive_on = 1;
        for (int k = 0; k < 20000; k++) {
            census(&rec);
            og_spawn_step(&rec);
        }
        for (int i = 0; i < OG_SLOT_COUNT; i++)
            EXPECT_FALSE(sk_active(&rec, i)) << c.what << ": slot " << i;
        EXPECT_EQ(rec.target_leader, leader) << c.what;
        EXPECT_EQ(rec.veduzadu_ready, ready) << c.what;
    }
}

TEST_F(Ships, MarkedTargetsComeAsABlinkingLeaderAndTwoEscorts)
{
    rec.targets_left = 3;
    rec.target_jumps = 1;
    census(&rec);
    // One step is enough to bring all three ships, into slots 3, 4 and 5.
    og_spawn_step(&rec);
    ASSERT_TRUE(sk_active(&rec, 3));
    const uint8_t *leader = og_slot(&rec, 3);
    // The leader is remembered by slot address, not by slot number.
    EXPECT_EQ(rec.target_leader, og_slot_address(3));
    // 49 is 24 * 2 + 1: model 24 with the in-use bit.
    EXPECT_EQ(leader[OG_SLOT_FLAGS], 49);
    EXPECT_TRUE(leader[OG_SLOT_STATUS] & OG_BLINKING);
    EXPECT_EQ(leader[OG_SLOT_CARGO_DROP], 20);
    for (int i = 4; i <= 5; i++) {
        const uint8_t *e = og_slot(&rec, i);
        ASSERT_TRUE(sk_active(&rec, i));
        EXPECT_EQ(e[OG_SLOT_FLAGS], 49);  // the leader's first bytes, model included
        EXPECT_EQ(e[OG_SLOT_BOUNTY], 200);
        for (int a = 0; a < 3; a++)
            EXPECT_LE(abs(og_slot_coord(e, a) - og_slot_coord(leader, a)), 1024);
    }
    // No fourth ship comes, as targets_left was 3.
    EXPECT_FALSE(sk_active(&rec, 6));
}

}  // namespace
