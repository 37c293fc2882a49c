// The charts on the stand-in release: building the short-range chart's stars and names (on a
// normal galaxy and on one whose systems all crowd the chart), and one docked pass of each
// chart, which redraws it whole every 36 ms.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "bench/benchkit.h"
#include "game/render/og_render.h"
#include "game/screens/og_chart.h"
#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "standin/standin.h"

namespace {

og_game rec;

bool boot_standin(void)
{
    if (!bench_load_tables())
        return false;
    og_boot(&rec, 2, 2, 1, 2, 3);
    return true;
}

void BM_ShortRangeItems(benchmark::State &state)
{
    if (!boot_standin())
        state.SkipWithError("the stand-in did not load");
    uint16_t keep[3];
    memcpy(keep, og_galaxy_seeds, sizeof keep);
    if (state.range(0)) {
        // Every system at (0, 0): 64 items, each name moved up to 40 times.
        memset(og_galaxy_seeds, 0, sizeof keep);
        rec.commander[OG_COMMANDER_HERE_X] = rec.commander[OG_COMMANDER_HERE_Y] = 0;
    }
    rec.commander[OG_COMMANDER_GALAXY] = 0;
    for (auto _ : state) {
        og_chart_items(&rec);
        benchmark::DoNotOptimize(rec.chart_items[0]);
    }
    memcpy(og_galaxy_seeds, keep, sizeof keep);
    state.SetLabel(state.range(0) ? "crowded" : "start system");
}
BENCHMARK(BM_ShortRangeItems)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChartPass(benchmark::State &state)
{
    if (!boot_standin())
        state.SkipWithError("the stand-in did not load");
    rec.bar_layout = 1;
    og_chart_screen(&rec);
    if (state.range(0))
        og_chart_screen(&rec);  // the second press shows the galactic chart
    for (auto _ : state) {
        og_output_begin(&rec);
        og_chart_idle(&rec);
        benchmark::DoNotOptimize(rec.view.draw_count);
    }
    state.SetLabel(state.range(0) ? "galactic" : "short range");
}
BENCHMARK(BM_ChartPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
