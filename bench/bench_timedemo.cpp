// The timedemo of a recorded flight session: a new game on the stand-in, the launch, then
// some five thousand flight frames of steering (rolls, climbs and dives, speed changes),
// recorded once on the fast clock; each iteration replays it whole through --timedemo. The
// goal is at least 5000 flight frames a second. Each pass of the main loop is a frame; the
// label gives the flight frames among them. With FARFOLD_BENCH_RECORDING set to a path, the
// recording is copied there, for a profiler to run `farfold --timedemo` on.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/main.h"
#include "standin/standin.h"

namespace {

enum {
    MODE_TITLE_PROMPT = 0,
    MODE_TITLE = 1,
    MODE_DOCKED = 3,
    MODE_FLIGHT = 4,
    FLIGHT_FRAMES = 5000,
    LAST_PASS = 40000,
};

std::string folder, recording;
int flight_frames, total_passes, step, pressed_at;

void key_event(int scancode, bool down)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = (SDL_Scancode)scancode;
    SDL_PushEvent(&e);
}

void press(int scancode, int pass)
{
    key_event(scancode, true);
    key_event(scancode, false);
    pressed_at = pass;
    step++;
}

void quit(void)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// The steering pattern of the flight: a key held for a while, then the next.
const int pattern[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP,   SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN,
                       SDL_SCANCODE_A,    SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN,  SDL_SCANCODE_Z};
const int HOLD_PASSES = 40;

void script(int pass)
{
    total_passes = pass + 1;
    if (pass >= LAST_PASS) {
        quit();
        return;
    }
    // Each key waits until the last one has had a few passes to take effect.
    bool settled = pass - pressed_at > 10;
    switch (step) {
    case 0:
        if (settled && host_mode() == MODE_TITLE_PROMPT && g.title_phase == 1)
            press(SDL_SCANCODE_RETURN, pass);
        break;
    case 1:
        if (settled && g.title_phase == 2)
            press(SDL_SCANCODE_RETURN, pass);
        break;
    case 2:
        if (settled && host_mode() == MODE_TITLE)
            press(SDL_SCANCODE_SPACE, pass);
        break;
    case 3:
        if (settled && host_mode() == MODE_DOCKED)
            press(SDL_SCANCODE_F1, pass);
        break;
    default:
        // A flight that ends in a death goes back to the title: a new game, and on.
        if (host_mode() == MODE_TITLE_PROMPT) {
            for (int k : pattern)
                key_event(k, false);
            step = 0;
            pressed_at = pass;
        }
        if (host_mode() != MODE_FLIGHT)
            break;
        if (flight_frames % HOLD_PASSES == 0) {
            int k = flight_frames / HOLD_PASSES;
            int n = (int)(sizeof pattern / sizeof pattern[0]);
            if (k > 0)
                key_event(pattern[(k - 1) % n], false);
            if (flight_frames < FLIGHT_FRAMES)
                key_event(pattern[k % n], true);
        }
        if (++flight_frames > FLIGHT_FRAMES)
            quit();
        break;
    }
}

void remove_folder(void)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

bool record_session(void)
{
    if (!recording.empty())
        return true;
    folder = (std::filesystem::temp_directory_path() /
              ("farfold-bench-timedemo-" + std::to_string(getpid())))
                 .string();
    if (standin_write_release(folder, 1) != 0)
        return false;
    atexit(remove_folder);
    recording = folder + "/flight.ffr";
    std::string saves = folder + "/saves";
    std::filesystem::create_directories(saves);
    const char *args[] = {"farfold",     "--data",     folder.c_str(), "--saves",
                          saves.c_str(), "--no-theme", "--record",     recording.c_str()};
    host_fast_clock = 1;
    host_pass_hook = script;
    int status = host_run((int)(sizeof args / sizeof args[0]), const_cast<char **>(args));
    host_pass_hook = nullptr;
    host_fast_clock = 0;
    const char *keep = getenv("FARFOLD_BENCH_RECORDING");
    std::error_code ec;
    if (keep && status == 0)
        std::filesystem::copy_file(recording, keep,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    return status == 0 && flight_frames > 0;
}

void BM_TimedemoFlight(benchmark::State &state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!record_session()) {
        state.SkipWithError("the flight session could not be recorded");
        return;
    }
    const char *args[] = {"farfold", "--data", folder.c_str(), "--timedemo", recording.c_str()};
    // The timedemo's own line goes nowhere: the benchmark reports the rate.
    fflush(stdout);
    int kept = dup(1);
    FILE *null = fopen("/dev/null", "w");
    if (null) {
        dup2(fileno(null), 1);
        fclose(null);
    }
    for (auto _ : state)
        host_run((int)(sizeof args / sizeof args[0]), const_cast<char **>(args));
    fflush(stdout);
    dup2(kept, 1);
    close(kept);
    state.counters["frames/s"] = benchmark::Counter(
        (double)total_passes * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(total_passes) + " frames, " + std::to_string(flight_frames) +
                   " in flight");
}
BENCHMARK(BM_TimedemoFlight)->Unit(benchmark::kMillisecond);

}  // namespace
