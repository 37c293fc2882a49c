// The emulated PC timer: its periods run against the real clock, with the sound each period
// leaves for the audio thread; the one sleep of the main thread; the local time of day.
#include "host/timer.h"

#include <SDL.h>
#include <string.h>
#include <time.h>

#include "game/sound/og_sound.h"
#include "host/audio.h"
#include "host/host_state.h"
#include "host/replay.h"

enum {
    CATCH_UP_CLOCKS = 655350,  // 10 periods of the longest programmable divisor
    WAKE_MS = 4,               // the shortest sleep between looks at the clock and the input
    // The fewest clocks between two of the game's own ticks, whoever owns the timer: 16
    // periods of the FM effects driver's 1365 clocks (the game's own divisor is 21845).
    TICK_CLOCKS = 21840,
};

// One period of the emulated timer: the game's timer handler, then the sound it leaves.
// `ago` is how long before the present the period ended, in clocks.
static void run_period(uint64_t ago)
{
    uint16_t game_ticks = g.timer_ticks;
    og_pit_tick(&g);
    if (g.timer_ticks != game_ticks)
        host.tick_clocks = host.clocks_done;
    int theme = host.theme_loaded && g.music_on && !g.sound_off;
    if (theme) {
        audio_theme(1);
        audio_speaker(0, 0);
    } else {
        audio_theme(0);
        // With sound off the speaker machine stands still: its gate is not heard.
        audio_speaker(g.speaker_divisor, g.speaker_on != 0 && !g.sound_off);
    }
    if (g.opl_write_count != 0) {
        // A count beyond the buffer would read past it; only what the buffer holds goes out.
        int count = g.opl_write_count;
        if (count > OG_OPL_CAPACITY)
            count = OG_OPL_CAPACITY;
        if (!theme && count > 0)
            audio_opl(g.opl_writes, count, (double)ago / PIT_HZ);
        g.opl_write_count = 0;
    }
}

static uint64_t period_clocks(void) { return g.timer_divisor ? g.timer_divisor : 65536; }

int host_advance_to(uint64_t target)
{
    if (host.clocks_done + CATCH_UP_CLOCKS < target)
        host.clocks_done = target - CATCH_UP_CLOCKS;
    int periods = 0;
    for (;;) {
        uint64_t period = period_clocks();
        if (target < host.clocks_done + period)
            break;
        host.clocks_done += period;
        periods++;
        run_period(target - host.clocks_done);
    }
    return periods;
}

void host_run_periods(uint32_t n)
{
    // The sound of all n periods is due now: each is timed as ending n - 1 - i periods ago.
    for (uint32_t i = 0; i < n; i++) {
        uint64_t period = period_clocks();
        host.clocks_done += period;
        run_period((uint64_t)(n - 1 - i) * period);
    }
}

uint64_t host_clocks_done(void) { return host.clocks_done; }

int host_fast_clock;

// The emulated timer's clocks since start: by the real clock, or on a fast run one
// millisecond a step, as the waits below would sleep.
static uint64_t now_clocks(void)
{
    if (host_fast_clock)
        return host.fast_clocks;
    double seconds =
        (double)(SDL_GetPerformanceCounter() - host.t0) / (double)SDL_GetPerformanceFrequency();
    return (uint64_t)(seconds * PIT_HZ);
}

uint32_t host_now_ms(void)
{
    return host_fast_clock ? (uint32_t)(host.fast_clocks * 1000 / PIT_HZ) : SDL_GetTicks();
}

int host_advance(void)
{
    if (host_fast_clock)
        host.fast_clocks += PIT_HZ / 1000;
    return host_advance_to(now_clocks());
}

void host_sleep(uint32_t most_ms)
{
    // A fast run and a replay (which keeps its own pace) do not sleep.
    if (host_fast_clock || replay_on())
        return;
    // Only the period that brings the game's next tick can change the picture (the game's
    // clock, and with it every frame and page, moves on its ticks) or the speaker (its sound
    // machine steps on them). The periods before it only make FM sound: the music's and the
    // effects driver's, close to a thousand a second; their chip writes carry the time they
    // were made, so run together at the tick they sound the same. Input waits for the tick,
    // as the game reads it only then.
    uint64_t period = period_clocks();
    uint64_t due = host.clocks_done + period;
    uint64_t tick = host.tick_clocks + TICK_CLOCKS;
    if (due < tick)
        due += (tick - due + period - 1) / period * period;
    uint64_t now = now_clocks();
    uint64_t ms = due > now ? ((due - now) * 1000 + PIT_HZ - 1) / PIT_HZ : 0;
    if (ms < WAKE_MS)
        ms = WAKE_MS;
    if (ms > most_ms)
        ms = most_ms;
    if (ms > 0)
        SDL_Delay((uint32_t)ms);
}

const host_day_time *host_chosen_time;

void host_local_time(struct tm *out)
{
    memset(out, 0, sizeof *out);
    if (host_chosen_time) {
        out->tm_hour = host_chosen_time->hour;
        out->tm_min = host_chosen_time->minute;
        out->tm_sec = host_chosen_time->second;
        return;
    }
    time_t now = time(NULL);
#ifdef _WIN32
    localtime_s(out, &now);
#else
    localtime_r(&now, out);
#endif
}

int host_hundredths(void)
{
    if (host_chosen_time)
        return host_chosen_time->hundredths;
    return (int)((SDL_GetTicks() / 10) % 100);
}
