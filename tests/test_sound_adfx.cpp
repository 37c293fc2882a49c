// The AdLib effects engine: small scripts checked by the chip writes of each update, the
// queue, priorities, the timer it owns, and the stand-in's effects.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "game/og_adfx.h"
#include "game/og_adlib.h"
#include "game/og_boot.h"
#include "game/og_data.h"
#include "game/og_sound.h"
#include "standin/adfx.h"
#include "tests/testkit.h"

namespace {

og_game g;

const uint16_t TABLE = 0x0010;   // a test effect table in the stand-in's spare space
const uint16_t SCRIPTS = 0x0100; // and its scripts
const char *const CUT = "60=FF 63=FF 80=FF 83=FF B0=00 B0=20";

static_assert(SCRIPTS > TABLE + 2 * 16 && 0x0800 < STANDIN_FX_SPARE_END, "test data in the spare space");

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
            snprintf(w, sizeof w, "%s%02X=%02X", out.empty() ? "" : " ", g.opl_writes[i].reg, g.opl_writes[i].value);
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
        return og_adfx_byte(&g, (uint16_t)(og_adfx_word(&g, (uint16_t)(OG_ADFX_VOICES + 2 * voice)) + offset));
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
         {FX_INSTRUMENT, FXI_BEEP, 0x49, 1, FX_LEVEL_ADD, 4, FX_WAIT, 1, FX_LEVEL_ADD, 0x30, FX_WAIT, 1,
          FX_LEVEL_ADD, 0x10, FX_WAIT, 1, FX_LEVEL_ADD, 0x70, FX_WAIT, 1, FX_END},
         {CUT, "20=21 23=21 C0=00 E0=00 E3=00 40=3F 43=08 60=F0 63=F5 80=05 83=05 A0=44 B0=12 B0=32",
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

}  // namespace
