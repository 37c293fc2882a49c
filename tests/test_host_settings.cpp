// The settings file: what it takes, what it refuses as damaged (keeping the settings it was
// given), and what it writes reading back the same.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "host/settings.h"
#include "tests/testkit.h"

namespace {

// Drives settings_parse, settings_format, settings_save and settings_load from a known starting
// record. The tests begin from defaults(), so a field that still holds its default shows that the
// text left it alone. parse() hands text straight to the parser, while the last test goes through
// the disk and must point XDG_DATA_HOME at its own folder before it loads or saves.
host_settings defaults()
{
    host_settings s;
    memset(&s, 0, sizeof s);
    // In decimal these are 30 44 72 80 75 77 29, the codes that the damaged keys lines further
    // down alter.
    const int16_t keys[SETTINGS_KEYS] = {0x1E, 0x2C, 0x48, 0x50, 0x4B, 0x4D, 0x1D};
    memcpy(s.keys, keys, sizeof keys);
    s.centre_x = s.centre_y = 1000;
    s.volume = 100;
    s.pause_when_left = 1;
    return s;
}

int parse(const std::string &text, host_settings *s, std::string *why = nullptr)
{
    char buf[96] = "";
    // The length is passed explicitly, so a zero byte inside the text reaches the parser.
    int r = settings_parse((const uint8_t *)text.data(), text.size(), s, buf, sizeof buf);
    if (why)
        *why = buf;
    return r;
}

TEST(Settings, ReadsWhatItWritesAndKeepsWhatALineLeavesOut)
{
    host_settings s = defaults();
    ASSERT_EQ(parse("# the player's\nkeys 17 31 200 -1 -1 -1 -1\n", &s), -1)
        << "200 is no scan code";
    // Carriage returns before the newlines and the unknown word widget are both accepted, and -1
    // may repeat though a real key may not.
    ASSERT_EQ(parse("keys 2 3 -1 -1 -1 -1 -1\r\ndevice mouse\r\ncentre -5 700\r\nvolume 30\r\n"
                    "pause-when-left no\r\nwidget 7\r\n",
                    &s),
              0);
    EXPECT_EQ(s.keys[0], 2);
    EXPECT_EQ(s.keys[6], SETTINGS_NO_KEY);
    EXPECT_EQ(s.device, 2);
    EXPECT_EQ(s.centre_x, -5);
    EXPECT_EQ(s.centre_y, 700);
    EXPECT_EQ(s.volume, 30);
    EXPECT_EQ(s.pause_when_left, 0);

    host_settings only_volume = defaults();
    // The last line counts even without a newline.
    ASSERT_EQ(parse("volume 0", &only_volume), 0);
    EXPECT_EQ(only_volume.volume, 0);
    EXPECT_EQ(only_volume.keys[6], 0x1D);

    char text[SETTINGS_MAX_BYTES];
    size_t n = settings_format(&s, text, sizeof text);
    ASSERT_GT(n, 0u);
    // The defaults differ from s in each field compared below (volume 100 against 30), so a match
    // must come from the text.
    host_settings again = defaults();
    ASSERT_EQ(parse(std::string(text, n), &again), 0);
    EXPECT_EQ(memcmp(again.keys, s.keys, sizeof s.keys), 0);
    EXPECT_EQ(again.device, s.device);
    EXPECT_EQ(again.volume, s.volume);
    EXPECT_EQ(again.pause_when_left, s.pause_when_left);
    EXPECT_EQ(settings_format(&s, text, 20), 0u) << "a text that does not fit is not cut";
}

TEST(Settings, ADamagedFileChangesNothingAndSaysWhere)
{
    const struct {
        // A std::string keeps the zero byte: "volume 5", the newline and the zero make 10 bytes.
        // That valid volume line must not take effect either, so volume stays 100.
        std::string text;
        const char *why;
    } cases[] = {
        {"keys 30 30 72 80 75 77 29", "two controls"},
        {"keys 30 44 72 80 75 77", "seven"},
        {"keys 30 44 72 80 75 77 -1", "needs has no key"},
        {"keys 30 44 72 80 75 77 42", "not one of a key"},  // Left Shift: the game never sees it
        {"keys 30 44 72 80 75 77 2x", "not one of a key"},
        {"device wheel", "keyboard, joystick or mouse"},
        {"volume 101", "0 to 100"},
        {"volume", "0 to 100"},
        {"pause-when-left maybe", "yes or no"},
        {"centre 1 2 3", "two numbers"},
        {std::string("volume 5\n\0", 10), "zero byte"},
        {std::string(300, 'a'), "too long"},
        {std::string(SETTINGS_MAX_BYTES + 1, '\n'), "too large"},
        {"a b c d e f g h i j k l", "too many words"},
    };
    for (const auto &c : cases) {
        host_settings s = defaults();
        std::string why;
        EXPECT_EQ(parse(c.text, &s, &why), -1) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        host_settings d = defaults();
        EXPECT_EQ(memcmp(s.keys, d.keys, sizeof d.keys), 0) << c.why;
        EXPECT_EQ(s.volume, 100) << c.why;
    }
}

// A new account may have no data folder at all yet: the settings make the folders they need.
TEST(Settings, AreWrittenWhereTheDataFoldersDoNotExistYet)
{
    std::string root = tk_temp_dir("settings-fresh-account");
    std::string data = root + "/home/.local/share";
    const char *before = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string kept_env = before ? before : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    host_settings s = defaults();
    settings_load(&s);
    s.volume = 40;
    // EXPECT carries on after a failure, where ASSERT would return and skip restoring the
    // environment below.
    EXPECT_EQ(settings_save(&s), 0);
    EXPECT_TRUE(tk_exists(data + "/farfold/settings.txt"));
    host_settings back = defaults();
    EXPECT_EQ(settings_load(&back), 1);
    // The default is 100, so 40 can only have come from the saved file.
    EXPECT_EQ(back.volume, 40);
    if (before)
        setenv("XDG_DATA_HOME", kept_env.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    tk_remove_tree(root);
}

}  // namespace
