// Fuzz target: recordings played through the real main loop, as a timedemo plays them, on the
// stand-in release: the recorded keys, joystick, mouse and timer periods drive the title, the
// docked pages, flight and the pause; the game's file reads and writes are answered from the
// recording. The input is sealed first (its header's and blocks' checksums made right, and its
// game-file digests made those of the stand-in release), or random bytes would be refused
// before a single pass. Nothing may read out of bounds, and every replay must end.
//
// Only what the input can change is done for each input: the game files are read once, and
// each input boots the record (its boot values come from the recording) and plays. Play
// stops, as a quit would stop it, after 200 passes, 64 composed frames or ten seconds of the
// emulated timer, whichever comes first, so that an input costs about a millisecond. That
// takes a game from the title through the docked pages into the launch tunnel (the docked
// seed composes 39 frames; the flight seed 95, the tunnel alone 53, so its flight after the
// tunnel is past the budget: the commander target flies). One step of a recording may still
// ask for up to 65535 timer periods, the reader's own bound: walking the whole recording
// first to refuse those cost a third of the rate.
//
// With FARFOLD_RECORD_SEEDS=DIR in the environment the target instead records a few short
// games of its own into DIR through the real main loop (keys pushed through SDL's dummy
// drivers) and exits: those are its seeds.
#include <SDL.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/fuzzkit.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "game/state/og_replay.h"
#include "host/grf.h"
#include "host/host_state.h"
#include "host/loop.h"
#include "host/playback.h"
#include "host/replay.h"
#include "host/screen.h"
#include "host/startup.h"
#include "host/timer.h"
#include "host/wait.h"
#include "standin/grf.h"
#include "standin/standin.h"

enum {
    PASSES = 200,  // passes played at most
    FRAMES = 64,   // frames composed at most
    SECONDS = 10,  // of the emulated timer at most
};

static uint32_t exe_digest, grf_digest;

// ---- the seeds: short games recorded through the real main loop

static int step, waited, quiet;

static void press(SDL_Scancode key, bool down)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

static void tap(SDL_Scancode key)
{
    press(key, true);
    press(key, false);
    quiet = 2;
}

static void quit(void)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Whether `reached` has held for a pass or two since the last key.
static bool settled(bool reached)
{
    if (!reached) {
        quiet = 2;
        return false;
    }
    return quiet-- <= 0;
}

static void next(void)
{
    step++;
    waited = 0;
}

// The opening and the parade skipped, a new game started: true once docked.
static bool new_game(void)
{
    switch (step) {
    case 0:
        if (settled(host.mode == MODE_TITLE_PROMPT && g.title_phase == 1))
            tap(SDL_SCANCODE_RETURN), next();
        return false;
    case 1:
        if (settled(g.title_phase == 2))
            tap(SDL_SCANCODE_RETURN), next();
        return false;
    case 2:
        if (settled(host.mode == MODE_TITLE))
            tap(SDL_SCANCODE_SPACE), next();
        return false;
    default:
        return settled(host.mode == MODE_DOCKED);
    }
}

// Docked: the market, a good bought, the status page, the equipment page; then the end.
static void docked(int pass)
{
    waited++;
    if (pass > 3000)
        quit();
    if (step < 3) {
        new_game();
        return;
    }
    static const SDL_Scancode keys[] = {SDL_SCANCODE_F2, SDL_SCANCODE_DOWN, SDL_SCANCODE_F3,
                                        SDL_SCANCODE_F4, SDL_SCANCODE_F5,   SDL_SCANCODE_DOWN};
    int k = step - 3;
    if (k == 0 && !new_game())
        return;
    if (waited < 4)
        return;
    if (k < (int)(sizeof keys / sizeof keys[0]))
        tap(keys[k]), next();
    else
        quit();
}

// A launch, some steering and fire, the pause and back; then the end.
static void flight(int pass)
{
    waited++;
    if (pass > 3000)
        quit();
    if (step < 3) {
        new_game();
        return;
    }
    switch (step) {
    case 3:
        if (new_game())
            tap(SDL_SCANCODE_F1), next();
        break;
    case 4:
        if (settled(host.mode == MODE_FLIGHT && g.bar_drawn == 0))
            press(SDL_SCANCODE_LEFT, true), press(SDL_SCANCODE_A, true), next();
        break;
    case 5:
        if (waited >= 12)
            press(SDL_SCANCODE_LEFT, false), press(SDL_SCANCODE_UP, true), next();
        break;
    case 6:
        if (waited >= 8)
            press(SDL_SCANCODE_UP, false), press(SDL_SCANCODE_A, false), tap(SDL_SCANCODE_ESCAPE),
                next();
        break;
    case 7:
        if (settled(host.mode == MODE_PAUSED))
            tap(SDL_SCANCODE_SPACE), next();
        break;
    case 8:
        if (settled(host.mode == MODE_FLIGHT) && waited >= 6)
            quit(), next();
        break;
    }
}

static int record_seeds(const char *folder)
{
    char game[] = "/tmp/farfold-seed-XXXXXX";
    if (!mkdtemp(game) || standin_write_release(game, 1) != 0)
        return 1;
    const struct {
        const char *name;
        void (*script)(int pass);
    } runs[] = {{"docked.ffr", docked}, {"flight.ffr", flight}};
    int status = 0;
    for (const auto &r : runs) {
        std::string path = std::string(folder) + "/" + r.name;
        step = waited = quiet = 0;
        host_pass_hook = r.script;
        host_fast_clock = 1;
        const char *args[] = {"farfold", "--data",     game,       "--saves",
                              game,      "--no-theme", "--record", path.c_str()};
        if (host_run((int)(sizeof args / sizeof args[0]), const_cast<char **>(args)) != 0)
            status = 1;
    }
    std::string clear = std::string("rm -rf '") + game + "'";
    if (system(clear.c_str()) != 0)
        status = 1;
    return status;
}

// ---- the target

// Frames composed so far by the input being played.
static int frames;

// Counts a frame: whether the input may compose it, within its frames and timer clocks.
static bool within_budget(void)
{
    return ++frames <= FRAMES && host.clocks_done <= (uint64_t)SECONDS * 1193182;
}

// The game's wait for the timer, counting the frames it composes: once the budget is spent
// the replay stops, as a quit would stop it, and the rest of the wait composes nothing.
static void counted_wait(og_game *gg, uint32_t target, int present_first)
{
    if (present_first && !within_budget())
        host.running = 0;
    if (host.running)
        host_wait_for(gg, target, present_first);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *folder = getenv("FARFOLD_RECORD_SEEDS"))
        exit(record_seeds(folder));
    std::vector<uint8_t> image;
    standin_build_image(&image);
    std::vector<uint8_t> exe = standin_pack_exe(image, 1);
    if (og_data_load_ex(exe.data(), exe.size(), &exe_digest) != OG_DATA_OK)
        abort();
    std::vector<uint8_t> pictures;
    standin_grf_bytes(&pictures);
    if (og_data_grf(pictures.data(), pictures.size()) != 0 ||
        !grf_parse(pictures.data(), pictures.size()))
        abort();
    grf_digest = og_data_digest(pictures.data(), pictures.size());
    screen_init();
    return 0;
}

// The digests of the game files the recording names: made those of the stand-in release.
static void put_digests(std::vector<uint8_t> *b)
{
    const size_t at = 12;  // after the magic, the format and the header's length
    if (b->size() < at + 8)
        return;
    for (int i = 0; i < 4; i++) {
        (*b)[at + (size_t)i] = (uint8_t)(exe_digest >> (8 * i));
        (*b)[at + 4 + (size_t)i] = (uint8_t)(grf_digest >> (8 * i));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> sealed(data, data + size);
    put_digests(&sealed);
    fuzz_seal_recording(&sealed);
    uint8_t *bytes = (uint8_t *)malloc(sealed.size() ? sealed.size() : 1);
    if (!bytes)
        return 0;
    if (!sealed.empty())
        memcpy(bytes, sealed.data(), sealed.size());

    host = host_state();
    host.running = 1;
    host.mode = MODE_TITLE_PROMPT;
    host.redraw = 1;
    playback_boot boot = {};
    if (playback_timedemo_bytes(bytes, sealed.size(), exe_digest, grf_digest, &boot) != 0)
        return 0;
    host.headless = playback_headless();
    g.wait_for = counted_wait;
    frames = 0;
    g.fixes = (uint8_t)boot.fixes;
    og_boot(&g, 2, boot.sound_device, boot.minute, boot.second, boot.hundredths);
    host_open_title();
    for (int n = 0; host.running && n < PASSES && within_budget(); n++)
        host_pass();
    replay_close();
    return 0;
}
