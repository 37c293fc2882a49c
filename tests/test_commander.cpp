// The commander record's seal and cash, and the cold start of the game-state record.
#include <gtest/gtest.h>

#include <string.h>

#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/universe/og_rng.h"
#include "host/files.h"
#include "standin/standin.h"
#include "tests/testkit.h"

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
    og_io io = {&host_context, nullptr, nullptr, nullptr, nullptr, nullptr};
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

// ---- the seal's seed, learnt from the release's default commander

void seal_with(uint8_t *record, uint16_t seed)
{
    uint16_t c = og_commander_check_value(record, seed);
    record[OG_COMMANDER_SEAL] = (uint8_t)c;
    record[OG_COMMANDER_SEAL + 1] = (uint8_t)(c >> 8);
}

// Puts og_commander0 back after a test that stands another release's record in.
class ReleaseSeed : public ::testing::Test {
  protected:
    void SetUp() override { memcpy(kept, og_commander0, sizeof kept); }
    void TearDown() override { memcpy(og_commander0, kept, sizeof kept); }
    uint8_t kept[OG_COMMANDER_SIZE];
};

TEST_F(ReleaseSeed, EverySealGivesBackItsSeed)
{
    const uint16_t seeds[] = {0, 1, OG_COMMANDER_SEAL_SEED, 0xFFFF, 0x9A3C};
    uint8_t record[OG_COMMANDER_SIZE];
    for (int i = 0; i < OG_COMMANDER_SIZE; ++i)
        record[i] = (uint8_t)(i * 37 + 11);
    for (uint16_t seed : seeds) {
        seal_with(record, seed);
        EXPECT_EQ(og_commander_seed_of(record), seed) << seed;

        // That record as the release's default commander: its seed seals and checks.
        memcpy(og_commander0, record, sizeof record);
        ASSERT_NE(og_commander0[OG_COMMANDER_SEAL] | og_commander0[OG_COMMANDER_SEAL + 1], 0)
            << seed;
        EXPECT_EQ(og_commander_seal_seed(), seed) << seed;
        uint8_t file[OG_COMMANDER_SIZE];
        memset(file, 0x3C, sizeof file);
        seal_with(file, seed);
        EXPECT_EQ(og_commander_valid(file), 1) << seed;
        uint8_t again[OG_COMMANDER_SIZE];
        memcpy(again, file, sizeof file);
        og_commander_seal(again);
        EXPECT_EQ(memcmp(again, file, sizeof file), 0) << seed;
    }
    // An unsealed default commander leaves our own seed in place.
    og_commander0[OG_COMMANDER_SEAL] = og_commander0[OG_COMMANDER_SEAL + 1] = 0;
    EXPECT_EQ(og_commander_seal_seed(), OG_COMMANDER_SEAL_SEED);
    uint8_t zeros[OG_COMMANDER_SIZE] = {};
    EXPECT_EQ(og_commander_checksum(zeros), OG_COMMANDER_SEAL_SEED);
}

og_game game_rec;

// A release sealed with another seed reads a commander file sealed with that seed, and the
// record saved back is the same file byte for byte.
TEST_F(ReleaseSeed, SealedFileRoundTripsThroughTheSavesFolder)
{
    const uint16_t seed = 0x2B7E;
    std::vector<uint8_t> img;
    standin_build_image(&img);
    uint8_t *c0 = img.data() + OG_AT_COMMANDER0;
    EXPECT_EQ(og_commander_seed_of(c0), OG_COMMANDER_SEAL_SEED)
        << "the stand-in seals with our seed";
    seal_with(c0, seed);
    std::vector<uint8_t> exe = standin_pack_exe(img, 1);
    ASSERT_EQ(og_data_load(exe.data(), exe.size()), OG_DATA_OK);
    ASSERT_EQ(og_commander_seal_seed(), seed);

    std::string dir = tk_temp_dir("seal");
    ASSERT_EQ(files_init(dir.c_str(), dir.c_str()), 0);
    // A commander of the same release some way into a game, sealed by that release.
    uint8_t file[OG_COMMANDER_SIZE];
    memcpy(file, c0, sizeof file);
    og_commander_set_cash(file, 123456);
    file[OG_COMMANDER_FUEL] = 70;
    file[OG_COMMANDER_KILLS] = 9;
    memcpy(file + OG_COMMANDER_NAME, "VESNA\0\0\0\0", 9);
    seal_with(file, seed);
    ASSERT_TRUE(tk_write(dir + "/VESNA.CDR", std::vector<uint8_t>(file, file + sizeof file)));

    memset((void *)&game_rec, 0, sizeof game_rec);
    game_rec.io = &files_io;
    og_boot(&game_rec, 2, 2, 0, 0, 0);
    const og_io *io = game_rec.io;
    ASSERT_EQ(io->read_file(io->context, "VESNA.CDR", game_rec.commander, OG_COMMANDER_SIZE),
              OG_COMMANDER_SIZE);
    EXPECT_EQ(og_commander_valid(game_rec.commander), 1);
    og_sync_from_commander(&game_rec);
    og_sync_to_commander(&game_rec);
    og_commander_seal(game_rec.commander);
    ASSERT_EQ(io->write_file(io->context, "BACK.CDR", game_rec.commander, OG_COMMANDER_SIZE),
              OG_COMMANDER_SIZE);
    EXPECT_EQ(tk_read(dir + "/BACK.CDR"), std::vector<uint8_t>(file, file + sizeof file));

    // A file sealed with our own seed is not one of this release's.
    seal_with(file, OG_COMMANDER_SEAL_SEED);
    EXPECT_EQ(og_commander_valid(file), 0);
    tk_remove_tree(dir);
    tk_load_standin_tables();
}

}  // namespace
