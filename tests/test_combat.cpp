// Combat: the sights, the player's laser hits, enemy hits on the shields, the missile lock,
// kill rewards, explosions, debris and cargo.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "game/render/og_render.h"
#include "game/ships/og_combat.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "tests/shipkit.h"

namespace {

// Sets up small combat scenes in one shared game record, runs a single combat routine on them and
// checks what it left in the slots, shields, cash, messages and draw list. The fixture starts a
// new flight before each test, then objects are written straight into numbered slots through the
// pointers that the placing helpers return. Some tables start another flight for every row,
// because kills and legal status add up. The others carry on with the same record and reset just
// the fields they check, so the order of their steps matters.
og_game rec;

class Combat : public ::testing::Test {
  protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on a flight that
    // failed to start.
    void SetUp() override { ASSERT_EQ(sk_flight(&rec, 0), 0); }
};

// Messages are held as data-segment addresses, so this turns an address such as rec.message into
// text that can be compared. The return value is a std::string copy, as buf ends with the call.
std::string ds_text(uint16_t at)
{
    char buf[128];
    og_ds_string(&rec, at, buf, sizeof buf);
    return buf;
}

// A pirate of model 15 in slot i, in view straight ahead at depth z.
uint8_t *target_ahead(int i, int x, int y, int z)
{
    // Placing alone leaves the object out of view, which OutOfViewExplosionLeavesNothing relies
    // on; the second call is what lets the sights and the explosion see it. The pointer returned
    // is the live slot, so later writes through it change the object itself.
    uint8_t *s = sk_place(&rec, i, 15, x, y, z, OG_BEHAVE_ATTACKER);
    sk_in_view(&rec, i, x, y, z);
    return s;
}

TEST_F(Combat, SightsTakeTheNearestObjectInsideItsHitBox)
{
    // At depth 256 a projection is the offset itself and the box is size / 256 + 2 wide.
    int s = (uint16_t)og_hit_size[15] / 256 + 2;
    target_ahead(5, s, 0, 256);
    EXPECT_EQ(og_laser_target(&rec), -1) << "exactly on the edge is outside";
    // The same slot is placed again one unit inside the box on both axes, with opposite signs, so
    // the test covers x and y and positive and negative offsets.
    target_ahead(5, s - 1, 1 - s, 256);
    EXPECT_EQ(og_laser_target(&rec), 5);
    target_ahead(4, 0, 0, 256);
    EXPECT_EQ(og_laser_target(&rec), 4) << "same depth: the lower slot";
    target_ahead(3, 0, 0, 300);
    EXPECT_EQ(og_laser_target(&rec), 4) << "farther";
    og_slot(&rec, 4)[OG_SLOT_STATUS] = OG_BLINKING;
    EXPECT_EQ(og_laser_target(&rec), 5) << "a blinking ship cannot be aimed at";
    // With slot 4 blinking and slot 5 out of view, the farther ship in slot 3 is the one left to
    // aim at.
    og_slot(&rec, 5)[OG_SLOT_FLAGS] &= (uint8_t)~OG_IN_VIEW;
    EXPECT_EQ(og_laser_target(&rec), 3);
}

TEST_F(Combat, LaserHitTakesEnergyAndMakesTheTargetHostile)
{
    uint8_t *s = target_ahead(5, 0, 0, 1000);
    // Laser type 1 takes 2 energy, so 5 becomes 3 and the ship survives. Aggression starts one
    // below the top of its byte, so a step that wrapped would show up as a small number instead of
    // 255.
    s[OG_SLOT_ENERGY] = 5;
    s[OG_SLOT_AGGRESSION] = 254;
    rec.laser_fired = 1;
    rec.laser_type = 1;
    og_laser_hits(&rec);
    EXPECT_EQ(s[OG_SLOT_ENERGY], 3);
    EXPECT_EQ(s[OG_SLOT_AGGRESSION], 255);
    EXPECT_TRUE(s[OG_SLOT_STATUS] & OG_HOSTILE);
    EXPECT_TRUE(sk_active(&rec, 5));
    // The shot is used up by the call; if the flag stayed set, the next call would hit again.
    EXPECT_EQ(rec.laser_fired, 0);
    int lines = 0;
    // Entries are counted by kind, so anything else in the draw list does not disturb the count.
    for (int i = 0; i < rec.view.draw_count; i++)
        lines += rec.view.draw_list[i].kind == OG_DRAW_LINE;
    EXPECT_EQ(lines, 2) << "the beams";
}

TEST_F(Combat, LaserKillPaysDropsTheLockAndExplodes)
{
    uint8_t *s = target_ahead(5, 0, 0, 1000);
    // Energy is a byte, so 1 - 3 must count as a kill and not wrap to 254.
    s[OG_SLOT_ENERGY] = 1;
    s[OG_SLOT_BOUNTY] = 50;
    s[OG_SLOT_DEBRIS] = 4;
    rec.missile_lock = 2;
    // The lock has to point at the ship that dies, since losing that target is what drops it.
    rec.missile_target = og_slot_address(5);
    uint32_t cash = sk_cash(&rec);
    rec.laser_fired = 1;
    rec.laser_type = 2;  // 3 damage against 1 energy
    og_laser_hits(&rec);
    EXPECT_FALSE(sk_active(&rec, 5));
    EXPECT_EQ(sk_cash(&rec), cash + 50);
    EXPECT_EQ(sk_kills(&rec), 1);
    EXPECT_EQ(rec.missile_lock, 0);
    // KillRewards sees 0x805C for the same model and bounty without a lock; here the message about
    // the lost lock is the one that remains.
    EXPECT_EQ(rec.message, 0xB21B);
    EXPECT_EQ(sk_count_model(&rec, 11, 20, 36), 4) << "debris";
}

TEST_F(Combat, ShootingTheStation)
{
    struct {
        int siege, energy;
        int active, legal, destroyed;
    } cases[] = {
        {0, 10, 1, 40, 0},  // a crime
        {0, 0, 1, 80, 0},   // it cannot be destroyed: twice the crime
        {1, 10, 1, 0, 0},   // under siege: no crime
        {1, 0, 0, 0, 1},    // under siege it falls
    };
    for (const auto &c : cases) {
        // A new flight for each row keeps the crimes apart: without it the second row would show
        // 40 + 80 = 120 instead of 80.
        ASSERT_EQ(sk_flight(&rec, 3), 0);
        uint8_t *st = sk_place(&rec, 2, 1, 0, 0, 1000, OG_BEHAVE_STATION);
        sk_in_view(&rec, 2, 0, 0, 1000);
        st[OG_SLOT_STATUS] = OG_STURDY;
        st[OG_SLOT_ENERGY] = (uint8_t)c.energy;
        rec.station_siege = (uint8_t)c.siege;
        rec.docking_computer_on = 1;
        rec.controls_locked = 1;
        rec.laser_fired = 1;
        rec.laser_type = 0;
        og_laser_hits(&rec);
        EXPECT_EQ(sk_active(&rec, 2) != 0, c.active != 0) << c.siege << "/" << c.energy;
        EXPECT_EQ(sk_legal(&rec), c.legal) << c.siege << "/" << c.energy;
        EXPECT_EQ(rec.station_destroyed, c.destroyed);
        // The two flags are joined so that both must be zero: in every row, siege or not, shooting
        // the station turns off the docking computer and frees the controls.
        EXPECT_EQ(rec.docking_computer_on | rec.controls_locked, 0);
    }
}

TEST_F(Combat, EnemyHitWearsTheShieldFacingTheShooterThenEnergy)
{
    // The hit is worth 15. Shield 40 drops to 25; shield 14 goes to 0 and the 1 left over takes
    // energy from 100 to 99. Energy 10 stops at 0 and kills the player, where a plain 16-bit
    // subtraction would wrap to 65531. Bit 7 of the depth means the shooter is behind, so 0x90
    // wears the rear shield and 0x10 the front one.
    struct {
        int depth, shield, energy;
        int front, rear, energy_after, dead;
    } cases[] = {
        {0x10, 40, 100, 25, 100, 100, 0},
        {0x10, 15, 100, 0, 100, 100, 0},  // absorbs it all
        {0x10, 14, 100, 0, 100, 99, 0},   // one gets through
        {0x10, 0, 100, 0, 100, 85, 0},
        {0x90, 40, 100, 40, 25, 100, 0},  // from behind: the rear shield
        {0x10, 0, 10, 0, 100, 0, 1},
    };
    for (const auto &c : cases) {
        sk_place(&rec, 6, 15, 0, 0, 1000, OG_BEHAVE_ATTACKER);
        rec.shield = (uint8_t)c.shield;
        // The shield away from the shooter must keep its value: the rear starts at 100 for a shot
        // from ahead, while for one from behind both start at c.shield and the front stays there.
        rec.rear_shield = c.depth & 0x80 ? (uint8_t)c.shield : 100;
        rec.energy = (uint16_t)c.energy;
        // Cleared for every row, so that a death can come from this hit alone.
        rec.player_dead = 0;
        rec.enemy_laser = 1;
        rec.enemy_shooter = og_slot_address(6);
        rec.shooter_depth = (uint8_t)c.depth;
        og_enemy_fire(&rec);
        int front = c.depth & 0x80 ? c.shield : c.front;
        EXPECT_EQ(rec.shield, front) << c.shield;
        EXPECT_EQ(rec.rear_shield, c.rear) << c.shield;
        EXPECT_EQ(rec.energy, c.energy_after) << c.shield;
        EXPECT_EQ(rec.player_dead, c.dead) << c.shield;
        EXPECT_EQ(rec.enemy_laser, 0);
    }
    rec.shield = 40;
    // The shooter and its depth are still those of the last row, so a shot counted as a hit would
    // take the shield from 40 to 25.
    rec.enemy_laser = 2;  // fired and missed
    og_enemy_fire(&rec);
    EXPECT_EQ(rec.shield, 40);
}

TEST_F(Combat, MissileLockNamesTheTargetAndItsKind)
{
    // The word in brackets follows behaviour before owner: the same police-owned model 28 reads
    // Police as a trader but Raider as an attacker. The model matters too, since a drifting
    // canister gets no bracket while a drifting boulder does.
    struct {
        int model, behaviour, owner;
        const char *text;
    } cases[] = {
        {15, OG_BEHAVE_ATTACKER, 0, "Stinger (Raider)"},
        {28, OG_BEHAVE_TRADER, 1, "Patrol (Police)"},
        {28, OG_BEHAVE_ATTACKER, 1, "Patrol (Raider)"},
        {5, OG_BEHAVE_DRIFT, 0, "Boulder (Drift)"},
        {5, OG_BEHAVE_TRADER, 0, "Boulder (Carrier)"},
        {17, OG_BEHAVE_DRIFT, 0, "Canister"},
        {11, OG_BEHAVE_NONE, 0, "Rock"},
    };
    for (const auto &c : cases) {
        uint8_t *s = sk_place(&rec, 8, c.model, 0, 0, 2000, c.behaviour);
        og_slot_put16(s + OG_SLOT_OWNER, c.owner);
        sk_in_view(&rec, 8, 0, 0, 2000);
        // 1 means seeking and 2 means locked. Setting it back to 1 makes each row find its target
        // afresh.
        rec.missile_lock = 1;
        og_missile_lock(&rec);
        EXPECT_EQ(rec.missile_lock, 2);
        EXPECT_EQ(rec.missile_target, og_slot_address(8));
        EXPECT_EQ(rec.message, 0x806D);
        EXPECT_EQ(rec.message_time, 40);
        // The name is written into the tail of the message: "Missile locked onto " is 20
        // characters long, and 0x806D + 20 = 0x8081.
        EXPECT_EQ(ds_text(0x8081), c.text);
        EXPECT_EQ(ds_text(0x806D), std::string("Missile locked onto ") + c.text);
    }
    rec.missile_lock = 1;
    og_slot(&rec, 8)[OG_SLOT_FLAGS] &= (uint8_t)~OG_IN_VIEW;
    og_missile_lock(&rec);
    EXPECT_EQ(rec.missile_lock, 1) << "nothing in the sights: still seeking";
}

TEST_F(Combat, KillRewards)
{
    // Cash counts tenths, so a bounty of 50 shows as 5.0. A bounty of 255 is not paid as a number:
    // model 22 brings 500 and the other rows with it bring nothing. Legal status rises by 4 for
    // police and by 2 for the no-reward ship near the station, and police near the station cost
    // both, 6. A bounty of 0 does not even count as a kill.
    struct {
        const char *what;
        int model, bounty, owner, mark, safe_zone, mission, step;
        int cash, kills, legal, step_after;
        uint16_t message;
        const char *digits;
    } cases[] = {
        {"pirate", 15, 50, 0, 0, 0, 0, 0, 50, 1, 0, 0, 0x805C, " 5.0"},
        {"small", 15, 5, 0, 0, 0, 0, 0, 5, 1, 0, 0, 0x805C, " 0.5"},
        {"large", 15, 254, 0, 0, 0, 0, 0, 254, 1, 0, 0, 0x805C, "25.4"},
        {"no bounty", 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAF97, nullptr},
        {"mother ship", 22, 255, 0, 0, 0, 0, 0, 500, 1, 0, 0, 0x805C, "50.0"},
        {"police", 28, 255, 1, 0, 0, 0, 0, 0, 1, 4, 0, 0, nullptr},
        {"police at home", 28, 255, 1, 0, 1, 0, 0, 0, 1, 6, 0, 0, nullptr},
        {"no-reward ship at home", 15, 255, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, nullptr},
        {"mission 4 target", 28, 255, 0, 1, 0, 4, 2, 0, 1, 0, 3, 0xAED8, nullptr},
        {"mission 6 transport", 12, 30, 0, 2, 0, 6, 3, 30, 1, 0, 2, 0x805C, " 3.0"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(sk_flight(&rec, 0), 0);
        uint8_t *s = sk_place(&rec, 7, c.model, 0, 0, 3000, OG_BEHAVE_ATTACKER);
        s[OG_SLOT_BOUNTY] = (uint8_t)c.bounty;
        s[OG_SLOT_MARK] = (uint8_t)c.mark;
        og_slot_put16(s + OG_SLOT_OWNER, c.owner);
        rec.station_near = (uint8_t)c.safe_zone;
        rec.mission = (uint8_t)c.mission;
        rec.mission_step = (uint8_t)c.step;
        // Message and time start at zero, so a row that expects 0 proves that the kill wrote no
        // message.
        rec.message = 0;
        rec.message_time = 0;
        uint32_t cash = sk_cash(&rec);
        og_kill_reward(&rec, 7);
        EXPECT_EQ(sk_cash(&rec) - cash, (uint32_t)c.cash) << c.what;
        EXPECT_EQ(sk_kills(&rec), c.kills) << c.what;
        EXPECT_EQ(sk_legal(&rec), c.legal) << c.what;
        EXPECT_EQ(rec.mission_step, c.step_after) << c.what;
        EXPECT_EQ(rec.message, c.message) << c.what;
        if (c.digits) {
            // The amount is a six-character field starting at offset 7 of the message; the table
            // gives its last four characters and the first two must be blank.
            EXPECT_EQ(ds_text(0x805C).substr(7, 6), std::string("  ") + c.digits) << c.what;
        }
    }
    // A kill without bounty does not push a message that is showing aside.
    rec.message = 0x1234;
    // A nonzero time is what marks the message as still showing.
    rec.message_time = 9;
    og_slot(&rec, 7)[OG_SLOT_BOUNTY] = 0;
    og_kill_reward(&rec, 7);
    EXPECT_EQ(rec.message, 0x1234);
}

TEST_F(Combat, RewardRefreshesTheCashText)
{
    // 12295 + 50 = 12345 tenths, shown as 1234.5 and padded on the left to 11 characters.
    og_commander_set_cash(rec.commander, 12295);
    sk_place(&rec, 7, 15, 0, 0, 3000, OG_BEHAVE_ATTACKER)[OG_SLOT_BOUNTY] = 50;
    og_kill_reward(&rec, 7);
    EXPECT_EQ(std::string((const char *)rec.commander + OG_COMMANDER_CASH_TEXT, 11), "     1234.5");
}

TEST_F(Combat, HyperspaceForceIsBeatenWithoutWrapping)
{
    // A kill takes 35 off the force for model 22 and 5 for model 7: 100 becomes 65 or 95. The
    // result is held at 1 or more, since 3 - 5 in a byte would wrap to 254. A force that ends at
    // 1, even exactly as in 36 - 35, brings message 0xAEC1 in place of the reward text.
    struct {
        int force, model, after;
        uint16_t message;
    } cases[] = {
        {100, 22, 65, 0x805C},
        {100, 7, 95, 0x805C},
        {3, 7, 1, 0xAEC1},
        {36, 22, 1, 0xAEC1},
    };
    for (const auto &c : cases) {
        rec.in_hyperspace = (uint8_t)c.force;
        uint8_t *s = sk_place(&rec, 7, c.model, 0, 0, 3000, OG_BEHAVE_ATTACKER);
        s[OG_SLOT_BOUNTY] = c.model == 22 ? 255 : 50;
        og_kill_reward(&rec, 7);
        EXPECT_EQ(rec.in_hyperspace, c.after) << c.force << "/" << c.model;
        EXPECT_EQ(rec.message, c.message) << c.force << "/" << c.model;
    }
}

// Canisters released by an object of cargo byte c with the first draw's low byte b; the
// object's own slot and the 16 after it are free for them.
int canisters_for(int c, int b)
{
    // EXPECT and not ASSERT, because googletest's fatal checks can be used only in functions that
    // return void.
    EXPECT_EQ(sk_flight(&rec, 0), 0);
    uint8_t *s = target_ahead(3, 0, 0, 3000);
    s[OG_SLOT_CARGO_DROP] = (uint8_t)c;
    sk_seed(&rec, (uint16_t)b, 0, 0);
    og_explode(&rec, 3);
    // The end of the range is exclusive: slots 3 to 19 are 17 places, counting the one the
    // exploding ship gives up.
    return sk_count_model(&rec, og_spawn[30], 3, 20);  // blueprint 3's model
}

TEST_F(Combat, CanisterCount)
{
    // The count is b / q rounded down, so with q = 2 a draw of 9 gives 4. Each q is tried just
    // below and at its first whole canister, as with 127 and 128. A cargo byte of 0 releases
    // nothing even for the highest draw.
    struct {
        int c, b, n;
    } cases[] = {
        {0, 255, 0},    {1, 127, 0}, {1, 128, 1}, {1, 255, 1},  // q = 128
        {254, 1, 0},    {254, 2, 1}, {254, 9, 4},               // q = 2
        {255, 0, 0},    {255, 1, 1}, {255, 7, 7},               // q = 1, no division by zero
        {255, 200, 17},                                         // as many as there are free slots
    };
    for (const auto &c : cases)
        EXPECT_EQ(canisters_for(c.c, c.b), c.n) << "c " << c.c << ", b " << c.b;
}

TEST_F(Combat, CanistersMadeFromTheBlueprintAndTheLeaderCarriesTheItem)
{
    uint8_t *s = target_ahead(3, 0, 0, 3000);
    s[OG_SLOT_STATUS] = OG_BLINKING;
    s[OG_SLOT_FLAGS] = 49 | OG_IN_VIEW;
    s[OG_SLOT_BOUNTY] = 200;
    rec.targets_left = 3;
    og_explode(&rec, 3);
    EXPECT_EQ(rec.targets_left, 2);
    EXPECT_EQ(rec.target_leader_dead, 1);
    // Its own slot was free again, so the canister took it.
    const uint8_t *c = og_slot(&rec, 3);
    // Fatal, since the checks below would otherwise describe an empty slot.
    ASSERT_TRUE(sk_active(&rec, 3));
    EXPECT_EQ(og_slot_model(c), og_spawn[30]);
    EXPECT_EQ(c[OG_SLOT_STATUS], 8 | OG_BLINK_SHOWN);
    EXPECT_EQ(c[OG_SLOT_BEHAVIOUR], OG_BEHAVE_DRIFT);
    EXPECT_EQ(c[OG_SLOT_SPEED], og_spawn[31]);
    EXPECT_FALSE(sk_active(&rec, 4));
}

TEST_F(Combat, OutOfViewExplosionLeavesNothing)
{
    uint8_t *s = sk_place(&rec, 5, 15, 0, 0, 3000, OG_BEHAVE_ATTACKER);
    // Debris and cargo are both asked for, so the empty table below is due to the ship being out
    // of view and not to its having nothing to drop.
    s[OG_SLOT_DEBRIS] = 8;
    s[OG_SLOT_CARGO_DROP] = 255;
    og_explode(&rec, 5);
    for (int i = 0; i < OG_SLOT_COUNT; i++)
        EXPECT_FALSE(sk_active(&rec, i)) << i;
    EXPECT_EQ(rec.event_count, 0) << "no explosion sound either";
}

TEST_F(Combat, DebrisTakesTheOldestParticleWhenAllAreBusy)
{
    for (int i = 20; i < 36; i++) {
        uint8_t *p = sk_place(&rec, i, 11, 0, 0, 500, OG_BEHAVE_DEBRIS);
        p[OG_SLOT_AGE] = (uint8_t)(i == 27 || i == 31 ? 90 : 10);
    }
    EXPECT_EQ(og_debris_slot(&rec), 31) << "ties go to the later slot";
    // Byte 0 of a slot is its in-use mark. A free slot is taken before any busy one, however old.
    // Asking does not claim it: slot 24 comes back again below.
    og_slot(&rec, 24)[0] = 0;
    EXPECT_EQ(og_debris_slot(&rec), 24);
    rec.debris_slots = 200;  // never past the table
    EXPECT_EQ(og_debris_slot(&rec), 24);
    og_slot(&rec, 24)[0] = 1;
    EXPECT_GE(og_debris_slot(&rec), 20);
    rec.debris_slots = 0;
    // With no debris slots allowed the answer is -1, so a caller must test it before using it as
    // an index.
    EXPECT_EQ(og_debris_slot(&rec), -1);
}

TEST_F(Combat, ParticlesSpinDriftAndExpire)
{
    uint8_t *p = sk_place(&rec, 22, 11, 0, 0, 500, OG_BEHAVE_DEBRIS);
    p[OG_SLOT_LIFE] = 3;
    p[OG_SLOT_AGE] = 1;
    // Spins are signed bytes: 251 has to act as -5, so two updates give a roll of -10, while pitch
    // reaches 2 * 7 = 14 and depth 500 + 2 * 10 = 520.
    p[OG_SLOT_SPIN_ROLL] = (uint8_t)-5;
    p[OG_SLOT_SPIN_PITCH] = 7;
    p[OG_SLOT_VELOCITY + 2] = 10;
    EXPECT_EQ(og_particle_update(&rec, 22), 1);
    EXPECT_EQ(og_particle_update(&rec, 22), 1);
    EXPECT_EQ(og_slot_get16(p + OG_SLOT_ROLL), -10);
    EXPECT_EQ(og_slot_get16(p + OG_SLOT_PITCH), 14);
    EXPECT_EQ(og_slot_coord(p, 2), 520);
    EXPECT_EQ(p[OG_SLOT_AGE], 3);
    // Age 3 equals the life and the particle still lived through that update; it is the next one
    // that returns 0 and frees the slot.
    EXPECT_EQ(og_particle_update(&rec, 22), 0);
    EXPECT_FALSE(sk_active(&rec, 22));
}

TEST_F(Combat, MiningMakesSlowLongLivedFragmentsSomeValuable)
{
    int valuable = 0, pieces = 0;
    for (int k = 0; k < 40; k++) {
        ASSERT_EQ(sk_flight(&rec, 0), 0);
        // Seeded after the flight starts, so the setup cannot shift the draws. The seeds depend on
        // k alone, which makes the 40 runs differ but repeat exactly.
        sk_seed(&rec, (uint16_t)(k * 7919), (uint16_t)(k * 104729), 77);
        uint8_t *s = target_ahead(3, 0, 0, 3000);
        s[OG_SLOT_FLAGS] = 5 << 1 | 1 | OG_IN_VIEW;
        s[OG_SLOT_DEBRIS] = 16;
        rec.mining_hit = 1;
        og_explode(&rec, 3);
        // 16 pieces fill all the debris slots, 20 to 35, so each one must be active, and 40 runs
        // give 640 pieces.
        for (int i = 20; i < 36; i++) {
            const uint8_t *p = og_slot(&rec, i);
            ASSERT_TRUE(sk_active(&rec, i));
            EXPECT_GE(p[OG_SLOT_LIFE], 78);
            for (int a = 0; a < 3; a++)
                EXPECT_LE(abs((int8_t)p[OG_SLOT_VELOCITY + a]), 8);
            pieces++;
            valuable += (p[OG_SLOT_STATUS] & 0x10) != 0;
        }
    }
    // 2000 in 65536: about 3 in 100.
    EXPECT_GT(valuable, 5);
    EXPECT_LT(valuable, 45);
    EXPECT_EQ(pieces, 640);
}

}  // namespace
