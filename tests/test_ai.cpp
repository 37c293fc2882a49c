// The other ships' behaviour: launches with and without room, missiles, the station's guard,
// attackers breaking off and giving up, who may fire where.
#include <gtest/gtest.h>

#include <string.h>

#include "game/render/og_render.h"
#include "game/ships/og_combat.h"
#include "tests/shipkit.h"

namespace {

// Runs the ship behaviour step on one shared game record and checks the slots, counters and
// commander bytes it leaves behind. The fixture boots the record afresh before each test; a loop
// inside a test shares state between its cases unless it calls quiet_space again. Ships are placed
// through ship(), which returns a pointer into the record, so a test can set more bytes, run
// frames() and read the results through the same pointer.
og_game rec;

// A local space of a system of government 3 where nothing new turns up: ten inert objects far
// off in the last debris slots count as ten ships, which stops the spawning step.
void quiet_space()
{
    // A failed ASSERT leaves only this function. Called from SetUp, that also skips the test body.
    ASSERT_EQ(sk_flight(&rec, 3), 0);
    // Past the three kills at which enemies start to use missiles. The homing test also builds on
    // this number: one more kill makes 11.
    rec.commander[OG_COMMANDER_KILLS] = 10;
    sk_legal(&rec) = 50;
    for (int i = 26; i < 36; i++)
        sk_place(&rec, i, 11, 0, 20000, 0, OG_BEHAVE_NONE);
}

class Ai : public ::testing::Test {
  protected:
    void SetUp() override { quiet_space(); }
};

void frames(int n)
{
    // The last test calls og_ai_frame directly instead, and so reads rec.events before
    // og_output_begin has run.
    for (int k = 0; k < n; k++) {
        og_ai_frame(&rec);
        og_output_begin(&rec);
    }
}

// A ship that stays where it is (speed 0), facing the player from (0, 0, z).
uint8_t *ship(int i, int model, int behaviour, int state, int z)
{
    // sk_place zeroes the slot first, so whatever is not set below, such as speed, owner, target
    // and status, starts at 0.
    uint8_t *s = sk_place(&rec, i, model, 0, 0, z, behaviour);
    s[OG_SLOT_STATE] = (uint8_t)state;
    og_slot_put16(s + OG_SLOT_PITCH, 1024);  // the heading that looks along -z
    s[OG_SLOT_TURN] = 8;
    s[OG_SLOT_ENERGY] = 100;
    s[OG_SLOT_REACH] = 20;
    // The high byte of z: 5000 gives 19, and -3000 gives -12, stored as 244.
    s[OG_SLOT_DEPTH] = (uint8_t)(z >> 8);
    return s;
}

struct launcher {
    const char *what;
    int slot;
    // Places the launcher in the shared record. It has to run after quiet_space, which empties all
    // slots.
    void (*make)(int slot);
    int byte;  // the launcher's count or mark that a launch changes, -1 none
};

const launcher launchers[] = {
    {"carrier", 19,
     [](int i) {
         uint8_t *s = ship(i, 5, OG_BEHAVE_TRADER, 0, 5000);
         s[OG_SLOT_STATUS] = OG_HOSTILE;
     },
     OG_SLOT_STATUS},
    {"station", 2,
     [](int i) {
         uint8_t *s = ship(i, 1, OG_BEHAVE_STATION, 0, 5000);
         s[OG_SLOT_STATUS] = OG_HOSTILE | OG_STURDY;
     },
     -1},
    {"police missile", 19,
     [](int i) {
         uint8_t *s = ship(i, 28, OG_BEHAVE_TRADER, 2, 5000);
         og_slot_put16(s + OG_SLOT_OWNER, 1);
         s[OG_SLOT_STATUS] = OG_HOSTILE;
         s[OG_SLOT_MISSILES] = 4;
     },
     OG_SLOT_MISSILES},
    {"mother ship", 19,
     [](int i) {
         uint8_t *s = ship(i, 22, OG_BEHAVE_ATTACKER, 2, 5000);
         s[OG_SLOT_LAUNCHES] = 6;
     },
     OG_SLOT_LAUNCHES},
};

TEST_F(Ai, EveryLaunchingSiteLaunchesWhenThereIsRoom)
{
    for (const launcher &l : launchers) {
        // A fresh record for each row, so that objects launched by the row before are not counted
        // again.
        quiet_space();
        l.make(l.slot);
        // The station's -1 must not be used as an index, so it gets a dummy 0 and its byte checks
        // are skipped.
        uint8_t before = l.byte < 0 ? 0 : og_slot(&rec, l.slot)[l.byte];
        int launched = 0;
        for (int k = 0; k < 3000 && !launched; k++) {
            frames(1);
            // quiet_space leaves these slots free, so an active one other than the launcher's own
            // is a launch. The station in slot 2 and the inert objects from 26 up lie outside the
            // range.
            for (int i = 3; i < 20; i++)
                launched += i != l.slot && sk_active(&rec, i);
        }
        EXPECT_TRUE(launched) << l.what;
        if (l.byte >= 0) {
            EXPECT_NE(og_slot(&rec, l.slot)[l.byte], before) << l.what;
        }
    }
}

TEST_F(Ai, NoFreeSlotLaunchesNothingAndChangesNothing)
{
    for (const launcher &l : launchers) {
        quiet_space();
        // Fills the 17 slots from 3 to 19. The launcher must be made afterwards: in slot 19 it
        // replaces the filler there, while the station in slot 2 leaves all 17 in place.
        for (int i = 3; i < 20; i++)
            sk_place(&rec, i, 17, 0, 0, 6000 + 100 * i, OG_BEHAVE_DRIFT);
        l.make(l.slot);
        uint8_t before = l.byte < 0 ? 0 : og_slot(&rec, l.slot)[l.byte];
        uint8_t flags[20];
        // The flags byte holds both the model and the active bit, so a slot that is freed, filled
        // or given another model shows up in the comparison.
        for (int i = 0; i < 20; i++)
            flags[i] = og_slot(&rec, i)[OG_SLOT_FLAGS];
        // As many frames as the test above allows for a launch to happen.
        frames(3000);
        if (l.byte >= 0) {
            EXPECT_EQ(og_slot(&rec, l.slot)[l.byte], before) << l.what;
        }
        for (int i = 0; i < 20; i++)
            EXPECT_EQ(og_slot(&rec, i)[OG_SLOT_FLAGS], flags[i]) << l.what << ": slot " << i;
    }
}

TEST_F(Ai, MissileWithoutItsTargetExplodesAtOnce)
{
    struct {
        const char *what;
        uint16_t target;
    } cases[] = {
        {"freed slot", og_slot_address(9)},
        {"not a slot", 0x1234},
        {"between slots", (uint16_t)(og_slot_address(9) + 2)},
    };
    for (const auto &c : cases) {
        uint8_t *m = ship(5, 20, OG_BEHAVE_MISSILE, 0, 3000);
        og_slot_put16(m + OG_SLOT_TARGET, c.target);
        // Slot 9 is inactive in every case, so even the address of its start leads to no live
        // target.
        og_slot(&rec, 9)[0] = 0;
        frames(1);
        EXPECT_FALSE(sk_active(&rec, 5)) << c.what;
    }
}

TEST_F(Ai, MissileHomesAndDestroysItsTarget)
{
    uint8_t *t = ship(9, 15, OG_BEHAVE_NONE, 0, 4000);
    og_slot_set_coord(t, 0, 2500);
    t[OG_SLOT_BOUNTY] = 30;
    uint8_t *m = ship(5, 20, OG_BEHAVE_MISSILE, 0, 1000);
    og_slot_put16(m + OG_SLOT_PITCH, 0);  // away from the player, roughly at the target
    m[OG_SLOT_SPEED] = 40;
    m[OG_SLOT_TURN] = 14;
    og_slot_put16(m + OG_SLOT_TARGET, og_slot_address(9));
    int k = 0;
    while (sk_active(&rec, 5) && k++ < 500)
        frames(1);
    EXPECT_FALSE(sk_active(&rec, 9));
    EXPECT_EQ(sk_kills(&rec), 11);
}

TEST_F(Ai, MissileAtThePlayerIsIncoming)
{
    // The target field stays 0 from sk_place, and such a missile goes for the player.
    uint8_t *m = ship(5, 20, OG_BEHAVE_MISSILE, 0, 3000);
    m[OG_SLOT_SPEED] = 40;
    frames(1);
    EXPECT_EQ(rec.missile_incoming, 1);
    EXPECT_LT(og_slot_coord(m, 2), 3000);
    frames(200);
    EXPECT_FALSE(sk_active(&rec, 5)) << "it reached the player";
}

TEST_F(Ai, StationGuardsItsSpace)
{
    uint8_t *st = ship(2, 1, OG_BEHAVE_STATION, 0, -3000);
    og_slot_put16(st + OG_SLOT_ROLL, 5);
    uint8_t *m = ship(6, 20, OG_BEHAVE_MISSILE, 0, 6000);
    og_slot_put16(m + OG_SLOT_TARGET, og_slot_address(2));
    // Replaces the 50 set by quiet_space, so that the 40 checked below comes from this missile
    // alone.
    sk_legal(&rec) = 0;
    frames(1);
    // A missile fired at the station is a crime, and its jammer destroys every missile.
    EXPECT_EQ(sk_legal(&rec), 40);
    EXPECT_FALSE(sk_active(&rec, 6));
    EXPECT_EQ(rec.police_alert, 19);
    EXPECT_EQ(rec.ecm_flash, 1);
    // While the alert runs every missile is gone each frame.
    for (int k = 0; k < 3; k++) {
        // These missiles have no target set, so the alert removes them whether or not they were
        // aimed at the station.
        ship(6 + k, 20, OG_BEHAVE_MISSILE, 0, 6000);
        frames(1);
        EXPECT_FALSE(sk_active(&rec, 6 + k));
    }
    // The alert drops by one each frame: 19 after the first, 16 after three more.
    EXPECT_EQ(rec.police_alert, 16);
    // Four frames have run, each adding 10 to the starting roll of 5.
    EXPECT_EQ(og_slot_get16(st + OG_SLOT_ROLL), 45);
    EXPECT_EQ(og_slot_coord(st, 2), -3000) << "a station never moves";

    // Under siege the station raises no alert; with a cloak on it does not see the missile.
    rec.police_alert = 0;
    rec.station_siege = 1;
    m = ship(6, 20, OG_BEHAVE_MISSILE, 0, 6000);
    og_slot_put16(m + OG_SLOT_TARGET, og_slot_address(2));
    frames(1);
    EXPECT_TRUE(sk_active(&rec, 6));
    EXPECT_EQ(rec.police_alert, 0);
    // The siege is lifted in the same step as the cloak goes on, so only the cloak can now keep
    // the alert at 0. The missile in slot 6 is still the one aimed at the station.
    rec.station_siege = 0;
    rec.cloak_on = 1;
    frames(1);
    EXPECT_TRUE(sk_active(&rec, 6));
    EXPECT_EQ(rec.police_alert, 0);
}

TEST_F(Ai, AttackerBreaksOffThenReattacksThenGivesUp)
{
    uint8_t *s = ship(7, 15, OG_BEHAVE_ATTACKER, 3, 9000);
    s[OG_SLOT_TRIES] = 2;
    s[OG_SLOT_STATUS] = OG_HOSTILE;
    s[OG_SLOT_AGGRESSION] = 60;
    frames(1);
    EXPECT_EQ(s[OG_SLOT_STATE], 2) << "re-attacks";
    EXPECT_EQ(s[OG_SLOT_TRIES], 1);
    // Put back by hand so that the next frame uses up the last try.
    s[OG_SLOT_STATE] = 3;
    frames(1);
    EXPECT_EQ(s[OG_SLOT_STATE], 1) << "gives up";
    EXPECT_EQ(s[OG_SLOT_AGGRESSION], 9);
    EXPECT_FALSE(s[OG_SLOT_STATUS] & OG_HOSTILE);
    // A Vodovoz that gives up drifts to a stop.
    s = ship(8, 7, OG_BEHAVE_ATTACKER, 3, 9000);
    // With one try left it gives up in the first frame, entering state 10 where the ship above
    // entered state 1.
    s[OG_SLOT_TRIES] = 1;
    s[OG_SLOT_SPEED] = 20;
    frames(1);
    EXPECT_EQ(s[OG_SLOT_STATE], 10);
    frames(10);
    EXPECT_LT(s[OG_SLOT_SPEED], 10);
}

TEST_F(Ai, InTheSafeZoneOnlyPoliceFire)
{
    struct {
        const char *what;
        int model, behaviour, owner, safe_zone, siege, fires;
    } cases[] = {
        {"pirate outside", 15, OG_BEHAVE_ATTACKER, 0, 0, 0, 1},
        {"pirate at the station", 15, OG_BEHAVE_ATTACKER, 0, 1, 0, 0},
        {"pirate at a besieged station", 15, OG_BEHAVE_ATTACKER, 0, 1, 1, 1},
        {"police at the station", 28, OG_BEHAVE_TRADER, 1, 1, 0, 1},
    };
    for (const auto &c : cases) {
        uint8_t *s = ship(7, c.model, c.behaviour, 2, 3000);
        og_slot_put16(s + OG_SLOT_OWNER, c.owner);
        s[OG_SLOT_STATUS] = OG_ON_SCANNER;
        s[OG_SLOT_AGGRESSION] = 255;
        rec.station_near = (uint8_t)c.safe_zone;
        rec.station_siege = (uint8_t)c.siege;
        // The record is not booted again between rows, so a shot from an earlier row would
        // otherwise still be seen here.
        rec.enemy_laser = 0;
        frames(1);
        EXPECT_EQ(rec.enemy_laser == 1, c.fires != 0) << c.what;
        if (c.fires) {
            EXPECT_EQ(rec.enemy_shooter, og_slot_address(7));
            // One shot takes 5 off the aggression of 255.
            EXPECT_EQ(s[OG_SLOT_AGGRESSION], 250);
        }
    }
}

TEST_F(Ai, NoEnemyMissileBeforeTheThirdKill)
{
    for (int kills : {2, 3}) {
        quiet_space();
        rec.commander[OG_COMMANDER_KILLS] = (uint8_t)kills;
        uint8_t *s = ship(7, 15, OG_BEHAVE_ATTACKER, 2, 5000);
        s[OG_SLOT_STATUS] = OG_HOSTILE;
        s[OG_SLOT_MISSILES] = 3;
        int seen = 0;
        for (int k = 0; k < 3000; k++) {
            frames(1);
            // Adds up missiles present per frame, so one missile is counted many times. Only zero
            // or not zero matters.
            seen += sk_count_model(&rec, 20, 3, 20);
        }
        EXPECT_EQ(seen > 0, kills == 3) << kills << " kills";
        EXPECT_EQ(s[OG_SLOT_MISSILES] < 3, kills == 3);
    }
}

TEST_F(Ai, CountsAndStrangeBehaviours)
{
    ship(3, 15, OG_BEHAVE_ATTACKER, 0, 5000);
    ship(4, 15, OG_BEHAVE_HUNTER, 0, 5000);
    ship(5, 17, OG_BEHAVE_DRIFT, 0, 5000);
    uint8_t *odd = ship(6, 15, 9, 0, 5000);
    // Gives the ship a velocity, so that an unchanged position shows it was skipped and not merely
    // at rest.
    odd[OG_SLOT_VELOCITY + 2] = 5;
    uint8_t *p = ship(21, 11, OG_BEHAVE_DEBRIS, 0, 500);
    p[OG_SLOT_LIFE] = 9;
    rec.ship_slot_limit = 3;  // nothing spawns
    og_ai_frame(&rec);
    // Ten of the 14 are the inert objects of quiet_space, so a change to that loop changes this
    // number.
    EXPECT_EQ(rec.ship_count, 14);
    EXPECT_EQ(rec.behaviour_count[OG_BEHAVE_ATTACKER], 1);
    EXPECT_EQ(rec.behaviour_count[OG_BEHAVE_HUNTER], 1);
    EXPECT_EQ(rec.behaviour_count[OG_BEHAVE_DRIFT], 1);
    EXPECT_EQ(rec.debris_count, 1);
    EXPECT_EQ(p[OG_SLOT_LIFE], 8);
    EXPECT_EQ(og_slot_coord(odd, 2), 5000) << "an unknown behaviour is skipped";
    int bad = 0;
    for (int i = 0; i < rec.event_count; i++)
        bad += rec.events[i].kind == OG_EVENT_BAD_VALUE && rec.events[i].value == 9;
    EXPECT_EQ(bad, 1);
}

}  // namespace
