// The commander record's seal and cash, and the cold start of the game-state record.
#include <gtest/gtest.h>

#include <string.h>

#include "game/og_boot.h"
#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_rng.h"

namespace {

// ---- seal and cash

TEST(Commander, CheckValueKnownAnswers)
{
    uint8_t rec[OG_COMMANDER_SIZE] = {};
    // 224 left rotations of a 16-bit value bring it back: zeros give the seed itself.
    EXPECT_EQ(og_commander_checksum(rec), OG_COMMANDER_SEAL_SEED);
    // The first byte is added then rotated 224 times: seed + 1.
    rec[0] = 1;
    EXPECT_EQ(og_commander_checksum(rec), OG_COMMANDER_SEAL_SEED + 1);
    // The last byte is rotated left once only: seed + 2 (a right rotation would add 0x8000).
    rec[0] = 0;
    rec[223] = 1;
    EXPECT_EQ(og_commander_checksum(rec), OG_COMMANDER_SEAL_SEED + 2);
}

TEST(Commander, SealCoversTheDataBytesOnly)
{
    uint8_t rec[OG_COMMANDER_SIZE];
    for (int i = 0; i < OG_COMMANDER_SIZE; ++i)
        rec[i] = (uint8_t)(i * 5 + 3);
    uint16_t base = og_commander_checksum(rec);
    // Add and rotate are both one-to-one, so any change of one data byte changes the value.
    for (int i = 0; i < 224; ++i) {
        uint8_t keep = rec[i];
        rec[i] ^= 0x5A;
        ASSERT_NE(og_commander_checksum(rec), base) << "byte " << i;
        rec[i] = keep;
    }
    rec[224] ^= 0xFF;
    rec[225] ^= 0x01;
    EXPECT_EQ(og_commander_checksum(rec), base);

    og_commander_seal(rec);
    EXPECT_EQ(rec[224], base & 0xff);
    EXPECT_EQ(rec[225], base >> 8);
    EXPECT_EQ(og_commander_valid(rec), 1);
    rec[OG_COMMANDER_FUEL] ^= 1;
    EXPECT_EQ(og_commander_valid(rec), 0);
    rec[OG_COMMANDER_FUEL] ^= 1;
    rec[225] ^= 0x80;
    EXPECT_EQ(og_commander_valid(rec), 0);
}

TEST(Commander, CashRoundTripsAtBytes140To143)
{
    const uint32_t values[] = {0, 1, 0xFF, 0x100, 0x12345678, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    uint8_t rec[OG_COMMANDER_SIZE];
    memset(rec, 0xC3, sizeof rec);
    for (uint32_t v : values) {
        og_commander_set_cash(rec, v);
        EXPECT_EQ(og_commander_cash(rec), v);
    }
    og_commander_set_cash(rec, 0x12345678);
    EXPECT_EQ(rec[140], 0x78);
    EXPECT_EQ(rec[143], 0x12);
    EXPECT_EQ(rec[139], 0xC3);
    EXPECT_EQ(rec[144], 0xC3);
}

// ---- cold start

og_game rec;  // the record under test (too large for the stack)
int host_context;

void host_wait(og_game *, uint32_t, int) {}

class Boot : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int a = 0; a < OG_DS_SIZE; ++a)
            og_ds_initial[a] = (uint8_t)(a * 11 + 1);
        for (int i = 0; i < (int)sizeof og_drv_initial; ++i)
            og_drv_initial[i] = (uint8_t)(i * 3 + 7);
        memset((void *)&rec, 0xCC, sizeof rec);
        rec.io = &io;
        rec.wait_for = host_wait;
        for (int i = 0; i < 8; ++i)
            rec.host_reserved[i] = (uint8_t)(0x40 + i);
        rec.fixes = 3;
    }
    og_io io = {&host_context, nullptr, nullptr, nullptr, nullptr};
};

TEST_F(Boot, ColdStartState)
{
    og_boot(&rec, 2, 2, 0x17, 0x2C, 0x05);

    EXPECT_EQ(rec.io, &io);
    EXPECT_EQ(rec.wait_for, host_wait);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rec.host_reserved[i], 0x40 + i);
    EXPECT_EQ(rec.fixes, 3);

    EXPECT_EQ(0, memcmp(rec.commander, og_ds_initial + 0x82DB, OG_COMMANDER_SIZE));
    EXPECT_EQ(0, memcmp(rec.commander_saved, rec.commander, OG_COMMANDER_SIZE));
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(rec.key_state[k], 0x80) << k;
    EXPECT_EQ(rec.key, 0xFF);
    EXPECT_EQ(rec.timer_divisor, 21845);
    EXPECT_EQ(rec.timer_handler, 0);
    EXPECT_EQ(rec.tone_flags, 5);
    EXPECT_EQ(rec.video_mode, 2);
    EXPECT_EQ(rec.sound_device, 2);
    EXPECT_EQ(rec.adlib_vars[0], og_ds_initial[0xB5B7]);  // the speaker leaves it alone
    EXPECT_EQ(0, memcmp(rec.adfx_vars, og_drv_initial + 0x1390, sizeof rec.adfx_vars));
    EXPECT_EQ(0, memcmp(og_boot_image, og_ds_initial, OG_DS_SIZE));
    EXPECT_EQ(rec.prompt, 0);  // unbound fields start cleared
    EXPECT_EQ(rec.view.draw_count, 0);

    // The generator is seeded with (a ^ b ^ c) & 0xff = 0x3E steps from its starting state.
    uint16_t expect[4];
    og_rng_set(expect, og_rng_init());
    for (int i = 0; i < 0x3E; ++i)
        og_rng_step(expect);
    EXPECT_EQ(0, memcmp(rec.rng, expect, sizeof expect));
}

TEST_F(Boot, AdlibPresenceFollowsTheSoundDevice)
{
    og_boot(&rec, 2, 1, 0, 0, 0);
    EXPECT_EQ(rec.adlib_vars[0], 1);
    EXPECT_EQ(rec.sound_device, 1);
    og_boot(&rec, 2, 0, 0, 0, 0);
    EXPECT_EQ(rec.adlib_vars[0], 0);
}

// ---- the generator's start, as the cold start uses it

TEST(Rng, StartAndSeedKnownAnswers)
{
    uint16_t r[4];
    og_rng_set(r, og_rng_init());
    const uint16_t start[4] = {0x1234, 0xdfab, 0x5678, 0xf2e7};
    EXPECT_EQ(0, memcmp(r, start, sizeof r));

    // lo = 0xdfab + 0xf2e7 = 0x1d292 (carry 1); hi = 0x1234 + 0x5678 + 1 = 0x68ad.
    EXPECT_EQ(og_rng_step(r), 0x1234dfabu);
    const uint16_t after_one[4] = {0x68ad, 0xd292, 0xdfab, 0x1234};
    EXPECT_EQ(0, memcmp(r, after_one, sizeof r));

    uint16_t seeded[4];
    og_rng_set(seeded, og_rng_init());
    og_rng_seed(seeded, 257);  // taken as a byte: one step
    EXPECT_EQ(0, memcmp(seeded, after_one, sizeof r));

    uint16_t by_steps[4];
    og_rng_set(by_steps, og_rng_init());
    for (int i = 0; i < 256; ++i)
        og_rng_step(by_steps);
    og_rng_set(seeded, og_rng_init());
    og_rng_seed(seeded, 0);  // 0 means 256 steps
    EXPECT_EQ(0, memcmp(seeded, by_steps, sizeof r));
}

}  // namespace
