// The game's random generator, the galaxy walk, system names and system data, and the
// stand-in's galaxies and default commander.
#include <gtest/gtest.h>

#include <string.h>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_rng.h"
#include "tests/standin_record.h"

namespace {

// ---- random generator

TEST(Rng, StepsAsTwoThirtyTwoBitNumbers)
{
    // X = w0:w1, Y = w2:w3 (first word high): the output is X, then X' = X + Y and Y' = X
    // with its halves swapped. A carry lost between the halves shows up within a few steps.
    uint16_t r[4];
    og_rng_set(r, og_rng_init());
    uint32_t x = 0x1234dfabu, y = 0x5678f2e7u;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(og_rng_step(r), x) << "step " << i;
        uint32_t next = x + y;
        y = x << 16 | x >> 16;
        x = next;
    }
    EXPECT_EQ(r[0], x >> 16);
    EXPECT_EQ(r[1], x & 0xFFFF);
    EXPECT_EQ(r[2], y >> 16);
    EXPECT_EQ(r[3], y & 0xFFFF);
}

// ---- seeds and names on tables of the test's own

class Galaxy : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (int k = 0; k < 27; ++k)
            og_galaxy_seeds[k] = (uint16_t)(0x1111 * (k % 9 + 1) + k);
    }
    void TearDown() override { tk_load_standin_tables(); }

    // Pairs "Aa", "Bb", ... "Ff" and then 26 more: pair i is letter 'A' + i % 26 and its
    // lower-case form, so every index shows in the name.
    static void two_letter_pairs()
    {
        for (int i = 0; i < 32; ++i) {
            og_digrams[2 * i] = (uint8_t)('A' + i % 26);
            og_digrams[2 * i + 1] = (uint8_t)('a' + i % 26);
        }
        og_digrams[64] = 0;
    }
};

TEST_F(Galaxy, GalaxyNumbersAndSystemSeeds)
{
    const struct {
        int galaxy, entry;
    } cases[] = {{0, 0}, {7, 7}, {8, 8}, {9, 1}, {15, 7}, {16, 0}, {-1, 7}};
    for (const auto &c : cases) {
        uint16_t seed[3];
        og_galaxy_seed(seed, c.galaxy);
        EXPECT_EQ(0, memcmp(seed, &og_galaxy_seeds[3 * c.entry], 6)) << "galaxy " << c.galaxy;
    }
    // System k: the twist (s0, s1, s2) -> (s1, s2, s0 + s1 + s2) done 4k times by hand.
    uint16_t a = og_galaxy_seeds[6], b = og_galaxy_seeds[7], c = og_galaxy_seeds[8];
    for (int k = 0; k < 256; ++k) {
        uint16_t seed[3];
        og_system_seed(seed, 2, k);
        ASSERT_TRUE(seed[0] == a && seed[1] == b && seed[2] == c) << "system " << k;
        for (int t = 0; t < 4; ++t) {
            uint16_t sum = (uint16_t)(a + b + c);
            a = b;
            b = c;
            c = sum;
        }
    }
    uint16_t zero[3], negative[3];
    og_system_seed(zero, 2, 0);
    og_system_seed(negative, 2, -5);
    EXPECT_EQ(0, memcmp(zero, &og_galaxy_seeds[6], 6));
    EXPECT_EQ(0, memcmp(negative, &og_galaxy_seeds[6], 6));
}

TEST_F(Galaxy, NameTakesPairsFromTheHighByteOfS2)
{
    two_letter_pairs();
    // The four pair indexes are the bits 8..12 of s2, s0 + s1 + s2, s0 + 2 s1 + 2 s2 and
    // 2 s0 + 3 s1 + 4 s2: the third word after each of the first three twists.
    const uint16_t seeds[][3] = {
        {0x0040, 0x0123, 0x0A00},  // bit 6 of s0: four pairs
        {0x0000, 0x0123, 0x0A00},  // three pairs
        {0xFFBF, 0x7F3D, 0x8C1E},  // bit 6 clear on entry; sums wrap at 16 bits
        {0x1F7F, 0xE0C1, 0x5555},
    };
    for (const auto &s : seeds) {
        uint16_t s0 = s[0], s1 = s[1], s2 = s[2];
        int index[4] = {
            (s2 >> 8) & 31,
            ((uint16_t)(s0 + s1 + s2) >> 8) & 31,
            ((uint16_t)(s0 + 2 * s1 + 2 * s2) >> 8) & 31,
            ((uint16_t)(2 * s0 + 3 * s1 + 4 * s2) >> 8) & 31,
        };
        int pairs = (s0 & 0x40) ? 4 : 3;
        char expect[9] = {};
        for (int k = 0; k < pairs; ++k) {
            expect[2 * k] = (char)('A' + index[k] % 26);
            expect[2 * k + 1] = (char)('a' + index[k] % 26);
        }
        uint16_t seed[3] = {s0, s1, s2};
        uint8_t rec[OG_NAME_RECORD];
        memset(rec, 0xEE, sizeof rec);
        og_planet_name(seed, rec);
        EXPECT_STREQ((const char *)rec, expect) << std::hex << s0;
        EXPECT_EQ(rec[9], 2 * pairs);
        // The seed is left on the next system: four twists.
        uint16_t next[3] = {s0, s1, s2};
        for (int t = 0; t < 4; ++t)
            og_twist(next);
        EXPECT_EQ(0, memcmp(seed, next, sizeof seed));
    }
}

TEST_F(Galaxy, FillerSpacesShortenTheName)
{
    for (int i = 0; i < 32; ++i) {
        og_digrams[2 * i] = (uint8_t)('A' + i % 26);
        og_digrams[2 * i + 1] = ' ';
    }
    uint8_t rec[OG_NAME_RECORD];
    memset(rec, 0xEE, sizeof rec);
    uint16_t three[3] = {0x0000, 0x0123, 0x0A00};
    og_planet_name(three, rec);
    EXPECT_EQ(rec[9], 3);
    EXPECT_EQ(rec[3], 0);  // the filler after the third letter is overwritten by the NUL
    EXPECT_NE(rec[1], ' ') << "a filler is overwritten by the next pair";
    // Bytes 4..7 are spaces whatever the name; byte 8 is not touched by a short name.
    EXPECT_EQ(0, memcmp(rec + 4, "    ", 4));
    EXPECT_EQ(rec[8], 0xEE);
}

TEST(SystemData, KnownAnswers)
{
    og_system s;
    // Humans (bit 7 of s2 clear). h0 = 0x5A, h1 = 0x02; government (0x0248 >> 3) & 7 = 1;
    // economy ((0x5A & 7 = 2) | 2) ^ 7 = 5; tech ((5 + 3) & 0x02) + (s2 & 1) = 1;
    // population 1 + (5 x 1 >> 1) + 20 = 23; productivity 23 x 81 x 4 = 7452; radius: 0x5A5A
    // rotated left by 2 is 0x6969, q = (3 << 8) | 0xB7 = 0x3B7, (0x6969 ^ 0x3B7) & 0xFFF =
    // 0xADE = 2782, + 4321 = 7103.
    const uint16_t human[3] = {0x5A4A, 0x0248, 0xB753};
    og_system_data(human, &s);
    const uint8_t fields_h[] = {2, 45, 1, 5, 1, 23, 0xFF, 0, 0, 0};
    EXPECT_EQ(0, memcmp(&s, fields_h, sizeof fields_h));
    EXPECT_EQ(s.productivity, 7452);
    EXPECT_EQ(s.radius, 7103);
    EXPECT_EQ(s.desc_seed_a, 0x5802);  // s0 ^ s1
    EXPECT_EQ(s.desc_seed_b, 0xEF51);  // s0 ^ s1 ^ s2

    // Not human (bit 7 of s2 set). Government 0: economy ((0x1C & 7 = 4) | 2) ^ 7 = 1; tech
    // (4 & 0x9E) + 0 = 4; population 0 + 2 + 20 = 22; productivity 22 x 64 x 4 = 5632;
    // species: size (0xB7D2 >> 10) & 7 = 5, colour 0xB7D2 >> 13 = 5, look (0x1C ^ 0x9E) & 7
    // = 2, kind (2 + (0xB7 & 3)) & 7 = 5; radius ((0x7070 ^ 0x2B7) & 0xFFF) + 4321 = 5032.
    const uint16_t other[3] = {0x1C33, 0x9E05, 0xB7D2};
    og_system_data(other, &s);
    const uint8_t fields_o[] = {0x9E, 14, 0, 1, 4, 22, 5, 5, 2, 5};
    EXPECT_EQ(0, memcmp(&s, fields_o, sizeof fields_o));
    EXPECT_EQ(s.productivity, 5632);
    EXPECT_EQ(s.radius, 5032);
}

// ---- the stand-in's galaxies

TEST(StandInGalaxies, EveryGalaxyIsSpreadAndNamed)
{
    ASSERT_EQ(tk_load_standin_tables(), 0);
    for (int gal = 0; gal < OG_GALAXIES; ++gal) {
        int columns[8] = {}, rows[4] = {};
        uint16_t seed[3];
        og_galaxy_seed(seed, gal);
        for (int k = 0; k < OG_SYSTEMS; ++k) {
            og_system s;
            og_system_data(seed, &s);
            ASSERT_GE(strlen(s.name), 3u) << "galaxy " << gal << " system " << k;
            for (const char *p = s.name; *p; ++p)
                ASSERT_TRUE(*p >= 'A' && *p <= 'Z') << s.name;
            if (s.government < 2) {
                ASSERT_EQ(s.economy & 2, 0) << "the OR before the XOR clears bit 1";
            }
            ASSERT_TRUE(s.radius >= 4321 && s.radius <= 8416);
            ++columns[s.x / 32];
            ++rows[s.y / 32];
            for (int t = 0; t < 4; ++t)
                og_twist(seed);
        }
        // No eighth of the width and no quarter of the height is left empty or crowded.
        for (int c : columns)
            EXPECT_TRUE(c >= 12 && c <= 52) << "galaxy " << gal;
        for (int r : rows)
            EXPECT_TRUE(r >= 32 && r <= 96) << "galaxy " << gal;
    }
}

TEST(StandInGalaxies, DefaultCommanderAgreesWithTheGenerator)
{
    ASSERT_EQ(tk_load_standin_tables(), 0);
    const uint8_t *c = og_commander0;
    uint16_t seed[3];
    og_system_seed(seed, c[OG_COMMANDER_GALAXY], c[OG_COMMANDER_HERE_SYSTEM]);
    og_system s;
    og_system_data(seed, &s);
    EXPECT_EQ(c[OG_COMMANDER_GALAXY], 0);
    EXPECT_EQ(c[OG_COMMANDER_HERE_X], s.x);
    EXPECT_EQ(c[OG_COMMANDER_HERE_Y], s.y);
    EXPECT_EQ(c[OG_COMMANDER_HERE_GOVERNMENT], s.government);
    EXPECT_EQ(c[OG_COMMANDER_HERE_ECONOMY], s.economy);
    EXPECT_EQ(c[OG_COMMANDER_HERE_TECH], s.tech_level);
    uint8_t name[OG_NAME_RECORD] = {};
    uint16_t copy[3] = {seed[0], seed[1], seed[2]};
    og_planet_name(copy, name);
    EXPECT_STREQ((const char *)c + OG_COMMANDER_HERE_NAME, (const char *)name);
    EXPECT_EQ(c[OG_COMMANDER_HERE_NAME + 9], name[9]);
    // The selected system is another one, its data og_system bytes 2..17 of its own seed.
    int k = c[OG_COMMANDER_SELECTED_SYSTEM];
    EXPECT_NE(k, c[OG_COMMANDER_HERE_SYSTEM]);
    og_system_seed(seed, c[OG_COMMANDER_GALAXY], k);
    og_system_data(seed, &s);
    EXPECT_EQ(0, memcmp(c + OG_COMMANDER_SELECTED_DATA, (const uint8_t *)&s + 2, 16));
    memcpy(copy, seed, sizeof copy);
    og_planet_name(copy, name);
    EXPECT_STREQ((const char *)c + OG_COMMANDER_SELECTED_NAME, (const char *)name);
}

}  // namespace
