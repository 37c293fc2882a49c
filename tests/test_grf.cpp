// The picture file: the host's decoder, the game's width walk, the shared refusal rules, and
// the stand-in's run-length coder and file.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/pictures.h"
#include "tests/testkit.h"

namespace {

// Checks that two readers of the same picture file agree on what to accept and what to refuse. The
// bytes are either coded from pictures built in memory or written by hand; they go to grf_parse,
// whose decoded pictures are looked up with grf_get, and to og_data_grf, which walks the records
// and fills og_sprite_width. Success is true from the first and 0 from the second. Both results
// are global and outlast a call, so the fixture resets them before each test, and some tests rely
// on them surviving a refused file.
standin_picture pic(int w, int h, int transparent, uint8_t first = 1)
{
    standin_picture p{w, h, transparent, {}};
    for (int i = 0; i < w * h; i++)
        p.pixels.push_back((uint8_t)(first + i * 7 / 5));
    return p;
}

std::vector<uint8_t> file_of(const std::vector<standin_picture> &pics)
{
    std::vector<uint8_t> b;
    standin_grf_file(pics, &b);
    return b;
}

// A 16-byte header (first record at 16) followed by raw record bytes.
std::vector<uint8_t> raw(int count, std::vector<uint8_t> records)
{
    // The offset of the first record is little-endian from byte 10 and the count is little-endian
    // from byte 14. Each record is then a 16-bit width, whose top bit marks transparency, a height
    // byte and the coded pixels.
    std::vector<uint8_t> b = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, (uint8_t)count, (uint8_t)(count >> 8)};
    for (uint8_t v : records)
        b.push_back(v);
    return b;
}

void expect_picture(int index, const standin_picture &want)
{
    const grf_picture *p = grf_get(index);
    // A fatal assertion leaves this helper only, not the calling test, so the caller goes on with
    // its next check after a missing picture.
    ASSERT_NE(p, nullptr) << "picture " << index;
    EXPECT_EQ(p->width, want.width);
    EXPECT_EQ(p->height, want.height);
    EXPECT_EQ(p->transparent, want.transparent);
    // The decoded pixels are compared as one block of width times height bytes, row after row with
    // no padding.
    EXPECT_EQ(std::vector<uint8_t>(p->pixels, p->pixels + want.width * want.height), want.pixels)
        << "picture " << index;
}

class Grf : public ::testing::Test {
  protected:
    void SetUp() override
    {
        grf_clear();
        // 0xAA marks entries that no walk has written, so a test can tell a kept entry from one
        // set to 0.
        memset(og_sprite_width, 0xAA, sizeof og_sprite_width);
    }
    void TearDown() override { grf_clear(); }
};

}  // namespace

TEST_F(Grf, CoderRoundTripsThroughTheDecoder)
{
    std::vector<std::vector<uint8_t>> rows;
    rows.push_back(std::vector<uint8_t>(300, 4));  // runs of 129, 129, 42
    std::vector<uint8_t> r;
    for (int i = 0; i < 300; i++)
        r.push_back((uint8_t)(i * 37 % 251));  // no runs: literals of 128, 128, 44
    rows.push_back(r);
    r.clear();
    for (int i = 0; i < 300; i++)
        r.push_back((uint8_t)(i / 2 % 3));  // runs of two
    rows.push_back(r);
    r.assign(130, 8);  // one longer than a run
    // After a full run of 129 one 8 is left over, then comes a single 9 and a run of two that ends
    // the picture: the changes between run and literal where a coder easily slips.
    r.push_back(9);
    r.insert(r.end(), 2, 1);
    rows.push_back(r);
    for (const auto &row : rows) {
        standin_picture p{(int)row.size(), 1, 0, row};
        std::vector<uint8_t> b = file_of({p});
        ASSERT_TRUE(grf_parse(b.data(), b.size()));
        expect_picture(0, p);
        EXPECT_EQ(og_data_grf(b.data(), b.size()), 0);
    }
    std::vector<uint8_t> code;
    standin_grf_code(rows[0].data(), rows[0].size(), &code);
    // A control byte c of 0x80 or more repeats the next byte 257 - c times: 0x80 gives 129, and
    // the last 42 need 257 - 42 = 215. Below 0x80 it announces c + 1 literal bytes.
    EXPECT_EQ(code, (std::vector<uint8_t>{0x80, 4, 0x80, 4, 257 - 42, 4}));
}

// Pixels of the screen that are not 0 (the screen is cleared first).
int drawn_after(int picture)
{
    // Without the clearing, pixels of an earlier drawing would be counted too. Pixels of colour 0
    // are not counted, so a picture measured here needs other colours.
    memset(screen_px, 0, SCREEN_W * SCREEN_H);
    screen_sprite(picture, 20, 20);
    int n = 0;
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        n += screen_px[i] != 0;
    return n;
}

TEST_F(Grf, EmptyPicturesDrawNothingAndParsingGoesOn)
{
    std::vector<standin_picture> pics = {pic(0, 4, 0), pic(3, 2, 1), pic(2, 0, 0),
                                         pic(1, 1, 0, 77)};
    std::vector<uint8_t> b = file_of(pics);
    ASSERT_TRUE(grf_parse(b.data(), b.size()));
    ASSERT_NE(grf_get(0), nullptr) << "an empty picture is not a missing one";
    EXPECT_EQ(grf_get(0)->width, 0);
    expect_picture(1, pics[1]);
    ASSERT_NE(grf_get(2), nullptr);
    EXPECT_EQ(grf_get(2)->height, 0);
    expect_picture(3, pics[3]);
    EXPECT_EQ(drawn_after(0), 0);
    EXPECT_EQ(drawn_after(2), 0);
    EXPECT_EQ(drawn_after(3), 1);
    EXPECT_EQ(drawn_after(4), 11) << "a missing picture leaves its corner mark";
    EXPECT_EQ(grf_get(4), nullptr) << "past the count";
    EXPECT_EQ(grf_get(139), nullptr);
    EXPECT_EQ(grf_get(-1), nullptr);

    // The walk must step over the empty records as the decoder does, or the widths after them
    // would land on the wrong entries.
    ASSERT_EQ(og_data_grf(b.data(), b.size()), 0);
    const uint8_t want[] = {0, 3, 2, 1, 0xAA, 0xAA};
    EXPECT_EQ(0, memcmp(og_sprite_width, want, sizeof want)) << "entries past the count are kept";
}

TEST_F(Grf, OnlyThe139FirstOf200PicturesAreRead)
{
    std::vector<standin_picture> pics;
    for (int i = 0; i < 200; i++)
        pics.push_back(pic(1 + i % 300, 1, 0, (uint8_t)i));
    std::vector<uint8_t> b = file_of(pics);
    // Cut inside picture 150: pictures past 138 are never read, so that cannot matter.
    b.resize(b.size() - 60 * 10);
    ASSERT_TRUE(grf_parse(b.data(), b.size()));
    expect_picture(138, pics[138]);
    EXPECT_EQ(grf_get(139), nullptr);
    ASSERT_EQ(og_data_grf(b.data(), b.size()), 0);
    // The last picture read has index 138 and so a width of 1 + 138 = 139.
    EXPECT_EQ(og_sprite_width[138], 139);
}

TEST_F(Grf, RunsCrossingTheEndOfAPicture)
{
    // Picture 0 (2 x 2): one repeat of 129; picture 1 (1 x 2): a literal of 4 of which two are
    // used; picture 2 (1 x 1): a literal of 6 cut by the end of the file after its first byte.
    std::vector<uint8_t> b = raw(3, {2, 0, 2, 0x80, 7,            //
                                     1, 0, 2, 3, 10, 11, 12, 13,  //
                                     1, 0, 1, 5, 20});
    // What a run or literal has beyond its picture is dropped, not carried over, yet its bytes are
    // still consumed: the record of picture 2 is found only after stepping over 12 and 13.
    ASSERT_TRUE(grf_parse(b.data(), b.size()));
    expect_picture(0, {2, 2, 0, {7, 7, 7, 7}});
    expect_picture(1, {1, 2, 0, {10, 11}});
    expect_picture(2, {1, 1, 0, {20}});
    EXPECT_EQ(og_data_grf(b.data(), b.size()), 0);
}

TEST_F(Grf, RefusedFilesLeaveThePreviousPicturesAndWidths)
{
    std::vector<standin_picture> good = {pic(4, 3, 0), pic(5, 2, 1)};
    std::vector<uint8_t> ok = file_of(good);
    ASSERT_TRUE(grf_parse(ok.data(), ok.size()));
    ASSERT_EQ(og_data_grf(ok.data(), ok.size()), 0);

    std::vector<uint8_t> count0 = ok;
    count0[14] = 0;
    std::vector<uint8_t> first_outside = ok;
    first_outside[10] = (uint8_t)ok.size();
    first_outside[11] = (uint8_t)(ok.size() >> 8);
    std::vector<uint8_t> huge_first = ok;
    // This is the highest byte of the offset, which becomes 0xFF000010: far past the end, and
    // negative if taken as a signed 32-bit number.
    huge_first[13] = 0xFF;
    struct bad_case {
        const char *name;
        std::vector<uint8_t> bytes;
        int walk_refuses;  // the width walk reads control bytes only
    };
    // In the cut control byte case the second picture is 3 x 1, but its only literal gives one
    // pixel, so both readers need a control byte that is not there. In the last case 0xFF asks for
    // two copies of a byte that is missing, which only the decoder has to fetch.
    const bad_case cases[] = {
        {"15 bytes", std::vector<uint8_t>(ok.begin(), ok.begin() + 15), 1},
        {"header only", std::vector<uint8_t>(ok.begin(), ok.begin() + 16), 1},
        {"count 0", count0, 1},
        {"first record at the end of the file", first_outside, 1},
        {"first record far outside", huge_first, 1},
        {"truncated last picture", std::vector<uint8_t>(ok.begin(), ok.end() - 1), 0},
        {"record header cut", raw(2, {1, 0, 1, 0, 9, 1, 0}), 1},
        {"last control byte cut", raw(2, {1, 0, 1, 0, 9, 3, 0, 1, 0, 7}), 1},
        {"repeat without its byte", raw(1, {2, 0, 1, 0, 5, 0xFF}), 0},
    };
    for (const bad_case &c : cases) {
        EXPECT_FALSE(grf_parse(c.bytes.data(), c.bytes.size())) << c.name;
        expect_picture(0, good[0]);
        expect_picture(1, good[1]);
        // The walk reads control bytes only: where it goes through, it takes the widths.
        EXPECT_EQ(og_data_grf(c.bytes.data(), c.bytes.size()), c.walk_refuses) << c.name;
        // Where the walk succeeds the widths may rightly change: the repeat without its byte sets
        // entry 0 to 2.
        if (c.walk_refuses) {
            EXPECT_EQ(og_sprite_width[0], 4) << c.name;
            EXPECT_EQ(og_sprite_width[1], 5) << c.name;
        }
        // Puts the widths 4 and 5 back, so that each case starts from the same table whatever the
        // one before it wrote.
        ASSERT_EQ(og_data_grf(ok.data(), ok.size()), 0);
    }
    EXPECT_FALSE(grf_parse(nullptr, 0));
    EXPECT_EQ(og_data_grf(nullptr, 0), 1);
}

// A record we refuse as a picture is a missing picture: the rest of the file is kept, up to a
// record too large for the file, after which no record can be found.
TEST_F(Grf, RefusedRecordsAreMissingPictures)
{
    // 0x81 stands for 257 - 129 = 128 copies, of which the picture takes two.
    const std::vector<uint8_t> first = {2, 0, 1, 0x81, 5};  // 2 x 1 of colour 5
    const std::vector<uint8_t> last = {1, 0, 1, 0, 6};      // 1 x 1 of colour 6
    struct record_case {
        const char *name;
        std::vector<uint8_t> middle;
        int last_kept;
    };
    // The first two are 0x141 = 321 pixels wide, the second with the transparency bit set. Their
    // three runs give 387 pixels, enough to cover the row, so the next record can still be found.
    // The third claims 320 x 255 = 81600 pixels in a file of 33 bytes, where two bytes code at
    // most 129, so its end cannot be found.
    const record_case cases[] = {
        {"wider than a screen row", {0x41, 0x01, 1, 0x80, 0, 0x80, 0, 0x80, 0}, 1},
        {"wide and transparent", {0x41, 0x81, 1, 0x80, 0, 0x80, 0, 0x80, 0}, 1},
        {"more pixels than the file could code", {0x40, 0x01, 255, 0x80, 0, 0x80, 0}, 0},
        {"crafted 32767 x 255", {0xFF, 0x7F, 255, 0x80, 0}, 0},
    };
    for (const record_case &c : cases) {
        std::vector<uint8_t> records = first;
        records.insert(records.end(), c.middle.begin(), c.middle.end());
        records.insert(records.end(), last.begin(), last.end());
        std::vector<uint8_t> b = raw(3, records);
        // Pictures kept from the case before must not be able to satisfy the checks below.
        grf_clear();
        ASSERT_TRUE(grf_parse(b.data(), b.size())) << c.name;
        expect_picture(0, {2, 1, 0, {5, 5}});
        EXPECT_EQ(grf_get(1), nullptr) << c.name;
        EXPECT_EQ(drawn_after(1), 11) << c.name;
        // With the table refilled, the zeros expected below prove that the walk wrote an entry for
        // each missing picture rather than skipping it.
        memset(og_sprite_width, 0xAA, sizeof og_sprite_width);
        ASSERT_EQ(og_data_grf(b.data(), b.size()), 0) << c.name;
        EXPECT_EQ(og_sprite_width[0], 2) << c.name;
        EXPECT_EQ(og_sprite_width[1], 0) << c.name;
        if (c.last_kept) {
            expect_picture(2, {1, 1, 0, {6}});
            EXPECT_EQ(og_sprite_width[2], 1) << c.name;
        } else {
            EXPECT_EQ(grf_get(2), nullptr) << c.name;
            EXPECT_EQ(og_sprite_width[2], 0) << c.name;
        }
    }
}

TEST_F(Grf, LoadReadsAFileFromDisk)
{
    std::string dir = tk_temp_dir("grf");
    std::vector<standin_picture> pics = {pic(3, 3, 0)};
    ASSERT_TRUE(tk_write(dir + "/ORVAX.GRF", file_of(pics)));
    EXPECT_FALSE(grf_load((dir + "/MISSING.GRF").c_str()));
    // The fixture left no pictures, so this shows that the failed load added none.
    EXPECT_EQ(grf_get(0), nullptr);
    EXPECT_TRUE(grf_load((dir + "/ORVAX.GRF").c_str()));
    expect_picture(0, pics[0]);
    tk_remove_tree(dir);
}

TEST_F(Grf, StandInFileHoldsEveryPicture)
{
    std::vector<standin_picture> pics;
    standin_pictures(&pics);
    ASSERT_EQ(pics.size(), (size_t)STANDIN_PICTURE_COUNT);
    std::vector<uint8_t> b;
    standin_grf_bytes(&b);
    ASSERT_TRUE(grf_parse(b.data(), b.size()));
    ASSERT_EQ(og_data_grf(b.data(), b.size()), 0);
    for (int i = 0; i < STANDIN_PICTURE_COUNT; i++) {
        expect_picture(i, pics[i]);
        // The table holds one byte for each picture, so a width above 255 is compared by its low
        // eight bits: 300 would be 44.
        EXPECT_EQ(og_sprite_width[i], (uint8_t)pics[i].width) << "picture " << i;
    }
}
