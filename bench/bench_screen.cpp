// Composition of a busy flight frame (about 200 filled polygons, 400 lines, 300 glyphs, a
// planet of spans, dust, blips and the cockpit pictures) plus the palette conversion. The
// goal is well under 250 microseconds a frame.
#include <benchmark/benchmark.h>

#include <string.h>

#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "host/grf.h"
#include "host/screen.h"

static og_game frame;
static uint32_t rgba[SCREEN_W * SCREEN_H];
// Both benchmarks draw the same scene because build_frame resets this first. Adding, dropping or
// reordering a call to next changes everything generated after it.
static uint32_t seed = 12345;

// Returns 0 to n - 1, for n above zero. The state wraps modulo 2^32, which leaves its low bits
// with short cycles, so the lowest eight are dropped before the remainder.
static int next(int n)
{
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (uint32_t)n);
}

// Zeroing the entry matters because callers set only the fields they need, and a second
// build_frame reuses the same places in the list.
static og_entry *add(int kind, int colour)
{
    og_entry *e = &frame.view.draw_list[frame.view.draw_count++];
    memset(e, 0, sizeof *e);
    e->kind = (uint8_t)kind;
    e->colour = (uint8_t)colour;
    return e;
}

static void build_frame(void)
{
    seed = 12345;
    frame.view.draw_count = frame.view.text_used = frame.span_count = frame.event_count = 0;
    memset(og_ds_initial, 0, sizeof og_ds_initial);
    // Nine bytes for each character from 32 to 122, which covers the text below: 33 + next(90)
    // gives 33 to 122.
    for (int i = 0x0C20 + 9 * 32; i < 0x0C20 + 9 * 123; i++)
        og_ds_initial[i] = (uint8_t)next(256);
    // This has to follow the random fill, which also writes the ninth byte of each record.
    for (int ch = 32; ch <= 122; ch++)
        og_ds_initial[0x0C20 + 9 * ch + 8] = 8;
    for (int c = 0; c < 256; c++)
        og_mcga_colour[c] = (uint8_t)c;
    for (int i = 0; i < 768; i++)
        og_dac[i] = (uint8_t)next(64);
    screen_init();
    grf_clear();

    // Cockpit pictures (no picture file: corner marks) and the view cleared.
    add(14, 0)->f1 = 8;
    og_entry *e = &frame.view.draw_list[0];
    e->f2 = 9, e->f3 = 304, e->f4 = 124;
    for (int i = 0; i < 200; i++) {
        // Corners start as far out as (-10, -5), so some shapes begin off the left or top edge.
        int x = next(280) - 10, y = next(110) - 5;
        e = add(i % 2 ? 0 : 2, 1 + next(200));
        e->f1 = (int16_t)x, e->f2 = (int16_t)y;
        e->f3 = (int16_t)(x + 8 + next(30)), e->f4 = (int16_t)(y + next(6));
        e->f5 = (int16_t)(x + next(30)), e->f6 = (int16_t)(y + 8 + next(20));
        e->f7 = (int16_t)(x - 5 + next(10)), e->f8 = (int16_t)(y + 4 + next(10));
    }
    for (int i = 0; i < 400; i++) {
        e = add(i % 2 ? 4 : 6, 1 + next(200));
        // A line starts at x from -20 to 319 and ends up to 40 to the left or 39 to the right, so
        // ends range from -60 to 358.
        int x = next(340) - 20, y = next(150) - 15;
        e->f1 = (int16_t)x, e->f2 = (int16_t)y;
        e->f3 = (int16_t)(x + next(80) - 40), e->f4 = (int16_t)(y + next(60) - 30);
    }
    for (int i = 0; i < 100; i++) {
        e = add(20, next(8));
        e->f1 = (int16_t)next(304), e->f2 = (int16_t)next(124);
    }
    for (int y = 0; y < 60; y++) {
        og_span *s = &frame.spans[frame.span_count++];
        // Each row is centred on x = 150 and widens by two: row 0 is one pixel, row 59 starts at
        // 91 with length 119.
        s->x = (int16_t)(150 - y), s->len = (int16_t)(2 * y + 1), s->y = (int16_t)(30 + y);
    }
    e = add(16, 180);
    e->f2 = 60;
    for (int i = 0; i < 20; i++) {
        e = add(18, next(32));
        e->f1 = (int16_t)(100 + next(120)), e->f2 = (int16_t)(165 + next(25)),
        e->f3 = (int16_t)(next(30) - 15);
    }
    // 300 glyphs: 15 shadowed lines of 10 characters (each glyph drawn twice).
    for (int i = 0; i < 15; i++) {
        e = add(12, 7);
        e->f1 = (int16_t)(10 + next(200)), e->f2 = (int16_t)(next(190));
        // The offset is taken before the loop below appends this line's ten characters and moves
        // text_used on.
        e->f3 = (int16_t)frame.view.text_used, e->f4 = 10, e->f5 = 1;
        for (int k = 0; k < 10; k++)
            frame.view.text_pool[frame.view.text_used++] = (uint8_t)(33 + next(90));
    }
    for (int i = 0; i < 12; i++) {
        e = add(10, 16 + i);
        e->f1 = (int16_t)(16 + 24 * i), e->f2 = 135;
    }
}

static void BM_ComposeBusyFrame(benchmark::State &state)
{
    build_frame();
    for (auto _ : state) {
        screen_draw(&frame);
        screen_rgba(rgba);
        benchmark::DoNotOptimize(rgba[12345]);
    }
    state.SetLabel("200 polygons, 400 lines, 300 glyphs, palette");
}
BENCHMARK(BM_ComposeBusyFrame)->Unit(benchmark::kMicrosecond);

// The frame is composed once, outside the timing, so the difference from BM_ComposeBusyFrame is
// the cost of screen_draw.
static void BM_PaletteOnly(benchmark::State &state)
{
    build_frame();
    screen_draw(&frame);
    for (auto _ : state) {
        screen_rgba(rgba);
        benchmark::DoNotOptimize(rgba[12345]);
    }
}
BENCHMARK(BM_PaletteOnly)->Unit(benchmark::kMicrosecond);
