// Sharp scaling on the processor, once per changed frame when the renderer draws on the
// processor: the default window (960 x 720, smoothed down the rows only) and a letterboxed
// full-HD screen (1440 x 1080: enlarged 4 x 5, smoothed both ways).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/screen.h"
#include "host/sharp.h"

static void scale(benchmark::State &state, int w, int h)
{
    std::vector<uint32_t> src(SCREEN_W * SCREEN_H);
    for (size_t i = 0; i < src.size(); i++)
        src[i] = 0xFF000000u | (uint32_t)(i * 2654435761u >> 8);
    std::vector<uint32_t> dst((size_t)w * h), rows((size_t)SCREEN_H * w);
    int kx = w / SCREEN_W, ky = h / SCREEN_H;
    for (auto _ : state)
        benchmark::DoNotOptimize(sharp_scale(src.data(), SCREEN_W, SCREEN_H, kx, ky, dst.data(), w,
                                             h, w * 4, rows.data()));
}

static void BM_SharpDefaultWindow(benchmark::State &state) { scale(state, 960, 720); }
BENCHMARK(BM_SharpDefaultWindow);

static void BM_SharpFullHd(benchmark::State &state) { scale(state, 1440, 1080); }
BENCHMARK(BM_SharpFullHd);
