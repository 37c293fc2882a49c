// Start-up cost from the bytes of ORVAX.EXE to a booted game state: unpacking, digest,
// table extraction and the cold start. The target is well under 20 ms.
#include <benchmark/benchmark.h>

#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "standin/standin.h"

static og_game bench_game;

static void load_and_boot(benchmark::State &state, int packed)
{
    std::vector<uint8_t> image;
    standin_build_image(&image);
    std::vector<uint8_t> exe = standin_pack_exe(image, packed);
    for (auto _ : state) {
        int r = og_data_load(exe.data(), exe.size());
        if (r != 0) {
            state.SkipWithError("the stand-in did not load");
            break;
        }
        og_boot(&bench_game, 2, 2, 12, 34, 56);
        benchmark::DoNotOptimize(bench_game.ticks);
    }
    state.SetLabel(packed ? "EXEPACK-packed" : "unpacked");
}

static void BM_LoadAndBootPacked(benchmark::State &state) { load_and_boot(state, 1); }
static void BM_LoadAndBootUnpacked(benchmark::State &state) { load_and_boot(state, 0); }
BENCHMARK(BM_LoadAndBootPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndBootUnpacked)->Unit(benchmark::kMillisecond);
