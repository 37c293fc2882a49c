// Drawing primitives: the entries they record, the text pool, the pen and its control codes,
// text widths, the event list and the frame flip.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "game/render/og_render.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"

namespace {

og_game rec;  // too large for the stack

struct expect_entry {
    const char *what;
    int kind, colour;
    int16_t f[8];
};

class Render : public ::testing::Test {
  protected:
    void SetUp() override
    {
        memset((void *)&rec, 0, sizeof rec);
        // Garbage in the list shows fields that a primitive forgets to clear.
        memset((void *)rec.view.draw_list, 0x5A, 64 * sizeof(og_entry));
        for (int c = 0; c < 91; ++c)
            og_glyph_width[c] = (int8_t)(c % 5 + 3);  // 'A' (33) -> 6, 'B' -> 7
        for (int p = 0; p < OG_GRF_PICTURES; ++p)
            og_sprite_width[p] = (uint8_t)(p + 100);
    }
    og_view *v = &rec.view;
};

void check(const og_entry &e, const expect_entry &x)
{
    EXPECT_EQ(e.kind, x.kind) << x.what;
    EXPECT_EQ(e.colour, x.colour) << x.what;
    const int16_t got[8] = {e.f1, e.f2, e.f3, e.f4, e.f5, e.f6, e.f7, e.f8};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(got[k], x.f[k]) << x.what << " f" << k + 1;
}

TEST_F(Render, EachPrimitiveRecordsItsZeroFilledEntry)
{
    const int16_t quad[8] = {1, 2, 3, 4, 5, 6, -7, 8};
    og_render_quad(v, 9, quad);
    og_render_line(v, 4, 10, 20, 30, 40);  // (xb, yb), then (xa, ya)
    og_render_clipped_line(v, 5, 10, 20, 30, 40);
    og_render_pixel(v, 6, -1, 123);
    og_render_dust(v, 7, 303, 0);
    og_render_sprite(v, 51, 296, 157);
    og_render_rect(v, 0, 8, 9, 304, 124);
    og_render_spans(v, 182, 40000, 12);
    og_render_spans(v, 182, 7, 0);         // nothing at all
    og_render_blip(v, 3, 150, 170, 0xF6);  // a signed byte: -10
    og_render_blip(v, 3, 150, 170, 0x7F);

    const expect_entry want[] = {
        {"quad", 2, 9, {1, 2, 3, 4, 5, 6, -7, 8}},
        {"line", 4, 4, {30, 40, 10, 20, 0, 0, 0, 0}},
        {"clipped line", 6, 5, {10, 20, 30, 40, 0, 0, 0, 0}},
        {"pixel", 8, 6, {-1, 123, 0, 0, 0, 0, 0, 0}},
        {"dust", 20, 7, {303, 0, 0, 0, 0, 0, 0, 0}},
        {"sprite", 10, 51, {296, 157, 0, 0, 0, 0, 0, 0}},
        {"rect", 14, 0, {8, 9, 304, 124, 0, 0, 0, 0}},
        {"spans", 16, 182, {-25536, 12, 0, 0, 0, 0, 0, 0}},
        {"blip up", 18, 3, {150, 170, -10, 0, 0, 0, 0, 0}},
        {"blip down", 18, 3, {150, 170, 127, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(v->draw_count, (int)(sizeof want / sizeof want[0]));
    for (size_t i = 0; i < sizeof want / sizeof want[0]; ++i)
        check(v->draw_list[i], want[i]);
    EXPECT_EQ(v->last_cell, 151);  // the sprite's width
}

TEST_F(Render, FullListDropsEverythingButTheSpriteWidth)
{
    v->draw_count = OG_DRAW_CAPACITY;
    const uint8_t t[] = "AB";
    const int16_t quad[8] = {};
    og_render_quad(v, 1, quad);
    og_render_line(v, 1, 0, 0, 1, 1);
    og_render_rect(v, 1, 0, 0, 1, 1);
    og_render_blip(v, 1, 0, 0, 1);
    og_render_text(v, 1, 0, 0, t, 2, 0);
    EXPECT_EQ(og_render_add(v, 0, 0), nullptr);
    og_render_sprite(v, 7, 0, 0);
    EXPECT_EQ(v->draw_count, OG_DRAW_CAPACITY);
    EXPECT_EQ(v->text_used, 0);
    EXPECT_EQ(v->last_cell, 107);    // still left behind
    og_render_sprite(v, 139, 0, 0);  // no such picture: the byte stays
    EXPECT_EQ(v->last_cell, 107);
}

TEST_F(Render, TextsGoToThePoolWholeAndInOrder)
{
    const uint8_t a[] = {'A', 0, 'Z', 'Z'};  // bytes after a 0 are copied too
    const uint8_t b[] = {'B', 'B', 'B'};
    og_render_text(v, 15, 10, 20, a, 4, 1);
    og_render_text(v, 14, 30, 40, b, 3, 0);
    og_render_text(v, 14, 30, 40, b, -1, 0);  // a negative length records nothing
    ASSERT_EQ(v->draw_count, 2);
    check(v->draw_list[0], {"first text", 12, 15, {10, 20, 0, 4, 1, 0, 0, 0}});
    check(v->draw_list[1], {"second text", 12, 14, {30, 40, 4, 3, 0, 0, 0, 0}});
    EXPECT_EQ(v->text_used, 7);
    EXPECT_EQ(memcmp(v->text_pool, "A\0ZZBBB", 7), 0);

    // The pool holds 32767 bytes a frame; a text that would pass that is dropped whole.
    v->text_used = OG_TEXT_CAPACITY - 1 - 3;
    og_render_text(v, 1, 0, 0, b, 3, 0);
    EXPECT_EQ(v->draw_count, 3);
    og_render_text(v, 1, 0, 0, b, 1, 0);
    EXPECT_EQ(v->draw_count, 3);
    EXPECT_EQ(v->text_used, OG_TEXT_CAPACITY - 1);

    // After the host has composed the frame, drawing starts again at entry 0, offset 0.
    rec.span_count = 5;
    rec.event_count = 5;
    og_output_begin(&rec);
    og_render_text(v, 2, 1, 2, b, 2, 0);
    EXPECT_EQ(v->draw_count, 1);
    check(v->draw_list[0], {"after begin", 12, 2, {1, 2, 0, 2, 0, 0, 0, 0}});
    EXPECT_EQ(rec.span_count, 0);
    EXPECT_EQ(rec.event_count, 0);
}

TEST_F(Render, PenFollowsWidthsAndControlCodes)
{
    struct pen_case {
        const char *what;
        std::vector<uint8_t> text;
        int x, y;  // pen after the text, started at (100, 50)
    } cases[] = {
        {"glyphs add their widths", {'A', 'B', ' '}, 100 + 6 + 7 + 3, 50},
        {"colour code skips its parameter", {'A', 1, 'B', 'A'}, 100 + 6 + 6, 50},
        {"0 stops", {'A', 0, 'A'}, 106, 50},
        {"bytes outside 32..122 are skipped", {'A', 200, 31, 'A'}, 112, 50},
        {"position code as the last five bytes", {'A', 2, 0x2C, 0x01, 0xF6, 0xFF}, 300, -10},
        {"lone position code stops", {'A', 2, 1, 2, 3}, 106, 50},
        {"position then more glyphs", {2, 10, 0, 20, 0, 'B'}, 17, 20},
    };
    for (const pen_case &c : cases) {
        og_output_begin(&rec);
        og_pen(v, 100, 50, 11);
        og_text(v, c.text.data(), (int)c.text.size(), 1);
        EXPECT_EQ(v->pen_x, c.x) << c.what;
        EXPECT_EQ(v->pen_y, c.y) << c.what;
        ASSERT_EQ(v->draw_count, 1) << c.what;
        check(v->draw_list[0], {c.what, 12, 11, {100, 50, 0, (int16_t)c.text.size(), 1, 0, 0, 0}});
    }
}

TEST_F(Render, TextWalkLeavesTheLastCell)
{
    // Last character 'B' drawn at (100 + 6, 3): (3 x 64 + 106) mod 256.
    const uint8_t t[] = {'A', 'B', 200};
    og_render_text(v, 1, 100, 3, t, 3, 0);
    EXPECT_EQ(v->last_cell, (3 * 64 + 106) % 256);
    // A control byte below 32 also counts as a cell, at the position after the move.
    const uint8_t u[] = {2, 5, 0, 1, 0, 7};
    og_render_text(v, 1, 0, 0, u, 6, 0);
    EXPECT_EQ(v->last_cell, 64 + 5);
}

TEST_F(Render, HeaderBlocksSetThePen)
{
    const uint8_t block[] = {0x20, 0x00, 0x40, 0x00, 14, 'A', 'B'};
    og_text_header(v, block, 4, 0);  // too short: nothing
    EXPECT_EQ(v->draw_count, 0);
    og_text_header(v, block, 5, 0);  // an empty text at the header's place
    ASSERT_EQ(v->draw_count, 1);
    check(v->draw_list[0], {"empty", 12, 14, {32, 64, 0, 0, 0, 0, 0, 0}});
    og_text_header(v, block, 7, 1);
    check(v->draw_list[1], {"two glyphs", 12, 14, {32, 64, 0, 2, 1, 0, 0, 0}});
    EXPECT_EQ(v->pen_x, 32 + 13);
    EXPECT_EQ(v->pen_colour, 14);
}

TEST_F(Render, TextWidthSkipsColourCodesAndStopsAtPositions)
{
    og_glyph_width['Z' - 32] = -4;  // widths are added as unsigned bytes, as the pen moves
    struct {
        const char *text;
        int width;
    } cases[] = {
        {"AB", 13},
        {"A\x01"
         "BA",
         12},  // the colour parameter is no glyph
        {"A\x01"
         "\0"
         "BA",
         19},  // colour 0 is a colour, not the end of the text
        {"A\x01"
         "\0"
         "\0",
         6},
        {"A\x02"
         "BBBBB",
         6},  // a position code ends the measure
        {"A\x7F"
         "A",
         12},  // bytes above 122 have no width
        {"AZ", 6 + 252},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(og_text_width((const uint8_t *)c.text), c.width) << c.text;
}

int waits;
uint32_t wait_target;
int wait_present;

void fake_wait(og_game *g, uint32_t target, int present_first)
{
    waits++;
    wait_target = target;
    wait_present = present_first;
    g->ticks = target + 1;  // the clock moved on while waiting
}

TEST_F(Render, EventsAreStampedAndCapped)
{
    const int16_t quad[8] = {};
    og_render_quad(v, 1, quad);
    EXPECT_EQ(og_event_add(&rec, 10, 5188), 1);
    EXPECT_EQ(rec.events[0].kind, 10);
    EXPECT_EQ(rec.events[0].value, 5188);
    EXPECT_EQ(rec.events[0].at, 1);
    while (rec.event_count < OG_EVENT_CAPACITY)
        og_event_add(&rec, 1, 0);
    EXPECT_EQ(og_event_add(&rec, 4, 0x0311), OG_EVENT_CAPACITY);  // the 4097th is dropped
    EXPECT_EQ(rec.events[OG_EVENT_CAPACITY - 1].kind, 1);

    // A flip with no room records no event but still waits two ticks past the last flip.
    waits = 0;
    rec.wait_for = fake_wait;
    rec.frame_tick = 40;
    og_view_flip(&rec);
    EXPECT_EQ(rec.event_count, OG_EVENT_CAPACITY);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(wait_target, 42u);
    EXPECT_EQ(wait_present, 1);
    EXPECT_EQ(rec.frame_tick, 43u);

    og_output_begin(&rec);
    og_view_flip(&rec);
    ASSERT_EQ(rec.event_count, 1);
    EXPECT_EQ(rec.events[0].kind, 9);
    EXPECT_EQ(wait_target, 45u);

    rec.wait_for = nullptr;  // without a host the flip only records
    rec.ticks = 99;
    og_view_flip(&rec);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(rec.frame_tick, 99u);
}

TEST_F(Render, ViewClearDrawsTheViewAreaAndConsole)
{
    og_view_clear(&rec);
    ASSERT_EQ(v->draw_count, 3);
    check(v->draw_list[0], {"view", 14, 0, {8, 9, 304, 124, 0, 0, 0, 0}});
    check(v->draw_list[1], {"console", 10, 0, {96, 160, 0, 0, 0, 0, 0, 0}});
    check(v->draw_list[2], {"compass", 10, 51, {296, 157, 0, 0, 0, 0, 0, 0}});
}

}  // namespace
