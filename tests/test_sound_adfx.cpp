// The AdLib effects engine: small scripts checked by the chip writes of each update, the
// queue, priorities, the timer it owns, and the stand-in's effects.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/sound/og_adfx.h"
#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "standin/adfx.h"
#include "tests/testkit.h"

namespace {

og_game g;

const uint16_t TABLE = 0x0010;    // a test effect table in the stand-in's spare space
const uint16_t SCRIPTS = 0x0100;  // and its scripts
const char *const CUT = "60=FF 63=FF 80=FF 83=FF B0=00 B0=20";

static_assert(SCRIPTS > TABLE + 2 * 16 && 0x0800 < STANDIN_FX_SPARE_END,
              "test data in the spare space");

int lo(int a) { return a & 0xFF; }
int hi(int a) { return a >> 8 & 0xFF; }

struct Effects : ::testing::Test {
    uint16_t next = SCRIPTS;

    void SetUp() override { ASSERT_EQ(tk_load_standin_tables(), 0); }

    // An effect for `id` on `voice` at `priority` whose script bytes are `script`.
    void effect(int id, int voice, int priority, std::vector<int> script)
    {
        uint16_t at = next;
        og_drv_initial[TABLE + 2 * id] = (uint8_t)at;
        og_drv_initial[TABLE + 2 * id + 1] = (uint8_t)(at >> 8);
        og_drv_initial[at] = (uint8_t)voice;
        og_drv_initial[at + 1] = (uint8_t)priority;
        for (size_t i = 0; i < script.size(); i++)
            og_drv_initial[at + 2 + i] = (uint8_t)script[i];
        next = (uint16_t)(at + 2 + script.size() + 16);
    }
    // The bytes of a script for an effect at `at`: an element 0x10000 + k is the address of
    // the script's byte k, in two bytes.
    static std::vector<int> assemble(uint16_t at, const std::vector<int> &script)
    {
        std::vector<int> out;
        for (int b : script) {
            if (b >= 0x10000) {
                int target = at + 2 + (b - 0x10000);
                out.push_back(lo(target));
                out.push_back(hi(target));
            } else {
                out.push_back(b);
            }
        }
        return out;
    }

    // Boots with AdLib and installs the engine over the test table (use_test_table) or the
    // stand-in's own.
    void install(bool use_test_table = true)
    {
        if (use_test_table) {
            og_drv_initial[OG_ADFX_EFFECTS_AT] = lo(TABLE);
            og_drv_initial[OG_ADFX_EFFECTS_AT + 1] = hi(TABLE);
        }
        g.io = nullptr;
        g.wait_for = nullptr;
        og_boot(&g, 2, 1, 0, 0, 0);
        og_adfx_install(&g);
        g.opl_write_count = 0;
    }
    // One effects update (12 timer ticks); its chip writes as "reg=value" words.
    std::string update()
    {
        std::string out;
        for (int t = 0; t < OG_ADFX_UPDATE_TICKS; t++)
            og_pit_tick(&g);
        for (int i = 0; i < g.opl_write_count; i++) {
            char w[8];
            snprintf(w, sizeof w, "%s%02X=%02X", out.empty() ? "" : " ", g.opl_writes[i].reg,
                     g.opl_writes[i].value);
            out += w;
        }
        g.opl_write_count = 0;
        return out;
    }
    std::vector<std::string> updates(int n)
    {
        std::vector<std::string> out;
        for (int i = 0; i < n; i++)
            out.push_back(update());
        return out;
    }
    uint8_t field(int voice, int offset)
    {
        return og_adfx_byte(
            &g, (uint16_t)(og_adfx_word(&g, (uint16_t)(OG_ADFX_VOICES + 2 * voice)) + offset));
    }
};

struct script_case {
    const char *what;
    std::vector<int> script;  // for voice 0 at priority 1; 0x10000 + k is the address of byte k
    std::vector<std::string> writes;  // per update, from the one that starts the effect
};

// Voice 0 (operators 0 and 3); A is F-number 0x244 and B 0x28B at block 4. An effect's
// voice is cut when it starts; its tempo gives a beat on every update but the first.
TEST_F(Effects, ScriptsWriteTheChipUpdateByUpdate)
{
    const script_case cases[] = {
        {"a note of 4 beats is released with 1 beat left and the next item read 4 beats on",
         {0x49, 4, FX_END},
         {CUT, "A0=44 B0=12 B0=32", "", "", "B0=12", "B0=12", ""}},
        {"a rest of 2 beats keys off and holds the next note back",
         {FX_REST, 2, 0x49, 1, FX_END},
         {CUT, "B0=00", "B0=00", "A0=44 B0=12 B0=32", "B0=12"}},
        {"a loop plays its body the given number of times",
         {FX_LOOP_SET, 3, 0x49, 1, FX_LOOP, 0x10002, FX_END},
         {CUT, "A0=44 B0=12 B0=32", "A0=44 B0=32 B0=32", "A0=44 B0=32 B0=32", "B0=12", ""}},
        {"a call runs the subroutine and returns after itself",
         {FX_CALL, 0x10006, 0x4B, 1, FX_END, 0x49, 1, FX_RETURN},
         {CUT, "A0=44 B0=12 B0=32", "A0=8B B0=32 B0=32", "B0=12"}},
        {"an instrument change writes the operators, its levels through the level sums",
         {FX_LEVEL, 2, FX_INSTRUMENT, FXI_BEEP, FX_END},
         {CUT, "43=02 20=21 23=21 C0=00 E0=00 E3=00 40=3F 43=0A 60=F0 63=F5 80=05 83=05 B0=00"}},
        {"a volume slide adds to the carrier's attenuation each step, within the chip's range",
         {FX_INSTRUMENT, FXI_BEEP, 0x49,    1, FX_LEVEL_ADD, 4,    FX_WAIT, 1,
          FX_LEVEL_ADD,  0x30,     FX_WAIT, 1, FX_LEVEL_ADD, 0x10, FX_WAIT, 1,
          FX_LEVEL_ADD,  0x70,     FX_WAIT, 1, FX_END},
         {CUT,
          "20=21 23=21 C0=00 E0=00 E3=00 40=3F 43=08 60=F0 63=F5 80=05 83=05 A0=44 B0=12 B0=32",
          "43=0C", "43=3C", "43=3F", "43=00", "B0=12"}},
        {"a falling sweep below 0x185 doubles the F-number a block lower",
         {FX_FINE, 0x37, FX_SWEEP, 0xFF, lo(-16), hi(-16), 0x40, 3, FX_END},
         {CUT, "A0=90 B0=11 B0=31 A0=00 B0=2F", "A0=F0 B0=2E", "B0=0E A0=E0 B0=0E", "B0=0E"}},
        {"a register sequence steps down its table and wraps to its length",
         {FX_SEQUENCE, 0xFF, 2, 0x40, 0x10009, FX_WAIT, 3, FX_END, 0x11, 0x22, 0x33},
         {CUT, "40=22", "40=11", "B0=00 40=33", "B0=00"}},
        {"a note of length 0 lets the next item run in the same update",
         {0x49, 0, 0x4B, 2, FX_END},
         {CUT, "A0=44 B0=12 B0=32 A0=8B B0=32 B0=32", "B0=12", "B0=12"}},
        // However many items run before it, a note keys on the beat its script reaches it.
        {"a loop of 300 items keys the note after it on its first beat",
         {FX_LOOP_SET, 100, FX_NOTHING, FX_NOTHING, FX_LOOP, 0x10002, 0x49, 4, FX_END},
         {CUT, "A0=44 B0=12 B0=32", "", "", "B0=12", "B0=12", ""}},
        {"a loop of 600 items keys the note after it on its first beat",
         {FX_LOOP_SET, 200, FX_NOTHING, FX_NOTHING, FX_LOOP, 0x10002, 0x49, 4, FX_END},
         {CUT, "A0=44 B0=12 B0=32", "", "", "B0=12", "B0=12", ""}},
    };
    for (const script_case &c : cases) {
        SCOPED_TRACE(c.what);
        next = SCRIPTS;
        effect(1, 0, 1, assemble(SCRIPTS, c.script));
        install();
        og_adfx_queue(&g, 1);
        EXPECT_EQ(updates((int)c.writes.size()), c.writes);
        EXPECT_EQ(field(0, OG_FX_COUNT), 0) << "the effect is over";
    }
}

// The queue's indices are words in the window, loaded from the image, so they may hold
// anything before the first install: only the 16 queue bytes are ever written, and 16
// pending ids make the queue look empty.
TEST_F(Effects, QueueStaysInItsSixteenBytesAndWrapsAt16)
{
    effect(1, 0, 1, {0x49, 1, FX_END});
    install();
    uint8_t *v = g.adfx_vars;
    const int in = OG_ADFX_QUEUE_IN - OG_ADFX_WINDOW, out = OG_ADFX_QUEUE_OUT - OG_ADFX_WINDOW;
    const int queue = OG_ADFX_QUEUE - OG_ADFX_WINDOW;
    v[in] = 0x37, v[in + 1] = 0x12;  // slot 7
    v[out] = 0x07, v[out + 1] = 0x00;
    std::vector<uint8_t> before(v, v + sizeof g.adfx_vars);
    for (int i = 0; i < 40; i++)
        og_adfx_queue(&g, 1);
    for (int k = 0; k < (int)sizeof g.adfx_vars; k++) {
        if (k != in && k != in + 1 && (k < queue || k >= queue + 16)) {
            EXPECT_EQ(v[k], before[k]) << "window byte " << k;
        }
    }
    auto starts = [](const std::string &w) {
        int n = 0;
        for (size_t at = w.find("60=FF"); at != std::string::npos; at = w.find("60=FF", at + 1))
            n++;
        return n;
    };
    EXPECT_EQ(starts(update()), 8) << "40 ids from slot 7 leave 8 pending";
    for (int i = 0; i < 16; i++)
        og_adfx_queue(&g, 1);
    EXPECT_EQ(starts(update()), 0) << "16 pending ids look like none";
    for (int i = 0; i < 15; i++)
        og_adfx_queue(&g, 1);
    EXPECT_EQ(starts(update()), 15);
}

// A busy voice drops a request of lower priority and takes one of equal or higher priority;
// another voice is not affected.
TEST_F(Effects, BusyVoiceDropsLowerPriorityAndTakesHigher)
{
    effect(1, 0, 5, {0x49, 60, FX_END});
    effect(2, 0, 3, {0x4B, 60, FX_END});
    effect(3, 0, 7, {0x40, 60, FX_END});
    effect(4, 0, 5, {0x42, 60, FX_END});
    effect(5, 1, 1, {0x44, 60, FX_END});
    install();
    auto script_of = [&](int id) { return (int)og_adfx_word(&g, (uint16_t)(TABLE + 2 * id)) + 2; };
    auto running = [&](int voice) {
        uint16_t u = og_adfx_word(&g, (uint16_t)(OG_ADFX_VOICES + 2 * voice));
        return std::make_pair((int)(int8_t)og_adfx_byte(&g, (uint16_t)(u + OG_FX_PRIORITY)),
                              (int)og_adfx_word(&g, (uint16_t)(u + OG_FX_SCRIPT)));
    };
    og_adfx_queue(&g, 1);
    updates(3);
    uint16_t playing =
        og_adfx_word(&g, (uint16_t)(og_adfx_word(&g, OG_ADFX_VOICES) + OG_FX_SCRIPT));
    og_adfx_queue(&g, 2);
    EXPECT_EQ(update(), "") << "dropped without a sound";
    EXPECT_EQ(running(0), std::make_pair(5, (int)playing));
    og_adfx_queue(&g, 5);
    EXPECT_EQ(update(), "61=FF 64=FF 81=FF 84=FF B1=00 B1=20") << "another voice starts";
    og_adfx_queue(&g, 4);
    EXPECT_EQ(update().substr(0, strlen(CUT)), CUT)
        << "an equal priority replaces the running effect";
    EXPECT_EQ(running(0), std::make_pair(5, script_of(4)));
    og_adfx_queue(&g, 3);
    og_adfx_queue(&g, 1);
    update();
    EXPECT_EQ(running(0), std::make_pair(7, script_of(3)))
        << "the higher one holds against the lower after it";
    EXPECT_EQ(running(1).first, 1);
}

// A script that jumps to itself without a note, or returns from an empty call stack, ends
// after 65536 items without a stop, as the driver ends it. It cannot hold up the timer tick
// meanwhile: an update runs at most OG_ADFX_ITEMS_PER_UPDATE items of it. Nothing outside the
// driver's window changes.
TEST_F(Effects, RunawayScriptsEndAfter65536Items)
{
    effect(1, 0, 1, {FX_JUMP, lo(SCRIPTS + 2), hi(SCRIPTS + 2)});
    effect(2, 2, 1, {FX_RETURN});
    install();
    og_adfx_queue(&g, 1);
    og_adfx_queue(&g, 2);
    // The update that starts them brings no beat; each later one runs its share of the items.
    const int updates_to_end = 1 + 65536 / OG_ADFX_ITEMS_PER_UPDATE;
    updates(updates_to_end - 1);
    EXPECT_NE(field(0, OG_FX_COUNT), 0) << "the jump before its 65536th item";
    update();
    EXPECT_EQ(field(0, OG_FX_PRIORITY), 0);
    EXPECT_EQ(field(0, OG_FX_COUNT), 0) << "the jump after its 65536th item";
    // The return lands somewhere in the driver's data and runs on from there: it ends too.
    updates(updates_to_end);
    EXPECT_EQ(field(2, OG_FX_PRIORITY), 0);
    EXPECT_EQ(field(2, OG_FX_COUNT), 0) << "the return";

    // A script calling itself pushes return addresses over the rest of its record (its tempo
    // among them) and past the window's end, where they are dropped.
    next = SCRIPTS;
    effect(3, 9, 1, {FX_CALL, lo(SCRIPTS + 2), hi(SCRIPTS + 2)});
    install();
    og_game *before = new og_game(g);
    og_adfx_queue(&g, 3);
    updates(300);
    og_game *after = new og_game(g);
    memcpy(after->adfx_vars, before->adfx_vars, sizeof g.adfx_vars);
    memcpy(after->opl_writes, before->opl_writes, sizeof g.opl_writes);
    after->opl_write_count = before->opl_write_count;
    after->ticks = before->ticks;
    after->timer_ticks = before->timer_ticks;
    memcpy(after->adfx_yields, before->adfx_yields, sizeof g.adfx_yields);
    after->adfx_items = before->adfx_items;
    EXPECT_EQ(memcmp((void *)before, (void *)after, sizeof g), 0)
        << "only the window and the clock changed";
    delete before;
    delete after;
}

// While installed the engine owns the timer at 874.1 ticks a second and the game clock
// still runs at 54.6 ticks a second, with effects playing or not; the music driver and the
// speaker keep theirs.
TEST_F(Effects, TimerOwnershipKeepsTheGameClock)
{
    install(false);
    EXPECT_EQ(g.timer_handler, 2);
    EXPECT_EQ(g.timer_divisor, 0x555);
    const double game_rate = 1193182.0 / 21845;
    for (int busy = 0; busy < 2; busy++) {
        uint32_t t0 = g.ticks;
        uint64_t clocks = 0;
        int second = 0;
        while (clocks + g.timer_divisor <= 10ull * 1193182) {
            clocks += g.timer_divisor;
            og_pit_tick(&g);
            g.opl_write_count = 0;
            if (busy && (int)(clocks / 1193182) != second) {
                second = (int)(clocks / 1193182);
                og_sound(&g, 19);
                og_sound_laser(&g, 1);
            }
        }
        EXPECT_NEAR((g.ticks - t0) / 10.0, game_rate, 0.1)
            << (busy ? "effects playing" : "silence");
    }
    og_adlib_game_timer(&g);
    EXPECT_EQ(g.timer_handler, 0);
    EXPECT_EQ(g.timer_divisor, 0x5555);
    og_effects_on(&g);
    EXPECT_EQ(g.timer_handler, 2);

    // The speaker plays its own sounds: the engine neither takes the timer nor queues.
    og_boot(&g, 2, 2, 0, 0, 0);
    uint16_t queued = og_adfx_word(&g, OG_ADFX_QUEUE_IN);
    og_effects_on(&g);
    og_sound(&g, 19);
    EXPECT_EQ(g.timer_handler, 0);
    EXPECT_EQ(og_adfx_word(&g, OG_ADFX_QUEUE_IN), queued);
    EXPECT_EQ(g.tone_flags & OG_TONE_START, OG_TONE_START);
}

// Setting the engine up again (as the title music hands the timer back, and play takes it
// once more) clears register 0xBD, and what the engine keeps of it with it: the next drum
// item strikes its own drums only, without the depths or drums an earlier effect left.
TEST_F(Effects, SettingUpAgainForgetsTheDrumsAndDepthsOfRegisterBD)
{
    const struct {
        const char *what;
        std::vector<int> before;
    } cases[] = {
        {"drums struck", {FX_DRUMS, 0x10, FX_END}},
        {"the depth bits set", {FX_AM_DEPTH, 1, FX_VIB_DEPTH, 1, FX_END}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        next = SCRIPTS;
        effect(1, 0, 1, c.before);
        effect(2, 0, 1, {FX_DRUMS, 0x01, FX_END});
        install();
        og_adfx_queue(&g, 1);
        updates(3);
        og_adlib_game_timer(&g);
        og_effects_on(&g);
        g.opl_write_count = 0;
        og_adfx_queue(&g, 2);
        std::string bd;
        for (const std::string &w : updates(2))
            for (size_t at = w.find("BD="); at != std::string::npos; at = w.find("BD=", at + 1))
                bd += (bd.empty() ? "" : " ") + w.substr(at, 5);
        EXPECT_EQ(bd, "BD=20 BD=21");
    }
}

// Play takes the chip from the title music on every device: the music is no longer wanted,
// or the theme that stands in for it would go on over the game.
TEST_F(Effects, PlayTakingTheChipEndsTheTitleMusic)
{
    for (int device : {0, 1, 2}) {
        g.io = nullptr;
        g.wait_for = nullptr;
        og_boot(&g, 2, device, 0, 0, 0);
        og_music_start(&g);
        ASSERT_EQ(g.music_on, 1);
        og_effects_on(&g);
        EXPECT_EQ(g.music_on, 0) << "device " << device;
    }
}

// ---- the stand-in's effects

// Each effect the game queues keys a voice (or strikes a drum) at once and is over within
// six seconds; the launch lasts about as long as the game waits for it (120 game ticks).
TEST_F(Effects, StandInEffectsSoundAndEnd)
{
    for (int id = 1; id < STANDIN_FX_GAME_IDS; id++) {
        SCOPED_TRACE("effect " + std::to_string(id));
        install(false);
        og_adfx_queue(&g, (uint8_t)id);
        bool keyed = false;
        int n = 0;
        uint32_t t0 = g.ticks;
        for (; n < 440; n++) {
            std::string w = update();
            for (size_t at = 0; (at = w.find('B', at)) != std::string::npos; at++) {
                int reg = 0, value = 0;
                sscanf(w.c_str() + at, "%2X=%2X", &reg, &value);
                if ((reg <= 0xB8 && (value & 0x20) && n > 0) || (reg == 0xBD && (value & 0x1F)))
                    keyed = true;
            }
            bool busy = false;
            for (int v = 0; v < 10; v++)
                busy = busy || field(v, OG_FX_COUNT) != 0;
            if (n == 2) {
                EXPECT_TRUE(keyed) << "sounding by the second update";
            }
            if (!busy)
                break;
        }
        EXPECT_LT(n, 440) << "over within six seconds";
        if (id == STANDIN_FX_LAUNCH_ID) {
            EXPECT_NEAR((double)(g.ticks - t0), 120.0, 12.0) << "the launch's length";
        }
    }
}

// Explosions and damage are never dropped for a lesser sound: no other effect the game
// queues (with whatever it starts) claims their voices at a higher priority.
TEST_F(Effects, StandInExplosionAndDamageOutrankTheirVoices)
{
    auto footprint = [&](int id) {
        install(false);
        og_adfx_queue(&g, (uint8_t)id);
        std::vector<int> priority(10, -128);
        for (int n = 0; n < 3; n++) {
            update();
            for (int v = 0; v < 10; v++)
                if (field(v, OG_FX_COUNT))
                    priority[v] = std::max(priority[v], (int)(int8_t)field(v, OG_FX_PRIORITY));
        }
        return priority;
    };
    const std::vector<int> explosion = footprint(19), damage = footprint(18);
    for (int id = 1; id < STANDIN_FX_GAME_IDS; id++) {
        std::vector<int> other = footprint(id);
        for (int v = 0; v < 10; v++) {
            if (id != 19) {
                EXPECT_LE(other[v], explosion[v] == -128 ? 127 : explosion[v])
                    << "effect " << id << " voice " << v;
            }
            if (id != 18 && id != 19) {
                EXPECT_LE(other[v], damage[v] == -128 ? 127 : damage[v])
                    << "effect " << id << " voice " << v;
            }
        }
    }
    EXPECT_GE(std::count_if(explosion.begin(), explosion.end(), [](int p) { return p > 0; }), 3)
        << "boom, noise and drums";
}

}  // namespace
