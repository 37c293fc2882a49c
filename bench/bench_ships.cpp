// Space with every slot full on the stand-in release: 17 ships round the player (pirates,
// hunters, traders, police) and 16 debris particles. The other ships' behaviour pass and the
// collision test alone, and a whole fighting frame: the world update with every model drawn,
// fire, the behaviours, collisions and the composition of the frame.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "bench/benchkit.h"
#include "game/flight/og_world.h"
#include "game/render/og_render.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/standin.h"

static og_game G;
static uint8_t full_slots[sizeof G.slots];
static uint8_t seed[6];

static void place(int i, int model, int behaviour, int x, int y, int z)
{
    uint8_t *s = og_slot(&G, i);
    memset(s, 0, OG_SLOT_SIZE);
    s[OG_SLOT_FLAGS] = (uint8_t)(model << 1 | 1);
    og_slot_set_coord(s, 0, x);
    og_slot_set_coord(s, 1, y);
    og_slot_set_coord(s, 2, z);
    s[OG_SLOT_BEHAVIOUR] = (uint8_t)behaviour;
}

static bool setup(void)
{
    static bool done = false;
    if (done)
        return true;
    if (!bench_boot_standin(&G))
        return false;
    G.in_flight = 1;
    G.ship_slot_limit = 20;
    G.debris_slots = 16;
    G.slot_count = 36;
    G.energy = 30000;
    G.commander[OG_COMMANDER_KILLS] = 20;
    memset(G.slots, 0, sizeof G.slots);
    place(1, 31, 0, 0, 0, 28160);
    place(2, 0, OG_BEHAVE_STATION, 3000, 0, 9000);
    // Ships made as the spawning step makes them, all within the view's range.
    for (int i = 3; i < 20; i++) {
        int behaviour = i % 3 == 0   ? OG_BEHAVE_HUNTER
                        : i % 3 == 1 ? OG_BEHAVE_ATTACKER
                                     : OG_BEHAVE_TRADER;
        spawn_common(&G, i, 10 + i, behaviour);
        uint8_t *s = og_slot(&G, i);
        for (int axis = 0; axis < 3; axis++)
            og_slot_set_coord(s, axis, og_slot_coord(s, axis) / 3);
        s[OG_SLOT_STATUS] = OG_HOSTILE;
        s[OG_SLOT_AGGRESSION] = 60;
        s[OG_SLOT_STATE] = 2;
        og_ship_velocity(&G, i);
    }
    for (int i = 20; i < 36; i++) {
        place(i, 11, OG_BEHAVE_DEBRIS, 40 * i - 1000, 300, 1500);
        uint8_t *s = og_slot(&G, i);
        s[OG_SLOT_LIFE] = 200;
        s[OG_SLOT_SPIN_ROLL] = 9;
        s[OG_SLOT_SPIN_PITCH] = 5;
        s[OG_SLOT_VELOCITY] = 3;
    }
    memcpy(full_slots, G.slots, sizeof full_slots);
    memcpy(seed, G.commander + OG_COMMANDER_FLIGHT_SEED, sizeof seed);
    done = true;
    return true;
}

// Back to the full table, so that every pass sees every slot busy.
static void refill(void)
{
    memcpy(G.slots, full_slots, sizeof G.slots);
    memcpy(G.commander + OG_COMMANDER_FLIGHT_SEED, seed, sizeof seed);
}

static void BM_AiPassAllSlotsFull(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        refill();
        og_ai_frame(&G);
        benchmark::DoNotOptimize(G.ship_count);
        og_output_begin(&G);
    }
}
BENCHMARK(BM_AiPassAllSlotsFull);

static void BM_CollisionsAllSlotsFull(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        refill();
        og_collisions(&G);
        benchmark::DoNotOptimize(G.energy);
    }
}
BENCHMARK(BM_CollisionsAllSlotsFull);

static void BM_RefillOnly(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        refill();
        benchmark::DoNotOptimize(G.slots[0]);
    }
}
BENCHMARK(BM_RefillOnly);

// Everything a fighting frame does with the ships, and the frame's composition.
static void BM_FightingFrameAllSlotsFull(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        refill();
        G.player_yaw = (int16_t)(G.player_yaw + 3);  // a new view each time
        og_missile_lock(&G);
        og_world_update(&G);
        og_enemy_fire(&G);
        G.laser_fired = 1;
        og_laser_hits(&G);
        og_ai_frame(&G);
        og_collisions(&G);
        screen_draw(&G);
        og_output_begin(&G);
    }
}
BENCHMARK(BM_FightingFrameAllSlotsFull);
