// System descriptions: spacing, capitals, names and adjectives, invented names, phrase
// choice, the limits that keep a description from running away, and the stand-in's grammar.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_desc.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"
#include "tests/standin_record.h"

namespace {

// A grammar of the test's own: row r's alternative k is the text "r.k" unless set otherwise.
class Describe : public ::testing::Test {
  protected:
    char labels[39][5][8];
    uint8_t name[10] = {};
    uint16_t a = 0, b = 0, invent[3] = {};
    uint8_t capital = 0, save[8] = {};
    uint8_t out[OG_DESC_OUTPUT];
    std::string tpl;

    void SetUp() override
    {
        for (int r = 0; r < 39; ++r)
            for (int k = 0; k < 5; ++k) {
                snprintf(labels[r][k], sizeof labels[r][k], "%d.%d", r, k);
                og_desc_tokens[r][k] = (const uint8_t *)labels[r][k];
            }
        og_desc_ian = (const uint8_t *)"ish \0";
        set_name("KAROVI");
    }
    void TearDown() override { tk_load_standin_tables(); }

    void set_name(const char *n)
    {
        memset(name, 0, sizeof name);
        memcpy(name, n, strlen(n));
        name[9] = (uint8_t)strlen(n);
    }

    std::string run(const std::string &text, uint8_t start = ' ')
    {
        tpl = text;
        og_desc_template = (const uint8_t *)tpl.c_str();
        memset(out, 0xEE, sizeof out);
        og_desc_block block = {out, start, &a, &b, name, invent, &capital, save};
        og_describe(&block);
        return std::string((const char *)out);
    }
};

TEST_F(Describe, SpacingAndCapitals)
{
    const struct {
        const char *text;
        uint8_t start;
        const char *expect;
    } cases[] = {
        {"one  two   three", ' ', "one two three"},
        {" one", ' ', "one"},  // the starting character is the previous character
        {" one", 'x', " one"},
        {"\x05"
         "a yak zebra box x",
         ' ', "A yak zebra Box X"},  // y and z stay small
        {"\x05"
         "big\x06 small",
         ' ', "Big small"},
        {"\x05"
         "a"
         "\x06",
         '.', "a"},  // no space before it
        {"ab\x04\x04\x04\x04"
         "c",
         ' ', "c"},                // nothing to remove: nothing removed
        {"\x04 one", ' ', "one"},  // the starting character stays
        {"a\x07\x1F"
         "b",
         ' ', "ab"},  // codes 7..31 are ignored
    };
    for (const auto &c : cases) {
        capital = 0;
        EXPECT_EQ(run(c.text, c.start), c.expect) << c.text;
    }
}

TEST_F(Describe, NamesAndAdjectives)
{
    const struct {
        const char *name, *text, *expect;
    } cases[] = {
        {"KAROVI",
         "\x01"
         "is",
         "Karovi is"},
        {"KAROVI",
         "the \x02"
         "way",
         "the Karovish way"},  // the last vowel gives way
        {"TUSAR", "\x02", "Tusarish "},
        {"A", "\x02", "Aish "},  // a single letter stays
        {"EL", "\x01\x04.", "El."},
        {"ABCDEFGH", "\x01|", "Abcdefgh |"},
    };
    for (const auto &c : cases) {
        set_name(c.name);
        EXPECT_EQ(run(c.text), c.expect) << c.name;
    }
}

TEST_F(Describe, PhraseChoiceStepsTheSeeds)
{
    // (a, b) -> (b, a + b); the choice is the low byte of the new b divided by 52.
    const struct {
        uint16_t a, b;
    } seeds[] = {
        {0x0000, 0x0010}, {0x0100, 0x0040}, {0x1234, 0x0F5D}, {0xFFFF, 0x00CC}, {0x0030, 0x00D0}};
    for (const auto &s : seeds) {
        a = s.a;
        b = s.b;
        uint16_t b1 = (uint16_t)(s.a + s.b), b2 = (uint16_t)(s.b + b1);
        std::string expect =
            "7." + std::to_string((b1 & 0xFF) / 52) + " 0." + std::to_string((b2 & 0xFF) / 52);
        // 128 + 7, then 128 + 39: token bytes past the last row wrap to row 0.
        EXPECT_EQ(run("\x87 \xA7"), expect);
        EXPECT_EQ(a, b1);  // the final seeds are written back
        EXPECT_EQ(b, b2);
    }
}

TEST_F(Describe, InventedNamesLeaveTheSeedsAlone)
{
    for (int i = 0; i < 32; ++i) {
        og_digrams[2 * i] = (uint8_t)('A' + i % 26);
        og_digrams[2 * i + 1] = (uint8_t)('A' + (i + 7) % 26);
    }
    a = 0x4321;
    b = 0x1C0A;
    // Seed (a, b, a ^ b); its pair indexes as in the name rule: s2, s0 + s1 + s2, ...
    uint16_t s0 = a, s1 = b, s2 = (uint16_t)(a ^ b);
    int index[3] = {(s2 >> 8) & 31, ((uint16_t)(s0 + s1 + s2) >> 8) & 31,
                    ((uint16_t)(s0 + 2 * s1 + 2 * s2) >> 8) & 31};
    ASSERT_EQ(s0 & 0x40, 0);  // three pairs
    // Printed like the system's name: the first letter as stored, the rest in lower case.
    std::string invented;
    for (int k : index) {
        invented += (char)((invented.empty() ? 'A' : 'a') + k % 26);
        invented += (char)('a' + (k + 7) % 26);
    }
    std::string with = run("\x03\x80 \x01");
    uint16_t a_with = a, b_with = b;
    a = 0x4321;
    b = 0x1C0A;
    std::string without = run("\x80 \x01");
    EXPECT_EQ(with, invented + " " + without);
    EXPECT_EQ(a_with, a);
    EXPECT_EQ(b_with, b);
    EXPECT_EQ(without.substr(without.size() - 7), "Karovi ");  // the system's name came back
}

TEST_F(Describe, RunawayGrammarsStop)
{
    // A row whose phrases all call the row again: the depth limit ends it.
    static const uint8_t again[] = {'x', 0x80 + 5, 0};
    for (int k = 0; k < 5; ++k)
        og_desc_tokens[5][k] = again;
    std::string r = run("\x85");
    EXPECT_GT(r.size(), 4u);
    EXPECT_LT(r.size(), (size_t)OG_DESC_DEPTH);
    EXPECT_EQ(r.find_first_not_of('x'), std::string::npos);

    // Phrases that each call their row eight times, and a name made of name codes: within the
    // depth limit alone these would take longer than anyone waits. They end, having printed
    // only what they hold.
    static const uint8_t eightfold[] = {'x', 0x85, 0x85, 0x85, 0x85, 0x85, 0x85, 0x85, 0x85, 0};
    for (int k = 0; k < 5; ++k)
        og_desc_tokens[5][k] = eightfold;
    r = run("\x85");
    EXPECT_FALSE(r.empty());
    EXPECT_EQ(r.find_first_not_of('x'), std::string::npos);
    memset(name, 1, 9);
    name[9] = 9;
    EXPECT_EQ(run("a\x01z"), "a z");

    // 300 characters: the output keeps 255 of them and its NUL.
    std::string longer(300, 'w');
    r = run(longer);
    EXPECT_EQ(r, std::string(255, 'w'));
    // Past the end the count goes on, so removing characters there removes nothing shown.
    r = run(longer + "\x04\x04"
                     "z");
    EXPECT_EQ(r, std::string(255, 'w'));
}

// ---- the stand-in's grammar

TEST(StandInDescriptions, EveryCodeIsUsedAndEverySystemReadsWell)
{
    ASSERT_EQ(tk_load_standin_tables(), 0);
    bool code[7] = {}, row_used[39] = {};
    for (int r = 0; r < 39; ++r)
        for (int k = 0; k < 5; ++k)
            for (const uint8_t *p = og_desc_tokens[r][k]; *p; ++p) {
                if (*p < 7)
                    code[*p] = true;
                if (*p >= 128)
                    row_used[(*p - 128) % 39] = true;
            }
    for (const uint8_t *p = og_desc_template; *p; ++p)
        if (*p >= 128)
            row_used[(*p - 128) % 39] = true;
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(code[c]) << "code " << c;
    for (int r = 0; r < 39; ++r)
        EXPECT_TRUE(row_used[r]) << "row " << r;

    for (int gal = 0; gal < OG_GALAXIES; ++gal)
        for (int k = 0; k < OG_SYSTEMS; ++k) {
            uint16_t seed[3];
            og_system_seed(seed, gal, k);
            og_system s;
            og_system_data(seed, &s);
            uint8_t name[OG_NAME_RECORD] = {};
            og_planet_name(seed, name);
            uint16_t a = s.desc_seed_a, b = s.desc_seed_b, invent[3] = {};
            uint8_t capital = 0, save[8] = {}, out[OG_DESC_OUTPUT];
            og_desc_block block = {out, ' ', &a, &b, name, invent, &capital, save};
            og_describe(&block);
            std::string d((const char *)out);
            ASSERT_GT(d.size(), 20u);
            ASSERT_TRUE(d[0] >= 'A' && d[0] <= 'Z') << d;
            ASSERT_EQ(d.back(), '.') << d;
            ASSERT_EQ(d.find("  "), std::string::npos) << d;
            ASSERT_EQ(d.find(" ."), std::string::npos) << d;
            for (char ch : d)
                ASSERT_TRUE(ch >= 32 && ch <= 122) << d;
            ASSERT_EQ(capital, 0) << "capitals are switched off again: " << d;
        }
}

TEST(StandInDescriptions, SelectedSystemOnTheDataPage)
{
    static og_game rec;
    ASSERT_TRUE(sr_boot(&rec));
    og_select_system(&rec);
    uint8_t *seeds = rec.commander + OG_COMMANDER_SELECTED_DATA + 12;
    uint16_t a = (uint16_t)(seeds[0] | seeds[1] << 8), b = (uint16_t)(seeds[2] | seeds[3] << 8);
    uint8_t name[OG_NAME_RECORD];
    memcpy(name, rec.commander + OG_COMMANDER_SELECTED_NAME, sizeof name);
    og_describe_selected(&rec);
    std::string shown((const char *)rec.desc_text);
    // The same text from the same seeds, name and starting character (a space).
    uint16_t invent[3] = {}, a2 = a, b2 = b;
    uint8_t capital = 0, save[8] = {}, out[OG_DESC_OUTPUT];
    og_desc_block block = {out, ' ', &a2, &b2, name, invent, &capital, save};
    og_describe(&block);
    EXPECT_EQ(shown, std::string((const char *)out));
    // The seeds in the commander block are consumed; selecting again restores them.
    EXPECT_EQ(seeds[0] | seeds[1] << 8, a2);
    EXPECT_EQ(seeds[2] | seeds[3] << 8, b2);
    og_select_system(&rec);
    EXPECT_EQ(seeds[0] | seeds[1] << 8, a);
    EXPECT_EQ(seeds[2] | seeds[3] << 8, b);
}

}  // namespace
