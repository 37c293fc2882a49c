// Sharp scaling on the processor against a plain reference: the frame enlarged pixel by pixel
// into a big picture, then sampled bilinearly at each output pixel's centre.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include <vector>

#include "host/sharp.h"

namespace {

uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// The reference: 1 x 1 output pixel of the enlarged picture sampled bilinearly.
double reference(const std::vector<uint32_t> &src, int sw, int sh, int kx, int ky, int dw, int dh,
                 int x, int y, int shift)
{
    int ew = sw * kx, eh = sh * ky;
    auto at = [&](int ex, int ey) { return (double)channel(src[(ey / ky) * sw + ex / kx], shift); };
    double u = fmin(fmax((x + 0.5) * ew / dw - 0.5, 0), ew - 1);
    double v = fmin(fmax((y + 0.5) * eh / dh - 0.5, 0), eh - 1);
    int u0 = (int)u, v0 = (int)v;
    int u1 = u0 + 1 < ew ? u0 + 1 : u0, v1 = v0 + 1 < eh ? v0 + 1 : v0;
    double fu = u - u0, fv = v - v0;
    return (at(u0, v0) * (1 - fu) + at(u1, v0) * fu) * (1 - fv) +
           (at(u0, v1) * (1 - fu) + at(u1, v1) * fu) * fv;
}

TEST(Sharp, MatchesEnlargeThenSmooth)
{
    // A small frame of unrelated colours: every pixel differs from its neighbours.
    const int sw = 7, sh = 5;
    std::vector<uint32_t> src(sw * sh);
    srand(7);
    for (auto &p : src)
        p = 0xFF000000u | (uint32_t)(rand() & 0xFFFFFF);
    const struct {
        int kx, ky, dw, dh;
    } cases[] = {
        {3, 3, 21, 15},                 // exactly the enlarged size: nothing to smooth
        {3, 3, 21, 18},                 // smoothed down the rows only, as the default window is
        {4, 5, 30, 26}, {1, 1, 10, 9},  // too small for a whole multiple: plain smoothing
        {2, 2, 9, 7},                   // smaller than the enlarged picture
    };
    for (const auto &c : cases) {
        std::vector<uint32_t> dst(c.dw * c.dh, 0), rows(sh * c.dw);
        ASSERT_TRUE(sharp_scale(src.data(), sw, sh, c.kx, c.ky, dst.data(), c.dw, c.dh, c.dw * 4,
                                rows.data()));
        int worst = 0;
        for (int y = 0; y < c.dh; y++)
            for (int x = 0; x < c.dw; x++)
                for (int shift : {0, 8, 16}) {
                    double want = reference(src, sw, sh, c.kx, c.ky, c.dw, c.dh, x, y, shift);
                    int d = abs((int)channel(dst[y * c.dw + x], shift) - (int)lround(want));
                    worst = d > worst ? d : worst;
                }
        // Weights in 256ths, rounded twice: within 2 of the exact mix.
        EXPECT_LE(worst, 2) << c.kx << "x" << c.ky << " to " << c.dw << "x" << c.dh;
        if (c.dw == sw * c.kx && c.dh == sh * c.ky) {
            for (int y = 0; y < c.dh; y++)
                for (int x = 0; x < c.dw; x++)
                    ASSERT_EQ(dst[y * c.dw + x], src[(y / c.ky) * sw + x / c.kx])
                        << "an exact size is a copy";
        }
    }
}

TEST(Sharp, RowsAreWrittenAtThePitchAndSizesOutOfRangeRefused)
{
    const uint32_t src[2] = {0xFF102030u, 0xFF405060u};
    std::vector<uint32_t> dst(3 * 8, 0xDEADBEEFu), rows(8);
    ASSERT_TRUE(sharp_scale(src, 2, 1, 2, 2, dst.data(), 4, 3, 8 * 4, rows.data()));
    for (int y = 0; y < 3; y++) {
        EXPECT_EQ(dst[y * 8], src[0]);
        EXPECT_EQ(dst[y * 8 + 3], src[1]);
        EXPECT_EQ(dst[y * 8 + 4], 0xDEADBEEFu)
            << "past the row's width, inside the pitch: untouched";
    }
    EXPECT_FALSE(sharp_scale(src, 2, 1, 2, 2, dst.data(), 4, 3, 4 * 4 - 1, rows.data()))
        << "pitch too small";
    EXPECT_FALSE(sharp_scale(src, 2, 1, 0, 2, dst.data(), 4, 3, 32, rows.data()));
    EXPECT_FALSE(sharp_scale(src, 2, 1, 2, 2, dst.data(), SHARP_MAX + 1, 1, (SHARP_MAX + 1) * 4,
                             rows.data()));
}

}  // namespace
