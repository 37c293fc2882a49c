// Print Screen's pictures: the frame enlarged to 1600 x 1200 and read back as a PNG, and a
// screenshot never replacing another.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "host/png.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

// A frame where every pixel differs from its neighbours: its colour is made of x and y.
std::vector<uint32_t> pattern()
{
    std::vector<uint32_t> frame(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            frame[y * SCREEN_W + x] = 0xFF000000u | (uint32_t)(x & 0xFF) << 16 | (uint32_t)y << 8 |
                                      (uint32_t)((x >> 8) * 0x80 + 7);
    return frame;
}

struct rgb {
    int r, g, b;
};

TEST(Png, FrameReadsBackAtFivePixelsAcrossAndSixDown)
{
    std::string dir = tk_temp_dir("png");
    std::vector<uint32_t> frame = pattern();
    char path[1100];
    ASSERT_TRUE(png_screenshot(frame.data(), (dir + "/screenshots").c_str(), path, sizeof path))
        << "the folder is made when missing";
    int w = 0, h = 0, n = 0;
    unsigned char *px = stbi_load(path, &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << path;
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    const struct {
        int x, y;    // in the PNG
        int fx, fy;  // the frame's pixel there
    } cases[] = {
        {0, 0, 0, 0},           {4, 5, 0, 0},          {5, 0, 1, 0},         {0, 6, 0, 1},
        {1599, 1199, 319, 199}, {1280, 600, 256, 100}, {1279, 599, 255, 99},
    };
    for (const auto &c : cases) {
        const unsigned char *p = px + (c.y * w + c.x) * 3;
        uint32_t want = frame[c.fy * SCREEN_W + c.fx];
        EXPECT_EQ(p[0], (want >> 16) & 0xFF) << c.x << "," << c.y;
        EXPECT_EQ(p[1], (want >> 8) & 0xFF) << c.x << "," << c.y;
        EXPECT_EQ(p[2], want & 0xFF) << c.x << "," << c.y;
    }
    stbi_image_free(px);
    tk_remove_tree(dir);
}

TEST(Png, ScreenshotsNeverReplaceAnother)
{
    std::string dir = tk_temp_dir("png-names");
    std::vector<uint32_t> frame = pattern();
    // A file already there (left by an earlier run, or not a picture at all) keeps its bytes.
    ASSERT_TRUE(tk_write_text(dir + "/shot-0001.png", "mine"));
    ASSERT_TRUE(tk_write_text(dir + "/shot-0003.png", "mine too"));
    std::vector<std::string> names;
    for (int i = 0; i < 3; i++) {
        char path[1100];
        ASSERT_TRUE(png_screenshot(frame.data(), dir.c_str(), path, sizeof path));
        names.push_back(std::string(path).substr(dir.size() + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"shot-0002.png", "shot-0004.png", "shot-0005.png"}));
    auto text = [&](const char *name) {
        std::vector<uint8_t> bytes = tk_read(dir + "/" + name);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text("shot-0001.png"), "mine");
    EXPECT_EQ(text("shot-0003.png"), "mine too");
    tk_remove_tree(dir);
}

TEST(Png, UnwritableFolderOrLongNameFails)
{
    std::string dir = tk_temp_dir("png-fail");
    ASSERT_TRUE(tk_write_text(dir + "/file", "x"));
    std::vector<uint32_t> frame = pattern();
    char path[1100];
    EXPECT_FALSE(png_screenshot(frame.data(), (dir + "/file").c_str(), path, sizeof path))
        << "a file where the folder should be";
    char small[16];
    EXPECT_FALSE(png_screenshot(frame.data(), dir.c_str(), small, sizeof small));
    tk_remove_tree(dir);
}

}  // namespace
