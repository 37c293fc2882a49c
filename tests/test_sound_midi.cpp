// The AdLib music driver: MIDI files made here, read with the stand-in driver tables, and
// the game clock while the driver owns the timer.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "standin/sound.h"
#include "tests/testkit.h"

namespace {

og_game g;

// Register 0xB0 + voice after a key on (bit 5) or off, with the frequency's high bits.
struct key {
    int tick, voice, on;
};

struct Music : ::testing::Test {
    void SetUp() override { tk_load_standin_sound_ds(); }
    // Boots with AdLib and starts the song from a track of events (the first delta included).
    void play(const std::vector<uint8_t> &track)
    {
        g.io = nullptr;
        g.wait_for = nullptr;
        og_boot(&g, 2, 1, 0, 0, 0);
        std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0,  0,   0,   6,   0,
                                  0,   0,   1,   0,   96, 'M', 'T', 'r', 'k'};
        uint32_t n = (uint32_t)track.size();
        f.insert(f.end(), {(uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n});
        f.insert(f.end(), track.begin(), track.end());
        play_file(f);
    }
    void play_file(const std::vector<uint8_t> &f)
    {
        og_boot(&g, 2, 1, 0, 0, 0);
        memcpy(g.music_file, f.data(), f.size());
        g.music_file_size = (uint16_t)f.size();
        og_music_start(&g);
        g.opl_write_count = 0;
    }
    // Runs n driver ticks; the key-on/off writes seen, by tick (1 = the first tick).
    std::vector<key> run(int n)
    {
        std::vector<key> keys;
        for (int t = 1; t <= n; t++) {
            og_pit_tick(&g);
            for (int i = 0; i < g.opl_write_count; i++)
                if (g.opl_writes[i].reg >= 0xB0 && g.opl_writes[i].reg <= 0xB8)
                    keys.push_back(
                        {t, g.opl_writes[i].reg - 0xB0, (g.opl_writes[i].value & 0x20) != 0});
            g.opl_write_count = 0;
        }
        return keys;
    }
};

bool operator==(const key &a, const key &b)
{
    return a.tick == b.tick && a.voice == b.voice && a.on == b.on;
}

std::ostream &operator<<(std::ostream &o, const key &k)
{
    return o << "{" << k.tick << "," << k.voice << "," << k.on << "}";
}

const uint8_t END[] = {0xFF, 0x2F, 0};

TEST_F(Music, TempoSetsTheTimerRate)
{
    struct {
        int tempo;
        int divisor;
    } cases[] = {
        {120, 6212},  // 1192737 / (96 x 120 / 60 = 192)
        {117, 6378},  // the stand-in's tempo
        {12, 62775},  // 96 x 12 = 1152: the lowest tempo with a divisor of its own
        {11, 0xFFFF}, {0, 0xFFFF},
    };
    for (const auto &c : cases) {
        SetUp();
        og_ds_initial[OG_ADLIB_SONG_TEMPO] = (uint8_t)c.tempo;
        play({0, 0x90, 60, 1, 0, END[0], END[1], END[2]});
        EXPECT_EQ(g.timer_divisor, c.divisor) << c.tempo;
        EXPECT_EQ(g.music_divisor, c.divisor);
        EXPECT_EQ(g.timer_handler, 1);
    }
}

TEST_F(Music, OnlyTheAcceptedShapePlays)
{
    std::vector<uint8_t> track = {0, 0x90, 60, 1, 0, 0xFF, 0x2F, 0};
    play(track);
    EXPECT_EQ(og_adlib_byte(&g, OG_ADLIB_PLAYING), 0xFF);
    struct {
        int at;
        uint8_t value;
    } spoil[] = {{0, 'R'}, {7, 7}, {14, 'm'}, {20, 0}};
    for (const auto &c : spoil) {
        play(track);
        g.music_file[c.at] = c.value;
        if (c.at == 20)
            g.music_file[21] = 0;
        og_adlib_music(&g);
        EXPECT_EQ(og_adlib_byte(&g, OG_ADLIB_PLAYING), 0) << c.at;
        EXPECT_TRUE(run(50).empty());
    }
}

TEST_F(Music, TrackNeverRunsPastTheFile)
{
    // 36 bytes whose length word claims 0x6864 bytes of track: the 14 the file holds loop,
    // and no tick walks the empty buffer behind them as zero-delta events.
    const std::vector<uint8_t> crafted = {'M',  'T', 'h', 'd', 0,   0, 0,   6,   0,   0,    0, 1, 0,
                                          0x60, 'M', 'T', 'r', 'k', 0, 'T', 'h', 'd', 0x80, 0, 0, 6,
                                          0,    0,   0,   1,   0,   0, 0,   1,   0,   0x80};
    memset(g.music_file, 0, sizeof g.music_file);
    play_file(crafted);
    EXPECT_EQ(og_adlib_word(&g, OG_ADLIB_TRACK_LENGTH), crafted.size() - OG_MIDI_TRACK_AT);
    for (int t = 1; t <= 300; t++) {
        og_pit_tick(&g);
        uint16_t pos = og_adlib_word(&g, OG_ADLIB_READ_POS);
        ASSERT_GE(pos, OG_MIDI_TRACK_AT) << "tick " << t;
        ASSERT_LT(pos, crafted.size()) << "tick " << t;
        // A handful of note-offs per tick at most, not one per three bytes of empty buffer.
        ASSERT_LT(g.opl_write_count, 64) << "tick " << t;
        g.opl_write_count = 0;
    }
    // A file that ends where its track starts holds no track at all.
    play_file({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 8});
    EXPECT_EQ(og_adlib_byte(&g, OG_ADLIB_PLAYING), 0);
}

TEST_F(Music, DeltasRunningStatusAndLooping)
{
    // Melody channel 0 has voices 0 and 1. The tempo meta event changes nothing.
    play({0, 0xFF, 0x51, 3,   1, 0, 0,  // first delta (skipped), tempo: ignored
          0, 0x90, 60,   100,           // tick 1: voice 0 on
          2, 62,   100,                 // running status; tick 3: voice 1 (voice 0 busy)
          3, 0x80, 60,   0,             // tick 6: off, the voice holding 60
          1, 62,   0,                   // tick 7: running status note off
          5, 0xFF, 0x2F, 0});           // tick 12: end of track; the song loops at once
    int divisor = g.timer_divisor;
    std::vector<key> k = run(13);
    std::vector<key> want = {{1, 0, 0}, {1, 0, 1}, {3, 1, 0},  {3, 1, 1},
                             {6, 0, 0}, {7, 1, 0}, {12, 0, 0}, {12, 0, 1}};
    EXPECT_EQ(k, want);
    EXPECT_EQ(g.timer_divisor, divisor);
}

TEST_F(Music, FrequencyOfANote)
{
    play({0, 0x90, 60, 100, 10, 0xFF, 0x2F, 0});
    run(1);
    og_pit_tick(&g);  // nothing more is written before the next event
    EXPECT_EQ(g.opl_write_count, 0);
    play({0, 0x90, 60, 100, 10, 0xFF, 0x2F, 0});
    og_pit_tick(&g);
    // Voice 0: key off at the note (A0/B0), then on: MIDI 60 is note index 48, block 4.
    ASSERT_EQ(g.opl_write_count, 4);
    uint16_t f = og_adlib_word(&g, OG_ADLIB_FNUM_TABLE);  // C, fine step 0
    EXPECT_EQ(g.opl_writes[2].reg, 0xA0);
    EXPECT_EQ(g.opl_writes[2].value, f & 0xFF);
    EXPECT_EQ(g.opl_writes[3].reg, 0xB0);
    EXPECT_EQ(g.opl_writes[3].value, 0x20 | 4 << 2 | ((f >> 8) & 3));
}

TEST_F(Music, VelocityZeroIsANoteOnForThisDriver)
{
    // The driver plays every note on, velocity 0 included: it keys the voice on again.
    play({0, 0x90, 60, 100, 4, 60, 0, 4, 0xFF, 0x2F, 0});
    std::vector<key> k = run(5);
    std::vector<key> want = {{1, 0, 0}, {1, 0, 1}, {5, 1, 0}, {5, 1, 1}};
    EXPECT_EQ(k, want);
}

TEST_F(Music, VoiceStealingAndUnmatchedNoteOff)
{
    // The pad channel 2 has voices 3, 4, 5.
    play({0,  0x92, 60,   1, 1, 64, 1, 1, 67, 1, 1, 72, 1,  // ticks 1-4: the fourth steals voice 3
          1,  0x82, 50,   0,  // tick 5: no voice holds 50: the last, 5
          1,  0x82, 64,   0,  // tick 6: voice 4
          20, 0xFF, 0x2F, 0});
    std::vector<key> k = run(6);
    std::vector<key> want = {{1, 3, 0}, {1, 3, 1}, {2, 4, 0}, {2, 4, 1}, {3, 5, 0},
                             {3, 5, 1}, {4, 3, 0}, {4, 3, 1}, {5, 5, 0}, {6, 4, 0}};
    EXPECT_EQ(k, want);
}

TEST_F(Music, RhythmModeDrums)
{
    og_ds_initial[OG_ADLIB_SONG_RHYTHM] = 1;
    play({0, 0x99, 36, 100,  // bass drum: voice 6
          1, 42, 100,        // hi-hat: voice 10
          1, 45, 100,        // tom: voice 8 sets the pitch of voices 7 and 8
          1, 0x89, 36, 0,    // drum note offs do nothing
          10, 0xFF, 0x2F, 0});
    std::vector<int> bd;
    std::vector<int> freq_regs;
    for (int t = 0; t < 4; t++) {
        og_pit_tick(&g);
        for (int i = 0; i < g.opl_write_count; i++) {
            if (g.opl_writes[i].reg == 0xBD)
                bd.push_back(g.opl_writes[i].value);
            else if (g.opl_writes[i].reg >= 0xB0 && g.opl_writes[i].reg <= 0xB8)
                freq_regs.push_back(g.opl_writes[i].reg | (g.opl_writes[i].value & 0x20) << 4);
        }
        g.opl_write_count = 0;
    }
    // Each note on writes 0xBD twice: its bit cleared, then set. Rhythm mode is bit 5.
    EXPECT_EQ(bd, (std::vector<int>{0x20, 0x30, 0x30, 0x31, 0x31, 0x35}));
    EXPECT_EQ(freq_regs, (std::vector<int>{0xB6, 0xB7, 0xB8}));  // never keyed on
}

TEST_F(Music, SongsThatNeverWaitStop)
{
    // Zero deltas all round: the driver gives up after 10833 events in one tick.
    play({0, 0x90, 60, 1, 0, 0xFF, 0x2F, 0});
    og_pit_tick(&g);
    EXPECT_EQ(og_adlib_byte(&g, OG_ADLIB_PLAYING), 0);
    EXPECT_EQ(g.music_delta, 1);
    EXPECT_EQ(g.opl_write_count, OG_OPL_CAPACITY);  // the excess writes were dropped
}

TEST_F(Music, StopKeysEveryVoiceOff)
{
    play({0, 0x90, 60, 100, 96, 0xFF, 0x2F, 0});
    run(2);
    og_music_stop(&g);
    ASSERT_EQ(g.opl_write_count, 9 * 2 + 4);
    for (int v = 0; v < 9; v++) {
        EXPECT_EQ(g.opl_writes[2 * v + 1].reg, 0xB0 + v);
        EXPECT_EQ(g.opl_writes[2 * v + 1].value & 0x20, 0);
    }
    EXPECT_EQ(og_adlib_byte(&g, OG_ADLIB_PLAYING), 0);
    EXPECT_EQ(g.timer_handler, 1);  // the timer stays with the music driver
}

// The game clock keeps 54.6 ticks a second whoever owns the timer: emulate the timer for
// twenty seconds of clocks as the main loop does (3.5: a driver tick of 65535 clocks
// holds three game ticks, so the count moves in steps of three).
TEST_F(Music, GameClockKeepsItsRate)
{
    struct {
        int tempo;
        int speaker;
    } cases[] = {{117, 0}, {11, 0}, {250, 0}, {117, 1}};
    for (const auto &c : cases) {
        SetUp();
        og_ds_initial[OG_ADLIB_SONG_TEMPO] = (uint8_t)c.tempo;
        play_file(standin_title_music());
        if (c.speaker) {
            og_boot(&g, 2, 2, 0, 0, 0);
            og_music_start(&g);
        }
        // After one second (the driver's first tick may carry a few game ticks at once),
        // count the next twenty.
        uint64_t clocks = 0;
        uint32_t start = 0;
        for (int second = 0; second <= 20; second++) {
            if (second == 1)
                start = g.ticks;
            uint64_t target = 1193182ull * (uint64_t)(second + 1);
            for (;;) {
                uint64_t period = g.timer_divisor ? g.timer_divisor : 65536;
                if (target < clocks + period)
                    break;
                clocks += period;
                og_pit_tick(&g);
                g.opl_write_count = 0;
            }
        }
        EXPECT_NEAR((double)(g.ticks - start), 20 * 1193182.0 / 21845, 3.5)
            << c.tempo << " " << c.speaker;
    }
}

}  // namespace
