// One frame of the title's parade on the stand-in release: the whole frame (planet disc,
// captions, world update with the ship's model, the flip) composed through the screen, and
// its parts alone: the world update with the model drawing, and the composition.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "bench/benchkit.h"
#include "game/flight/og_world.h"
#include "game/render/og_render.h"
#include "game/screens/og_station.h"
#include "game/screens/og_title.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/standin.h"

static og_game G;

// Loads the stand-in, boots and brings the title to a ship at its nearest point.
static bool setup(void)
{
    static bool done = false;
    if (done)
        return true;
    if (!bench_boot_standin(&G))
        return false;
    og_title_open(&G);
    og_station_key(&G, 0x39);
    og_station_key(&G, 0x39);
    for (int i = 0; i < 70; i++) {  // the first ship comes in
        og_output_begin(&G);
        og_title_frame(&G);
    }
    screen_draw(&G);
    og_output_begin(&G);
    done = true;
    return true;
}

static void BM_ParadeFrame(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        og_title_frame(&G);
        screen_draw(&G);
        og_output_begin(&G);
        if (G.title_hold >= 100)  // stay near the ship's nearest point
            G.title_hold = 1;
    }
}
BENCHMARK(BM_ParadeFrame);

static void BM_ParadeWorldUpdate(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    for (auto _ : state) {
        G.slots[128 + 10] += 7;  // a new attitude each time
        og_world_update(&G);
        benchmark::DoNotOptimize(G.view.draw_count);
        og_output_begin(&G);
    }
}
BENCHMARK(BM_ParadeWorldUpdate);

static void BM_ParadeComposition(benchmark::State &state)
{
    if (!setup()) {
        state.SkipWithError("stand-in did not load");
        return;
    }
    og_title_frame(&G);
    for (auto _ : state)
        screen_draw(&G);
    og_output_begin(&G);
}
BENCHMARK(BM_ParadeComposition);
