// The timer tick and the PC-speaker sound machine: small scripts written into the data
// segment, the trigger calls, and the stand-in release's own speaker sounds.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "game/sound/og_sound.h"
#include "game/state/og_data.h"
#include "standin/sound.h"
#include "tests/testkit.h"

namespace {

og_game g;

const uint16_t SOUND_AT = 0x4900;  // a test sound's headers
const uint16_t SEQ_AT = 0x4A00;    // its sequence 0

// Divisor of note index n in the test image: easy to recognise.
uint16_t test_divisor(int n) { return (uint16_t)(1000 + n); }

struct Speaker : ::testing::Test {
    void SetUp() override
    {
        memset(og_ds_initial, 0, sizeof og_ds_initial);
        for (int n = 0; n < 256; n++) {
            og_ds_initial[OG_TONE_DIVISORS + 2 * n] = (uint8_t)test_divisor(n);
            og_ds_initial[OG_TONE_DIVISORS + 2 * n + 1] = (uint8_t)(test_divisor(n) >> 8);
        }
        og_ds_initial[OG_TONE_SOUNDS + 2 * 3] = (uint8_t)SOUND_AT;  // speaker sound 3
        og_ds_initial[OG_TONE_SOUNDS + 2 * 3 + 1] = (uint8_t)(SOUND_AT >> 8);
        og_ds_initial[OG_TONE_SEQUENCES] = (uint8_t)SEQ_AT;
        og_ds_initial[OG_TONE_SEQUENCES + 1] = (uint8_t)(SEQ_AT >> 8);
        memset(&g, 0, sizeof g);
        g.sound_device = 2;
        g.tone_flags = 5;
    }
    void script(const std::vector<uint8_t> &headers, const std::vector<uint8_t> &sequence)
    {
        memcpy(og_ds_initial + SOUND_AT, headers.data(), headers.size());
        memcpy(og_ds_initial + SEQ_AT, sequence.data(), sequence.size());
        og_sound(&g, 0x83);  // speaker sound 3 directly
    }
    // Runs n ticks; the tone heard after each (0 while the gate is off).
    std::vector<int> run(int n)
    {
        std::vector<int> heard;
        for (int i = 0; i < n; i++) {
            og_timer_tick(&g);
            heard.push_back(g.speaker_on ? g.speaker_divisor - 1000 : -1);
        }
        return heard;
    }
};

TEST_F(Speaker, NotesRestsAndTheEnd)
{
    // Hold segment from note 10: up 1, up 2, rest 1 more tick, end; then the end header.
    script({0, 10, 0, 0xFF}, {0x01, 0x02, 0x80, 1, 0x83});
    EXPECT_EQ(run(7), (std::vector<int>{11, 13, 13, 13, 13, -1, -1}));
    EXPECT_TRUE(g.tone_flags & OG_TONE_IDLE);
}

TEST_F(Speaker, SegmentLengthsPausesAndKeptNote)
{
    // Note 20 for 2 + 1 ticks, a 2-tick pause, then the same sequence keeping the note (0xFF).
    script({0, 20, 2, 0xFE, 2, 0, 0xFF, 1, 0xFF}, {0x80, 0xFF});
    EXPECT_EQ(run(9), (std::vector<int>{20, 20, 20, -1, -1, 20, 20, -1, -1}));
}

TEST_F(Speaker, LoopsAndNestedLoops)
{
    struct loop_case {
        std::vector<uint8_t> sequence;
        std::vector<int> heard;
    } cases[] = {
        {{0x81, 3, 0x01, 0x82, 0x83}, {1, 2, 3, 3, -1}},
        // Twice: (twice up 1), then up 10.
        {{0x81, 2, 0x81, 2, 0x01, 0x82, 0x0A, 0x82, 0x83}, {1, 2, 12, 13, 14, 24, 24, -1}},
    };
    for (const loop_case &c : cases) {
        SetUp();
        script({0, 0, 0, 0xFF}, c.sequence);
        EXPECT_EQ(run((int)c.heard.size()), c.heard);
    }
}

TEST_F(Speaker, LoopStackIsBounded)
{
    // Five nested loop starts: the fifth is ignored and writes nothing past the stack.
    script({0, 0, 0, 0xFF}, {0x81, 2, 0x81, 2, 0x81, 2, 0x81, 2, 0x81, 9, 0x01, 0x80, 5});
    run(1);
    EXPECT_EQ(g.tone_sp, OG_TONE_STACK + 12);
    EXPECT_EQ(g.tone_wait, 0);  // the byte after the stack
    EXPECT_EQ(g.tone_stack[11], 2);
    run(1);
    EXPECT_EQ(g.tone_wait, 5);

    // A loop end on the empty stack goes on with the next opcode.
    SetUp();
    script({0, 4, 0, 0xFF}, {0x82, 0x82, 0x01, 0x83});
    EXPECT_EQ(run(2), (std::vector<int>{5, 5}));
    EXPECT_EQ(g.tone_sp, OG_TONE_STACK);
}

TEST_F(Speaker, EndlessSequenceIsRetriedEachTick)
{
    // A long loop of 0x7E alone does not end the tick's work: after 256 opcodes the step
    // ends with the sequence where the tick found it, to be run again next tick.
    script({0, 7, 5, 0xFF}, {0x81, 0, 0x7E, 0x82, 0x01});
    EXPECT_EQ(run(1), (std::vector<int>{7}));
    EXPECT_EQ(g.tone_pc, SEQ_AT);
    EXPECT_EQ(g.tone_length, 4);
}

TEST_F(Speaker, WarbleFollowsItsGenerator)
{
    script({0, 10, 0, 0xFF}, {0x7F, 0x00});
    g.tone_random = 1;
    og_timer_tick(&g);
    // Two warble steps: the note step's and the step end's.
    uint32_t r1 = (254u * 1 + 253) % 65537, r2 = (254u * r1 + 253) % 65537;
    EXPECT_EQ(g.tone_random, r2);
    EXPECT_EQ(g.speaker_divisor, test_divisor(10 + (int)(r2 & 0x3F)) + (r2 >> 8));
}

TEST_F(Speaker, ClockHoldAndSoundOff)
{
    script({0, 0, 0, 0xFF}, {0x01, 0x01, 0x01, 0x83});
    g.countdown = 3;
    g.clock_hold = 1;
    run(2);
    EXPECT_EQ(g.ticks, 0u);
    EXPECT_EQ(g.countdown, 3);
    EXPECT_EQ(g.timer_ticks, 2);
    EXPECT_EQ(g.tone_note, 2);  // the sound went on
    g.clock_hold = 0;
    g.sound_off = 1;
    run(2);
    EXPECT_EQ(g.ticks, 2u);
    EXPECT_EQ(g.countdown, 1);
    EXPECT_EQ(g.tone_note, 2);  // frozen in place
}

TEST_F(Speaker, TriggersByDevice)
{
    og_ds_initial[OG_TONE_SOUND_MAP + 20] = 3;
    const uint16_t SURFACE_AT = 0x4F73;
    og_ds_initial[OG_TONE_SOUNDS + 18] = (uint8_t)SURFACE_AT;
    og_ds_initial[OG_TONE_SOUNDS + 19] = (uint8_t)(SURFACE_AT >> 8);

    og_surface_sound(&g, 448);
    EXPECT_EQ(g.surface_pitch, 250);
    EXPECT_EQ(g.tone_start, SURFACE_AT);
    og_surface_sound(&g, 0);
    EXPECT_EQ(g.surface_pitch, 160);
    ASSERT_EQ(g.event_count, 2);  // one surface event each, no sound event
    EXPECT_EQ(g.events[0].kind, 2);
    EXPECT_EQ(g.events[0].value, 448);

    // A marked sound playing on the speaker holds a laser back, without an event.
    g.event_count = 0;
    og_sound_marked(&g, 20);
    og_timer_tick(&g);
    og_sound_laser(&g, 0);
    EXPECT_EQ(g.event_count, 1);
    // Under fire does not cut off a sound stored low.
    og_sound_under_fire(&g);
    EXPECT_EQ(g.event_count, 1);

    // The AdLib picks the surface sound by pitch; with no device only events are recorded.
    struct {
        int device;
        uint16_t v;
        int id;
    } cases[] = {{1, 448, 10}, {1, 0, 7}, {1, 40, 8}, {0, 80, 9}};
    for (const auto &c : cases) {
        SetUp();
        g.sound_device = (uint8_t)c.device;
        og_surface_sound(&g, c.v);
        ASSERT_EQ(g.event_count, 2);
        EXPECT_EQ(g.events[1].kind, 1);
        EXPECT_EQ(g.events[1].value, c.id) << c.v;
        EXPECT_EQ(g.tone_flags, 5);
    }
}

// The stand-in's speaker sounds: each one ends, and sounds in the audible band.
TEST(StandinSpeaker, EverySoundEndsAndIsHeard)
{
    tk_load_standin_sound_ds();
    const int ids[] = {1,  2,  3,  4,  5,  6,  11, 12, 13, 14, 15,   16,
                       18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0x81, 0x88};
    for (int id : ids) {
        memset(&g, 0, sizeof g);
        g.sound_device = 2;
        g.tone_flags = 5;
        g.surface_pitch = 200;
        og_sound(&g, (uint8_t)id);
        int ticks = 0, audible = 0;
        while (!(g.tone_flags & OG_TONE_IDLE) && ticks < 5000) {
            og_timer_tick(&g);
            ticks++;
            double f = g.speaker_divisor ? 1193182.0 / g.speaker_divisor : 0;
            audible += g.speaker_on && f >= 20 && f <= 20000;
        }
        EXPECT_LT(ticks, id == 0x81 ? 5000 : 600) << "id " << id;
        EXPECT_GT(audible, ticks / 2) << "id " << id;
    }
    // The title tune lasts a minute or more: 32 bars of 8 eighths.
    memset(&g, 0, sizeof g);
    g.sound_device = 2;
    g.tone_flags = 5;
    og_music_start(&g);
    int ticks = 0;
    while (!(g.tone_flags & OG_TONE_IDLE) && ticks < 10000) {
        og_timer_tick(&g);
        ticks++;
    }
    EXPECT_EQ(ticks, 32 * 8 * STANDIN_TICKS_PER_EIGHTH + 1);
}

}  // namespace
