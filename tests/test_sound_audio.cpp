// Audio output: write time stamps, the speaker's band, the theme's resampling and the mix,
// driven through SDL's dummy device held still, with the samples pulled by the test; and ten
// seconds of each kind of title music rendered the same way.
#include <SDL.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "host/audio.h"
#include "standin/adfx.h"
#include "standin/sound.h"
#include "tests/testkit.h"

namespace {

og_game g;

struct Audio : ::testing::Test {
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio_init();
        ASSERT_TRUE(audio_open());
        audio_hold(1);
    }
    void TearDown() override { audio_quit(); }
};

std::vector<int16_t> pull(int n)
{
    std::vector<int16_t> out((size_t)n);
    audio_pull(out.data(), n);
    return out;
}

void pull_to(uint64_t played)
{
    if (audio_played() < played)
        pull((int)(played - audio_played()));
}

int peak(const std::vector<int16_t> &s, size_t from, size_t n)
{
    int p = 0;
    for (size_t i = from; i < from + n && i < s.size(); i++)
        p = std::max(p, abs((int)s[i]));
    return p;
}

TEST_F(Audio, WriteTimeStamps)
{
    const og_opl_write w = {0x20, 0x01};
    pull_to(1000);
    ASSERT_EQ(audio_played(), 1000u);
    audio_opl(&w, 1, 0);
    audio_opl(&w, 1, 0.01);  // 1000 + 2205 - 441 = 2764: raised to the earlier 3205
    uint64_t t[4];
    ASSERT_EQ(audio_queued(t, 4), 2);
    EXPECT_EQ(t[0], 3205u);
    EXPECT_EQ(t[1], 3205u);
    pull_to(3205);
    EXPECT_EQ(audio_queued(t, 4), 2);  // a write is applied at the sample of its stamp
    pull(1);
    EXPECT_EQ(audio_queued(t, 4), 0);

    audio_quit();
    audio_init();
    audio_hold(1);
    pull_to(1000);
    audio_opl(&w, 1, 1.0);  // later than the start: stamp 0, applied at the next sample
    ASSERT_EQ(audio_queued(t, 4), 1);
    EXPECT_EQ(t[0], 0u);
}

uint64_t fake_now;
uint64_t fake_clock(void) { return fake_now; }

// Writes made between two callbacks are stamped as far on as the time since the last one
// says (a clock of one tick a sample here), never past the samples it made, never earlier
// than the stamp before.
TEST_F(Audio, WriteStampsMoveOnBetweenCallbacks)
{
    audio_clock(fake_clock, AUDIO_RATE);
    std::vector<int16_t> out(512);
    fake_now = 5000;
    audio_callback(out.data(), 512);  // samples 0..511, begun at tick 5000
    const og_opl_write w = {0x20, 0x01};
    // {clock, lateness in seconds, stamp}
    const struct {
        uint64_t now;
        double late;
        uint64_t stamp;
    } cases[] = {
        {5000, 0, 2205},       {5100, 0, 2305}, {5300, 0.001, 2505 - 44},
        {5400, 0.01, 2461},     // 2605 - 441 would go back: held at the last stamp
        {5900, 0, 2205 + 512},  // the next callback is late: at most its 512 samples on
    };
    uint64_t t[8];
    for (const auto &c : cases) {
        fake_now = c.now;
        audio_opl(&w, 1, c.late);
        int n = audio_queued(t, 8);
        ASSERT_GE(n, 1);
        EXPECT_EQ(t[n - 1], c.stamp) << c.now;
    }
    fake_now = 6000;
    audio_callback(out.data(), 512);  // samples 512..1023
    fake_now = 6050;
    audio_opl(&w, 1, 0);
    int n = audio_queued(t, 8);
    EXPECT_EQ(t[n - 1], 512u + 50 + 2205);
    audio_clock(nullptr, 0);
}

TEST_F(Audio, FullQueueAppliesTheOldestWrite)
{
    std::vector<og_opl_write> w(AUDIO_QUEUE + 10, og_opl_write{0x20, 0x01});
    audio_opl(w.data(), (int)w.size(), 0);
    uint64_t t[1];
    EXPECT_EQ(audio_queued(t, 1), AUDIO_QUEUE - 1);
}

TEST_F(Audio, SpeakerBand)
{
    struct {
        uint16_t divisor;
        int on;
        int heard;
    } cases[] = {
        {0, 1, 0},     {59660, 1, 0},  // 19.9998 Hz
        {59659, 1, 1},                 // 20.0002 Hz
        {59, 1, 0},                    // 20223 Hz
        {60, 1, 1},                    // 19886 Hz
        {2712, 0, 0},                  // gate off
        {2712, 1, 1},                  // 440 Hz
    };
    for (const auto &c : cases) {
        audio_speaker(c.divisor, c.on);
        std::vector<int16_t> s = pull(4410);
        EXPECT_EQ(peak(s, 0, s.size()), c.heard ? AUDIO_SPEAKER_LEVEL : 0) << c.divisor;
    }
    audio_speaker(0, 0);
}

// An MP3 made by lame from a WAV of `seconds` of a tone, or empty when lame is missing.
std::vector<uint8_t> make_mp3(int rate, int channels, double seconds, double level)
{
    if (system("lame --version >/dev/null 2>&1") != 0)
        return {};
    std::string dir = tk_temp_dir("theme");
    int frames = (int)(rate * seconds);
    std::vector<uint8_t> wav;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++)
            wav.push_back((uint8_t)(v >> 8 * i));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back((uint8_t)v);
        wav.push_back((uint8_t)(v >> 8));
    };
    uint32_t data = (uint32_t)(frames * channels * 2);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16), u16(1), u16((uint16_t)channels), u32((uint32_t)rate),
        u32((uint32_t)(rate * channels * 2));
    u16((uint16_t)(channels * 2)), u16(16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (int i = 0; i < frames; i++) {
        // A few notes of a scale, to hear when listened to.
        double f = 220.0 * pow(2.0, (i / (rate / 2) % 8) / 8.0);
        int16_t v = (int16_t)(level * 32767 * sin(2 * M_PI * f * i / rate));
        for (int c = 0; c < channels; c++)
            u16((uint16_t)v);
    }
    std::vector<uint8_t> mp3;
    if (tk_write(dir + "/in.wav", wav) &&
        system(("lame --quiet -b 96 '" + dir + "/in.wav' '" + dir + "/out.mp3'").c_str()) == 0)
        mp3 = tk_read(dir + "/out.mp3");
    tk_remove_tree(dir);
    return mp3;
}

// Hands an MP3 to the audio module, which keeps a malloc'ed copy.
bool load_theme(const std::vector<uint8_t> &mp3)
{
    void *bytes = malloc(mp3.size());
    memcpy(bytes, mp3.data(), mp3.size());
    if (audio_theme_load(bytes, mp3.size()))
        return true;
    free(bytes);
    return false;
}

TEST_F(Audio, MonoThemeAtHalfRateUsesEachFrameTwice)
{
    std::vector<uint8_t> mp3 = make_mp3(22050, 1, 1.0, 0.5);
    if (mp3.empty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(load_theme(mp3));
    audio_theme(1);
    std::vector<int16_t> s = pull(30000);
    EXPECT_GT(peak(s, 0, s.size()), 5000);
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        ASSERT_EQ(s[i], s[i + 1]) << i;
    EXPECT_FALSE(load_theme({'n', 'o', 't', ' ', 'a', 'n', ' ', 'M', 'P', '3'}));
}

// A theme of a few samples loops from memory: the decoder is not asked again for every few
// output samples, which would take longer than the callback has.
TEST_F(Audio, VeryShortThemeIsDecodedOnce)
{
    std::vector<uint8_t> mp3 = make_mp3(44100, 1, 0.002, 0.5);
    if (mp3.empty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(load_theme(mp3));
    audio_theme(1);
    uint64_t reads = audio_theme_reads();
    std::vector<int16_t> s = pull(AUDIO_RATE);
    EXPECT_LE(audio_theme_reads() - reads, 3u);
    EXPECT_GT(peak(s, s.size() - 2000, 2000), 0) << "it goes on looping";
    // Switched off and on again it starts over without decoding.
    audio_theme(0);
    audio_theme(1);
    std::vector<int16_t> again = pull(2000);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), s.begin()));
    EXPECT_LE(audio_theme_reads() - reads, 3u);
}

TEST_F(Audio, ThemeAndSpeakerAddAndClamp)
{
    std::vector<uint8_t> mp3 = make_mp3(44100, 2, 1.0, 0.99);
    if (mp3.empty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(load_theme(mp3));
    audio_theme(1);
    std::vector<int16_t> alone = pull(20000);
    audio_theme(0);
    audio_theme(1);  // restarts from the beginning
    audio_speaker(2712, 1);
    std::vector<int16_t> both = pull(20000);
    int clamped = 0;
    for (size_t i = 0; i < alone.size(); i++) {
        int d = both[i] - alone[i];
        if (both[i] == 32767 || both[i] == -32768)
            clamped++;
        else
            ASSERT_TRUE(d == AUDIO_SPEAKER_LEVEL || d == -AUDIO_SPEAKER_LEVEL) << i << ": " << d;
    }
    EXPECT_GT(clamped, 0);
}

// ---- ten seconds of title music, as the main loop feeds it

void boot_standin(int device)
{
    tk_load_standin_sound_ds();
    og_boot(&g, 2, device, 0, 0, 0);
    std::vector<uint8_t> tune = standin_title_music();
    memcpy(g.music_file, tune.data(), tune.size());
    g.music_file_size = (uint16_t)tune.size();
}

std::vector<int16_t> render(int seconds, int theme)
{
    std::vector<int16_t> out;
    uint64_t clocks = 0;
    og_music_start(&g);
    while (out.size() < (size_t)seconds * AUDIO_RATE) {
        clocks += g.timer_divisor ? g.timer_divisor : 65536;
        og_pit_tick(&g);
        if (theme && g.music_on && !g.sound_off) {
            audio_theme(1);
            audio_speaker(0, 0);
        } else {
            audio_theme(0);
            audio_speaker(g.speaker_divisor, g.speaker_on != 0);
            if (g.opl_write_count)
                audio_opl(g.opl_writes, g.opl_write_count, 0);
        }
        g.opl_write_count = 0;
        uint64_t due = clocks * AUDIO_RATE / 1193182;
        if (due > audio_played()) {
            std::vector<int16_t> s = pull((int)(due - audio_played()));
            out.insert(out.end(), s.begin(), s.end());
        }
        if (g.sound_device == 2)
            og_music_again(&g);
    }
    const char *keep = getenv("FARFOLD_WAV_DIR");  // to listen to what the test heard
    if (keep) {
        std::vector<uint8_t> wav = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W', 'A', 'V',
                                    'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                    1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,
                                    0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
        uint32_t n = (uint32_t)out.size() * 2;
        for (int i = 0; i < 4; i++) {
            wav[4 + i] = (uint8_t)((n + 36) >> 8 * i);
            wav[40 + i] = (uint8_t)(n >> 8 * i);
        }
        const uint8_t *p = (const uint8_t *)out.data();
        wav.insert(wav.end(), p, p + n);
        const char *name = theme ? "theme" : g.sound_device == 2 ? "speaker" : "fm";
        tk_write(std::string(keep) + "/" + name + ".wav", wav);
    }
    return out;
}

void expect_music(const std::vector<int16_t> &s, const char *what)
{
    int quiet_seconds = 0;
    for (size_t at = 0; at + AUDIO_RATE <= s.size(); at += AUDIO_RATE)
        quiet_seconds += peak(s, at, AUDIO_RATE) < 1000;
    size_t clipped = 0;
    for (int16_t v : s)
        clipped += v == 32767 || v == -32768;
    EXPECT_EQ(quiet_seconds, 0) << what;
    EXPECT_LT(clipped, s.size() / 1000) << what;
}

TEST_F(Audio, TitleMusicOnTheChip)
{
    boot_standin(1);
    std::vector<int16_t> s = render(10, 0);
    expect_music(s, "FM");
    EXPECT_EQ(peak(s, 0, 2000), 0);  // the writes sound 50 ms late
}

TEST_F(Audio, TitleMusicOnTheSpeaker)
{
    boot_standin(2);
    expect_music(render(10, 0), "speaker");
}

TEST_F(Audio, TitleMusicFromAnMp3)
{
    std::vector<uint8_t> mp3 = make_mp3(44100, 2, 4.0, 0.6);
    if (mp3.empty())
        GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(load_theme(mp3));
    boot_standin(1);
    expect_music(render(10, 1), "theme");  // a four-second theme loops
}

// ---- the chip resting while it is silent: the same samples as the emulator run throughout

// Queues one register write with the current timer tick's writes.
void put(uint8_t reg, uint8_t value)
{
    g.opl_writes[g.opl_write_count++] = og_opl_write{reg, value};
}

// Operators 0 and 3 (voice 0) as a bright note with feedback, deep tremolo and vibrato on
// both: the chip's free-running parts all show in what it sounds like.
void wobbly_note(uint8_t key)
{
    const uint8_t regs[][2] = {{0xBD, 0xC0}, {0x20, 0xE1}, {0x23, 0xC1},
                               {0x40, 0x10}, {0x43, 0x00}, {0x60, 0xF3},
                               {0x63, 0xF2}, {0x80, 0x35}, {0x83, 0x26},
                               {0xC0, 0x0E}, {0xA0, 0x44}, {0xB0, (uint8_t)(key | 0x12)}};
    for (const auto &r : regs)
        put(r[0], r[1]);
}

// The drums' noise: the hi-hat and the snare on voices 7 and 8, struck.
void noisy_drums(void)
{
    const uint8_t regs[][2] = {{0x31, 0x01}, {0x34, 0x01}, {0x51, 0x00}, {0x54, 0x00}, {0x71, 0xF8},
                               {0x74, 0xF6}, {0x91, 0x46}, {0x94, 0x36}, {0xA7, 0x57}, {0xB7, 0x09},
                               {0xA8, 0x03}, {0xB8, 0x0A}, {0xBD, 0x29}};
    for (const auto &r : regs)
        put(r[0], r[1]);
}

struct quiet_case {
    std::string what;
    std::function<void()> start;  // at the first tick of the case
    double seconds;               // rendered from there, at most
    double quiet;  // the case ends once the chip has rested this long in all (0: never)
};

std::vector<quiet_case> quiet_cases(void)
{
    std::vector<quiet_case> cases = {
        {"title music", [] { og_music_start(&g); }, 8, 0},
        {"the title music ended", [] { og_music_stop(&g); }, 5, 0.5},
        {"a note that ends", [] { wobbly_note(0x20); }, 0.3, 0},
        {"its release and a long silence", [] { wobbly_note(0); }, 10, 8},
        {"a note after the silence", [] { wobbly_note(0x20); }, 0.5, 0},
        {"drums over its release",
         [] {
             wobbly_note(0);
             noisy_drums();
         },
         5, 0.5},
        {"silence", [] {}, 6, 5},
        {"the drums struck after a silence",
         [] {
             put(0xBD, 0x20);
             put(0xBD, 0x29);
         },
         5, 0.5},
        {"the effects take the chip", [] { og_effects_on(&g); }, 5, 0.5},
    };
    for (int id = 0; id < STANDIN_FX_GAME_IDS; id++)
        cases.push_back(
            {"effect " + std::to_string(id), [id] { og_sound(&g, (uint8_t)id); }, 15, 0.5});
    return cases;
}

// Each case's samples, rendered from boot as the main loop feeds the chip (the writes of each
// tick queued as it ends), with the chip resting when it can; and the quiet samples of each.
// With `lengths` (samples of each case), the same again with the emulator run throughout.
std::vector<std::vector<int16_t>> render_cases(const std::vector<quiet_case> &cases,
                                               const std::vector<size_t> *lengths,
                                               std::vector<uint64_t> *quiet)
{
    audio_quit();
    audio_chip_full(lengths != nullptr);
    audio_init();
    audio_hold(1);
    EXPECT_EQ(tk_load_standin_tables(), 0);  // the effects driver
    boot_standin(1);
    std::vector<std::vector<int16_t>> out;
    uint64_t clocks = 0;
    for (size_t i = 0; i < cases.size(); i++) {
        const quiet_case &c = cases[i];
        uint64_t quiet_before = audio_chip_quiet_samples();
        uint64_t rested = (uint64_t)(c.quiet * AUDIO_RATE);
        uint64_t end =
            audio_played() + (lengths ? (*lengths)[i] : (uint64_t)(c.seconds * AUDIO_RATE));
        std::vector<int16_t> s;
        c.start();
        while (audio_played() < end) {
            if (!lengths && rested && audio_chip_quiet_samples() - quiet_before >= rested)
                break;
            clocks += g.timer_divisor ? g.timer_divisor : 65536;
            og_pit_tick(&g);
            if (g.opl_write_count)
                audio_opl(g.opl_writes, g.opl_write_count, 0);
            g.opl_write_count = 0;
            uint64_t due = std::min(clocks * AUDIO_RATE / 1193182, end);
            if (due > audio_played()) {
                std::vector<int16_t> part = pull((int)(due - audio_played()));
                s.insert(s.end(), part.begin(), part.end());
            }
        }
        out.push_back(s);
        if (quiet)
            quiet->push_back(audio_chip_quiet_samples() - quiet_before);
    }
    audio_chip_full(0);
    return out;
}

// The title music, each of the effects, notes that end, drums, long silences and what comes
// after them: resting or not, the chip gives the same samples.
TEST_F(Audio, ChipRestsWithoutChangingASample)
{
    std::vector<quiet_case> cases = quiet_cases();
    std::vector<uint64_t> quiet;
    std::vector<std::vector<int16_t>> rested = render_cases(cases, nullptr, &quiet);
    std::vector<size_t> lengths;
    for (const auto &r : rested)
        lengths.push_back(r.size());
    std::vector<std::vector<int16_t>> full = render_cases(cases, &lengths, nullptr);
    for (size_t i = 0; i < cases.size(); i++) {
        const std::vector<int16_t> &a = rested[i], &b = full[i];
        ASSERT_EQ(a.size(), b.size()) << cases[i].what;
        auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        EXPECT_TRUE(diff.first == a.end())
            << cases[i].what << ": sample " << (diff.first - a.begin()) << " is " << *diff.first
            << ", the emulator's " << *diff.second;
        EXPECT_GE(quiet[i], (uint64_t)(cases[i].quiet * AUDIO_RATE))
            << cases[i].what << ": the chip did not rest";
    }
}

}  // namespace
