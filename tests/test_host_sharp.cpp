// Sharp scaling on the processor against a plain reference: the frame enlarged pixel by pixel
// into a big picture, then sampled bilinearly at each output pixel's centre. And drawing
// straight into a window's surface: the same picture as the texture path, whether drawn
// whole or only where the frame changed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include <vector>

#include "host/present.h"
#include "host/screen.h"
#include "host/sharp.h"
#include "host/surface.h"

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

std::vector<uint32_t> random_frame(int w, int h, unsigned seed)
{
    std::vector<uint32_t> f((size_t)w * h);
    srand(seed);
    for (auto &p : f)
        p = 0xFF000000u | (uint32_t)(rand() & 0xFFFFFF);
    return f;
}

// A part of the output is the whole output's pixels there, and nothing outside it; and when
// the source changes inside a rectangle, every output pixel that changes is in the part
// sharp_affected names for it.
TEST(Sharp, PartsAndWhatAChangeAffects)
{
    const int sw = 16, sh = 10;
    const struct {
        int kx, ky, dw, dh;
    } sizes[] = {
        {3, 3, 48, 30},  // the enlarged frame itself: pixel repeats
        {3, 3, 48, 36},  // smoothed down the rows only, as the default window is
        {2, 2, 45, 37},  // smoothed both ways
        {1, 1, 12, 7},   // smaller than the frame
    };
    const sharp_part changes[] = {{0, 0, 1, 1}, {5, 3, 9, 4}, {15, 9, 16, 10}, {7, 0, 8, 10}};
    for (const auto &z : sizes) {
        std::vector<uint32_t> before = random_frame(sw, sh, 1), rows((size_t)sh * z.dw);
        std::vector<uint32_t> whole((size_t)z.dw * z.dh), old_whole((size_t)z.dw * z.dh);
        ASSERT_TRUE(sharp_scale(before.data(), sw, sh, z.kx, z.ky, old_whole.data(), z.dw, z.dh,
                                z.dw * 4, rows.data()));
        for (const sharp_part &c : changes) {
            std::vector<uint32_t> after = before;
            for (int y = c.y0; y < c.y1; y++)
                for (int x = c.x0; x < c.x1; x++)
                    after[y * sw + x] ^= 0x00FFFFFFu;
            ASSERT_TRUE(sharp_scale(after.data(), sw, sh, z.kx, z.ky, whole.data(), z.dw, z.dh,
                                    z.dw * 4, rows.data()));
            sharp_part p = sharp_affected(sw, sh, z.kx, z.ky, z.dw, z.dh, c);
            // The old picture with only the part drawn again is the new picture (its scratch
            // holding nothing of use).
            std::vector<uint32_t> part = old_whole, scratch(rows.size(), 0xDEADBEEFu);
            ASSERT_TRUE(sharp_scale(after.data(), sw, sh, z.kx, z.ky, part.data(), z.dw, z.dh,
                                    z.dw * 4, scratch.data(), &p));
            EXPECT_TRUE(part == whole)
                << z.dw << "x" << z.dh << ", change at " << c.x0 << "," << c.y0;
            EXPECT_GT(p.x1, p.x0);
            EXPECT_LT((p.x1 - p.x0) * (p.y1 - p.y0), z.dw * z.dh) << "a part, not the whole";
        }
    }
}

// The frame drawn straight into a surface of the window's size: black bars and the frame as
// the texture path scales it, drawn whole; then a frame with a few pixels changed, drawn
// only where it changed, is the new frame drawn whole.
TEST(Surface, SameAsTheTexturePathWholeOrInParts)
{
    std::vector<uint32_t> frame = random_frame(SCREEN_W, SCREEN_H, 3);
    const struct {
        int w, h;
        uint32_t format;
    } cases[] = {
        {960, 720, SDL_PIXELFORMAT_RGB888},     // the default window
        {1600, 1200, SDL_PIXELFORMAT_RGB888},   // 5 x 6: pixel repeats
        {1000, 500, SDL_PIXELFORMAT_ARGB8888},  // bars at the sides
        {800, 800, SDL_PIXELFORMAT_RGB888},     // bars above and below
    };
    for (const auto &c : cases) {
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format);
        ASSERT_NE(s, nullptr);
        std::vector<uint32_t> rows((size_t)SCREEN_H * c.w);
        SDL_FillRect(s, nullptr, 0x12345678u);  // what a new surface may hold
        SDL_Rect written;
        ASSERT_TRUE(
            surface_draw(s, frame.data(), sharp_part{0, 0, 0, 0}, 1, rows.data(), &written));
        EXPECT_EQ(written.w, c.w);
        EXPECT_EQ(written.h, c.h);

        host_rect r = host_letterbox(c.w, c.h);
        host_size z = host_sharp_size(r);
        std::vector<uint32_t> want((size_t)c.w * c.h, SDL_MapRGBA(s->format, 0, 0, 0, 255)),
            picture((size_t)r.w * r.h);
        ASSERT_TRUE(sharp_scale(frame.data(), SCREEN_W, SCREEN_H, z.w / SCREEN_W, z.h / SCREEN_H,
                                picture.data(), r.w, r.h, r.w * 4, rows.data()));
        for (int y = 0; y < r.h; y++)
            std::copy(picture.begin() + (long)y * r.w, picture.begin() + (long)(y + 1) * r.w,
                      want.begin() + (long)(r.y + y) * c.w + r.x);
        auto pixels = [&](void) {
            std::vector<uint32_t> got((size_t)c.w * c.h);
            for (int y = 0; y < c.h; y++)
                memcpy(&got[(size_t)y * c.w], (uint8_t *)s->pixels + (long)y * s->pitch,
                       (size_t)c.w * 4);
            return got;
        };
        EXPECT_TRUE(pixels() == want) << c.w << "x" << c.h;

        std::vector<uint32_t> next = frame;
        const sharp_part changed = {100, 50, 131, 52};
        for (int y = changed.y0; y < changed.y1; y++)
            for (int x = changed.x0; x < changed.x1; x++)
                next[y * SCREEN_W + x] = 0xFF00FF00u;
        ASSERT_TRUE(surface_draw(s, next.data(), changed, 0, rows.data(), &written));
        EXPECT_LT(written.w * written.h, c.w * c.h / 50) << "only about the changed pixels";
        std::vector<uint32_t> in_parts = pixels();
        ASSERT_TRUE(surface_draw(s, next.data(), sharp_part{0, 0, 0, 0}, 1, rows.data(), &written));
        EXPECT_TRUE(in_parts == pixels()) << c.w << "x" << c.h;
        SDL_FreeSurface(s);
    }
}

}  // namespace
