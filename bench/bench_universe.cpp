// Generating the universe of the stand-in release: all 9 x 256 systems with their names and
// data, and every system's description.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/benchkit.h"
#include "game/state/og_data.h"
#include "game/universe/og_desc.h"
#include "game/universe/og_galaxy.h"
#include "standin/standin.h"

// Every galaxy walked system by system, each system's data (its name included).
static void BM_AllSystems(benchmark::State &state)
{
    if (!bench_load_tables())
        state.SkipWithError("the stand-in did not load");
    for (auto _ : state) {
        unsigned sum = 0;
        for (int gal = 0; gal < OG_GALAXIES; ++gal) {
            uint16_t seed[3];
            og_galaxy_seed(seed, gal);
            for (int k = 0; k < OG_SYSTEMS; ++k) {
                og_system s;
                og_system_data(seed, &s);
                sum += s.x + s.name[0];
                for (int t = 0; t < 4; ++t)
                    og_twist(seed);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OG_GALAXIES * OG_SYSTEMS);
}
BENCHMARK(BM_AllSystems);

// Every system's name record and description, as the data page makes them.
static void BM_AllDescriptions(benchmark::State &state)
{
    if (!bench_load_tables())
        state.SkipWithError("the stand-in did not load");
    for (auto _ : state) {
        unsigned sum = 0;
        for (int gal = 0; gal < OG_GALAXIES; ++gal) {
            uint16_t seed[3];
            og_galaxy_seed(seed, gal);
            for (int k = 0; k < OG_SYSTEMS; ++k) {
                og_system s;
                og_system_data(seed, &s);
                uint8_t name[OG_NAME_RECORD] = {};
                og_planet_name(seed, name);  // also steps to the next system
                uint16_t a = s.desc_seed_a, b = s.desc_seed_b, invent[3] = {};
                uint8_t capital = 0, save[8] = {}, out[OG_DESC_OUTPUT];
                og_desc_block block = {out, ' ', &a, &b, name, invent, &capital, save};
                og_describe(&block);
                sum += out[0];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OG_GALAXIES * OG_SYSTEMS);
}
BENCHMARK(BM_AllDescriptions);
