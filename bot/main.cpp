// farfold-bot SCENARIO [--seeds N] [--first SEED] [--record DIR] [--data DIR] [--trace]
// [--original]: plays one scenario of the game once per seed and prints "SCENARIO: N of M
// succeeded"; the exit status is 1 when any run failed. Without --data it plays the stand-in
// release, written into a temporary folder.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <filesystem>
#include <string>

#include "bot/run.h"
#include "bot/scenarios.h"
#include "standin/standin.h"

namespace {

struct scenario_row {
    const char *name;
    bot_scenario play;
    const char *what;
};

// The name must match the first argument exactly. It also becomes part of the temporary folder's
// and the recordings' names, so it has to suit a file name.
const scenario_row scenarios[] = {
    {"fight", bot_fight, "kill a hostile ship with the keyboard's fire key"},
    {"trade", bot_trade, "buy where a good is cheap, jump, dock and sell at a profit"},
    {"dock", bot_dock, "fly out of the safe zone and back in through the slot by hand"},
    {"autodock", bot_autodock, "after a hyperspace arrival, dock by the docking computer"},
    {"die-load", bot_die_load, "crash into the planet, load a saved commander, launch, live"},
    {"pages", bot_pages, "open every page of the flight key bar and come back to the cockpit"},
    {"title", bot_title, "start, load, define keys and type a name from the title"},
};

// Gives 2, which main returns as the exit status, so a wrong command line can be told from a
// failed run's 1.
int usage(void)
{
    fputs("usage: farfold-bot SCENARIO [--seeds N] [--first SEED] [--record DIR] [--data DIR]\n"
          "                  [--trace] [--original]\n"
          "  --original  the game without its behaviour fixes over the DOS game\n"
          "scenarios:\n",
          stderr);
    for (const scenario_row &s : scenarios)
        fprintf(stderr, "  %-9s %s\n", s.name, s.what);
    return 2;
}

std::string temp_folder(const char *tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "farfold-bot-").string();
    pattern += tag;
    pattern += "-XXXXXX";
    std::string buf = pattern;
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer. An empty string
    // tells the caller that no folder was made.
    if (!mkdtemp(&buf[0]))
        return std::string();
    return buf;
}

double wall_seconds(void)
{
    // The monotonic clock keeps the measured durations right when the system's time of day is
    // changed during a run.
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const scenario_row *scenario = NULL;
    for (const scenario_row &s : scenarios)
        if (strcmp(argv[1], s.name) == 0)
            scenario = &s;
    if (!scenario)
        return usage();
    int seeds = 1, first = 1;
    const char *record = NULL, *data = NULL;
    int original = 0;
    for (int i = 2; i < argc; i++) {
        // For the last argument v is NULL, so an option that needs a value falls through to usage:
        // "dock --seeds" prints the help instead of reading past the end.
        const char *v = i + 1 < argc ? argv[i + 1] : NULL;
        if (strcmp(argv[i], "--seeds") == 0 && v) {
            seeds = atoi(v);
            i++;
        } else if (strcmp(argv[i], "--first") == 0 && v) {
            first = atoi(v);
            i++;
        } else if (strcmp(argv[i], "--record") == 0 && v) {
            record = v;
            i++;
        } else if (strcmp(argv[i], "--trace") == 0) {
            bot_trace = 1;
        } else if (strcmp(argv[i], "--original") == 0) {
            original = 1;
        } else if (strcmp(argv[i], "--data") == 0 && v) {
            data = v;
            i++;
        } else {
            return usage();
        }
    }
    // atoi gives 0 for text that is not a number, so "--seeds x" is refused here as well.
    if (seeds < 1)
        return usage();
    // No window and no sound device: the game is composed and heard by nobody, as in the tests.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 leaves a value already in the environment alone, so another driver can still be
    // chosen from outside.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string root = temp_folder(scenario->name);
    if (root.empty()) {
        fprintf(stderr, "farfold-bot: cannot make a temporary folder\n");
        return 2;
    }
    std::string game = data ? data : root + "/game";
    if (!data && standin_write_release(game, 1) != 0)
        return 2;
    if (record) {
        // With an error code, a folder that already exists is no error, and a failure is reported
        // here instead of thrown.
        std::error_code ec;
        std::filesystem::create_directories(record, ec);
        if (ec) {
            fprintf(stderr, "farfold-bot: %s: cannot make the folder\n", record);
            return 2;
        }
    }

    int won = 0;
    double started = wall_seconds();
    // With --first 5 --seeds 3 this plays seeds 5, 6 and 7.
    for (int seed = first; seed < first + seeds; seed++) {
        // A folder for each seed keeps one run's saved commanders out of the next.
        std::string saves = root + "/saves-" + std::to_string(seed);
        std::filesystem::create_directories(saves);
        // The player's own settings (keys, steering device) stay out of the run, and the run's
        // stay out of theirs.
        std::string user = root + "/user-" + std::to_string(seed);
        // The 1 replaces the value set for the previous seed.
        setenv("XDG_DATA_HOME", user.c_str(), 1);
        std::string recording;
        if (record)
            recording =
                std::string(record) + "/" + scenario->name + "-" + std::to_string(seed) + ".ffr";
        // Fields not filled in below start as zero.
        bot_run run;
        memset(&run, 0, sizeof run);
        // These strings must outlive the call to bot_play; they are declared outside it for that
        // reason.
        run.game = game.c_str();
        run.saves = saves.c_str();
        run.record = record ? recording.c_str() : NULL;
        run.seed = seed;
        run.original = original;
        double t0 = wall_seconds();
        int ok = bot_play(&run, scenario->play);
        // The sum counts wins only if bot_play returns exactly 1 for success and 0 for failure.
        won += ok;
        char again[64] = "";
        // One lost key gives ", 1 press made again", three give ", 3 presses made again", and none
        // leaves the text empty.
        if (run.lost_keys)
            snprintf(again, sizeof again, ", %d press%s made again", run.lost_keys,
                     run.lost_keys == 1 ? "" : "es");
        printf("%s seed %d: %s (%.1f s of play in %.1f s%s)%s%s\n", scenario->name, seed,
               ok ? "succeeded" : run.failure, run.played, wall_seconds() - t0, again,
               record ? ", recording " : "", record ? recording.c_str() : "");
        // Output to a pipe or file is normally held back in a buffer; flushing shows each result
        // as soon as its run ends.
        fflush(stdout);
        std::error_code ec;
        // The error code is ignored on purpose: a folder that cannot be removed does not stop the
        // remaining seeds.
        std::filesystem::remove_all(saves, ec);
        std::filesystem::remove_all(user, ec);
    }
    printf("%s: %d runs in %.0f s\n", scenario->name, seeds, wall_seconds() - started);
    printf("%s: %d of %d succeeded\n", scenario->name, won, seeds);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return won == seeds ? 0 : 1;
}
