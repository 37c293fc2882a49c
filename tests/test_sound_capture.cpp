// What the AdLib device sounds like, captured through SDL's disk audio driver while the real
// main loop runs on the stand-in: the title music, then the effects engine taking the chip
// for the laser, a hit, an explosion, the launch and a hyperspace jump, then the title music
// again. Each stretch must be heard (a clear level) and never clipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/sound/og_sound.h"
#include "host/audio.h"
#include "host/main.h"
#include "tests/testkit.h"

namespace {

struct stretch {
    const char *name;
    uint32_t at_ms;  // since the first pass
    double seconds;  // how long it is measured for
    void (*play)(void);
    int pitch;          // -1 falls, 1 rises, 0 either
    uint64_t from = 0;  // output sample where its writes are heard
};

std::vector<stretch> plan = {
    {"title music", 1000, 3.5, nullptr, 0},
    {"laser", 5000, 0.25, [] { og_sound_laser(&g, 0); }, -1},
    {"hit", 6000, 0.2, [] { og_sound_marked(&g, 15); }, 0},
    {"explosion", 7000, 1.2, [] { og_sound_marked(&g, 19); }, 0},
    {"launch", 9000, 2.0, [] { og_launch_sound(&g); }, 0},
    {"hyperspace", 12000, 1.3, [] { og_sound(&g, 26); }, 1},
    {"title music again", 14500, 2.5, [] { og_music_start(&g); }, 0},
};
const uint32_t EFFECTS_ON_MS = 4700, QUIT_MS = 19500;

uint32_t first_ms;
size_t next_stretch;
bool effects_on;

void script(int pass)
{
    uint32_t now = SDL_GetTicks();
    if (pass == 0) {
        first_ms = now;
        next_stretch = 0;
        effects_on = false;
    }
    uint32_t t = now - first_ms;
    if (!effects_on && t >= EFFECTS_ON_MS) {
        og_effects_on(&g);  // as leaving the title does
        effects_on = true;
    }
    if (next_stretch < plan.size() && t >= plan[next_stretch].at_ms) {
        stretch &s = plan[next_stretch++];
        // The writes of this tick are heard one latency after the output position.
        s.from = audio_played() + AUDIO_LATENCY;
        if (s.play)
            s.play();
    }
    if (t >= QUIT_MS)
        tk_loop_quit();
}

TEST(Capture, EffectsAndTitleMusicAreHeardAndNotClipped)
{
    std::string dir = tk_temp_dir("capture");
    std::string raw = dir + "/audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    int status = tk_loop_run_on_standin("capture", script);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(status, 0);
    tk_loop_report();
    std::vector<uint8_t> bytes = tk_read(raw);
    tk_remove_tree(dir);
    ASSERT_GT(bytes.size(), 2u * AUDIO_RATE * 10) << "the disk driver wrote the stream";
    std::vector<int16_t> pcm(bytes.size() / 2);
    for (size_t i = 0; i < pcm.size(); i++)
        pcm[i] = (int16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8);

    ASSERT_EQ(next_stretch, plan.size()) << "every stretch was played";
    for (const stretch &s : plan) {
        size_t from = (size_t)s.from, n = (size_t)(s.seconds * AUDIO_RATE);
        if (s.pitch || strstr(s.name, "music") == nullptr) {
            // An effect follows a quiet moment: it is measured from where it is first heard,
            // a little before or after its estimated start (the lateness of the tick that
            // made it and the engine's first beats move it).
            size_t i = from > AUDIO_RATE / 8 ? from - AUDIO_RATE / 8 : 0, end = from + AUDIO_RATE;
            while (i < end && i < pcm.size() && abs(pcm[i]) < 200)
                i++;
            ASSERT_LT(i, end) << s.name << " is heard near its start";
            from = i;
        }
        ASSERT_LE(from + n, pcm.size()) << s.name;
        double sum = 0;
        int peak = 0, clipped = 0;
        for (size_t i = from; i < from + n; i++) {
            int v = pcm[i];
            sum += (double)v * v;
            peak = std::max(peak, abs(v));
            clipped += v >= 32767 || v <= -32768;
        }
        double rms = sqrt(sum / (double)n);
        // Zero crossings a second over the first and the last third: the pitch's direction.
        auto crossings = [&](size_t a, size_t b) {
            int c = 0;
            for (size_t i = a + 1; i < b; i++)
                c += (pcm[i - 1] < 0) != (pcm[i] < 0);
            return c * (double)AUDIO_RATE / (double)(b - a);
        };
        double early = crossings(from, from + n / 3), late = crossings(from + 2 * n / 3, from + n);
        printf("%-18s %5.2f s from %6.2f s: rms %6.0f (%5.1f dBFS), peak %5d, crossings/s %5.0f -> "
               "%5.0f\n",
               s.name, s.seconds, (double)from / AUDIO_RATE, rms, 20 * log10(rms / 32768), peak,
               early, late);
        EXPECT_GT(rms, 300) << s.name << " is heard";
        EXPECT_EQ(clipped, 0) << s.name << " is not clipped";
        EXPECT_LT(peak, 30000) << s.name << " keeps its headroom";
        if (s.pitch) {
            EXPECT_GT(s.pitch * (late - early), 0.25 * early)
                << s.name << ": the pitch moves its way";
        }
    }
}

// The title music at --volume 30 comes out at about 30 % of its level at full volume.
uint32_t volume_start_ms;
void quit_after_four_seconds(int pass)
{
    if (pass == 0)
        volume_start_ms = SDL_GetTicks();
    if (SDL_GetTicks() - volume_start_ms >= 4000)
        tk_loop_quit();
}

double title_music_rms(const char *volume)
{
    std::string dir = tk_temp_dir("volume");
    std::string raw = dir + "/audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    tk_loop_extra_args = {"--volume", volume};
    int status = tk_loop_run_on_standin("volume", quit_after_four_seconds);
    tk_loop_extra_args.clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<uint8_t> bytes = tk_read(raw);
    tk_remove_tree(dir);
    if (status != 0 || bytes.size() < 2u * AUDIO_RATE * 3)
        return -1;
    // One second in, two seconds of the title music.
    double sum = 0;
    size_t from = AUDIO_RATE, n = 2 * AUDIO_RATE;
    for (size_t i = from; i < from + n; i++) {
        int v = (int16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8);
        sum += (double)v * v;
    }
    return sqrt(sum / (double)n);
}

TEST(Capture, AVolumeOfThirtyPlaysAtAboutThirtyPerCent)
{
    double full = title_music_rms("100"), low = title_music_rms("30");
    ASSERT_GT(full, 300) << "the title music is heard at full volume";
    ASSERT_GE(low, 0);
    printf("title music rms: %.0f at full volume, %.0f at 30\n", full, low);
    EXPECT_NEAR(low / full, 0.30, 0.06);
}

}  // namespace
