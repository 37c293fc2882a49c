// Whole games recorded and replayed: each run is played through the real main loop on the
// stand-in release with keys pushed through SDL (on the fast clock, so nothing waits on real
// time) and recorded; the recording is then replayed as a timedemo twice. The outcome a
// player would look at is checked on the run, and both replays must end in the very state
// the run ended in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state/og_commander.h"
#include "game/state/og_replay.h"
#include "host/main.h"
#include "tests/testkit.h"

namespace {

enum { LAST_PASS = 20000 };

uint32_t cash() { return og_commander_cash(g.commander); }
int system_here() { return g.commander[OG_COMMANDER_HERE_SYSTEM]; }
int cargo(int i) { return g.commander[OG_COMMANDER_CARGO + 2 * i]; }

// The guard and the new game every run starts with: true once docked at the start and on.
bool started(int pass) { return !tk_loop_stalled(pass, LAST_PASS) && tk_loop_new_game(); }

// ---- the runs

int good, start_system;
uint32_t cash_at_start;
uint16_t price;

// A new game, the market, one unit of the first good the station has and we afford.
void trade(int pass)
{
    if (!started(pass))
        return;
    switch (tk_loop.step) {
    case 3:
        cash_at_start = cash();
        start_system = system_here();
        tk_loop_press(SDL_SCANCODE_F2);
        tk_loop_next();
        break;
    case 4:
        if (!tk_loop_settled(g.docked_page == 3))
            return;
        good = -1;
        for (int i = 1; i < 17 && good < 0; i++)
            if (g.commander[OG_COMMANDER_STOCK + 2 * i] > 0 && g.market_prices[i].buy <= cash())
                good = i;
        if (good < 0) {
            tk_loop_fail("nothing to buy at the start");
            tk_loop_quit();
            return;
        }
        tk_loop_next();
        break;
    case 5:
        if (!tk_loop_settled(true))
            return;
        if (g.list_sel < good) {
            tk_loop_press(SDL_SCANCODE_DOWN);
            return;
        }
        price = g.market_prices[good].buy;
        tk_loop_press(SDL_SCANCODE_F9);
        tk_loop_next();
        break;
    case 6:
        if (!tk_loop_settled(cargo(good) == 1 && g.message_shown == 0))
            return;
        tk_loop_quit();
        tk_loop_next();
        break;
    }
}

// A new game, the launch, a roll and a climb, out of the station's safe zone at full speed,
// and the docking computer until docked.
void flight(int pass)
{
    if (!started(pass))
        return;
    switch (tk_loop.step) {
    case 3:
        start_system = system_here();
        tk_loop_press(SDL_SCANCODE_F1);
        tk_loop_next();
        break;
    case 4:
        if (!tk_loop_settled(host_mode() == TK_MODE_FLIGHT && g.bar_drawn == 0))
            return;
        tk_loop_key(SDL_SCANCODE_LEFT, true);
        tk_loop_next();
        break;
    case 5:
        if (tk_loop.waited < 30)
            return;
        tk_loop_key(SDL_SCANCODE_LEFT, false);
        tk_loop_key(SDL_SCANCODE_UP, true);
        tk_loop_next();
        break;
    case 6:
        if (tk_loop.waited < 8)
            return;
        tk_loop_key(SDL_SCANCODE_UP, false);
        tk_loop_key(SDL_SCANCODE_A, true);
        tk_loop_next();
        break;
    case 7:
        if (tk_loop.waited < 5 || (g.station_near & 1))
            return;
        tk_loop_key(SDL_SCANCODE_A, false);
        tk_loop_press(SDL_SCANCODE_1);
        tk_loop_next();
        break;
    case 8:
        if (g.player_dead) {
            tk_loop_fail("died on the docking computer");
            tk_loop_quit();
            tk_loop_next();
            return;
        }
        if (!tk_loop_settled(host_mode() == TK_MODE_DOCKED))
            return;
        tk_loop_quit();
        tk_loop_next();
        break;
    }
}

// A new game, the launch, a pause and back to flight, and a jump to the system the commander
// has picked out.
int countdown_seen;
void jump(int pass)
{
    if (!started(pass))
        return;
    switch (tk_loop.step) {
    case 3:
        start_system = system_here();
        countdown_seen = 0;
        tk_loop_press(SDL_SCANCODE_F1);
        tk_loop_next();
        break;
    case 4:
        tk_loop_press_when(host_mode() == TK_MODE_FLIGHT && g.bar_drawn == 0, SDL_SCANCODE_ESCAPE);
        break;
    case 5:
        tk_loop_press_when(host_mode() == TK_MODE_PAUSED, SDL_SCANCODE_SPACE);
        break;
    case 6:
        tk_loop_press_when(host_mode() == TK_MODE_FLIGHT, SDL_SCANCODE_MINUS);
        break;
    case 7:
        countdown_seen |= g.jump_countdown != 0;
        if (!tk_loop_settled(countdown_seen && g.jump_countdown == 0 &&
                             system_here() != start_system))
            return;
        tk_loop_quit();
        tk_loop_next();
        break;
    }
}

// A new game and a trade, the commander saved as TESTER, a second unit bought, and the saved
// commander loaded back.
uint32_t cash_saved;
int typed, list_prompt;

void buy_down_to_good(void)
{
    if (g.list_sel < good)
        tk_loop_press(SDL_SCANCODE_DOWN);
    else
        tk_loop_press(SDL_SCANCODE_F9);
}

void save_and_load(int pass)
{
    static const int name[] = {SDL_SCANCODE_T, SDL_SCANCODE_E, SDL_SCANCODE_S,
                               SDL_SCANCODE_T, SDL_SCANCODE_E, SDL_SCANCODE_R};
    if (tk_loop.step < 6) {
        trade(pass);
        return;
    }
    if (tk_loop_stalled(pass, LAST_PASS))
        return;
    switch (tk_loop.step) {
    case 6:  // bought one: the save box
        if (!tk_loop_settled(cargo(good) == 1 && g.message_shown == 0))
            return;
        cash_saved = cash();
        tk_loop_press(SDL_SCANCODE_7);
        tk_loop_next();
        break;
    case 7:  // the offered name rubbed out
        if (!tk_loop_settled(g.prompt != 0))
            return;
        if (g.entry_len > 0) {
            tk_loop_press(SDL_SCANCODE_BACKSPACE);
            return;
        }
        typed = 0;
        tk_loop_next();
        break;
    case 8:
        if (!tk_loop_settled(true))
            return;
        if (typed < 6) {
            tk_loop_press(name[typed++]);
            return;
        }
        tk_loop_press(SDL_SCANCODE_RETURN);
        tk_loop_next();
        break;
    case 9:  // saved: the note, then the market again
        tk_loop_press_when(g.prompt != 19, SDL_SCANCODE_SPACE);
        break;
    case 10:
        tk_loop_press_when(g.prompt == 0 && host_mode() == TK_MODE_DOCKED, SDL_SCANCODE_F2);
        break;
    case 11:  // a second unit
        if (!tk_loop_settled(g.docked_page == 3))
            return;
        if (cargo(good) == 2) {
            tk_loop_press(SDL_SCANCODE_8);
            tk_loop_next();
        } else if (g.message_shown == 0) {
            buy_down_to_good();
        }
        break;
    case 12:  // the load list: the one name
        if (!tk_loop_settled(g.prompt != 0))
            return;
        list_prompt = g.prompt;
        tk_loop_press(SDL_SCANCODE_RETURN);
        tk_loop_next();
        break;
    case 13:
        if (!tk_loop_settled(g.prompt != list_prompt))
            return;
        if (g.prompt != 0)
            tk_loop_press(SDL_SCANCODE_SPACE);
        tk_loop_next();
        break;
    case 14:
        if (!tk_loop_settled(g.prompt == 0 && host_mode() == TK_MODE_DOCKED))
            return;
        tk_loop_quit();
        tk_loop_next();
        break;
    }
}

// ---- record, replay, compare

class Runs : public ::testing::Test {
  protected:
    std::string root, game, saves, recording;
    static og_game after_run;

    void SetUp() override
    {
        root = tk_temp_dir("runs");
        game = root + "/game";
        saves = root + "/saves";
        recording = root + "/run.ffr";
        std::string out;
        ASSERT_EQ(tk_run(std::string("'") + tk_standin() + "' '" + game + "'", &out), 0) << out;
        ASSERT_EQ(tk_run("mkdir '" + saves + "'", nullptr), 0);
    }
    void TearDown() override
    {
        host_pass_hook = nullptr;
        host_fast_clock = 0;
        tk_remove_tree(root);
    }

    int run(std::vector<const char *> args)
    {
        args.insert(args.begin(), "farfold");
        return host_run((int)args.size(), const_cast<char **>(args.data()));
    }

    // Plays the script through the main loop, recording; the end state is kept.
    void play(void (*script)(int pass))
    {
        tk_loop_reset();
        host_pass_hook = script;
        host_fast_clock = 1;
        int status = run({"--data", game.c_str(), "--saves", saves.c_str(), "--no-theme",
                          "--record", recording.c_str()});
        host_pass_hook = nullptr;
        host_fast_clock = 0;
        ASSERT_EQ(status, 0);
        tk_loop_report();
        memcpy(static_cast<void *>(&after_run), &g, sizeof g);
    }

    // A timedemo of the recording: its line; the replay ends in the run's state.
    std::string timedemo(void)
    {
        std::string said = root + "/said";
        fflush(stdout);
        int kept = dup(1);
        FILE *f = fopen(said.c_str(), "w");
        dup2(fileno(f), 1);
        fclose(f);
        memset(static_cast<void *>(&g), 0x5A,
               sizeof g);  // nothing of the run survives into the replay
        int status = run({"--data", game.c_str(), "--timedemo", recording.c_str()});
        fflush(stdout);
        dup2(kept, 1);
        close(kept);
        EXPECT_EQ(status, 0);
        std::vector<uint8_t> b = tk_read(said);
        std::string line(b.begin(), b.end());
        char digest[32];
        snprintf(digest, sizeof digest, "digest %016llX\n",
                 (unsigned long long)og_replay_digest(&after_run));
        EXPECT_EQ(og_replay_digest(&g), og_replay_digest(&after_run)) << line;
        EXPECT_NE(line.find(digest), std::string::npos) << line;
        EXPECT_NE(line.find(" frames, "), std::string::npos) << line;
        return line;
    }

    void replay_twice(void)
    {
        std::string first = timedemo();
        std::string second = timedemo();
        // Same frames and digest; only the seconds and the rate may differ.
        EXPECT_EQ(first.substr(0, first.find(',')), second.substr(0, second.find(',')));
        EXPECT_EQ(first.substr(first.find("digest")), second.substr(second.find("digest")));
    }
};
og_game Runs::after_run;

TEST_F(Runs, ANewGameAndATrade)
{
    play(trade);
    EXPECT_EQ(host_mode(), TK_MODE_DOCKED);
    EXPECT_EQ(cash(), cash_at_start - price);
    EXPECT_EQ(cargo(good), 1);
    EXPECT_EQ(system_here(), start_system);
    replay_twice();
    EXPECT_EQ(cargo(good), 1);
}

TEST_F(Runs, ALaunchAFlightAndTheDockingComputer)
{
    play(flight);
    EXPECT_EQ(host_mode(), TK_MODE_DOCKED);
    EXPECT_FALSE(g.player_dead);
    EXPECT_EQ(system_here(), start_system);
    replay_twice();
    EXPECT_EQ(host_mode(), TK_MODE_DOCKED);
}

TEST_F(Runs, AHyperspaceJump)
{
    play(jump);
    EXPECT_EQ(host_mode(), TK_MODE_FLIGHT);
    EXPECT_NE(system_here(), start_system);
    EXPECT_EQ(g.in_hyperspace, 0);
    replay_twice();
    EXPECT_NE(system_here(), start_system);
}

TEST_F(Runs, ASaveAndALoad)
{
    play(save_and_load);
    EXPECT_EQ(host_mode(), TK_MODE_DOCKED);
    EXPECT_EQ(cargo(good), 1) << "the commander as saved, before the second unit";
    EXPECT_EQ(cash(), cash_saved);
    EXPECT_EQ(tk_read(saves + "/TESTER.CDR").size(), 226u);
    replay_twice();
    EXPECT_EQ(cargo(good), 1);
    // The replays answered the save from the recording: their saves folder (the game's)
    // has no commander.
    EXPECT_FALSE(tk_exists(game + "/TESTER.CDR"));
}

// The run's recording written again item by item, leaving out the items `drop` picks.
std::vector<uint8_t> rewritten(const std::vector<uint8_t> &file,
                               bool (*drop)(const og_replay_item &))
{
    og_replay_reader r;
    og_replay_header h;
    std::vector<uint8_t> out(OG_REPLAY_HEADER_MAX);
    if (og_replay_open(&r, file.data(), file.size(), &h) != OG_REPLAY_OK)
        return {};
    out.resize(og_replay_put_header(out.data(), out.size(), &h));
    std::vector<uint8_t> payload(OG_REPLAY_BLOCK_MAX);
    size_t n = 0;
    og_replay_item it;
    while (og_replay_next(&r, &it))
        if (!drop(it))
            n += og_replay_put_item(payload.data() + n, payload.size() - n, &it);
    uint8_t head[OG_REPLAY_BLOCK_HEAD];
    og_replay_put_block_head(head, 0, payload.data(), (uint32_t)n);
    out.insert(out.end(), head, head + sizeof head);
    out.insert(out.end(), payload.begin(), payload.begin() + (long)n);
    return out;
}

// A recording cut off, damaged or changed replays as far as it goes and says so in one line;
// one cut before its first whole pass, or made on another copy of the game, is refused. The
// replays end; none hangs.
TEST_F(Runs, DamagedChangedAndForeignRecordings)
{
    play(trade);
    std::vector<uint8_t> whole = tk_read(recording);
    ASSERT_GT(whole.size(), 1000u);
    std::vector<uint8_t> damaged = whole;
    damaged[whole.size() - 20] ^= 0x40;  // in the last block, as the cut below
    std::string other = root + "/other";
    ASSERT_EQ(tk_run("cp -r '" + game + "' '" + other + "'", nullptr), 0);
    std::vector<uint8_t> exe = tk_read(other + "/ORVAX.GRF");
    exe[exe.size() - 1] ^= 1;  // the last pixel of the last picture
    ASSERT_TRUE(tk_write(other + "/ORVAX.GRF", exe));

    size_t header = (size_t)(whole[10] | whole[11] << 8);
    ASSERT_LT(header + 20, whole.size());
    const struct {
        const char *what;
        std::vector<uint8_t> file;
        const std::string *folder;
        int status;
        const char *says;
    } cases[] = {
        // Without a whole pass there is nothing to replay, not even the boot's reading of the
        // title music.
        {"cut in its first pass",
         std::vector<uint8_t>(whole.begin(), whole.begin() + (long)header + 20), &game, 1,
         ": cut off inside its first pass: nothing to replay\n"},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.end() - 5), &game, 0,
         ": cut off after pass "},
        {"a byte changed", damaged, &game, 0, ": damaged after pass "},
        {"no new game's time",
         rewritten(whole, [](const og_replay_item &it) { return it.kind == OG_REPLAY_START; }),
         &game, 0, ": the replay went out of step at pass "},
        {"other pictures", whole, &other, 1,
         ": recorded on another ORVAX.GRF than this one: not replayed\n"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(tk_write(recording, c.file)) << c.what;
        std::string said = root + "/said";
        fflush(stderr);
        fflush(stdout);
        int kept_err = dup(2), kept_out = dup(1);
        FILE *f = fopen(said.c_str(), "w");
        dup2(fileno(f), 2);
        dup2(fileno(f), 1);
        fclose(f);
        int status = run({"--data", c.folder->c_str(), "--timedemo", recording.c_str()});
        fflush(stderr);
        fflush(stdout);
        dup2(kept_err, 2);
        dup2(kept_out, 1);
        close(kept_err);
        close(kept_out);
        std::vector<uint8_t> b = tk_read(said);
        std::string text(b.begin(), b.end());
        EXPECT_EQ(status, c.status) << c.what << ": " << text;
        EXPECT_EQ(text.rfind(recording + c.says, 0), 0u) << c.what << ": " << text;
        // One line, then (for a replay that ran) the timedemo's own.
        size_t lines = (size_t)std::count(text.begin(), text.end(), '\n');
        EXPECT_EQ(lines, c.status == 0 ? 2u : 1u) << c.what << ": " << text;
    }
}

}  // namespace
