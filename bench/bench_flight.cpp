// One busy flight frame on the stand-in release: a new game launched, the planet ahead, the
// sun, the station and eight ships in view, every speck of stardust in play, the ship turning.
// The whole frame (every flight step, the flip, the composition of the screen) and its parts:
// the flight logic alone and the composition alone. Goal: flight logic and composition under
// 1 % of one core at 27 frames a second, 370 microseconds a frame.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "bench/benchkit.h"
#include "game/flight/og_flight.h"
#include "game/flight/og_travel.h"
#include "game/render/og_render.h"
#include "game/screens/og_title.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/standin.h"

static og_game G;
static uint8_t slots[sizeof G.slots];
static og_dust dust[30];

static void place(int i, int model, int x, int y, int z)
{
    uint8_t *s = G.slots + 64 * i;
    memset(s, 0, 64);
    s[0] = (uint8_t)(model << 1 | 1);
    const int v[3] = {x, y, z};
    for (int a = 0; a < 3; a++) {
        s[1 + a] = v[a] < 0 ? 0xFF : 0;
        s[4 + 2 * a] = (uint8_t)v[a];
        s[5 + 2 * a] = (uint8_t)(v[a] >> 8);
    }
    s[10] = (uint8_t)(40 * i);  // each at its own attitude
    s[14] = (uint8_t)(90 * i);
}

static bool setup(void)
{
    static bool done = false;
    if (done)
        return true;
    if (!bench_boot_standin(&G))
        return false;
    og_start_game(&G, 12, 0, 0, 0);
    og_launch(&G);
    og_output_begin(&G);
    G.ship_slot_limit = 20;
    const int models[8] = {2, 3, 4, 8, 9, 10, 14, 16};
    for (int k = 0; k < 8; k++)
        place(3 + k, models[k], (k - 4) * 120, (k % 3 - 1) * 100, 1200 + 350 * k);
    for (int k = 0; k < 30; k++) {
        G.dust[k].x = (int16_t)((k * 577) % 12000 - 6000);
        G.dust[k].y = (int16_t)((k * 311) % 6000 - 3000);
        G.dust[k].life = 60;
    }
    G.steer_rates = 3 | 2 << 8;  // a slow turn
    memcpy(slots, G.slots, sizeof slots);
    memcpy(dust, G.dust, sizeof dust);
    done = true;
    return true;
}

// The same scene each time: the objects and specks put back where they were.
static void rewind(void)
{
    memcpy(G.slots, slots, sizeof slots);
    memcpy(G.dust, dust, sizeof dust);
    G.player_pitch = 0;
    G.player_yaw = 0;
    G.player_roll = 0;
}

static void BM_FlightFrame(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        rewind();
        og_flight_frame(&G);
        screen_draw(&G);
        og_output_begin(&G);
    }
}
BENCHMARK(BM_FlightFrame);

static void BM_FlightLogic(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        rewind();
        og_flight_frame(&G);
        benchmark::DoNotOptimize(G.view.draw_count);
        og_output_begin(&G);
    }
}
BENCHMARK(BM_FlightLogic);

static void BM_FlightComposition(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    rewind();
    og_flight_frame(&G);
    state.counters["entries"] = G.view.draw_count;
    for (auto _ : state)
        screen_draw(&G);
    og_output_begin(&G);
}
BENCHMARK(BM_FlightComposition);
