// The audio callback's cost per second of output with nine FM voices sounding, beside the
// FM chip's own cost for the same second: the mixer should add little to the chip.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "chip/opl.h"
#include "host/audio.h"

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
    static opl3_chip chip;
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

}  // namespace
