// A scripted fight in an anarchy on the stand-in release, frame by frame through the steps of
// a flight frame: pirates turn up and attack, the pilot turns to face one and fires the
// laser while it is in the sights, destroys it, then flies to its canister and scoops it.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "game/flight/og_controls.h"
#include "game/flight/og_geometry.h"
#include "game/flight/og_world.h"
#include "game/render/og_render.h"
#include "game/ships/og_combat.h"
#include "tests/shipkit.h"

namespace {

og_game rec;

// The steps of one flight frame that move, draw and fight; the player's controls are the
// script's.
void frame()
{
    og_output_begin(&rec);
    og_missile_lock(&rec);
    og_world_update(&rec);
    og_enemy_fire(&rec);
    og_laser_hits(&rec);
    og_ai_frame(&rec);
    og_player_move(&rec);
}

// Turns the player to look at slot i, as the arrival faces the station.
void face(int i)
{
    const uint8_t *s = og_slot(&rec, i);
    int16_t x = (int16_t)og_slot_coord(s, 0), y = (int16_t)og_slot_coord(s, 1);
    int16_t z = (int16_t)og_slot_coord(s, 2);
    int p = og_atan2(y, z);
    int16_t pair[2];
    og_rot_set(pair, og_rot_from_angle(p));
    og_rotate_pair(pair, &y, &z);
    rec.player_pitch = (int16_t)p;
    rec.player_yaw = (int16_t)og_atan2(x, z);
    rec.player_roll = 0;
}

int nearest(int model, int behaviour)
{
    int best = -1;
    long best_d = 0;
    for (int i = 3; i < 20; i++) {
        const uint8_t *s = og_slot(&rec, i);
        if (!sk_active(&rec, i) || s[OG_SLOT_BEHAVIOUR] != behaviour ||
            (model >= 0 && og_slot_model(s) != model))
            continue;
        long d = labs(og_slot_coord(s, 0)) + labs(og_slot_coord(s, 1)) + labs(og_slot_coord(s, 2));
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

int clamp(int v, int limit) { return v < -limit ? -limit : v > limit ? limit : v; }

TEST(Battle, PiratesAttackOneIsShotDownAndItsCanisterScooped)
{
    ASSERT_EQ(sk_flight(&rec, 0), 0);
    rec.commander[OG_COMMANDER_HAS_FUEL_SCOOPS] = 1;
    rec.energy = 30000;  // the pilot is here to watch, not to die
    const uint32_t cash = sk_cash(&rec);
    const int hold = rec.commander[OG_COMMANDER_CARGO_USED];
    const int canister_model = 17;
    int pirates_seen = 0, shots_taken = 0, kills_at = -1, scooped_at = -1;
    for (int k = 0; k < 20000 && scooped_at < 0; k++) {
        int canister = nearest(canister_model, OG_BEHAVE_DRIFT);
        if (kills_at >= 0 && canister >= 0) {
            // Level flight onto the canister, putting it just under the ship.
            rec.player_pitch = rec.player_yaw = rec.player_roll = 0;
            const uint8_t *c = og_slot(&rec, canister);
            rec.player_vx = (int16_t)clamp(og_slot_coord(c, 0), 30);
            rec.player_vy = (int16_t)clamp(og_slot_coord(c, 1) - 100, 30);
            rec.player_vz = (int16_t)clamp(og_slot_coord(c, 2), 30);
        } else {
            rec.player_vx = rec.player_vy = rec.player_vz = 0;
            int pirate = nearest(-1, OG_BEHAVE_ATTACKER);
            if (pirate >= 0)
                face(pirate);
        }
        // The trigger is held while something is in the sights (after last frame's view).
        if (og_laser_target(&rec) >= 0) {
            rec.laser_fired = 1;
            rec.laser_type = 0;
        }
        int energy = rec.energy + rec.shield + rec.rear_shield;
        int kills = sk_kills(&rec);
        frame();
        pirates_seen = std::max(pirates_seen, (int)rec.behaviour_count[OG_BEHAVE_ATTACKER]);
        shots_taken += rec.energy + rec.shield + rec.rear_shield < energy;
        if (kills_at < 0 && sk_kills(&rec) > kills && nearest(canister_model, OG_BEHAVE_DRIFT) >= 0)
            kills_at = k;
        if (rec.commander[OG_COMMANDER_CARGO_USED] > hold)
            scooped_at = k;
    }
    EXPECT_GE(pirates_seen, 1);
    EXPECT_GT(shots_taken, 0) << "the pirates fired and hit";
    ASSERT_GE(kills_at, 0) << "a pirate was shot down and left a canister";
    EXPECT_GT(sk_cash(&rec), cash) << "its bounty was paid";
    ASSERT_GE(scooped_at, 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO_USED], hold + 1);
    EXPECT_EQ(rec.message, 0x2C51) << "the scooped-goods message";
    printf("first pirates' kill with a canister at frame %d, canister scooped at frame %d, "
           "%d hits taken, %d kills\n",
           kills_at, scooped_at, shots_taken, sk_kills(&rec));
}

}  // namespace
