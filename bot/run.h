// One run of the game with a scenario. The game's main loop runs on the main thread; the
// scenario is plain sequential code on a thread of its own, and a baton passes between them
// at every main-loop pass: each wait of the scenario hands the loop one pass (or more) and
// returns when the loop stops at its pass hook again. Only one side runs at a time, so the
// scenario reads `g` while the game stands still.
#ifndef BOT_RUN_H
#define BOT_RUN_H

// What one run is given and what it found.
struct bot_run {
    const char *game;    // game folder
    const char *saves;   // saves folder
    const char *record;  // recording file, or none
    int seed;
    int original;       // the DOS game's behaviour, without the fixes over it
    double played;      // seconds of game time the run lasted
    int lost_keys;      // presses that changed nothing and were pressed again
    char failure[400];  // why the scenario failed; "" when it succeeded
};

// The scenario's own thread body: 1 when the scenario succeeded, 0 after bot_fail.
typedef int (*bot_scenario)(bot_run *run);

// Plays the game once with the scenario: the time of day the game starts with and the bot's
// own free choices come from run->seed. 1 when the scenario succeeded.
int bot_play(bot_run *run, bot_scenario scenario);

// The run under way.
bot_run *bot_current(void);

// Notes why the scenario failed (the first reason is kept); returns 0.
int bot_fail(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Hands the game one main-loop pass; 0 once the game has ended.
int bot_pass(void);
// Hands the game n passes; 0 once the game has ended.
int bot_passes(int n);
// Passes until ready() holds, at most `seconds` of game time; 0 after bot_fail naming `what`
// when the time runs out or the game ends.
int bot_until(int (*ready)(void), double seconds, const char *what);
// Game time in seconds since the run began, on the emulated timer's clock.
double bot_seconds(void);

// With --trace, one line of what the bot sees and does, stamped with the game time.
extern int bot_trace;
void bot_note(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A number 0..n-1 from the seed's own generator, for the bot's free choices.
int bot_choice(int n);

#endif
