// The host's pure parts: the keyboard handler, the timer catch-up, the letterbox, screenshot
// names, the command line and the event pump.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/screens/og_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/sound/og_sound.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/state/og_keys.h"
#include "host/audio.h"
#include "host/main.h"
#include "tests/testkit.h"

namespace {

// Calls the host's functions directly and checks either the values they return or the shared game
// record g that they change. The key table sits in og_ds_initial, outside g, so the key tests fill
// the table and then reset g with fresh_keys. KeyEvent tests hand scan codes straight to
// og_key_event, while the Pump tests push SDL events, run host_pump and look for the same changes
// in g. Timer tests set their targets relative to host_clocks_done(), so they hold wherever that
// count stands when a test begins.
const int KEY_TABLE = 0x0CAD;  // data-segment table: scan code to game key code

// A key table with a few rows filled, the rest 0xFF (no key code).
void fill_key_table()
{
    // The 128 rows cover press codes 0x00 to 0x7F. A release is the press code with 0x80 added, as
    // 0x90 is for 0x10, and has no row of its own.
    memset(og_ds_initial + KEY_TABLE, 0xFF, 128);
    og_ds_initial[KEY_TABLE + 0x10] = 'Q';
    og_ds_initial[KEY_TABLE + 0x1C] = 13;
    og_ds_initial[KEY_TABLE + 0x45] = 0x70;
    og_ds_initial[KEY_TABLE + 0x48] = 0x81;
}

void fresh_keys()
{
    // A key_state cell of 0 means held, so a record that was only zeroed would read as every key
    // down. The clearing has to come first, or it would wipe the 0x80 (released) and 0xFF (no
    // pending key) marks.
    memset(&g, 0, sizeof g);
    memset(g.key_state, 0x80, sizeof g.key_state);
    g.key = 0xFF;
}

struct key_case {
    const char *what;
    std::initializer_list<uint8_t> codes;
    uint8_t key;         // pending key afterwards
    uint8_t cell;        // key_state index checked
    uint8_t state;       // its value
    // The value is the scan code plus 0x20D: 0x10 gives 0x21D and 0x48 gives 0x255.
    uint16_t last_cell;  // last_key_cell afterwards (0: none pressed)
    uint8_t extended;
    uint8_t num_lock;
};

// Each row starts from released keys and sends its codes in order, so what one code leaves behind,
// such as the 0xE0 prefix, is there for the next. Two Num Lock presses with a release between them
// take num_lock to 0xFF and back to 0.
TEST(KeyEvent, TableOfSequences)
{
    fill_key_table();
    const key_case cases[] = {
        {"press", {0x10}, 'Q', 0x10, 0x00, 0x21D, 0, 0},
        {"release keeps the key", {0x10, 0x90}, 'Q', 0x10, 0x80, 0x21D, 0, 0},
        {"extended press", {0xE0, 0x48}, 0x81, 0x48, 0x00, 0x255, 0xFF, 0},
        {"keypad Enter press and release", {0xE0, 0x1C, 0xE0, 0x9C}, 13, 0x1C, 0x80, 0x229, 0, 0},
        {"Num Lock never held", {0x45}, 0x70, 0x45, 0x00, 0x252, 0, 0xFF},
        {"Num Lock released then pressed again", {0x45, 0xC5, 0x45}, 0x70, 0x45, 0x00, 0x252, 0, 0},
        {"0xFF row leaves the key", {0x3B}, 0xFF, 0x3B, 0x00, 0x248, 0, 0},
        {"left Shift ignored", {0x2A, 0xAA}, 0xFF, 0x2A, 0x80, 0, 0, 0},
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_keys();
        for (uint8_t code : c.codes)
            og_key_event(&g, code);
        EXPECT_EQ(g.key, c.key);
        EXPECT_EQ(g.key_state[c.cell], c.state);
        EXPECT_EQ(g.last_key_cell, c.last_cell);
        EXPECT_EQ(g.key_extended, c.extended);
        EXPECT_EQ(g.num_lock, c.num_lock);
    }
}

// Compares the whole record, so a change to any field fails, not just to the ones the table above
// looks at.
TEST(KeyEvent, LeftShiftChangesNothing)
{
    fill_key_table();
    fresh_keys();
    static og_game before;
    before = g;
    og_key_event(&g, 0x2A);
    og_key_event(&g, 0xAA);
    EXPECT_EQ(memcmp(&before, &g, sizeof g), 0);
}

// The limit is 10 x 65535 = 655350 clocks, and the target lies far beyond it, so the rest of the
// backlog is dropped rather than replayed later. Divisor 21845 fits exactly 30 times; divisor 0
// stands for 65536, which fits 9 times.
TEST(Advance, CatchUpIsClampedToTenLongPeriods)
{
    memset(&g, 0, sizeof g);
    // 655350 clocks of backlog are replayed: 30 periods of 21845 clocks, 9 of 65536 (divisor 0).
    const struct {
        uint16_t divisor;
        int periods;
    } cases[] = {{21845, 30}, {0, 9}, {0x5555, 30}};
    for (const auto &c : cases) {
        g.timer_divisor = c.divisor;
        g.opl_write_count = 5;
        uint64_t target = host_clocks_done() + 100000000ull;
        uint32_t ticks = g.ticks;
        EXPECT_EQ(host_advance_to(target), c.periods) << c.divisor;
        EXPECT_EQ(g.ticks - ticks, (uint32_t)c.periods);
        EXPECT_EQ(g.opl_write_count, 0);
        // With divisor 0, nine periods use 589824 of the 655350 clocks. The 65526 left over are
        // less than one period, so a second call with the same target runs none.
        EXPECT_EQ(host_advance_to(target), 0) << "level with the present";
        EXPECT_LE(host_clocks_done(), target);
    }
}

// While clock_hold is set, the timer periods still run and timer_ticks counts all three, but ticks
// and countdown keep their values.
TEST(Advance, HeldClockStandsStill)
{
    memset(&g, 0, sizeof g);
    g.timer_divisor = 21845;
    g.clock_hold = 1;
    g.countdown = 7;
    host_advance_to(host_clocks_done() + 21845 * 3);
    EXPECT_EQ(g.ticks, 0u);
    EXPECT_EQ(g.countdown, 7);
    EXPECT_EQ(g.timer_ticks, 3);
}

// Loudest sample of the next n pulled from the audio module.
int loudest(int n)
{
    std::vector<int16_t> s((size_t)n);
    audio_pull(s.data(), n);
    int p = 0;
    // The sample is widened before abs, so -32768 becomes 32768, which an int16_t could not hold.
    for (int16_t v : s)
        p = std::max(p, abs((int)v));
    return p;
}

// A speaker note sounding when the player turns sound off stops at once and does not come
// back when sound is turned on again.
TEST(Advance, SoundOffSilencesASoundingSpeaker)
{
    // The final 0 keeps a driver already chosen in the environment; the dummy one is only the
    // fallback.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_init();
    ASSERT_TRUE(audio_open());
    audio_hold(1);
    memset(&g, 0, sizeof g);
    g.timer_divisor = 21845;
    g.tone_flags = OG_TONE_IDLE;
    g.speaker_divisor = 2712;  // 440 Hz
    g.speaker_on = 1;
    g.key = 0xFF;
    host_advance_to(host_clocks_done() + 21845);
    EXPECT_EQ(loudest(2000), AUDIO_SPEAKER_LEVEL);

    g.bar_commands[8] = OG_CMD_SOUND;
    // Key '9' picks bar slot 8, and the command there flips sound_off: to 1 on the first pass,
    // back to 0 on the second. Both passes expect silence, the second because the interrupted note
    // must not resume.
    for (int off : {1, 0}) {
        g.key = '9';
        og_commands(&g);
        ASSERT_EQ(g.sound_off, off);
        host_advance_to(host_clocks_done() + 21845 * 3);
        EXPECT_EQ(loudest(4000), 0) << "sound off " << off;
    }
    audio_quit();
}

// The side that runs out first sets the size, and the picture is centred on the other. At 1000 x
// 500 the height binds: 500 x 4 / 3 is cut to 666, leaving (1000 - 666) / 2 = 167 on the left. At
// 800 x 800 the width binds, giving 600 rows with 100 above.
TEST(Present, LetterboxKeepsFourByThree)
{
    const struct {
        int w, h;
        host_rect want;
    } cases[] = {
        {1000, 500, {167, 0, 666, 500}},
        {800, 800, {0, 100, 800, 600}},
        {960, 720, {0, 0, 960, 720}},
        {1921, 1080, {240, 0, 1440, 1080}},  // (1921 - 1440) / 2 truncates
    };
    for (const auto &c : cases) {
        host_rect r = host_letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
    }
}

// The multiples across and down are found separately from the letterboxed size, each rounded down.
// A 700 x 480 window letterboxes to 640 x 480: 640 / 320 is 2 and 480 / 200 is cut from 2.4 to 2,
// so the frame becomes 640 x 400.
TEST(Present, SharpScalingEnlargesByWholeMultiplesThatFit)
{
    const struct {
        int w, h;        // window
        host_size want;  // the frame enlarged pixel by pixel before smoothing
    } cases[] = {
        {960, 720, {960, 600}},      // the default window: 3 x 3, smoothed to 720 rows
        {1600, 1200, {1600, 1200}},  // 5 x 6 fills the 4:3 exactly
        {1920, 1080, {1280, 1000}},  // letterboxed to 1440 x 1080: 4 x 5
        {640, 400, {320, 400}},      // 4:3 inside is 533 x 400: only 1 across, 2 down
        {700, 480, {640, 400}},
        {100, 60, {320, 200}},  // smaller than the frame: never below 1 x 1
        {1, 1, {320, 200}},
    };
    for (const auto &c : cases) {
        host_size s = host_sharp_size(host_letterbox(c.w, c.h));
        EXPECT_EQ(s.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(s.h, c.want.h) << c.w << "x" << c.h;
    }
}

TEST(Present, ShotNamesAreNeverCut)
{
    char out[32];
    ASSERT_TRUE(host_shot_name(out, sizeof out, "shots", 1));
    EXPECT_STREQ(out, "shots/000001.ppm");
    ASSERT_TRUE(host_shot_name(out, sizeof out, "shots", 26));
    EXPECT_STREQ(out, "shots/000026.ppm");
    // The name takes 5 + 1 + 6 + 4 = 16 characters, so a size of 16 is one byte short and must
    // fail rather than give a shortened name.
    EXPECT_FALSE(host_shot_name(out, 16, "shots", 1)) << "needs 17 bytes with its terminator";
}

// Puts a program name in front, as main's argv has. Unlike main's argv, the array has no null
// entry after the last argument, so its count is the only mark of the end.
host_options parse(std::vector<const char *> args)
{
    args.insert(args.begin(), "farfold");
    host_options o;
    host_parse((int)args.size(), const_cast<char **>(args.data()), &o);
    return o;
}

TEST(CommandLine, Options)
{
    host_options o = parse({"--data"});
    EXPECT_EQ(o.data, nullptr) << "a value-taking option as the last argument is ignored";

    o = parse({"--data", "D", "--saves"});
    EXPECT_STREQ(o.data, "D");
    EXPECT_EQ(o.saves, nullptr);

    // The unknown arguments are set among valid options to show that the scan goes on past them.
    o = parse({"bogus", "--speaker", "--theme", "T.MP3", "--shots", "S", "--original",
               "--any-release", "--no-theme", "--saves", "V", "-x", "--record", "R", "--replay",
               "P", "--timedemo", "T"});
    EXPECT_TRUE(o.speaker && o.original && o.any_release && o.no_theme);
    EXPECT_STREQ(o.theme, "T.MP3");
    EXPECT_STREQ(o.record, "R");
    EXPECT_STREQ(o.replay, "P");
    EXPECT_STREQ(o.timedemo, "T");
    EXPECT_STREQ(o.shots, "S");
    EXPECT_STREQ(o.saves, "V");
    EXPECT_FALSE(o.version || o.help);

    o = parse({"--scale", "4", "--renderer", "software"});
    EXPECT_EQ(o.scale, 4);
    EXPECT_STREQ(o.renderer, "software");

    o = parse({"--version", "--data", "D"});
    EXPECT_TRUE(o.version);
    EXPECT_EQ(o.data, nullptr) << "--version ends the scan";
}

// A value beginning with two dashes is still taken, but reported; one dash, as in -D, passes
// silently. Since --theme uses up --shots, the X after it is left over as an unknown argument.
// Nothing after --version is reported.
TEST(CommandLine, IgnoredArgumentsAndOptionLikeValuesAreReported)
{
    struct {
        std::vector<const char *> args;
        const char *err;  // every line written to standard error, in order
    } cases[] = {
        {{"--speaker", "--data", "D"}, ""},
        {{"bogus"}, "bogus: unknown argument: ignored\n"},
        {{"-x", "--Speaker"},
         "-x: unknown argument: ignored\n--Speaker: unknown argument: ignored\n"},
        {{"--saves"}, "--saves: needs a value after it: ignored\n"},
        {{"--theme", "--shots", "X"},
         "--theme: \"--shots\" taken as its value\nX: unknown argument: ignored\n"},
        {{"--data", "-D"}, ""},
        {{"--version", "bogus"}, ""},
        {{"--scale", "0"}, "--scale 0: not a whole number from 1 to 10: ignored\n"},
        {{"--scale", "2x"}, "--scale 2x: not a whole number from 1 to 10: ignored\n"},
        {{"--scale", "11", "--scale"},
         "--scale 11: not a whole number from 1 to 10: ignored\n--scale: needs a value after it: "
         "ignored\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        parse(c.args);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.args[0];
    }
    host_options o = parse({"--theme", "--shots", "X"});
    EXPECT_STREQ(o.theme, "--shots") << "the value is still the next argument";
    EXPECT_EQ(o.shots, nullptr);
}

// An explicit --theme wins over --speaker, which alone means no theme, and --no-theme wins over
// both. No mine.mp3 is made in the folder, yet its name is still returned.
TEST(CommandLine, ThemeChoice)
{
    std::string dir = tk_temp_dir("theme");
    ASSERT_TRUE(tk_write_text(dir + "/THEME.MP3", "x"));
    ASSERT_TRUE(tk_write_text(dir + "/b8060010.mp3", "x"));
    char out[1100];
    const struct {
        std::vector<const char *> args;
        const char *want;  // none, or the file's name
    } cases[] = {
        {{}, "b8060010.mp3"},  // found case-insensitively, before THEME.MP3
        {{"--speaker"}, nullptr},
        {{"--speaker", "--theme", "mine.mp3"}, "mine.mp3"},
        {{"--theme", "mine.mp3", "--no-theme"}, nullptr},
    };
    for (const auto &c : cases) {
        host_options o = parse(c.args);
        const char *file = host_theme_file(&o, dir.c_str(), out, sizeof out);
        if (!c.want) {
            EXPECT_EQ(file, nullptr);
        } else {
            ASSERT_NE(file, nullptr);
            std::string s(file);
            // Only the end is compared, because the result may carry the folder in front of the
            // name.
            EXPECT_EQ(s.substr(s.size() - strlen(c.want)), c.want);
        }
    }
    host_options o = parse({});
    EXPECT_EQ(host_theme_file(&o, (dir + "/none").c_str(), out, sizeof out), nullptr);
    tk_remove_tree(dir);
}

class Pump : public ::testing::Test {
  protected:
    // Starts just SDL's event queue. TearDown shuts it down again, so events left by one test
    // cannot reach the next.
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        fill_key_table();
        fresh_keys();
    }
    void TearDown() override { SDL_Quit(); }

    // Queues a made-up key event; nothing reaches g until host_pump runs. SDL_PushEvent returns 1
    // when the event was queued.
    static void key(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

// Only the press is held back while Alt is down. Letting the release through does no harm, as it
// writes 0x80 to a cell that already holds it.
TEST_F(Pump, EnterReachesTheGameButAltEnterDoesNot)
{
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    host_pump();
    EXPECT_EQ(g.key, 0xFF);
    EXPECT_EQ(g.key_state[0x1C], 0x80);
    key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
    host_pump();
    EXPECT_EQ(g.key_state[0x1C], 0x80) << "the release passes and leaves the state as it was";

    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    host_pump();
    EXPECT_EQ(g.key, 13);
    EXPECT_EQ(g.key_state[0x1C], 0);
}

TEST_F(Pump, ExtendedKeysAndUnknownKeys)
{
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    host_pump();
    EXPECT_EQ(g.key, 0x81);
    EXPECT_EQ(g.key_extended, 0xFF);
    key(SDL_KEYUP, SDL_SCANCODE_UP);
    host_pump();
    EXPECT_EQ(g.key_extended, 0);
    EXPECT_EQ(g.key_state[0x48], 0x80);

    // The release of Up left 0x81 pending, so the key is cleared by hand to show that F13 adds
    // none. last_key_cell still holds Up's 0x48 + 0x20D = 0x255.
    g.key = 0xFF;
    key(SDL_KEYDOWN, SDL_SCANCODE_F13);
    host_pump();
    EXPECT_EQ(g.key, 0xFF);
    EXPECT_EQ(g.last_key_cell, 0x255) << "F13 is not in the table";
    EXPECT_EQ(g.mouse_present, 1);
}

// Motion is added to the counts already there: -5 + 3 gives -2, and 32767 + 1 wraps to -32768
// instead of stopping at the limit.
TEST_F(Pump, MouseMotionWrapsAtSixteenBits)
{
    g.mouse_dx = 32767;
    g.mouse_dy = -5;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 1;
    e.motion.yrel = 3;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    host_pump();
    EXPECT_EQ(g.mouse_dx, -32768);
    EXPECT_EQ(g.mouse_dy, -2);
}

}  // namespace
