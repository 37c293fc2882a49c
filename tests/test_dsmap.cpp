// The data-segment map: loading the record from an image, reading addresses through the
// rows, bindings and static window, game texts, and the commander synchronisation.
#include <gtest/gtest.h>

#include <stddef.h>
#include <string.h>

#include <vector>

#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"

namespace {

og_game rec;  // the record under test (too large for the stack)

// A data-segment image whose bytes are all non-zero and differ from their neighbours.
uint8_t pattern_byte(int a) { return (uint8_t)((a * 7 + (a >> 8) * 13) % 255 + 1); }

bool covered_by_row(int a)
{
    for (const og_ds_row &r : og_ds_fields)
        if (a >= r.offset && a < r.offset + r.length)
            return true;
    return false;
}

class DsMap : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (int a = 0; a < OG_DS_SIZE; ++a)
            og_ds_initial[a] = pattern_byte(a);
        og_ds_load(&rec, og_ds_initial);
    }
};

TEST_F(DsMap, LoadFillsBoundFieldsAndClearsEverythingElse)
{
    std::vector<uint8_t> image(OG_DS_SIZE);
    for (int a = 0; a < OG_DS_SIZE; ++a)
        image[a] = pattern_byte(a);
    const uint16_t words[OG_DS_BINDINGS] = {0x0255, 0xFFFF, 0x020D, 0x028C, 0, 1, 0x1234};
    for (int k = 0; k < OG_DS_BINDINGS; ++k) {
        image[OG_DS_BINDING_AT + 2 * k] = (uint8_t)words[k];
        image[OG_DS_BINDING_AT + 2 * k + 1] = (uint8_t)(words[k] >> 8);
    }
    memset((void *)&rec, 0xA5, sizeof rec);
    og_ds_load(&rec, image.data());

    // Every bound byte reads back as the image; each binding holds its word minus the bias.
    for (const og_ds_row &r : og_ds_fields)
        for (int a = r.offset; a < r.offset + r.length; ++a)
            ASSERT_EQ(og_ds_byte(&rec, (uint16_t)a) & 0xff, image[a]) << r.name << " at " << a;
    for (int k = 0; k < OG_DS_BINDINGS; ++k)
        EXPECT_EQ((uint16_t)(rec.key_binding[k] + 525), words[k]) << "binding " << k;
    EXPECT_EQ(rec.key_binding[1], -526);
    EXPECT_EQ(rec.ticks, (uint32_t)(image[0x45E0] | image[0x45E1] << 8 | image[0x45E2] << 16 |
                                    (uint32_t)image[0x45E3] << 24));

    // Every byte of the record that no row or binding holds is zero, the header included.
    std::vector<bool> bound(sizeof rec, false);
    for (const og_ds_row &r : og_ds_fields)
        for (int i = 0; i < r.length; ++i)
            bound[r.field + i] = true;
    for (size_t i = 0; i < sizeof rec.key_binding; ++i)
        bound[offsetof(og_game, key_binding) + i] = true;
    const uint8_t *bytes = (const uint8_t *)&rec;
    for (size_t i = 0; i < sizeof rec; ++i)
        if (!bound[i]) {
            ASSERT_EQ(bytes[i], 0) << "record byte " << i;
        }
    EXPECT_EQ(rec.io, nullptr);
    EXPECT_EQ(rec.wait_for, nullptr);
}

TEST_F(DsMap, ReadsBindingsWindowAndUnboundAddresses)
{
    rec.key_binding[0] = 0x48;
    rec.key_binding[1] = -526;
    struct Case {
        uint16_t a;
        int expect;  // -1: the image byte
    } cases[] = {
        {0xB251, 0x55}, {0xB252, 0x02},  // 0x48 + 525 = 0x0255
        {0xB253, 0xFF}, {0xB254, 0xFF},  // not defined
        {0xB400, 0},    {0x0010, 0},    {0x25FF, 0},  {0x2D00, 0},  {0xFFFF, 0},
        {0x2600, -1},   {0x2CFF, -1},   {0x54E2, -1}, {0xB3FF, -1}, {0x0AA0, -1},
    };
    for (const Case &c : cases) {
        if (c.a < OG_DS_BINDING_AT || c.a >= OG_DS_BINDING_AT + 14) {
            ASSERT_FALSE(covered_by_row(c.a)) << c.a;
        }
        int expect = c.expect < 0 ? og_ds_initial[c.a] : c.expect;
        EXPECT_EQ(og_ds_byte(&rec, c.a) & 0xff, expect) << std::hex << c.a;
    }
    EXPECT_EQ(og_ds_word(&rec, 0xB251) & 0xffff, 0x0255);
    EXPECT_EQ(og_ds_word(&rec, 0xB253) & 0xffff, 0xFFFF);
}

TEST_F(DsMap, IntegerRowsReadLittleEndianAndFirstRowWins)
{
    rec.ticks = 0x11223344;
    EXPECT_EQ(og_ds_byte(&rec, 0x45E0) & 0xff, 0x44);
    EXPECT_EQ(og_ds_byte(&rec, 0x45E1), 0x112233);  // the field's further bytes above
    EXPECT_EQ(og_ds_byte(&rec, 0x45E3), 0x11);
    EXPECT_EQ(og_ds_word(&rec, 0x45E0) & 0xffff, 0x3344);
    EXPECT_EQ(og_ds_word(&rec, 0x45E2) & 0xffff, 0x1122);

    rec.player_pitch = -2;  // signed 16-bit at 0x76D8
    EXPECT_EQ(og_ds_byte(&rec, 0x76D8) & 0xff, 0xFE);
    EXPECT_EQ(og_ds_byte(&rec, 0x76D9) & 0xff, 0xFF);

    rec.rng[1] = 0xABCD;  // second word of its own row at 0x0207
    EXPECT_EQ(og_ds_word(&rec, 0x0207) & 0xffff, 0xABCD);
    rec.view.vertices[5] = 0x77;
    EXPECT_EQ(og_ds_byte(&rec, 0x28E6 + 5), 0x77);

    // 0x83A4 is in_hyperspace and also byte 201 of the commander record, which comes first.
    rec.in_hyperspace = 7;
    rec.commander[201] = 100;
    EXPECT_EQ(og_ds_byte(&rec, 0x83A4), 100);
}

// Game texts are placed in list_text, a byte array bound at 0xA410.
int text(const std::vector<uint8_t> &bytes, uint8_t *buf, int size)
{
    memcpy(rec.list_text, bytes.data(), bytes.size());
    return og_ds_text(&rec, 0xA410, buf, size);
}

TEST_F(DsMap, TextsCopyControlParametersAndBlankAnOverflow)
{
    uint8_t buf[32];
    const std::vector<uint8_t> pen = {'A', 2, 0, 0, 0, 0, 'B', 0};
    EXPECT_EQ(text(pen, buf, sizeof buf), 8);  // zero parameters do not end the text
    EXPECT_EQ(0, memcmp(buf, pen.data(), 8));
    EXPECT_EQ(text({'X', 1, 0, 'Y', 0}, buf, sizeof buf), 5);
    EXPECT_EQ(text({'A', 'B', 'C', 0}, buf, 4), 4);  // exactly fits

    struct Case {
        std::vector<uint8_t> text;
        int size;
        int expect;
    } cases[] = {
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0}, 8, 3},
        {{'A', 'B', 2, 1, 2, 3, 4, 'C', 0}, 6, 1},  // the pen code is cut by the end
        {{'A', 'B', 'C', 'D', 'E', 0}, 4, 0},       // smaller than five: all cleared
    };
    for (const Case &c : cases) {
        memset(buf, 0xEE, sizeof buf);
        EXPECT_EQ(text(c.text, buf, c.size), c.expect);
        EXPECT_EQ(0, memcmp(buf, c.text.data(), (size_t)c.expect));
        for (int i = c.expect; i < c.size; ++i)
            EXPECT_EQ(buf[i], 0) << "byte " << i << " of " << c.size;
        EXPECT_EQ(buf[c.size], 0xEE);  // nothing beyond the buffer
    }
}

TEST_F(DsMap, HeaderTextsAndStrings)
{
    const uint8_t placed[] = {10, 0, 20, 0, 7, 'H', 'I', 0};
    memcpy(rec.list_text, placed, sizeof placed);
    uint8_t buf[16];
    memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(og_ds_header_text(&rec, 0xA410, buf, 5), 0);
    for (uint8_t b : buf)
        EXPECT_EQ(b, 0xEE);
    EXPECT_EQ(og_ds_header_text(&rec, 0xA410, buf, sizeof buf), 8);
    EXPECT_EQ(0, memcmp(buf, placed, sizeof placed));

    memcpy(rec.list_text, "HELLO", 6);
    char s[8];
    EXPECT_EQ(og_ds_string(&rec, 0xA410, s, 4), 3);
    EXPECT_STREQ(s, "HEL");
    EXPECT_EQ(og_ds_string(&rec, 0xA410, s, sizeof s), 5);
    EXPECT_STREQ(s, "HELLO");
}

// The commander bytes kept in step with scalar fields, as the commander record lays them out.
struct Synced {
    int at;
    void *field;
    int width;
};

std::vector<Synced> synced_fields()
{
    return {
        {195, &rec.jump_count, 1},
        {196, &rec.veduzadu_ready, 1},
        {197, &rec.mission, 1},
        {199, &rec.mission_step, 1},
        {200, &rec.mission_system, 1},
        {201, &rec.in_hyperspace, 1},
        {202, &rec.leak_delay, 1},
        {203, &rec.leak_time, 1},
        {204, &rec.target_leader_dead, 1},
        {206, &rec.targets_left, 1},
        {207, &rec.station_siege, 1},
        {208, &rec.station_destroyed, 1},
        {210, &rec.nova_size, 1},
        {211, &rec.nova_countdown, 2},
        {213, &rec.mission_stage, 1},
        {214, &rec.siege_arrived, 1},
        {216, &rec.target_jumps, 1},
        {218, &rec.tribbles, 2},
    };
}

TEST_F(DsMap, SyncCopiesTheCommanderScalars)
{
    for (int k = 0; k < OG_COMMANDER_SIZE; ++k)
        rec.commander[k] = (uint8_t)(k ^ 0x5A);
    og_sync_from_commander(&rec);
    for (const Synced &s : synced_fields())
        EXPECT_EQ(0, memcmp(s.field, rec.commander + s.at, (size_t)s.width)) << s.at;
    EXPECT_EQ(rec.nova_countdown, (211 ^ 0x5A) | (212 ^ 0x5A) << 8);

    // Back again: the fields go to their bytes and no other commander byte changes.
    std::vector<uint8_t> before(rec.commander, rec.commander + OG_COMMANDER_SIZE);
    uint8_t jump_distance = rec.jump_distance;  // bound just before the record: not synchronised
    uint8_t value = 1;
    for (const Synced &s : synced_fields()) {
        memset(s.field, value, (size_t)s.width);
        memset(before.data() + s.at, value++, (size_t)s.width);
    }
    og_sync_to_commander(&rec);
    EXPECT_EQ(0, memcmp(before.data(), rec.commander, OG_COMMANDER_SIZE));
    EXPECT_EQ(rec.jump_distance, jump_distance);
}

TEST_F(DsMap, SyncRoundTripLeavesTheFieldsUnchanged)
{
    uint8_t *bytes = (uint8_t *)&rec;
    for (size_t i = offsetof(og_game, commander); i < sizeof rec; i += 97)
        bytes[i] = (uint8_t)(i * 31);
    rec.nova_countdown = 0xBEEF;
    rec.tribbles = 0x8001;
    og_sync_to_commander(&rec);
    std::vector<uint8_t> after_to(bytes, bytes + sizeof rec);
    og_sync_from_commander(&rec);
    EXPECT_EQ(0, memcmp(after_to.data(), bytes, sizeof rec));
    EXPECT_EQ(rec.nova_countdown, 0xBEEF);
    EXPECT_EQ(rec.tribbles, 0x8001);
}

}  // namespace
