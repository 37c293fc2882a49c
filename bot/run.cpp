// One run of the game with a scenario: the game's main loop on this thread, the scenario on
// its own, and a baton passed between them at every main-loop pass.
#include "bot/run.h"

#include <SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "bot/keys.h"
#include "game/state/og_replay.h"
#include "host/main.h"

namespace {

struct baton {
    SDL_mutex *lock;
    SDL_cond *changed;
    int bot_turn;  // 1 while the scenario runs and the game waits at its pass hook
    int over;      // the game has ended: every wait of the scenario returns 0
    int finished;  // the scenario has returned: the game runs on to its end unheld
    bot_scenario scenario;
    int result;
};

baton b;
bot_run *current;
uint64_t choices;  // the seed's generator for the bot's own free choices
host_day_time start_time;

// The game waits here at the start of every pass while the scenario takes its turn.
void pass_hook(int pass)
{
    (void)pass;
    SDL_LockMutex(b.lock);
    if (!b.finished) {
        b.bot_turn = 1;
        SDL_CondBroadcast(b.changed);
        while (b.bot_turn)
            SDL_CondWait(b.changed, b.lock);
    }
    SDL_UnlockMutex(b.lock);
}

void end_game(void)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

int scenario_thread(void *unused)
{
    (void)unused;
    SDL_LockMutex(b.lock);
    while (!b.bot_turn && !b.over)
        SDL_CondWait(b.changed, b.lock);
    int started = !b.over;
    SDL_UnlockMutex(b.lock);
    int result = started ? b.scenario(current) : bot_fail("the game ended before the first pass");
    bot_release_all();
    SDL_LockMutex(b.lock);
    // Ends the game as closing its window does, and lets it run to that end.
    if (!b.over)
        end_game();
    b.result = result;
    b.finished = 1;
    b.bot_turn = 0;
    SDL_CondBroadcast(b.changed);
    SDL_UnlockMutex(b.lock);
    return 0;
}

// The time of day a seed starts with: every minute, second and hundredth are reached, and
// the draws boot takes from them (their exclusive or) differ from one seed to the next.
void time_of_seed(int seed, host_day_time *t)
{
    uint32_t h = (uint32_t)seed * 2654435761u;
    h ^= h >> 15;
    t->hundredths = (int)(h % 100);
    t->second = (int)(h / 100 % 60);
    t->minute = (int)(h / 6000 % 60);
    t->hour = (int)(h / 360000 % 24);
}

}  // namespace

bot_run *bot_current(void) { return current; }

int bot_trace;

void bot_note(const char *format, ...)
{
    if (!bot_trace)
        return;
    va_list ap;
    va_start(ap, format);
    fprintf(stderr, "%8.2f ", bot_seconds());
    vfprintf(stderr, format, ap);
    fputc('\n', stderr);
    va_end(ap);
}

int bot_fail(const char *format, ...)
{
    if (current && !current->failure[0]) {
        va_list ap;
        va_start(ap, format);
        vsnprintf(current->failure, sizeof current->failure, format, ap);
        va_end(ap);
    }
    return 0;
}

int bot_pass(void)
{
    SDL_LockMutex(b.lock);
    b.bot_turn = 0;
    SDL_CondBroadcast(b.changed);
    while (!b.bot_turn && !b.over)
        SDL_CondWait(b.changed, b.lock);
    int going = !b.over;
    SDL_UnlockMutex(b.lock);
    return going;
}

int bot_passes(int n)
{
    for (int i = 0; i < n; i++)
        if (!bot_pass())
            return 0;
    return 1;
}

double bot_seconds(void) { return host_now_ms() / 1000.0; }

int bot_until(int (*ready)(void), double seconds, const char *what)
{
    double end = bot_seconds() + seconds;
    while (!ready()) {
        if (bot_seconds() > end)
            return bot_fail("%s: not within %.0f s", what, seconds);
        if (!bot_pass())
            return bot_fail("%s: the game ended", what);
    }
    return 1;
}

int bot_choice(int n)
{
    // xorshift64*: plenty for choosing how long to wait or which way to turn first.
    choices ^= choices >> 12;
    choices ^= choices << 25;
    choices ^= choices >> 27;
    uint64_t v = choices * 2685821657736338717ull;
    return n > 0 ? (int)((v >> 33) % (uint64_t)n) : 0;
}

int bot_play(bot_run *run, bot_scenario scenario)
{
    current = run;
    run->failure[0] = 0;
    choices = 0x9E3779B97F4A7C15ull ^ (uint64_t)(uint32_t)run->seed * 0xD1B54A32D192ED03ull;
    if (choices == 0)
        choices = 1;
    time_of_seed(run->seed, &start_time);

    memset(&b, 0, sizeof b);
    b.lock = SDL_CreateMutex();
    b.changed = SDL_CreateCond();
    b.scenario = scenario;

    host_chosen_time = &start_time;
    host_fast_clock = 1;
    host_pass_hook = pass_hook;
    bot_keys_reset();
    host_input_hook = bot_keys_hook;
    SDL_Thread *thread = SDL_CreateThread(scenario_thread, "scenario", NULL);

    const char *args[13];
    int n = 0;
    args[n++] = "farfold-bot";
    args[n++] = "--data";
    args[n++] = run->game;
    args[n++] = "--saves";
    args[n++] = run->saves;
    args[n++] = "--no-theme";
    args[n++] = "--scale";
    args[n++] = "1";
    if (run->original)
        args[n++] = "--original";
    if (run->record) {
        args[n++] = "--record";
        args[n++] = run->record;
    }
    args[n] = NULL;
    int status = host_run(n, const_cast<char **>(args));
    run->played = bot_seconds();
    bot_note("the game's end state: digest %016llX", (unsigned long long)og_replay_digest(&g));

    SDL_LockMutex(b.lock);
    b.over = 1;
    SDL_CondBroadcast(b.changed);
    SDL_UnlockMutex(b.lock);
    SDL_WaitThread(thread, NULL);

    host_input_hook = NULL;
    host_pass_hook = NULL;
    host_fast_clock = 0;
    host_chosen_time = NULL;
    SDL_DestroyCond(b.changed);
    SDL_DestroyMutex(b.lock);
    if (status != 0)
        bot_fail("the game stopped with status %d", status);
    current = NULL;
    return b.result && !run->failure[0];
}
