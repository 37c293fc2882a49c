// The audio callback's cost per second of output with nine FM voices sounding, beside the
// FM chip's own cost for the same second: the mixer should add little to the chip, even
// with the effects engine running its 874 ticks a second and handing over their writes. And
// the chip's cost once its voices have died away, which should be a small part of that.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "bench/benchkit.h"
#include "chip/opl.h"
#include "game/sound/og_adfx.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "host/audio.h"
#include "standin/standin.h"

namespace {

// Nine voices, each a two-operator tone keyed on at its own pitch.
std::vector<og_opl_write> nine_voices(void)
{
    static const uint8_t OP[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
    std::vector<og_opl_write> w = {{0x01, 0x20}};
    for (int v = 0; v < 9; v++) {
        for (int k = 0; k < 2; k++) {
            uint8_t o = (uint8_t)(OP[v] + 3 * k);
            w.push_back({(uint8_t)(0x20 + o), 0x21});
            w.push_back({(uint8_t)(0x40 + o), (uint8_t)(k ? 0x04 : 0x20)});
            w.push_back({(uint8_t)(0x60 + o), 0xF4});
            w.push_back({(uint8_t)(0x80 + o), 0x26});
        }
        uint16_t f = (uint16_t)(0x157 + 40 * v);
        w.push_back({(uint8_t)(0xC0 + v), 0x0A});
        w.push_back({(uint8_t)(0xA0 + v), (uint8_t)f});
        w.push_back({(uint8_t)(0xB0 + v), (uint8_t)(0x20 | 4 << 2 | f >> 8)});
    }
    return w;
}

void BM_ChipAlone(benchmark::State &state)
{
    static chip_opl chip;
    chip_opl_reset(&chip, AUDIO_RATE);
    for (const og_opl_write &w : nine_voices())
        chip_opl_write(&chip, w.reg, w.value);
    int64_t sum = 0;
    for (auto _ : state)
        for (int i = 0; i < AUDIO_RATE; i++)
            sum += chip_opl_sample(&chip);
    benchmark::DoNotOptimize(sum);
    state.SetLabel("one second of output");
}
BENCHMARK(BM_ChipAlone)->Unit(benchmark::kMillisecond);

// The same nine voices released and died away: the chip rests, its quiet path making the
// samples (the phases still turn, so the output still wavers a step or two below zero).
void BM_ChipResting(benchmark::State &state)
{
    static chip_opl chip;
    chip_opl_reset(&chip, AUDIO_RATE);
    for (const og_opl_write &w : nine_voices())
        chip_opl_write(&chip, w.reg, w.value);
    for (int v = 0; v < 9; v++)
        chip_opl_write(&chip, (uint8_t)(0xB0 + v), 0x11);
    for (int i = 0; i < 4 * AUDIO_RATE; i++)
        chip_opl_sample(&chip);
    if (!chip.quiet) {
        state.SkipWithError("the released voices did not die away");
        return;
    }
    int64_t sum = 0;
    for (auto _ : state)
        for (int i = 0; i < AUDIO_RATE; i++)
            sum += chip_opl_sample(&chip);
    benchmark::DoNotOptimize(sum);
    state.SetLabel("one second of output");
}
BENCHMARK(BM_ChipResting)->Unit(benchmark::kMillisecond);

// The callback's work, fed as the main loop feeds it: a batch of writes every game tick.
void BM_Callback(benchmark::State &state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_init();
    audio_hold(1);
    std::vector<og_opl_write> w = nine_voices();
    audio_opl(w.data(), (int)w.size(), 1.0);
    std::vector<int16_t> out(AUDIO_RATE / 54);
    const og_opl_write tick[4] = {{0xA0, 0x57}, {0xB0, 0x31}, {0xA1, 0x80}, {0xB1, 0x31}};
    for (auto _ : state)
        for (int t = 0; t < 54; t++) {
            audio_opl(tick, 4, 0);
            audio_pull(out.data(), (int)out.size());
        }
    audio_quit();
    state.SetLabel("one second of output");
}
BENCHMARK(BM_Callback)->Unit(benchmark::kMillisecond);

// The effects engine busy: lasers, hits, explosions and a hyperspace sweep queued all
// through a second of its 874 timer ticks, over the stand-in's driver.
const uint8_t BUSY_IDS[] = {20, 15, 21, 19, 22, 25, 26, 1, 23, 18, 4, 11};
const int FX_TICKS = 874;  // one second at the engine's rate

og_game fx;

bool fx_ready(void)
{
    if (!bench_load_tables())
        return false;
    og_boot(&fx, 2, 1, 0, 0, 0);
    og_adfx_install(&fx);
    fx.opl_write_count = 0;
    return true;
}

// One second of the engine: its writes per timer tick.
void fx_second(size_t *next_id, std::vector<std::vector<og_opl_write>> *batches)
{
    for (int t = 0; t < FX_TICKS; t++) {
        if (t % 73 == 0)
            og_adfx_queue(&fx, BUSY_IDS[(*next_id)++ % sizeof BUSY_IDS]);
        og_pit_tick(&fx);
        if (batches)
            (*batches)[t].assign(fx.opl_writes, fx.opl_writes + fx.opl_write_count);
        fx.opl_write_count = 0;
    }
}

// The engine's own cost, on the main thread.
void BM_EffectsEngine(benchmark::State &state)
{
    if (!fx_ready()) {
        state.SkipWithError("the stand-in does not load");
        return;
    }
    size_t next_id = 0;
    for (auto _ : state)
        fx_second(&next_id, nullptr);
    state.SetLabel("one second of timer ticks");
}
BENCHMARK(BM_EffectsEngine)->Unit(benchmark::kMillisecond);

// The callback fed as the main loop feeds it while the engine is busy: each timer tick's
// writes queued as the tick ends, and the samples pulled in the device's blocks of 512 (the
// engine's seconds are made beforehand).
void BM_CallbackWithEffects(benchmark::State &state)
{
    if (!fx_ready()) {
        state.SkipWithError("the stand-in does not load");
        return;
    }
    std::vector<std::vector<std::vector<og_opl_write>>> seconds(
        4, std::vector<std::vector<og_opl_write>>(FX_TICKS));
    size_t next_id = 0;
    int64_t writes = 0;
    for (auto &second : seconds) {
        fx_second(&next_id, &second);
        for (const auto &batch : second)
            writes += (int64_t)batch.size();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_init();
    audio_hold(1);
    std::vector<og_opl_write> w = nine_voices();
    audio_opl(w.data(), (int)w.size(), 1.0);
    const int block = 512;
    std::vector<int16_t> out(block);
    size_t s = 0;
    int64_t due = 0, pulled = 0;  // samples of this second
    for (auto _ : state) {
        const auto &second = seconds[s++ % seconds.size()];
        due = pulled = 0;
        for (int t = 0; t < FX_TICKS; t++) {
            if (!second[t].empty())
                audio_opl(second[t].data(), (int)second[t].size(), 0);
            due = (int64_t)(t + 1) * AUDIO_RATE / FX_TICKS;
            for (; pulled + block <= due; pulled += block)
                audio_pull(out.data(), block);
        }
        if (due > pulled)
            audio_pull(out.data(), (int)(due - pulled));
    }
    audio_quit();
    state.counters["chip writes/s"] = (double)writes / (double)seconds.size();
    state.SetLabel("one second of output");
}
BENCHMARK(BM_CallbackWithEffects)->Unit(benchmark::kMillisecond);

}  // namespace
