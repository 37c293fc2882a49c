// Discs and rings as spans: the midpoint row table, the squashed filled disc, clipping at the
// view's edges, the random edge jitter, and the outline ring.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <vector>

#include "game/render/og_circle.h"
#include "game/universe/og_rng.h"

namespace {

og_game rec;

struct span_t {
    int x, w, y;
};

std::vector<span_t> spans_of(int first = 0)
{
    std::vector<span_t> v;
    for (int i = first; i < rec.span_count; i++)
        v.push_back({rec.spans[i].x, rec.spans[i].len, rec.spans[i].y});
    return v;
}

class Circle : public ::testing::Test {
  protected:
    void SetUp() override { memset((void *)&rec, 0, sizeof rec); }
};

TEST_F(Circle, DiscRowWidths)
{
    // The row table of a few radii, worked through the midpoint steps by hand: the middle
    // rows full width, the caps narrow.
    struct {
        int n;
        std::vector<int> widths;
    } cases[] = {
        {1, {2, 2}},
        {2, {2, 4, 4, 2}},
        {5, {4, 6, 8, 10, 10, 10, 10, 8, 6, 4}},
        {8, {4, 8, 10, 12, 14, 14, 16, 16, 16, 16, 14, 14, 12, 10, 8, 4}},
    };
    for (const auto &c : cases) {
        og_draw_circle(&rec, 100, 60, (uint16_t)c.n, 0, 0, 0);
        for (int i = 0; i < 2 * c.n; i++) {
            EXPECT_EQ(rec.circle_rows[i].width, c.widths[i]) << c.n << " row " << i;
            EXPECT_EQ(rec.circle_rows[i].left, 100 - c.widths[i] / 2) << c.n << " row " << i;
        }
    }
    // Larger circles: every row's half-width within a pixel and a half of the true circle's
    // at the row's middle.
    for (int n : {25, 60, 140, 495}) {
        og_draw_circle(&rec, 150, 60, (uint16_t)n, 0, 0, 0);
        for (int i = 0; i < 2 * n; i++) {
            double y = n - i - 0.5;
            double half = sqrt((double)n * n - y * y);
            EXPECT_NEAR(rec.circle_rows[i].width / 2.0, half, 1.5) << n << " row " << i;
        }
    }
}

TEST_F(Circle, FilledDiscsAreSquashedAndClipped)
{
    // Radius 1 at (100, 50): t = 49, spans {99, 2} on rows 49 and 50.
    og_draw_circle(&rec, 100, 50, 1, 0, 0, 0);
    std::vector<span_t> s = spans_of();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].x, 99);
    EXPECT_EQ(s[0].w, 2);
    EXPECT_EQ(s[0].y, 49);
    EXPECT_EQ(s[1].y, 50);

    // Radius 8: 16 table rows, two of them (r = 11 and r = 3) left out: 14 rows from cy - 7.
    rec.span_count = 0;
    og_draw_circle(&rec, 100, 50, 8, 0, 0, 0);
    s = spans_of();
    ASSERT_EQ(s.size(), 14u);
    const int widths[14] = {4, 8, 10, 12, 14, 16, 16, 16, 16, 14, 14, 12, 8, 4};
    for (int i = 0; i < 14; i++) {
        EXPECT_EQ(s[i].y, 43 + i);
        EXPECT_EQ(s[i].w, widths[i]) << i;
    }

    // Centred at x = -10, radius 30: clipped at column 0; at x = -30 nothing at all.
    rec.span_count = 0;
    og_draw_circle(&rec, -10, 50, 30, 0, 0, 0);
    s = spans_of();
    ASSERT_FALSE(s.empty());
    for (const span_t &p : s) {
        EXPECT_EQ(p.x, 0);
        EXPECT_LE(p.w, 20);
    }
    rec.span_count = 0;
    og_draw_circle(&rec, -30, 50, 30, 0, 0, 0);
    og_draw_circle(&rec, 334, 50, 30, 0, 0, 0);
    og_draw_circle(&rec, 100, -30, 30, 0, 0, 0);
    og_draw_circle(&rec, 100, 154, 30, 0, 0, 0);
    og_draw_circle(&rec, 100, 50, 496, 0, 0, 0);
    og_draw_circle(&rec, 100, 50, 0, 0, 0, 0);
    EXPECT_EQ(rec.span_count, 0);

    // Cut by the right edge and the top: spans end at column 304, rows start at 0.
    og_draw_circle(&rec, 300, 5, 20, 0, 0, 0);
    s = spans_of();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0].y, 0);
    for (const span_t &p : s) {
        EXPECT_LE(p.x + p.w, 304);
        EXPECT_GE(p.y, 0);
    }
}

TEST_F(Circle, JitteredEdges)
{
    // Mask 1: one 32-bit draw per span, its high half moving the left end left by 0 or 1,
    // its low half the right end right by 0 or 1, plus one more with mcga.
    for (int mcga = 0; mcga < 2; mcga++) {
        og_rng_set(rec.rng, og_rng_init());
        rec.span_count = 0;
        og_draw_circle(&rec, 100, 50, 8, 0, 0, 0);
        std::vector<span_t> clean = spans_of();
        uint16_t expect_rng[4];
        og_rng_set(expect_rng, og_rng_init());
        rec.span_count = 0;
        og_draw_circle(&rec, 100, 50, 8, 1, 0, mcga);
        std::vector<span_t> s = spans_of();
        ASSERT_EQ(s.size(), clean.size());
        for (size_t i = 0; i < s.size(); i++) {
            uint32_t v = og_rng_step(expect_rng);
            int gl = (int)(v >> 16 & 1), gr = (int)(v & 1);
            EXPECT_EQ(s[i].x, clean[i].x - gl) << i;
            EXPECT_EQ(s[i].x + s[i].w, clean[i].x + clean[i].w + gr + mcga) << i;
        }
        EXPECT_EQ(0, memcmp(rec.rng, expect_rng, sizeof expect_rng));
    }
}

TEST_F(Circle, OutlineRing)
{
    og_draw_circle(&rec, 150, 60, 10, 0, 1, 0);
    std::vector<span_t> s = spans_of();
    ASSERT_FALSE(s.empty());
    // The caps: row 0's entry one row above t (t = 60 - 10 + 1 = 51), and row m's (m = 19)
    // on t + 19; the sides in between are narrow steps, never wider than the caps' offset.
    EXPECT_EQ(s.front().y, 50);
    EXPECT_EQ(s.front().x, rec.circle_rows[0].left);
    EXPECT_EQ(s.front().w, rec.circle_rows[0].width);
    EXPECT_EQ(s.back().y, 51 + 19);
    for (size_t i = 1; i + 1 < s.size(); i++) {
        EXPECT_GE(s[i].y, 51);
        EXPECT_LE(s[i].y, 51 + 18);
        EXPECT_LE(s[i].w, 8) << i;
    }
    // A ring whose cap would cross an edge loses that cap, nothing else.
    rec.span_count = 0;
    og_draw_circle(&rec, 5, 60, 10, 0, 1, 0);
    for (const span_t &p : spans_of())
        EXPECT_GE(p.x, 0);
}

TEST_F(Circle, AFullSpanTableDropsSpans)
{
    rec.span_count = OG_SPAN_CAPACITY - 3;
    og_draw_circle(&rec, 100, 50, 8, 0, 0, 0);
    EXPECT_EQ(rec.span_count, OG_SPAN_CAPACITY);
}

}  // namespace
