// Frame composition: each kind of display entry rasterised into the frame, events ordered
// against the entries, text with its shadow and codes, pictures and their corner marks, and
// the palettes. The data-segment tables are filled here with small known values, so every
// expected pixel can be worked out by hand.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/state/og_data.h"
#include "host/grf.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

// Every test shares this one game. SetUp zeroes it, so entries, events and spans left by one test
// can't reach the next.
og_game G;

// Origin of the view on the screen. Polygons, lines, pixels, dust and spans are given relative to
// it and their expected pixels need this offset; rectangles, blips, pictures and text use screen
// coordinates directly.
enum { VX = SCREEN_VIEW_X, VY = SCREEN_VIEW_Y };

// Text colour c after screen_init: entries 16..20 and 37..41 are taken from 42..51.
uint8_t tc(int c)
{
    // Colour 17, for example, becomes from[1] = 43 and so is expected as 143.
    static const int from[] = {42, 43, 44, 45, 46};
    static const int from2[] = {47, 48, 49, 50, 51};
    if (c >= 16 && c <= 20)
        c = from[c - 16];
    else if (c >= 37 && c <= 41)
        c = from2[c - 37];
    // The 100 matches the text colour table that SetUp fills with 100 + c.
    return (uint8_t)(100 + c);
}

// Flipping the top bit makes every mapped value differ from its index, so a colour drawn without
// going through the table shows up as a wrong pixel.
uint8_t mcga(int c) { return (uint8_t)(c ^ 0x80); }

// First values of the dust and blip tables. The expected pixels add the colour wrapped to the
// table size: dust colour 11 gives 200 + 3, blip colour 33 gives 150 + 1. The corner mark is
// always 13, whatever colour or picture number the entry carries.
const uint8_t DUST0 = 200, BLIP0 = 150, MARK = 13;

// Gives all eight rows of a glyph the same bits. A glyph takes nine bytes: the rows, then a signed
// advance, which is why width may be negative.
void set_glyph(int ch, uint8_t row_bits, int8_t width)
{
    for (int r = 0; r < 8; r++)
        og_ds_initial[0x0C20 + 9 * ch + r] = row_bits;
    og_ds_initial[0x0C20 + 9 * ch + 8] = (uint8_t)width;
}

// Tests queue work with add, text and event, then call draw, which composes it into screen_px and
// empties the lists. The frame itself is kept, so a second draw in the same test works on top of
// the first.
class Screen : public ::testing::Test {
  protected:
    // The table-driven tests also call this by hand before each case, since expect_frame wants 0
    // wherever a case draws nothing.
    void SetUp() override
    {
        // Anything not filled below reads as 0, so characters without a glyph here have neither
        // pixels nor advance.
        memset(og_ds_initial, 0, sizeof og_ds_initial);
        for (int c = 0; c < 277; c++)
            og_ds_initial[0x20E9 + c] = (uint8_t)(100 + c);
        for (int k = 0; k < 8; k++)
            og_ds_initial[0x2656 + k] = (uint8_t)(DUST0 + k);
        for (int k = 0; k < 32; k++)
            og_ds_initial[0x265E + k] = (uint8_t)(BLIP0 + k);
        set_glyph('I', 0x80, 3);   // a bar in the glyph's leftmost column
        set_glyph('W', 0xFF, 8);   // a full block
        set_glyph('b', 0x01, -2);  // rightmost column, steps back
        for (int c = 0; c < 256; c++)
            og_mcga_colour[c] = mcga(c);
        // Palette entry n starts at level 3n, wrapped at 64: entry 0 is (0, 1, 2) and entry 1 is
        // (3, 4, 5).
        for (int i = 0; i < 768; i++)
            og_dac[i] = (uint8_t)(i % 64);
        // Pictures parsed by an earlier test must go, or the cases that expect the corner mark
        // would find a picture instead.
        grf_clear();
        memset(&G, 0, sizeof G);
        // Has to come after the tables are filled, because it takes text colours 16..20 and 37..41
        // from entries already in them.
        screen_init();
    }
    void TearDown() override { grf_clear(); }

    // Appends an entry to the draw list, filling its fields from f1 on in the order given. The
    // entry is returned so that a caller with a run-time list can set the fields itself.
    og_entry *add(int kind, int colour, std::initializer_list<int> f)
    {
        return tk_entry(&G.view, kind, colour, f);
    }
    void text(int x, int y, int colour, std::vector<uint8_t> bytes, int shadow)
    {
        // The entry records where its bytes will start, so it must be added before text_used moves
        // on.
        add(12, colour, {x, y, G.view.text_used, (int)bytes.size(), shadow});
        memcpy(G.view.text_pool + G.view.text_used, bytes.data(), bytes.size());
        G.view.text_used += (int)bytes.size();
    }
    void event(int kind, int value)
    {
        og_event *e = &G.events[G.event_count++];
        e->kind = (uint8_t)kind;
        e->value = (int16_t)value;
        // Stamps the event with the number of entries added so far, so it acts after those and
        // before the next one. The order of add and event calls in a test is therefore part of the
        // test.
        e->at = (uint16_t)G.view.draw_count;
    }
    void draw()
    {
        screen_draw(&G);
        // bar_y and frame_phase are not reset here, only the list counts.
        G.view.draw_count = G.view.text_used = G.span_count = G.event_count = 0;
    }
    // Takes screen coordinates; add VX and VY for a point in the view.
    uint8_t px(int x, int y) { return screen_px[y * SCREEN_W + x]; }
};

// Expected pixels: screen x0..x1 of row y in one colour.
struct run {
    // Both ends are included, so a single pixel has x0 equal to x1.
    int x0, x1, y;
    uint8_t colour;
};

// The frame must hold exactly the runs given (later runs win) and 0 elsewhere.
void expect_frame(const char *name, const std::vector<run> &runs)
{
    static uint8_t want[SCREEN_W * SCREEN_H];
    memset(want, 0, sizeof want);
    // Runs are painted without clipping, so each must already lie inside the screen.
    for (const run &r : runs)
        for (int x = r.x0; x <= r.x1; x++)
            want[r.y * SCREEN_W + x] = r.colour;
    // Counts every wrong pixel but reports only the first eight, which keeps a badly wrong frame
    // from flooding the log.
    int shown = 0;
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        if (screen_px[i] != want[i] && shown++ < 8)
            ADD_FAILURE() << name << ": pixel (" << i % SCREEN_W << ", " << i / SCREEN_W << ") is "
                          << (int)screen_px[i] << ", expected " << (int)want[i];
}

struct entry_case {
    const char *name;
    int kind, colour;
    // Values for f1, f2 and so on, at most eight.
    std::vector<int> f;
    std::vector<run> want;
};

// A run in view coordinates.
run v(int x0, int x1, int y, uint8_t c) { return {x0 + VX, x1 + VX, y + VY, c}; }

// One pair of left and right ends per row, going down from first_y, in view coordinates.
std::vector<run> triangle_rows(const std::vector<std::pair<int, int>> &rows, int first_y, uint8_t c)
{
    std::vector<run> out;
    for (size_t k = 0; k < rows.size(); k++)
        out.push_back(v(rows[k].first, rows[k].second, first_y + (int)k, c));
    return out;
}

// A vertical bar one pixel wide, in screen coordinates unlike triangle_rows; y1 is included.
std::vector<run> column(int x, int y0, int y1, uint8_t c)
{
    std::vector<run> out;
    for (int y = y0; y <= y1; y++)
        out.push_back({x, x, y, c});
    return out;
}

// Keeps the order of its parts, which matters where they overlap: the shadow columns are listed
// before the glyphs that cover them.
std::vector<run> join(std::initializer_list<std::vector<run>> parts)
{
    std::vector<run> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST_F(Screen, EachEntryKindDrawsExactlyItsPixels)
{
    const uint8_t c5 = mcga(5);
    // Two worked cases: the rectangle at x = -5, y = 198, 8 wide and 9 high, covers -5..2 by
    // 198..206 and keeps 0..2 by 198..199 on the screen. Cycling colour 22 with phase 3 looks up
    // (3 - 122) & 255 = 137, and the table turns that into 9.
    const entry_case cases[] = {
        {"triangle above the view", 0, 5, {0, -10, 50, -20, 30, -1}, {}},
        {"triangle below the view", 0, 5, {0, 124, 50, 200, 30, 130}, {}},
        {"flat triangle clipped to 0..303", 0, 5, {-20, 5, 400, 5, 100, 5}, {v(0, 303, 5, c5)}},
        {"right triangle",
         0,
         5,
         {0, 0, 4, 0, 0, 4},
         triangle_rows({{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}, 0, c5)},
        // x = 10 + (y x -10) / 3 truncates toward zero: 7 and 4, not 6 and 3.
        {"edge division truncates toward zero",
         0,
         5,
         {0, 0, 10, 0, 0, 3},
         triangle_rows({{0, 10}, {0, 7}, {0, 4}, {0, 0}}, 0, c5)},
        // (y + 32768) x 65535 overflows 32 bits on every row; the edge is x = y.
        {"edge product needs 64 bits",
         0,
         5,
         {-32768, -32768, 32767, 32767, 32767, -32768},
         [] {
             // On row 1 the product is 32769 x 65535 = 2147516415, above the signed 32-bit maximum
             // of 2147483647. Divided by 65535 it gives 32769, and -32768 + 32769 = 1, the left
             // end expected there. The right edge at 32767 is cut to 303.
             std::vector<run> r;
             for (int y = 0; y < 124; y++)
                 r.push_back(v(y, 303, y, mcga(5)));
             return r;
         }()},
        {"quadrilateral",
         2,
         5,
         {10, 10, 13, 10, 13, 12, 10, 12},
         triangle_rows({{10, 13}, {10, 13}, {10, 13}}, 10, c5)},
        {"line from (-5, 10) to (5, 10)", 4, 5, {-5, 10, 5, 10}, {v(0, 5, 10, c5)}},
        {"steep line",
         6,
         5,
         {3, 0, 4, 3},
         {v(3, 3, 0, c5), v(3, 3, 1, c5), v(4, 4, 2, c5), v(4, 4, 3, c5)}},
        {"line backwards past the corner",
         4,
         5,
         {2, 2, -3, -3},
         {v(0, 0, 0, c5), v(1, 1, 1, c5), v(2, 2, 2, c5)}},
        {"pixel", 8, 5, {303, 123}, {v(303, 303, 123, c5)}},
        {"pixel right of the view", 8, 5, {304, 0}, {}},
        {"pixel left of the view", 8, 5, {-1, 0}, {}},
        {"cycling colour 22 follows frame_phase",
         8,
         22,
         {0, 0},
         {v(0, 0, 0, mcga((3 - 122) & 255))}},
        {"dust", 20, 11, {7, 9}, {v(7, 7, 9, DUST0 + 3)}},
        {"dust outside the view", 20, 1, {0, 124}, {}},
        {"rectangle clipped to the screen",
         14,
         5,
         {-5, 198, 8, 9},
         {{0, 2, 198, c5}, {0, 2, 199, c5}}},
        {"rectangle of width 0", 14, 5, {10, 10, 0, 5}, {}},
        {"rectangle of height -1", 14, 5, {10, 10, 5, -1}, {}},
        {"blip of length 0", 18, 33, {100, 100, 0}, {{100, 101, 100, BLIP0 + 1}}},
        {"blip going up",
         18,
         2,
         {100, 100, -3},
         join({column(100, 98, 100, BLIP0 + 2), {{100, 101, 97, BLIP0 + 2}}})},
        {"blip going down off the screen",
         18,
         2,
         {319, 197, 2},
         join({column(319, 197, 198, BLIP0 + 2), {{319, 319, 199, BLIP0 + 2}}})},
        {"missing picture: the corner mark",
         10,
         7,
         {10, 20},
         join({{{10, 15, 20, MARK}}, column(10, 21, 25, MARK)})},
        {"corner mark clipped", 10, 7, {317, 198}, {{317, 319, 198, MARK}, {317, 317, 199, MARK}}},
    };
    for (const entry_case &c : cases) {
        SetUp();
        // Set after SetUp, which would zero it again; the cycling colour case depends on it.
        G.frame_phase = 3;
        std::vector<int> f = c.f;
        // The values sit in a vector, which add can't take, so the entry is added empty and its
        // fields are written through the pointers below.
        og_entry *e = add(c.kind, c.colour, {});
        int16_t *fields[8] = {&e->f1, &e->f2, &e->f3, &e->f4, &e->f5, &e->f6, &e->f7, &e->f8};
        for (size_t i = 0; i < f.size(); i++)
            *fields[i] = (int16_t)f[i];
        draw();
        expect_frame(c.name, c.want);
    }
}

TEST_F(Screen, SpansAreClippedAndBoundedByTheTable)
{
    // Each span is x, width and row. The first covers -3..6 and keeps 0..6, the second covers
    // 300..309 and keeps 300..303, the third has no width and the fourth lies one row below the
    // view.
    const og_span table[] = {{-3, 10, 2}, {300, 10, 3}, {5, 0, 4},
                             {5, 5, 124}, {20, 2, 6},   {40, 2, 7}};
    memcpy(G.spans, table, sizeof table);
    G.span_count = 5;  // the last span is not in use
    // First span and count. Nine spans from span 1 would run past the table, so only spans 1..4
    // are taken; a count of 0 draws nothing.
    add(16, 9, {1, 9});
    add(16, 9, {0, 1});
    add(16, 9, {2, 0});
    draw();
    uint8_t c = mcga(9);
    expect_frame("spans", {v(0, 6, 2, c), v(300, 303, 3, c), v(20, 21, 6, c)});
}

TEST_F(Screen, TextDrawsGlyphsWithShadowAndCodes)
{
    struct text_case {
        const char *name;
        std::vector<uint8_t> bytes;
        int shadow;
        std::vector<run> want;
    };
    // The shadow is a whole pass of its own, one pixel right and down in colour + 21, made before
    // the text pass. Code 1 takes a colour byte, code 2 takes x and y as two low-byte-first words,
    // and 0 ends the text. In the last case 0x3E, 0x01 is x = 318, leaving two columns on the
    // screen. After 'b' the position steps back from 50 to 48, and byte 200 neither draws nor
    // moves it.
    const text_case cases[] = {
        {"shadowed glyph drawn twice",
         {'I'},
         1,
         join({column(51, 51, 58, tc(7 + 21)), column(50, 50, 57, tc(7))})},
        {"no shadow", {'I'}, 0, column(50, 50, 57, tc(7))},
        {"colour code, position code, end",
         {'I', 1, 10, 'I', 2, 100, 0, 60, 0, 'I', 0, 'I'},
         1,
         join({column(51, 51, 58, tc(28)), column(54, 51, 58, tc(31)), column(101, 61, 68, tc(31)),
               column(50, 50, 57, tc(7)), column(53, 50, 57, tc(10)),
               column(100, 60, 67, tc(10))})},
        {"text colours 16..20 come from entries 42..46",
         {1, 17, 'I'},
         0,
         column(50, 50, 57, tc(17))},
        {"colour code in the last byte ends the pass", {'I', 1}, 0, column(50, 50, 57, tc(7))},
        {"short position code is skipped by itself",
         {'I', 2, 'I', 'I'},
         0,
         join({column(50, 50, 57, tc(7)), column(53, 50, 57, tc(7)), column(56, 50, 57, tc(7))})},
        {"signed advance and bytes above 122",
         {'b', 200, 'I'},
         0,
         join({column(57, 50, 57, tc(7)), column(48, 50, 57, tc(7))})},
        {"glyph clipped at the screen edge",
         {2, 0x3E, 0x01, 196, 0, 'W'},
         0,
         {{318, 319, 196, tc(7)},
          {318, 319, 197, tc(7)},
          {318, 319, 198, tc(7)},
          {318, 319, 199, tc(7)}}},
    };
    for (const text_case &c : cases) {
        SetUp();
        text(50, 50, 7, c.bytes, c.shadow);
        draw();
        expect_frame(c.name, c.want);
    }
}

TEST_F(Screen, TextEntriesOutsideThePoolInUseAreNotDrawn)
{
    text(50, 50, 7, {'I', 'I'}, 0);
    // Two bytes are in use, so these are a negative start, a negative length, an end at 3 and a
    // start far beyond the pool. They are placed at (10, 10), away from the valid text, so that a
    // drawn one would show.
    const int bad[][2] = {{-1, 1}, {0, -1}, {1, 2}, {32767, 1}};
    for (const auto &b : bad)
        add(12, 7, {10, 10, b[0], b[1], 0});
    draw();
    expect_frame("pool bounds", join({column(50, 50, 57, tc(7)), column(53, 50, 57, tc(7))}));
}

TEST_F(Screen, EventsTakeEffectBetweenTheEntriesTheyWereAddedBetween)
{
    // Box filled with colour 1, saved, overdrawn with colour 2, restored: colour 1 wins.
    add(14, 1, {24, 12, 274, 117});
    // Event 7 saves an area and event 8 restores it; value 1 is the box, 2 the strip. The box
    // matches the rectangle above: x 24..297, y 12..128.
    event(7, 1);
    add(14, 2, {0, 0, 320, 200});
    event(8, 1);
    // The strip saved after the last entry, then the next frame overdraws and restores it.
    event(7, 2);
    draw();
    EXPECT_EQ(px(24, 12), mcga(1));
    EXPECT_EQ(px(297, 128), mcga(1));
    // Just outside the box on either side, where the restore must not reach.
    EXPECT_EQ(px(23, 12), mcga(2));
    EXPECT_EQ(px(298, 128), mcga(2));
    EXPECT_EQ(px(8, 0), mcga(2));

    // Ten rows high, one more than the strip, so row 9 keeps colour 3 and shows where the restored
    // area ends. The strip spans x 8..311 and rows 0..8.
    add(14, 3, {0, 0, 320, 10});
    event(8, 2);
    draw();
    EXPECT_EQ(px(8, 0), mcga(2)) << "strip restored from the save after the last entry";
    EXPECT_EQ(px(311, 8), mcga(2));
    EXPECT_EQ(px(7, 0), mcga(3));
    EXPECT_EQ(px(312, 8), mcga(3));
    EXPECT_EQ(px(8, 9), mcga(3));
}

// Events stamped out of order are still handled at their own positions.
TEST_F(Screen, EventsOutOfListOrderKeepTheirPositions)
{
    add(14, 1, {24, 12, 274, 117});
    add(14, 2, {24, 12, 274, 117});
    event(8, 1);
    // The restore stands first in the list but acts last. The save at position 1 catches colour 1
    // before the second rectangle covers it.
    G.events[0].at = 2;  // restore after both entries
    event(7, 1);
    G.events[1].at = 1;  // save between them
    draw();
    EXPECT_EQ(px(100, 50), mcga(1));
}

TEST_F(Screen, IconEventDrawsAPictureInItsKeyBarColumn)
{
    G.bar_y = 190;
    // The high byte, 3, is the column. With no picture loaded, the low byte does not affect the
    // expected pixels.
    event(4, 3 * 256 + 20);
    draw();
    // No picture file: the corner mark at column 3 (x = 88).
    expect_frame("icon", join({{{88, 93, 190, MARK}}, column(88, 191, 195, MARK)}));
}

TEST_F(Screen, PaletteEventSelectsADataSegmentPalette)
{
    // The reverse of og_dac's levels: entry 0 is (63, 62, 61) and entry 1 is (60, 59, 58), so the
    // two palettes can't be confused.
    for (int i = 0; i < 768; i++)
        og_ds_initial[5188 + i] = (uint8_t)(63 - i % 64);
    // The first pixel shows palette entry 1 and the second stays on entry 0, so out[0] and out[1]
    // check one entry each.
    screen_px[0] = 1;
    uint32_t out[SCREEN_W * SCREEN_H];
    screen_rgba(out);
    // og_dac entry 1 = (3, 4, 5); each level v x 255 / 63 truncated.
    EXPECT_EQ(out[0], 0xFF000000u | (3 * 255 / 63) << 16 | (4 * 255 / 63) << 8 | (5 * 255 / 63));
    EXPECT_EQ(out[1], 0xFF000000u | (0u << 16) | (1 * 255 / 63) << 8 | (2 * 255 / 63));

    event(10, 5188);
    draw();
    EXPECT_EQ(screen_palette, 5188);
    screen_rgba(out);
    EXPECT_EQ(out[0], 0xFF000000u | (60 * 255 / 63) << 16 | (59 * 255 / 63) << 8 | (58 * 255 / 63));
    EXPECT_EQ(out[1], 0xFF000000u | 255u << 16 | (62 * 255 / 63) << 8 | (61 * 255 / 63));

    // A palette that would run past the data segment is ignored; the last one stays.
    event(10, 65536 - 767);
    draw();
    EXPECT_EQ(screen_palette, 5188);
    // This offset selects og_dac again: the data segment holds only zeros there in this test, yet
    // entry 0 must come out as (0, 1, 2).
    event(10, 4420);
    draw();
    screen_rgba(out);
    EXPECT_EQ(out[1], 0xFF000000u | (1 * 255 / 63) << 8 | (2 * 255 / 63));
}

TEST_F(Screen, PaletteLevelsKeepSixBits)
{
    // All three levels reduce to 63, which scales to 255, so the pixel must be fully white.
    og_dac[0] = 63;
    og_dac[1] = 64 + 63;  // the DAC does not see the top bits
    og_dac[2] = 0xFF;
    uint32_t out[SCREEN_W * SCREEN_H];
    screen_rgba(out);
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
}

// A frame persists; later entries draw over earlier ones; pictures honour transparency.
TEST_F(Screen, ComposedFramesWithPictures)
{
    // Two pictures: 0 opaque 3 x 2 (1..6), 1 transparent 3 x 2 {0, 9, 0 / 9, 0, 9}.
    const uint8_t file[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    16, 0, 0, 0, 2, 0, 3, 0,
                            2, 5, 1, 2, 3, 4, 5, 6, 3, 0x80, 2,  5, 0, 9, 0, 9, 0, 9};
    // Must succeed before anything is drawn, or every picture below would turn into a corner mark.
    ASSERT_TRUE(grf_parse(file, sizeof file));

    add(14, 4, {0, 0, 320, 200});
    add(0, 6, {0, 0, 6, 0, 0, 6});
    // For pictures the colour argument is the picture number.
    add(10, 0, {VX, VY});
    add(10, 1, {VX + 1, VY + 1});
    add(10, 2, {300, 150});  // absent from the file: corner mark
    add(10, 0, {318, 199});  // clipped to one column, one row
    text(100, 100, 11, {'W'}, 1);
    draw();
    EXPECT_EQ(px(VX, VY), 1);
    EXPECT_EQ(px(VX + 1, VY), 2);
    EXPECT_EQ(px(VX + 2, VY), 3);
    EXPECT_EQ(px(VX, VY + 1), 4);
    EXPECT_EQ(px(VX + 1, VY + 1), 5) << "transparent 0 keeps the picture below";
    EXPECT_EQ(px(VX + 2, VY + 1), 9);
    EXPECT_EQ(px(VX + 3, VY + 1), mcga(6)) << "transparent 0 keeps the triangle";
    EXPECT_EQ(px(VX + 1, VY + 2), 9);
    EXPECT_EQ(px(VX + 6, VY), mcga(6));
    EXPECT_EQ(px(VX + 7, VY), mcga(4));
    EXPECT_EQ(px(300, 150), MARK);
    // The mark is six pixels long, 300..305, with its other arm going down from 300, so (301, 151)
    // keeps the background.
    EXPECT_EQ(px(305, 150), MARK);
    EXPECT_EQ(px(301, 151), mcga(4));
    // Two columns and one row of picture 0 fit here; its third column and second row fall off the
    // screen.
    EXPECT_EQ(px(318, 199), 1);
    EXPECT_EQ(px(319, 199), 2);
    EXPECT_EQ(px(100, 100), tc(11));
    EXPECT_EQ(px(107, 107), tc(11));
    // The block covers 100..107 and its shadow 101..108 in colour 11 + 21 = 32. Row 100 is above
    // the shadow, so (108, 100) is still background.
    EXPECT_EQ(px(108, 108), tc(32)) << "shadow corner";
    EXPECT_EQ(px(108, 100), mcga(4));

    // The next frame draws only a pixel: everything else stays.
    add(8, 1, {150, 60});
    draw();
    EXPECT_EQ(px(VX + 150, VY + 60), mcga(1));
    EXPECT_EQ(px(VX, VY), 1);
    EXPECT_EQ(px(100, 100), tc(11));
}

// The row rule computed the plain way (a 64-bit product and a division on every row), against
// the frame for many polygons, small and spanning the whole 16-bit range.
TEST_F(Screen, PolygonsFollowTheRowRuleEverywhere)
{
    // A fixed seed gives the same polygons on every run, so a failing round can be repeated.
    uint32_t seed = 99;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (int)((seed >> 8) % (uint32_t)(hi - lo + 1));
    };
    static uint8_t want[SCREEN_W * SCREEN_H];
    for (int round = 0; round < 600; round++) {
        int n = round % 2 ? 4 : 3;
        // The shape alternates by 2 and the size by 3, so each of the six combinations gets 100 of
        // the 600 rounds.
        int span = round % 3 == 0 ? 32767 : round % 3 == 1 ? 400 : 40;
        int xs[4] = {0, 0, 0, 0}, ys[4] = {0, 0, 0, 0};
        for (int k = 0; k < n; k++) {
            xs[k] = next(-span, span) + 150;
            ys[k] = next(-span, span) + 60;
            // Shifting towards the middle of the view can give up to 32767 + 150, too much for the
            // 16-bit fields. The low end, -32767 + 150, still fits.
            if (xs[k] > 32767)
                xs[k] = 32767;
            if (ys[k] > 32767)
                ys[k] = 32767;
        }
        // draw keeps the previous frame and SetUp is not called between rounds, so the last
        // polygon has to be wiped here.
        memset(screen_px, 0, sizeof screen_px);
        memset(want, 0, sizeof want);
        for (int y = 0; y < 124; y++) {
            // Starting with the left end above the right one makes a row that no edge touches come
            // out empty.
            int64_t l = INT64_MAX, r = INT64_MIN;
            for (int k = 0; k < n; k++) {
                int xa = xs[k], ya = ys[k], xb = xs[(k + 1) % n], yb = ys[(k + 1) % n];
                // Rows at both ends of an edge count, so the bottom row of a polygon is drawn too.
                if (y < std::min(ya, yb) || y > std::max(ya, yb))
                    continue;
                int64_t x0 = xa, x1 = xb;
                // A level edge adds both its ends, a sloping one a single point. From (10, 0) to
                // (0, 3), row 1 gives 10 + (1 x -10) / 3 = 7.
                if (ya != yb)
                    x0 = x1 = xa + (int64_t)(y - ya) * (xb - xa) / (yb - ya);
                // The row is filled from the leftmost to the rightmost crossing, so a
                // quadrilateral that is hollow or crosses itself is filled across the gap.
                l = std::min({l, x0, x1});
                r = std::max({r, x0, x1});
            }
            for (int64_t x = std::max<int64_t>(l, 0); x <= std::min<int64_t>(r, 303); x++)
                want[(y + VY) * SCREEN_W + VX + x] = 77;
        }
        // 77 ^ 0x80 is 205, which the colour table turns back into the 77 written to want.
        // Triangles pass a fourth point of (0, 0), which must have no effect.
        add(n == 3 ? 0 : 2, 77 ^ 0x80, {xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]});
        draw();
        ASSERT_EQ(0, memcmp(screen_px, want, sizeof want))
            << "polygon " << round << ": (" << xs[0] << "," << ys[0] << ") (" << xs[1] << ","
            << ys[1] << ") (" << xs[2] << "," << ys[2] << ") (" << xs[3] << "," << ys[3] << ")";
    }
}
