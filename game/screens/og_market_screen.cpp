// The market page.
#include "game/screens/og_market_screen.h"

#include <stdio.h>
#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_list_text.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_trade.h"

enum {
    DS_HERE_NAME = 0x82DB + OG_COMMANDER_HERE_NAME,  // 33567
    DS_GOODS_NAMES = 44000,
    DS_UNIT_WORDS = 44162,
    DS_HEADINGS = 44212,
    DS_TITLE_SUFFIX = 44317,
    DS_LIST_TEXT = 42000,
    TITLE_MAX = 256,
    MESSAGE_MAX = 64,
    MESSAGE_TICKS = 100,
    ROW_TOP = 29,
    ROW_HEIGHT = 8,
    LIST_X = 8,
    LIST_WIDTH = 304,
    UNIT_X = 92,
    BUY_RIGHT = 152,
    SELL_RIGHT = 197,
    STOCK_NONE_X = 223,
    STOCK_RIGHT = 231,
    HELD_NONE_X = 289,
    HELD_RIGHT = 297,
    PRICE_COLOUR = 11,
    HELD_COLOUR = 14,
    NORMAL_COLOURS = 10 | 0 << 8,
    SELECTED_COLOURS = 15 | 4 << 8,
    PAGE_BROWSE = 2,
    PAGE_MARKET = 3,
    WORD_MAX = 16,
};

// Good i's unit word: the i-th of the words separated by spaces.
static void unit_word(og_game *g, int i, char *word)
{
    uint16_t a = DS_UNIT_WORDS;
    for (int skipped = 0; skipped < i; ++a) {
        int c = og_ds_byte(g, a) & 0xFF;
        if (c == 0)
            break;
        if (c == ' ')
            ++skipped;
    }
    int n = 0;
    for (;; ++a) {
        int c = og_ds_byte(g, a) & 0xFF;
        if (c == 0 || c == ' ' || n == WORD_MAX - 1)
            break;
        word[n++] = (char)c;
    }
    word[n] = 0;
}

// Good i's name: the i-th of the consecutive texts.
static void goods_name(og_game *g, int i, char *name, int size)
{
    uint16_t a = DS_GOODS_NAMES;
    for (int k = 0; k < i; ++k) {
        int guard = 0;
        while ((og_ds_byte(g, a) & 0xFF) != 0 && guard++ < 256)
            ++a;
        ++a;
    }
    og_ds_string(g, a, name, size);
}

void og_market_rows(og_game *g)
{
    og_market_prices(g);
    uint8_t *c = g->commander;
    og_list_writer w = og_list_start(g->list_text, (int)sizeof g->list_text);
    for (int i = 0; i < OG_GOODS; ++i) {
        int y = ROW_TOP + ROW_HEIGHT * i;
        char name[32], unit[WORD_MAX], number[8];
        goods_name(g, i, name, sizeof name);
        unit_word(g, i, unit);
        og_list_put_text(&w, name);
        og_list_put_position(&w, UNIT_X, y);
        og_list_put_text(&w, unit);
        og_list_put_colour(&w, PRICE_COLOUR);
        price_text(number, g->market_prices[i].buy);
        og_list_put_right(&w, number, BUY_RIGHT, y);
        if (i != OG_GOOD_RELICS) {
            price_text(number, g->market_prices[i].sell);
            og_list_put_right(&w, number, SELL_RIGHT, y);
        }
        uint8_t *stock = c + OG_COMMANDER_STOCK + OG_COMMANDER_GOODS_STRIDE * i;
        if (c[OG_COMMANDER_MARKET_MADE] != 1)
            *stock = og_goods_quantity(g->market_seed);
        if (i != OG_GOOD_RELICS) {
            if (*stock == 0) {
                og_list_put_position(&w, STOCK_NONE_X, y);
                og_list_put_text(&w, "-");
            } else {
                snprintf(number, sizeof number, "%u", *stock);
                og_list_put_right(&w, number, STOCK_RIGHT, y);
                og_list_put_text(&w, unit);
            }
        }
        og_list_put_colour(&w, HELD_COLOUR);
        uint8_t held = c[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * i];
        if (held == 0) {
            og_list_put_position(&w, HELD_NONE_X, y);
            og_list_put_text(&w, "-");
        } else {
            snprintf(number, sizeof number, "%u", held);
            og_list_put_right(&w, number, HELD_RIGHT, y);
            og_list_put_text(&w, unit);
        }
        og_list_put_byte(&w, 0);
    }
    og_list_finish(&w);
    c[OG_COMMANDER_MARKET_MADE] = 1;
    g->list_shape = 0;
}

int og_market_screen(og_game *g)
{
    g->countdown = 0;
    g->chart_up = 0;
    g->bar_flags = 0;
    frame_kind(g, 2);
    // The title: the current system's name, a space and the page's name.
    uint8_t title[TITLE_MAX];
    int n = og_ds_text(g, DS_HERE_NAME, title, sizeof title);
    n = n > 0 ? n - 1 : 0;
    if (n < TITLE_MAX - 1)
        title[n++] = ' ';
    int m = og_ds_text(g, DS_TITLE_SUFFIX, title + n, TITLE_MAX - n);
    n += m > 0 ? m - 1 : 0;
    bytes_centred(g, title, n, 0, 15);
    og_market_rows(g);
    text_header(g, DS_HEADINGS);
    if (g->bar_layout == OG_LAYOUT_DOCKED) {
        og_list_open(g, NORMAL_COLOURS, SELECTED_COLOURS, OG_GOODS, 0, DS_LIST_TEXT, LIST_X,
                     ROW_TOP, LIST_WIDTH);
        cash_line(g);
        g->docked_page = PAGE_MARKET;
        return 3;
    }
    g->bar_layout = OG_LAYOUT_PAGES;
    og_list_open(g, NORMAL_COLOURS, NORMAL_COLOURS, OG_GOODS, 0, DS_LIST_TEXT, LIST_X, ROW_TOP,
                 LIST_WIDTH);
    g->docked_page = PAGE_BROWSE;
    return 2;
}

// The outcome of a trade: a refusal's message over the cash line for 100 ticks, or the new
// figures (the docked pass puts the cash line back at once).
static int outcome(og_game *g, int r)
{
    if (r == 1)
        return 0;
    if (r < 0) {
        og_render_rect(&g->view, 0, 16, 171, 288, 8);
        text_centred(g, (uint16_t)(r & 0xFFFF), MESSAGE_MAX, 171, 12);
        g->message_shown = 1;
        g->countdown = MESSAGE_TICKS;
        return 0;
    }
    og_market_rows(g);
    og_list_poll(g, 2);
    g->message_shown = 1;
    g->countdown = 0;
    return 0;
}

// No selection (255) goes to the trade as -1, which it refuses.
static int selected(const og_game *g)
{
    int i = g->selected_good;
    // The cash line that follows every trade clears the selection, and a pass runs the commands
    // before it takes the selection from the list again: in the DOS game a press in the pass
    // after a trade did nothing, so a held buy button bought every other time and the press
    // that found the hold full could go without a word. Mended, the highlighted row trades.
    if ((g->fixes & OG_FIX_PLAYER) && i == 255 && g->docked_page == PAGE_MARKET)
        i = g->list_sel;
    return i == 255 ? -1 : i;
}

int og_market_buy(og_game *g) { return outcome(g, og_trade_buy(g, selected(g))); }

int og_market_sell(og_game *g) { return outcome(g, og_trade_sell(g, selected(g))); }
