// Saving and loading commanders through their boxes, on the stand-in release and the host's
// real file operations in a temporary folder; the load list's scrolling; damaged files; key
// definition, joystick and mouse; and a save that is killed, runs out of disk or meets a
// read-only folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_keys.h"
#include "game/universe/og_trade.h"
#include "host/files.h"
#include "tests/testkit.h"

namespace {

og_game g;  // too large for the stack

enum {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_UP = 72,
    KEY_DOWN = 80,
    DS_WRITE_FAILED = 1245,
    DS_SAVED = 1279,
    DS_READ_FAILED = 1534,
};

std::vector<uint8_t> record(const og_game &r)
{
    return std::vector<uint8_t>(r.commander, r.commander + OG_COMMANDER_SIZE);
}

void set_name(og_game *r, const char *name, size_t n)
{
    memset(r->commander + OG_COMMANDER_NAME, 0, OG_COMMANDER_NAME_SIZE);
    memcpy(r->commander + OG_COMMANDER_NAME, name, n);
}

// The entries of a folder, by name.
std::vector<std::string> entries(const std::string &dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    return out;
}

// Whether the first line of placed text t was drawn since the output lists were emptied.
bool drew(const og_game &r, uint16_t t)
{
    uint8_t buf[256];
    int n = og_ds_header_text(&r, t, buf, sizeof buf);
    int len = 0;
    while (5 + len < n && buf[5 + len] > 2)
        len++;
    if (len == 0)
        return false;
    const uint8_t *pool = r.view.text_pool;
    for (int i = 0; i + len <= r.view.text_used; i++)
        if (memcmp(pool + i, buf + 5, (size_t)len) == 0)
            return true;
    return false;
}

class Saves : public ::testing::Test {
  protected:
    std::string dir;

    void SetUp() override
    {
        ASSERT_EQ(tk_boot_standin(&g), 0);
        dir = tk_temp_dir("saves");
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(files_init(dir.c_str(), dir.c_str()), 0);
        g.io = &files_io;
    }
    void TearDown() override { tk_remove_tree(dir); }

    static int key(uint8_t k) { return og_station_key(&g, k); }

    // Opens the save box and types name over the prefill, then Enter.
    static int save_as(const char *name)
    {
        EXPECT_EQ(og_save_screen(&g), 6);
        while (g.entry_len > 0)
            key(KEY_BACKSPACE);
        for (const char *c = name; *c; c++)
            key((uint8_t)*c);
        return key(KEY_ENTER);
    }

    // Opens the load box and picks the row showing name.
    static int load(const char *name)
    {
        if (og_load_screen(&g) != 3)
            return -1;
        for (int row = 0; row < g.list_rows; row++) {
            char text[16];
            og_ds_string(&g, g.list_sel_text, text, sizeof text);
            if (strcmp(text, name) == 0)
                return key(KEY_ENTER);
            key(KEY_DOWN);
        }
        return -1;
    }
};

// The save box offers the commander's name only as far as it can name a file, and the files
// module refuses whatever else would reach the disk.
TEST_F(Saves, NamesOfferedAndRefused)
{
    struct Case {
        const char *bytes;
        size_t length;
        const char *offered;
        bool written;  // a file of the offered name can be written
    } cases[] = {
        {"ALICE", 5, "ALICE", true},
        {"ABCDEFGHI", 9, "ABCDEFGH", true},  // nine bytes, no end: eight taken
        {"../../AB", 8, "", false},
        {"NUL", 3, "NUL", true},  // a device on Windows alone
        {"alice", 5, "", false},
        {"", 0, "", false},
        {"BOB SMITH", 9, "BOB", true},
        {"X-1\xff", 4, "X-1", true},
    };
    for (const Case &c : cases) {
        set_name(&g, c.bytes, c.length);
        og_output_begin(&g);
        ASSERT_EQ(og_save_screen(&g), 6);
        EXPECT_STREQ((const char *)g.entry_chars, c.offered) << c.bytes;
        EXPECT_EQ(g.entry_len, strlen(c.offered)) << c.bytes;
        key(KEY_ESCAPE);
        std::string file = std::string(c.offered) + ".CDR";
        long put = files_io.write_file(nullptr, file.c_str(), g.commander, OG_COMMANDER_SIZE);
        EXPECT_EQ(put == OG_COMMANDER_SIZE, c.written) << c.bytes;
    }
    // Only the accepted names reached the folder, and nothing else did.
    std::vector<std::string> files = entries(dir);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ABCDEFGH.CDR", "ALICE.CDR", "BOB.CDR", "NUL.CDR",
                                               "X-1.CDR"}));
}

TEST_F(Saves, RoundTripInTheSavesFolder)
{
    og_commander_set_cash(g.commander, 1234567);
    g.commander[OG_COMMANDER_CARGO + 2 * 3] = 7;
    g.commander[OG_COMMANDER_GALAXY] = 2;
    g.commander[OG_COMMANDER_HERE_SYSTEM] = 99;
    og_hold_recount(&g);
    ASSERT_EQ(save_as("TESTER"), 1);
    EXPECT_EQ(g.prompt, 21);
    EXPECT_TRUE(drew(g, DS_SAVED));
    EXPECT_EQ(g.re_arrival, 1);
    EXPECT_EQ(key('X'), 1) << "the note waits for the space key";
    EXPECT_EQ(key(KEY_SPACE), 0);
    std::vector<uint8_t> saved = record(g);
    EXPECT_TRUE(og_commander_valid(saved.data()));
    EXPECT_EQ(tk_read(dir + "/TESTER.CDR"), saved);
    EXPECT_EQ(memcmp(g.commander_saved, saved.data(), OG_COMMANDER_SIZE), 0)
        << "a new game after a death starts from the commander last saved";
    EXPECT_EQ(entries(dir), std::vector<std::string>{"TESTER.CDR"});
    EXPECT_FALSE(tk_exists("TESTER.CDR")) << "nothing is written outside the saves folder";

    // Another commander, then TESTER loaded back.
    og_commander_set_cash(g.commander, 5);
    g.commander[OG_COMMANDER_GALAXY] = 0;
    og_commander_default(g.commander_saved);
    og_sync_from_commander(&g);
    ASSERT_EQ(load("TESTER"), 1);
    EXPECT_EQ(g.prompt, 26);
    EXPECT_EQ(record(g), saved);
    EXPECT_EQ(memcmp(g.commander_saved, saved.data(), OG_COMMANDER_SIZE), 0);
    EXPECT_EQ(key(KEY_SPACE), 0);
    EXPECT_EQ(g.exit_request, 3) << "the loaded commander goes on docked";
    EXPECT_EQ(g.in_flight, 1);
    EXPECT_EQ(og_commander_cash(g.commander), 1234567u);
    EXPECT_EQ(g.commander[OG_COMMANDER_HERE_SYSTEM], 99);
}

TEST_F(Saves, OverwriteAsksFirst)
{
    std::vector<uint8_t> old(OG_COMMANDER_SIZE, 0x5A);
    ASSERT_TRUE(tk_write(dir + "/TESTER.CDR", old));
    std::vector<uint8_t> before_saved(g.commander_saved, g.commander_saved + OG_COMMANDER_SIZE);

    ASSERT_EQ(save_as("TESTER"), 2);
    EXPECT_EQ(g.prompt, 20);
    EXPECT_EQ(key('Q'), 2) << "only yes or no answers";
    EXPECT_EQ(key('n'), 1);
    EXPECT_EQ(g.prompt, 21);
    EXPECT_EQ(tk_read(dir + "/TESTER.CDR"), old) << "no leaves the file as it was";
    EXPECT_EQ(memcmp(g.commander_saved, before_saved.data(), OG_COMMANDER_SIZE), 0);
    EXPECT_EQ(key(KEY_SPACE), 0);

    ASSERT_EQ(save_as("TESTER"), 2);
    EXPECT_EQ(key('y'), 1);
    EXPECT_EQ(tk_read(dir + "/TESTER.CDR"), record(g));
    EXPECT_EQ(entries(dir).size(), 1u);
}

// A list of names of the host's own making, in the order given.
std::vector<std::string> listed;

int list_names(void *, char (*names)[13], int max)
{
    int n = 0;
    for (const std::string &s : listed) {
        if (n == max)
            break;
        snprintf(names[n++], 13, "%s", s.c_str());
    }
    return n;
}

TEST_F(Saves, LongListScrollsOneNameAtATime)
{
    static og_io io;
    io = files_io;
    io.list = list_names;
    g.io = &io;
    listed.clear();
    for (int i = 1; i <= 15; i++)
        listed.push_back("CMDR" + std::to_string(100 + i) + ".CDR");
    ASSERT_EQ(og_load_screen(&g), 3);
    EXPECT_EQ(g.file_count, 15);
    EXPECT_EQ(g.list_rows, 12);
    auto top = [] {
        char text[16];
        og_ds_string(&g, g.list_first, text, sizeof text);
        return std::string(text);
    };
    auto selected = [] {
        char text[16];
        og_ds_string(&g, g.list_sel_text, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(top(), "CMDR101");
    for (int i = 0; i < 11; i++)
        key(KEY_DOWN);
    EXPECT_EQ(g.list_sel, 11);
    EXPECT_EQ(g.file_scroll, 0) << "the highlight moves down to the last row first";
    // Each further step down scrolls by one name, until the last name shows.
    for (int step = 1; step <= 4; step++) {
        key(KEY_DOWN);
        int scroll = step < 3 ? step : 3;
        EXPECT_EQ(g.file_scroll, scroll) << step;
        EXPECT_EQ(top(), "CMDR" + std::to_string(101 + scroll)) << step;
        EXPECT_EQ(selected(), "CMDR" + std::to_string(112 + scroll)) << step;
    }
    for (int i = 0; i < 11; i++)
        key(KEY_UP);
    EXPECT_EQ(g.list_sel, 0);
    EXPECT_EQ(selected(), "CMDR104");
    key(KEY_UP);
    EXPECT_EQ(g.file_scroll, 2);
    EXPECT_EQ(selected(), "CMDR103");
    key(KEY_UP);
    key(KEY_UP);
    key(KEY_UP);
    EXPECT_EQ(g.file_scroll, 0);
    EXPECT_EQ(selected(), "CMDR101");

    // Escape gives the page's own list back as it was.
    uint8_t before[17];
    memcpy(before, g.list_saved, sizeof before);
    EXPECT_EQ(key(KEY_ESCAPE), 0);
    EXPECT_EQ(g.prompt, 0);
    for (int i = 0; i < 17; i++)
        EXPECT_EQ(og_ds_byte(&g, (uint16_t)(2432 + i)) & 0xFF, before[i]) << i;
}

TEST_F(Saves, FullListStaysInsideItsBytes)
{
    static og_io io;
    io = files_io;
    io.list = list_names;
    g.io = &io;
    // Forty names of eight characters fill the list; Enter on the last writes ".CDR" after it
    // only where the list has room.
    listed.clear();
    for (int i = 0; i < 40; i++)
        listed.push_back("NAME" + std::to_string(1000 + i) + ".CDR");
    ASSERT_EQ(og_load_screen(&g), 3);
    EXPECT_EQ(g.file_count, 40);
    for (int i = 0; i < 39; i++)
        key(KEY_DOWN);
    EXPECT_EQ(g.file_scroll, 28);
    uint8_t after_list[16];
    const uint8_t *end = g.file_list + sizeof g.file_list;
    memcpy(after_list, end, sizeof after_list);
    EXPECT_EQ(key(KEY_ENTER), 1);
    EXPECT_EQ(g.prompt, 24) << "no such file";
    EXPECT_EQ(memcmp(after_list, end, sizeof after_list), 0);
    EXPECT_EQ(g.file_list[sizeof g.file_list - 1], 0);
}

// A damaged file is judged before anything of the commander in play is replaced: with the
// fix the box says it could not be read and the game goes on as it was; the original copied
// it in and went back to the title after the note.
TEST_F(Saves, DamagedFiles)
{
    std::vector<uint8_t> good = record(g);
    og_commander_set_cash(good.data(), 4242);
    og_commander_seal(good.data());
    std::vector<uint8_t> bad_seal = good;
    bad_seal[OG_COMMANDER_CASH] ^= 1;
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        bool damaged;
    } cases[] = {
        {"GOOD", good, false},
        {"SHORT", std::vector<uint8_t>(good.begin(), good.end() - 1), true},
        {"SEAL", bad_seal, true},
        {"FF", std::vector<uint8_t>(OG_COMMANDER_SIZE, 0xFF), true},
        {"LONG",
         [&] {
             auto b = good;
             b.push_back(1);
             return b;
         }(),
         false},
    };
    for (int fixes : {(int)OG_FIXES, 0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fixes ? " with the fixes" : " as the original"));
            ASSERT_TRUE(tk_write(dir + "/" + c.name + ".CDR", c.bytes));
            ASSERT_EQ(tk_boot_standin(&g), 0);
            g.io = &files_io;
            g.fixes = (uint8_t)fixes;
            // A game in play, docked, not saved since it started.
            g.in_flight = 1;
            og_commander_set_cash(g.commander, 31337);
            og_sync_from_commander(&g);
            std::vector<uint8_t> in_play = record(g);
            std::vector<uint8_t> last_good(g.commander_saved,
                                           g.commander_saved + OG_COMMANDER_SIZE);
            og_output_begin(&g);
            ASSERT_EQ(load(c.name), 1);
            if (!c.damaged) {
                EXPECT_EQ(g.prompt, 26);
                EXPECT_EQ(key(KEY_SPACE), 0);
                EXPECT_EQ(g.exit_request, 3);
                EXPECT_EQ(og_commander_cash(g.commander), 4242u);
            } else if (fixes) {
                EXPECT_EQ(g.prompt, 24);
                EXPECT_TRUE(drew(g, DS_READ_FAILED));
                EXPECT_EQ(record(g), in_play) << "nothing of the game in play was replaced";
                EXPECT_EQ(key(KEY_SPACE), 0);
                EXPECT_EQ(g.prompt, 0);
                EXPECT_EQ(g.exit_request, 0) << "the game goes on";
                EXPECT_EQ(g.in_flight, 1);
                EXPECT_EQ(record(g), in_play);
                EXPECT_EQ(og_commander_cash(g.commander), 31337u);
            } else {
                EXPECT_EQ(g.prompt, 25);
                size_t n = std::min(c.bytes.size(), (size_t)OG_COMMANDER_SIZE);
                EXPECT_EQ(memcmp(g.commander, c.bytes.data(), n - 2 < 224 ? n : 224), 0)
                    << "copied in";
                EXPECT_TRUE(og_commander_valid(g.commander));
                EXPECT_EQ(key(KEY_SPACE), 0);
                EXPECT_EQ(g.exit_request, 1) << "back to the title";
                EXPECT_EQ(g.in_flight, 0);
                EXPECT_EQ(memcmp(g.commander, last_good.data(), OG_COMMANDER_SIZE), 0)
                    << "the rejected record is gone before anything can save it";
                EXPECT_EQ(memcmp(g.commander_saved, last_good.data(), OG_COMMANDER_SIZE), 0);
            }
            remove((dir + "/" + c.name + ".CDR").c_str());
        }
    }

    // A folder that cannot be listed and a name that cannot be read: notes, then the box
    // closes.
    ASSERT_EQ(files_init((dir + "/missing").c_str(), dir.c_str()), 0);
    EXPECT_EQ(og_load_screen(&g), 1);
    EXPECT_EQ(g.prompt, 23);
    EXPECT_EQ(key(KEY_SPACE), 0);
}

// Saves from another system: "commander.cdr" is in the list under a name of the game's form
// and loads.
TEST_F(Saves, LowerCaseAndLongNamesLoad)
{
    std::vector<uint8_t> rec = record(g);
    og_commander_set_cash(rec.data(), 90210);
    og_commander_seal(rec.data());
    ASSERT_TRUE(tk_write(dir + "/commander.cdr", rec));
    ASSERT_EQ(load("COMMAN_1"), 1);
    EXPECT_EQ(g.prompt, 26);
    EXPECT_EQ(og_commander_cash(g.commander), 90210u);
    EXPECT_EQ(key(KEY_SPACE), 0);
    EXPECT_EQ(g.exit_request, 3);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"commander.cdr"});
}

// The folder a file came from, as the host tells it, is said in the load box when the list
// covers two folders.
int told_origin;
int tell_origin(void *, const char *) { return told_origin; }

TEST_F(Saves, LoadBoxSaysWhichFolder)
{
    static og_io io;
    io = files_io;
    io.origin = tell_origin;
    g.io = &io;
    ASSERT_TRUE(tk_write(dir + "/GOOD.CDR", record(g)));
    const struct {
        int origin;
        const char *said;  // "": nothing
    } cases[] = {
        {0, ""},
        {OG_FROM_SAVES, "From your saves folder"},
        {OG_FROM_GAME, "From the game folder"},
    };
    for (const auto &c : cases) {
        told_origin = c.origin;
        og_output_begin(&g);
        ASSERT_EQ(load("GOOD"), 1);
        EXPECT_EQ(g.prompt, 26);
        std::string pool(g.view.text_pool, g.view.text_pool + g.view.text_used);
        for (const char *words : {"From your saves folder", "From the game folder"})
            EXPECT_EQ(pool.find(words) != std::string::npos, strcmp(words, c.said) == 0)
                << c.origin << ": " << words;
        key(KEY_SPACE);
    }
}

// ---- key definition, joystick and mouse

void press(uint8_t scan) { og_key_event(&g, scan); }
void release(uint8_t scan) { og_key_event(&g, (uint8_t)(scan | 0x80)); }

TEST_F(Saves, KeyDefinitionWaitsForReleaseAndRefusesRepeats)
{
    ASSERT_EQ(og_define_keys(&g), 2) << "the stand-in's keys are all defined: asked first";
    EXPECT_EQ(g.prompt, 28);
    press(0x15);  // Y answers, and stays held
    EXPECT_EQ(key(g.key), 5);
    EXPECT_EQ(g.prompt, 29);
    for (int k = 0; k < 7; k++)
        EXPECT_EQ(g.key_binding[k], -526);
    press(0x15);  // its key repeat
    EXPECT_EQ(key(0xFF), 5);
    release(0x15);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 0) << "the answer is not the first key";

    const uint8_t scans[7] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x16, 0x17};  // Q W E R T U I
    press(scans[0]);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 1);
    for (int i = 1; i < 6; i++) {
        // The key just defined repeats and is held on while the next one goes down: nothing
        // is taken until every key is up, and then only the new key.
        press(scans[i - 1]);
        press(scans[i]);
        EXPECT_EQ(key(0xFF), 5);
        release(scans[i - 1]);
        EXPECT_EQ(key(0xFF), 5);
        EXPECT_EQ(g.define_count, i) << i;
        release(scans[i]);
        EXPECT_EQ(key(0xFF), 5);
        EXPECT_EQ(g.define_count, i + 1) << i;
    }
    // A key already given is refused; once every key is up, a new one counts at its press.
    press(scans[0]);
    EXPECT_EQ(key(0xFF), 5);
    release(scans[0]);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 6);
    press(scans[6]);
    EXPECT_EQ(key(0xFF), 0);
    EXPECT_EQ(g.prompt, 0);
    EXPECT_EQ(g.define_kind, 0);
    const int cells[7] = {2, 3, 4, 5, 6, 0, 1};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(g.key_binding[cells[i]], scans[i]) << i;
    // The flight reads the steering and fire keys from what was just defined.
    EXPECT_EQ(g.fire_key, scans[4]);
    EXPECT_EQ(g.steer_keys[0], scans[0]);
    EXPECT_EQ(g.control, 0);
}

// Whether these bytes were drawn as text since the output lists were emptied.
bool drew_text(const std::string &text)
{
    const uint8_t *pool = g.view.text_pool;
    for (int i = 0; i + (int)text.size() <= g.view.text_used; i++)
        if (memcmp(pool + i, text.data(), text.size()) == 0)
            return true;
    return false;
}

// With the player's fixes the box tells: the keys each control has before redefining, the
// question gone once the answer came, each key's name as it is taken, and a key refused.
TEST_F(Saves, KeyDefinitionShowsTheKeysAndWhyOneIsRefused)
{
    g.fixes = OG_FIXES;
    og_output_begin(&g);
    ASSERT_EQ(og_define_keys(&g), 2);
    for (const char *name : {"Up", "Down", "Left", "Right", "Ctrl", "A", "Z"})
        EXPECT_TRUE(drew_text(name)) << name;
    og_output_begin(&g);
    press(0x15);  // Y
    EXPECT_EQ(key(g.key), 5);
    release(0x15);
    bool cleared = false;
    for (int i = 0; i < g.view.draw_count; i++) {
        const og_entry &e = g.view.draw_list[i];
        cleared |= e.kind == OG_DRAW_RECT && e.f3 >= 250 && e.f4 >= 100;
    }
    EXPECT_TRUE(cleared) << "the question stays under the key prompts";
    og_output_begin(&g);
    press(0x17);  // I
    EXPECT_EQ(key(0xFF), 5);
    release(0x17);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_TRUE(drew_text("I"));
    press(0x25);  // K
    EXPECT_EQ(key(0xFF), 5);
    release(0x25);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 2);
    og_output_begin(&g);
    press(0x17);  // I again, for the third control
    EXPECT_EQ(key(0xFF), 5);
    release(0x17);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_TRUE(drew_text("I is taken"));
    EXPECT_EQ(g.define_count, 2);
    press(0x24);  // J
    EXPECT_EQ(key(0xFF), 5);
    release(0x24);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 3);
    EXPECT_EQ(g.key_binding[4], 0x24);

    // Without the fixes the box is the DOS game's: nothing of the sort is drawn.
    ASSERT_EQ(tk_boot_standin(&g), 0);
    g.io = &files_io;
    g.fixes = 0;
    og_output_begin(&g);
    ASSERT_EQ(og_define_keys(&g), 2);
    EXPECT_FALSE(drew_text("Ctrl"));
}

TEST_F(Saves, JoystickAndMouse)
{
    // Without a joystick the centre is cleared and a note waits for space.
    g.joy_present = 0;
    g.joy_centre_x = 7;
    EXPECT_EQ(og_joystick(&g), 1);
    EXPECT_EQ(key('A'), 1);
    EXPECT_EQ(key(KEY_SPACE), 1);
    EXPECT_EQ(g.prompt, 31);
    EXPECT_EQ(g.joy_centre_x, 0);
    EXPECT_EQ(key(KEY_SPACE), 0);

    // With one: its present position is its centre, then its two keys.
    g.joy_present = 1;
    g.joy_x = 1012;
    g.joy_y = 987;
    EXPECT_EQ(og_joystick(&g), 1);
    press(0x39);
    EXPECT_EQ(key(g.key), 5);
    EXPECT_EQ(g.control, 1);
    EXPECT_EQ(g.joy_centre_x, 1012);
    EXPECT_EQ(g.joy_centre_y, 987);
    EXPECT_EQ(g.define_kind, 2);
    release(0x39);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 0) << "space answered; it is not a key";
    press(0x1E);
    EXPECT_EQ(key(0xFF), 5);
    release(0x1E);
    EXPECT_EQ(key(0xFF), 5);
    press(0x2C);
    EXPECT_EQ(key(0xFF), 0);
    release(0x2C);
    EXPECT_EQ(g.key_binding[0], 0x1E);
    EXPECT_EQ(g.key_binding[1], 0x2C);
    EXPECT_EQ(g.key_binding[2], -526);

    // The keyboard again: with its steering keys undefined it asks for all seven at once.
    EXPECT_EQ(og_define_keys(&g), 5);
    EXPECT_EQ(g.prompt, 29);
    EXPECT_EQ(g.control, 0);
    g.prompt = 0;

    g.mouse_present = 0;
    EXPECT_EQ(og_mouse(&g), 0);
    EXPECT_EQ(g.prompt, 0);
    EXPECT_EQ(g.control, 0);
    g.mouse_present = 1;
    press(0x04);  // the mouse button's key
    EXPECT_EQ(og_mouse(&g), 5);
    release(0x04);
    EXPECT_EQ(g.control, 2);
    EXPECT_EQ(g.prompt, 29);
    EXPECT_EQ(g.define_kind, 2);
    // Opened from the pause, the prompt is first called by the press of the first key, still
    // held: that key counts once it is up.
    press(0x1F);
    EXPECT_EQ(key(g.key), 5);
    release(0x1F);
    EXPECT_EQ(key(0xFF), 5);
    EXPECT_EQ(g.define_count, 1);
    EXPECT_EQ(g.key_binding[0], 0x1F);
}

// ---- robustness of the file on disk

std::vector<uint8_t> sealed_record(uint8_t fill)
{
    std::vector<uint8_t> r(OG_COMMANDER_SIZE, fill);
    og_commander_seal(r.data());
    return r;
}

// A process saving in a loop is killed at random moments: the file is always one of the two
// commanders whole.
TEST_F(Saves, KilledWhileSavingLeavesAWholeFile)
{
    enum { ROUNDS = 200 };
    const std::vector<uint8_t> a = sealed_record(0x11), b = sealed_record(0x22);
    ASSERT_EQ(files_io.write_file(nullptr, "KILLED.CDR", a.data(), OG_COMMANDER_SIZE),
              OG_COMMANDER_SIZE);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; i++)
        files_io.write_file(nullptr, "KILLED.CDR", a.data(), OG_COMMANDER_SIZE);
    long save_us = (long)std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - t0)
                       .count() /
                   5;
    std::mt19937 random(12345);
    const std::string path = dir + "/KILLED.CDR";
    std::vector<uint8_t> last = a;
    int changes = 0;
    for (int round = 0; round < ROUNDS; round++) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            // Says through the pipe when each save has finished.
            close(done[0]);
            for (unsigned n = 0;; n++) {
                const std::vector<uint8_t> &r = n & 1 ? a : b;
                files_io.write_file(nullptr, "KILLED.CDR", r.data(), OG_COMMANDER_SIZE);
                if (write(done[1], "s", 1) != 1)
                    _exit(1);
            }
        }
        close(done[1]);
        // The kill comes after 0, 1 or 2 whole saves, somewhere inside the next one.
        char c;
        for (int whole = (int)(random() % 3); whole > 0; whole--)
            ASSERT_EQ(read(done[0], &c, 1), 1);
        usleep((useconds_t)(random() % (unsigned long)(save_us + 1)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(done[0]);
        std::vector<uint8_t> now = tk_read(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        changes += now != last;
        last = now;
    }
    EXPECT_GT(changes, 0);
    size_t left = entries(dir).size() - 1;
    fprintf(stderr, "%d of %d kills saw a new file; %zu killed saves left their temporary file\n",
            changes, (int)ROUNDS, left);
}

// Runs a save of the commander as "OLD" in a child process after `limit` (a file-size limit
// in bytes, or -1 for the unprivileged user on a read-only folder); returns 0 when the save
// was refused and said so on the page, else the step that failed.
int refused_save_in_child(const std::string &dir, long limit)
{
    pid_t pid = fork();
    if (pid == -1)
        return 100;
    if (pid == 0) {
        if (limit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl = {(rlim_t)limit, (rlim_t)limit};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
                _exit(3);
        } else if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(77);
        }
        std::vector<uint8_t> before(g.commander_saved, g.commander_saved + OG_COMMANDER_SIZE);
        og_output_begin(&g);
        og_commander_set_cash(g.commander, 999);
        og_save_screen(&g);  // offers OLD, the commander's name
        if (og_station_key(&g, KEY_ENTER) != 2)
            _exit(4);
        if (og_station_key(&g, 'Y') != 1 || g.prompt != 21)
            _exit(5);
        if (!drew(g, DS_WRITE_FAILED) || drew(g, DS_SAVED))
            _exit(6);
        if (memcmp(g.commander_saved, before.data(), OG_COMMANDER_SIZE) != 0)
            _exit(7);
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 101;
    (void)dir;
    return WEXITSTATUS(status);
}

TEST_F(Saves, FullDiskAndReadOnlyFolderKeepTheOldFile)
{
    const std::vector<uint8_t> old = sealed_record(0x33);
    ASSERT_TRUE(tk_write(dir + "/OLD.CDR", old));
    set_name(&g, "OLD", 3);

    EXPECT_EQ(refused_save_in_child(dir, 100), 0) << "disk full";
    EXPECT_EQ(tk_read(dir + "/OLD.CDR"), old);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"OLD.CDR"});

    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    int r = refused_save_in_child(dir, -1);
    chmod(dir.c_str(), 0755);
    if (r == 77)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    EXPECT_EQ(r, 0) << "read-only folder";
    EXPECT_EQ(tk_read(dir + "/OLD.CDR"), old);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"OLD.CDR"});
}

}  // namespace
