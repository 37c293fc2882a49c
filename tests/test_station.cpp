// The docked pages' framework: prices, the prompt machine, questions, lists moved by keys,
// joystick and mouse, text entry, and the market page's share of a docked pass.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "tests/testkit.h"

namespace {

og_game rec;  // too large for the stack

class Station : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(tk_boot_standin(&rec), 0); }

    int events(int kind, int value)
    {
        int n = 0;
        for (int i = 0; i < rec.event_count; i++)
            n += rec.events[i].kind == kind && rec.events[i].value == value;
        return n;
    }
    // The last rectangle recorded at row y.
    const og_entry *rect_at(int y)
    {
        for (int i = rec.view.draw_count - 1; i >= 0; i--) {
            const og_entry &e = rec.view.draw_list[i];
            if (e.kind == OG_DRAW_RECT && e.f2 == y)
                return &e;
        }
        return nullptr;
    }
};

TEST(PriceText, TenthsWithoutLeadingZeros)
{
    const struct {
        uint16_t v;
        const char *text;
    } cases[] = {{0, "0.0"},    {7, "0.7"},        {10, "1.0"},
                 {995, "99.5"}, {10000, "1000.0"}, {65535, "6553.5"}};
    for (const auto &c : cases) {
        char buf[8];
        memset(buf, 'x', sizeof buf);
        int n = price_text(buf, c.v);
        EXPECT_STREQ(buf, c.text) << c.v;
        EXPECT_EQ(n, (int)strlen(c.text)) << c.v;
    }
}

// Centred texts start at 160 less half their width rounded down, and a colour 0 inside one
// neither ends it nor its measure.
TEST_F(Station, CentredTextsSitWhereTheGamePutsThem)
{
    int odd = 0;
    for (int c = 32; c <= 122 && !odd; c++)
        if ((uint8_t)og_glyph_width[c - 32] & 1)
            odd = c;
    ASSERT_NE(odd, 0) << "the stand-in font has a glyph of odd width";
    const uint8_t text[] = {'A', 1, 0, (uint8_t)odd, 'A', 0};
    og_output_begin(&rec);
    bytes_centred(&rec, text, 5, 30, 15);
    ASSERT_EQ(rec.view.draw_count, 1);
    const og_entry *e = &rec.view.draw_list[0];
    int w = 2 * (uint8_t)og_glyph_width['A' - 32] + (uint8_t)og_glyph_width[odd - 32];
    EXPECT_EQ(og_text_width(text), w);
    EXPECT_EQ(e->kind, OG_DRAW_TEXT);
    EXPECT_EQ(e->f1, 160 - w / 2);
    EXPECT_EQ(e->f4, 5);
}

TEST_F(Station, QuestionsAndPromptKinds)
{
    // {prompt, key, result, prompt after, exit request after}
    const struct {
        int prompt;
        uint8_t key;
        int result, prompt_after, exit_after;
    } cases[] = {
        {17, 'X', 2, 17, 0},                       // a yes/no prompt ignores every other key
        {17, 0xFF, 2, 17, 0}, {17, 'y', 0, 0, 1},  // back to the title
        {18, 'Y', 0, 0, 2},                        // quit
        {18, 'n', 0, 0, 0},   {3, 'Q', 2, 3, 0},   // the arrival's offer is a yes/no prompt too
        {21, 'A', 1, 21, 0},                       // prompts waiting for the space key
        {25, 13, 1, 25, 0},   {30, 'Y', 1, 30, 0}, {0, 'Y', 0, 0, 0},
        {27, 'Y', 0, 0, 0},  // a number no prompt has closes rather than hangs
    };
    for (const auto &c : cases) {
        SetUp();
        rec.prompt = (uint8_t)c.prompt;
        EXPECT_EQ(og_station_key(&rec, c.key), c.result) << c.prompt << " " << (int)c.key;
        EXPECT_EQ(rec.prompt, c.prompt_after) << c.prompt << " " << (int)c.key;
        EXPECT_EQ(rec.exit_request, c.exit_after) << c.prompt << " " << (int)c.key;
    }
}

TEST_F(Station, AskOpensTheBoxAndNoGivesItBack)
{
    rec.key = 'Q';
    EXPECT_EQ(og_station_ask(&rec, 1093, 2), 2);
    EXPECT_EQ(rec.prompt, 18);
    EXPECT_EQ(rec.key, 0xFF);
    EXPECT_EQ(events(OG_EVENT_SAVE, 1), 1);
    const og_entry *fill = rect_at(13);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->colour, 4);
    EXPECT_EQ(fill->f3, 272);
    EXPECT_EQ(og_station_key(&rec, 'N'), 0);
    EXPECT_EQ(events(OG_EVENT_RESTORE, 1), 1);
    // Back to the title also forces the key bar to be drawn again and leaves flight.
    rec.in_flight = 1;
    rec.bar_drawn = 1;
    og_station_ask(&rec, 1105, 1);
    EXPECT_EQ(og_station_key(&rec, 'Y'), 0);
    EXPECT_EQ(rec.exit_request, 1);
    EXPECT_EQ(rec.bar_drawn, 0xFF);
    EXPECT_EQ(rec.in_flight, 0);
}

// Three rows in the record's list texts; the second carries a colour code and the third a
// position code whose argument bytes hold zeros, which the walk must step over.
const uint8_t row_texts[] = "AB\0\x01\x0f"
                            "CD\0\x02\x00\x00\x01\x00"
                            "EF";
enum { ROWS_AT = 0xA410, ROW1 = ROWS_AT + 3, ROW2 = ROWS_AT + 8 };

class List : public Station {
  protected:
    void open(int rows, int selected)
    {
        memcpy(rec.list_text, row_texts, sizeof row_texts);
        og_list_open(&rec, 14 | 4 << 8, 15 | 12 << 8, (uint8_t)rows, (uint8_t)selected, ROWS_AT, 40,
                     30, 120);
    }
    uint32_t key(uint8_t k)
    {
        rec.list_key = k;
        return og_list_poll(&rec, 0);
    }
};

TEST_F(List, KeysMoveTheSelectionWithinTheRows)
{
    open(3, 0);
    EXPECT_EQ(rec.list_sel_text, ROWS_AT);
    EXPECT_EQ(key(72), 72u) << "row 0 stays on up";
    EXPECT_EQ(key(80), 0xFFFFFFFFu);
    EXPECT_EQ(rec.list_sel, 1);
    EXPECT_EQ(rec.list_sel_text, ROW1);
    // The two rows redrawn: the old one in the normal background, the new one highlighted.
    EXPECT_EQ(rect_at(30)->colour, 4);
    EXPECT_EQ(rect_at(38)->colour, 12);
    EXPECT_EQ(key(80), 0xFFFFFFFFu);
    EXPECT_EQ(rec.list_sel_text, ROW2);
    EXPECT_EQ(key(80), 80u) << "the last row stays on down";
    EXPECT_EQ(rec.list_sel, 2);
    EXPECT_EQ(key(13), 13u);
    EXPECT_EQ(rec.list_key, 0xFF);
    EXPECT_EQ(key(72), 0xFFFFFFFFu);
    EXPECT_EQ(rec.list_sel_text, ROW1);
}

TEST_F(List, OpeningWalksToTheSelectedRowAndCentres)
{
    open(3 | 0x80, 2);
    EXPECT_EQ(rec.list_rows, 3);
    EXPECT_EQ(rec.list_centred, 1);
    EXPECT_EQ(rec.list_sel_text, ROW2);
    // Every row drawn, last to first; centred texts sit in the middle of the row.
    const og_entry *text = nullptr;
    for (int i = 0; i < rec.view.draw_count; i++)
        if (rec.view.draw_list[i].kind == OG_DRAW_TEXT)
            text = &rec.view.draw_list[i];
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->f2, 30) << "row 0 drawn last";
    uint8_t ab[] = "AB";
    EXPECT_EQ(text->f1, 40 + (120 - og_text_width(ab)) / 2);
}

TEST_F(List, JoystickStepsWithARepeatDelay)
{
    open(3, 1);
    rec.control = 1;
    rec.joy_present = 1;
    rec.joy_centre_x = rec.joy_centre_y = 1000;
    rec.joy_x = 1000;
    rec.joy_y = 1899;  // pulled back: down
    rec.ticks = 500;
    rec.list_repeat_tick = 500;
    EXPECT_EQ(og_list_poll(&rec, 0), 0xFFFFFFFFu);
    EXPECT_EQ(rec.list_sel, 2);
    rec.joy_y = 100;  // pushed forward: up, but not before nine ticks
    rec.ticks += 8;
    EXPECT_EQ(og_list_poll(&rec, 0), 0xFFu);
    EXPECT_EQ(rec.list_sel, 2);
    rec.ticks += 1;
    EXPECT_EQ(og_list_poll(&rec, 0), 0xFFFFFFFFu);
    EXPECT_EQ(rec.list_sel, 1);
    rec.joy_y = 1030;  // inside the dead zone
    rec.ticks += 20;
    EXPECT_EQ(og_list_poll(&rec, 0), 0xFFu);
    EXPECT_EQ(rec.list_sel, 1);
}

TEST_F(List, SlowMouseMotionAccumulates)
{
    open(3, 0);
    rec.control = 2;
    const int motion[] = {10, 10, 10, 20, -50, 3};
    const int sel_after[] = {0, 0, 1, 2, 1, 1};
    for (int i = 0; i < 6; i++) {
        rec.mouse_dy = (int16_t)motion[i];
        og_list_poll(&rec, 0);
        EXPECT_EQ(rec.list_sel, sel_after[i]) << "after motion " << i;
        EXPECT_EQ(rec.mouse_dy, 0);
    }
    EXPECT_EQ(rec.list_mouse_sum, -22);  // each step takes 25 units off the sum
}

TEST_F(List, LoadListScrollsByNames)
{
    const char names[] =
        "ONE\0TWO\0THREE\0FOUR\0FIVE\0SIX\0SEVEN\0EIGHT\0NINE\0TEN\0ELEVEN\0TWELVE\0"
        "THIRTEEN";
    memcpy(rec.file_list, names, sizeof names);
    rec.list_rows = 12;
    rec.file_scroll = 1;
    load_scroll(&rec, 0);
    EXPECT_EQ(rec.list_first, 136 + 4);
    EXPECT_EQ(rec.list_sel_text, 136 + 4);
    load_scroll(&rec, 1);
    EXPECT_EQ(rec.list_sel, 11);
    EXPECT_EQ(rec.list_sel_text, 136 + (sizeof names - 1 - 8));  // the thirteenth name
    rec.list_rows = 5;
    load_scroll(&rec, 1);
    EXPECT_EQ(rec.list_sel, 4) << "never below the last row";
}

TEST_F(Station, TextEntryTakesDashDigitsAndLetters)
{
    rec.entry_max = 15;
    rec.entry_len = 0;
    rec.entry_x = 128;
    rec.entry_y = 60;
    rec.entry_colour = 15;
    rec.entry_bg = 1;
    EXPECT_EQ(entry_key(&rec, 13), 0u) << "Enter on an empty entry keeps it open";
    const uint8_t typed[] = {'-', '0', '9', 'A', 'Z', '.', '/', ':', '@', '[', 'a', ',', ' '};
    for (uint8_t k : typed)
        EXPECT_EQ(entry_key(&rec, k), 0u);
    EXPECT_STREQ((const char *)rec.entry_chars, "-09AZ");
    for (int i = 0; i < 12; i++)
        entry_key(&rec, 'Q');
    EXPECT_EQ(rec.entry_len, 15) << "a 16th character is refused";
    EXPECT_STREQ((const char *)rec.entry_chars, "-09AZQQQQQQQQQQ");
    entry_key(&rec, 8);
    EXPECT_EQ(rec.entry_len, 14);
    EXPECT_EQ(rec.entry_chars[14], 0);
    EXPECT_EQ(entry_key(&rec, 13), 1u);
    EXPECT_EQ(entry_key(&rec, 27), 0xFFFFFFFFu);
    // The field's text is what the data segment holds at the entry's characters.
    uint8_t buf[32];
    og_ds_text(&rec, 0x09A4, buf, sizeof buf);
    EXPECT_STREQ((const char *)buf, "-09AZQQQQQQQQQ");
}

TEST_F(Station, EntryMaximumBeyondItsRoomIsCapped)
{
    rec.entry_max = 200;
    for (int i = 0; i < 40; i++)
        entry_key(&rec, 'K');
    EXPECT_EQ(rec.entry_len, 31);
    EXPECT_EQ(rec.entry_chars[31], 0);
}

TEST_F(Station, MarketPassFollowsTheListAndOffersBuyAndSell)
{
    rec.docked_page = 3;
    rec.bar_layout = 1;
    memcpy(rec.list_text, row_texts, sizeof row_texts);
    // {selected good, stock, held, bar flags}
    const struct {
        int good, stock, held, flags;
    } cases[] = {{0, 5, 0, 1}, {2, 0, 3, 2}, {1, 4, 4, 3}, {16, 9, 0, 0}, {16, 9, 1, 2}};
    for (const auto &c : cases) {
        memset(rec.commander + OG_COMMANDER_CARGO, 0, 34);
        rec.commander[OG_COMMANDER_STOCK + 2 * c.good] = (uint8_t)c.stock;
        rec.commander[OG_COMMANDER_CARGO + 2 * c.good] = (uint8_t)c.held;
        rec.list_rows = 17;
        rec.list_sel = (uint8_t)c.good;
        rec.list_first = ROWS_AT;
        EXPECT_EQ(og_station_idle(&rec), 0);
        EXPECT_EQ(rec.selected_good, c.good);
        EXPECT_EQ(rec.bar_flags, c.flags) << "good " << c.good;
    }
    // A selection beyond the goods offers nothing.
    rec.list_rows = 40;
    rec.list_sel = 30;
    og_station_idle(&rec);
    EXPECT_EQ(rec.bar_flags, 0);
}

TEST_F(Station, CashLineComesBackWhenTheMessageExpires)
{
    rec.docked_page = 3;
    rec.list_rows = 3;
    rec.list_first = ROWS_AT;
    rec.message_shown = 1;
    rec.countdown = 5;
    og_station_idle(&rec);
    EXPECT_EQ(rec.message_shown, 1);
    rec.countdown = 0;
    og_station_idle(&rec);
    EXPECT_EQ(rec.message_shown, 0);
    EXPECT_EQ(rec.selected_good, 255);
    EXPECT_EQ(rect_at(171)->colour, 0);
}

TEST_F(Station, FrameClearsThePageArea)
{
    rec.page_shown = 0;
    frame_kind(&rec, 2);
    EXPECT_EQ(rec.view.draw_list[0].f1, 0);
    EXPECT_EQ(rec.view.draw_list[0].f3, 320);
    EXPECT_EQ(rec.page_shown, 2);
    EXPECT_EQ(rec.bar_drawn, 0xFF);
    og_output_begin(&rec);
    frame_kind(&rec, 1);
    EXPECT_EQ(rec.view.draw_list[0].f1, 8);
    EXPECT_EQ(rec.view.draw_list[0].f3, 304);
}

}  // namespace
