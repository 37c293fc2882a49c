// Recording, replaying and the timedemo. A live step is the pump and the timer advance as
// ever, noted by the recorder when one is open; a replayed step applies the recorded input
// and runs the recorded number of timer periods instead, paced to the real clock in a window
// and as fast as it goes in a timedemo.

#include "host/playback.h"

#include "game/state/og_replay.h"
#include "host/files.h"
#include "host/host_state.h"
#include "host/input.h"
#include "host/options.h"
#include "host/record.h"
#include "host/replay.h"
#include "host/timer.h"
#include <SDL.h>
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

enum {
    LATE_LIMIT_MS = 500,  // a replay this far behind the clock (a stall) moves the clock on
    AHEAD_STEP_MS = 20,   // the longest sleep between looks at the window
};

static int timedemo;
static int closed;  // the replay's window was closed: it stops without a word
static og_io recording_calls;
static uint64_t demo_started;

// A replay opened: boot takes the recorded values, the game's file operations the recorded
// answers.
static void replay_opened(const og_replay_header *h, int demo, playback_boot *boot)
{
    timedemo = demo;
    boot->sound_device = h->sound_device;
    boot->fixes = h->fixes;
    boot->minute = h->boot_minute;
    boot->second = h->boot_second;
    boot->hundredths = h->boot_hundredths;
    g.io = &replay_io_calls;
    demo_started = SDL_GetPerformanceCounter();
}

int playback_open(const host_options *o, uint32_t exe_digest, uint32_t grf_digest,
                  playback_boot *boot)
{
    timedemo = 0;
    closed = 0;
    const char *replay = o->timedemo ? o->timedemo : o->replay;
    if (replay) {
        if (o->record)
            fprintf(stderr, "--record: nothing is recorded while a recording is replayed\n");
        og_replay_header h;
        char why[PATH_BYTES + 100];
        if (replay_open(replay, exe_digest, grf_digest, &h, why, sizeof why) != 0)
            return host_fail("%s", why);
        replay_opened(&h, o->timedemo != NULL, boot);
        return 0;
    }
    if (!o->record)
        return 0;
    og_replay_header h;
    memset(&h, 0, sizeof h);
    h.exe_digest = exe_digest;
    h.grf_digest = grf_digest;
    h.sound_device = (uint8_t)boot->sound_device;
    h.fixes = (uint8_t)boot->fixes;
    h.boot_minute = (uint8_t)boot->minute;
    h.boot_second = (uint8_t)boot->second;
    h.boot_hundredths = (uint8_t)boot->hundredths;
    snprintf(h.version, sizeof h.version, "%s", FARFOLD_VERSION);
    // A recording that cannot be made leaves the game to run unrecorded (said in one line).
    if (record_open(o->record, &h) == 0) {
        recording_calls = record_io_calls;
        recording_calls.context = const_cast<og_io *>(g.io);
        g.io = &recording_calls;
    }
    return 0;
}

int playback_timedemo_bytes(uint8_t *bytes, size_t size, uint32_t exe_digest, uint32_t grf_digest,
                            playback_boot *boot)
{
    timedemo = 0;
    closed = 0;
    og_replay_header h;
    char why[200];
    if (replay_open_bytes(bytes, size, "the recording", exe_digest, grf_digest, &h, why,
                          sizeof why) != 0)
        return 1;
    replay_opened(&h, 1, boot);
    return 0;
}

int playback_headless(void) { return timedemo; }

static void look_at_window(void)
{
    int was_running = host.running;
    host_pump_quit_only();
    if (was_running && !host.running)
        closed = 1;
}

// In a window the replay keeps to the real clock: it sleeps while ahead, keeping an eye on
// the window, and after a stall it carries on from where it is rather than racing.
static void pace(void)
{
    double frequency = (double)SDL_GetPerformanceFrequency();
    while (host.running) {
        double elapsed = (double)(SDL_GetPerformanceCounter() - host.t0) / frequency;
        double ahead_ms = ((double)host.clocks_done / PIT_HZ - elapsed) * 1000.0;
        if (ahead_ms < -LATE_LIMIT_MS) {
            host.t0 += (uint64_t)((-ahead_ms / 1000.0) * frequency);
            return;
        }
        if (ahead_ms < 1.0)
            return;
        SDL_Delay(ahead_ms > AHEAD_STEP_MS ? (uint32_t)AHEAD_STEP_MS : (uint32_t)ahead_ms);
        look_at_window();
    }
}

int host_step(void)
{
    if (replay_on()) {
        // The live input is not the game's during a replay; closing the window still ends it.
        if (!timedemo)
            look_at_window();
        uint32_t periods = 0;
        int quit = 0;
        if (!replay_step(&g, &periods, &quit)) {
            if (!closed)
                replay_stop();
            host.running = 0;
            return 0;
        }
        if (quit)
            host.running = 0;
        host_run_periods(periods);
        if (!timedemo)
            pace();
        return 1;
    }
    int recording = record_on();
    if (recording)
        record_pump_begin(&g);
    int was_running = host.running;
    host_pump();
    if (recording)
        record_pump_end(&g, was_running && !host.running);
    int periods = host_advance();
    if (recording)
        record_step((uint32_t)periods);
    return 1;
}

int playback_more_steps(void) { return replay_on() && replay_step_next(); }

int playback_start_time(int *hour, int *minute, int *second, int *hundredths)
{
    if (replay_on()) {
        if (replay_start(hour, minute, second, hundredths))
            return 1;
        host.running = 0;
        return 0;
    }
    struct tm tm;
    host_local_time(&tm);
    *hour = tm.tm_hour;
    *minute = tm.tm_min;
    *second = tm.tm_sec;
    *hundredths = host_hundredths();
    if (record_on())
        record_start(*hour, *minute, *second, *hundredths);
    return 1;
}

void playback_idle_end(void)
{
    if (record_on())
        record_idle_end();
    if (replay_on() && !closed && !replay_idle_end()) {
        replay_stop();
        host.running = 0;
    }
}

void playback_pass_end(void)
{
    if (record_on())
        record_pass_end();
    if (replay_on() && !closed && !replay_pass_end())
        host.running = 0;
}

void playback_finish(void)
{
    if (record_on())
        record_close();
    if (!replay_on())
        return;
    if (timedemo) {
        double seconds = (double)(SDL_GetPerformanceCounter() - demo_started) /
                         (double)SDL_GetPerformanceFrequency();
        int frames = replay_passes();
        printf("%d frames, %.3f s, %.1f frames a second, digest %016" PRIX64 "\n", frames, seconds,
               seconds > 0 ? frames / seconds : 0.0, og_replay_digest(&g));
        fflush(stdout);
    }
    replay_close();
    timedemo = 0;
}
