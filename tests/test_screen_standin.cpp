// Frames composed on the stand-in release: every kind of display entry and the icon and
// palette events, with the stand-in's font, palettes and pictures. Set FARFOLD_FRAME_PPM to a
// folder to keep the frames as pictures (cockpit.ppm, title.ppm) for a look.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/render/og_render.h"
#include "game/screens/og_key_bar.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "tests/testkit.h"

namespace {

og_game G;
uint32_t rgba[SCREEN_W * SCREEN_H];

class ScreenStandIn : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(tk_load_standin_tables(), 0);
        ASSERT_EQ(tk_load_standin_pictures(), 0);
    }
    static void TearDownTestSuite() { grf_clear(); }
    void SetUp() override
    {
        memset(&G, 0, sizeof G);
        screen_init();
    }

    og_entry *add(int kind, int colour, std::initializer_list<int> f)
    {
        return tk_entry(&G.view, kind, colour, f);
    }
    void text(int x, int y, int colour, const char *s, int shadow)
    {
        int n = (int)strlen(s);
        add(12, colour, {x, y, G.view.text_used, n, shadow});
        memcpy(G.view.text_pool + G.view.text_used, s, (size_t)n);
        G.view.text_used += n;
    }
    void event(int kind, int value)
    {
        og_event *e = &G.events[G.event_count++];
        e->kind = (uint8_t)kind;
        e->value = (int16_t)value;
        e->at = (uint16_t)G.view.draw_count;
    }
    void sprite(int index, int x, int y) { add(10, index, {x, y}); }

    // Picture index drawn at (x, y) shows its opaque pixels there.
    void expect_picture_at(int index, int x, int y)
    {
        const grf_picture *p = grf_get(index);
        ASSERT_NE(p, nullptr) << "picture " << index;
        int differ = 0;
        for (int r = 0; r < p->height && y + r < SCREEN_H; r++)
            for (int k = 0; k < p->width && x + k < SCREEN_W; k++) {
                uint8_t v = p->pixels[r * p->width + k];
                if ((v || !p->transparent) && screen_px[(y + r) * SCREEN_W + x + k] != v)
                    differ++;
            }
        EXPECT_EQ(differ, 0) << "picture " << index << " at (" << x << ", " << y << ")";
    }

    void keep(const char *name)
    {
        screen_rgba(rgba);
        const char *dir = getenv("FARFOLD_FRAME_PPM");
        if (!dir || !*dir)
            return;
        std::string path = std::string(dir) + "/" + name;
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
        for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
            uint8_t px[3] = {(uint8_t)(rgba[i] >> 16), (uint8_t)(rgba[i] >> 8), (uint8_t)rgba[i]};
            fwrite(px, 1, 3, f);
        }
        fclose(f);
    }
};

}  // namespace

TEST_F(ScreenStandIn, CockpitFrameWithEveryEntryKind)
{
    G.frame_phase = 2;
    G.bar_y = og_bar_colour[0];
    // The cockpit as a flight frame draws it, then the view cleared.
    const int cockpit[][3] = {{108, 0, 0},  {130, 0, 9},    {131, 312, 9},
                              {48, 0, 133}, {49, 304, 133}, {12, 0, 149},
                              {13, 0, 160}, {14, 224, 160}, {15, 0, 193}};
    for (const auto &c : cockpit)
        sprite(c[0], c[1], c[2]);
    add(14, 0, {8, 9, 304, 124});
    sprite(0, 96, 160);
    sprite(51, 296, 157);
    // A planet of spans, a ship of faces and edges, dust, a pixel, a laser line, the sight.
    for (int y = 0; y < 40; y++) {
        int w = 0;
        while ((w + 1) * (w + 1) + (y - 20) * (y - 20) <= 400)
            w++;
        og_span *s = &G.spans[G.span_count++];
        s->x = (int16_t)(240 - w), s->len = (int16_t)(2 * w + 1), s->y = (int16_t)(20 + y);
    }
    add(16, 176, {0, 40});
    add(0, 9, {120, 70, 160, 50, 200, 72});
    add(2, 10, {120, 70, 200, 72, 180, 90, 140, 88});
    add(4, 15, {120, 70, 160, 50});
    add(6, 22, {160, 50, 200, 72});
    add(4, 15, {-20, 140, 152, 62});
    for (int i = 0; i < 24; i++)
        add(20, i, {(i * 73) % 304, (i * 41) % 124});
    add(8, 15, {150, 100});
    sprite(1, 152, 63);
    // Scanner blips, a lamp rectangle, the message line with a shadow, key-bar icons.
    add(18, 3, {130, 176, -9});
    add(18, 5, {180, 170, 6});
    add(18, 1, {160, 182, 0});
    add(14, 12, {276, 150, 10, 6});
    text(8, 0, 15, "Condition green: Orvax station ahead", 1);
    text(40, 120, 10,
         "Cargo \x01\x0E"
         "canister\x02\x10\x00\x8A\x00scooped",
         0);
    for (int col = 0; col < 12; col++)
        event(4, col * 256 + og_icon_sprite[col + 1]);
    screen_draw(&G);
    keep("cockpit.ppm");

    for (int col = 0; col < 12; col++)
        if (grf_get(og_icon_sprite[col + 1]))
            expect_picture_at(og_icon_sprite[col + 1], 16 + 24 * col, G.bar_y);
    uint8_t blip = og_ds_initial[0x265E + 1];
    EXPECT_EQ(screen_px[182 * SCREEN_W + 160], blip);
    EXPECT_EQ(screen_px[182 * SCREEN_W + 161], blip);
    EXPECT_EQ(screen_px[(9 + 100) * SCREEN_W + 8 + 150], og_mcga_colour[15]);
    EXPECT_EQ(screen_px[(9 + 40) * SCREEN_W + 8 + 240], og_mcga_colour[176]) << "planet centre";
    // Some pixel of the message line is in the text colour, some in its shadow colour.
    int main_colour = 0, shadow_colour = 0;
    for (int i = 0; i < 9 * SCREEN_W; i++) {
        main_colour += screen_px[i] == og_ds_initial[0x20E9 + 15];
        shadow_colour += screen_px[i] == og_ds_initial[0x20E9 + 36];
    }
    EXPECT_GT(main_colour, 20);
    EXPECT_GT(shadow_colour, 20);
}

TEST_F(ScreenStandIn, TitlePictureInItsPalette)
{
    sprite(137, 0, 0);
    event(10, 5188);
    screen_draw(&G);
    EXPECT_EQ(screen_palette, 5188);
    expect_picture_at(137, 0, 0);
    keep("title.ppm");
}

// The market's and the equipment page's buy and sell buttons side by side on the station's
// bar, as the docked pages put them (buttons 9 and 10): each sell button is a button of its
// own, drawn where it belongs and telling itself apart from the buy button beside it.
TEST_F(ScreenStandIn, SellButtonsLookUnlikeBuyButtons)
{
    const grf_picture *launch = grf_get(og_icon_sprite[OG_CMD_LAUNCH]);
    ASSERT_NE(launch, nullptr);
    const int pairs[2][2] = {{OG_CMD_BUY, OG_CMD_SELL},
                             {OG_CMD_EQUIPMENT_BUY, OG_CMD_EQUIPMENT_SELL}};
    for (const auto &pair : pairs) {
        int buy = og_icon_sprite[pair[0]], sell = og_icon_sprite[pair[1]];
        const grf_picture *b = grf_get(buy), *s = grf_get(sell);
        ASSERT_NE(b, nullptr) << "command " << pair[0];
        ASSERT_NE(s, nullptr) << "command " << pair[1];
        EXPECT_EQ(s->width, launch->width);
        EXPECT_EQ(s->height, launch->height);
        ASSERT_EQ(s->width * s->height, b->width * b->height);
        int differ = 0;
        for (int i = 0; i < s->width * s->height; i++)
            differ += s->pixels[i] != b->pixels[i];
        EXPECT_GT(differ, 10) << "commands " << pair[0] << " and " << pair[1];
        SetUp();
        G.bar_y = og_bar_colour[2];
        event(OG_EVENT_ICON, 8 * 256 + buy);
        event(OG_EVENT_ICON, 9 * 256 + sell);
        screen_draw(&G);
        expect_picture_at(buy, 16 + 24 * 8, G.bar_y);
        expect_picture_at(sell, 16 + 24 * 9, G.bar_y);
    }
    keep("sell.ppm");
}
