// Page frames, prices, the cash line, boxes and the yes/no question of the docked pages.
#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

// Draws the frames, cash line and pop-up box shared by the docked pages into g->view. frame_kind
// wipes the page area and records the new page in page_shown, which decides how wide the next wipe
// is; chart_frame builds on it. og_station_ask puts its question in the box and leaves the answer
// to the handler of g->prompt, while og_box_close queues the restore that matches the save made on
// opening.
enum {
    TEXT_BUFFER = 256,
    TITLE_MAX = 40,
    DS_CASH_CAPTION = 36402,
    DS_CASH_TEXT = 0x82DB + OG_COMMANDER_CASH_TEXT,  // 33531
    DS_ASK_LINE = 1669,
    PROMPT_BACK_TO_TITLE = 17,
    PROMPT_QUIT = 18,
};

void frame_kind(og_game *g, int kind)
{
    og_view *v = &g->view;
    // page_shown still describes the previous page here, so it must be set after this test. With a
    // page up, only x 8 to 311 is wiped, between the side borders.
    if (g->page_shown)
        og_render_rect(v, 0, 8, 9, 304, 175);
    else
        og_render_rect(v, 0, 0, 9, 320, 175);
    og_render_sprite(v, 135, 0, 184);
    og_render_sprite(v, 136, 304, 184);
    og_render_sprite(v, 130, 0, 9);
    og_render_sprite(v, 131, 312, 9);
    og_render_sprite(v, 133, 0, 133);
    og_render_sprite(v, 134, 312, 133);
    og_render_sprite(v, 108, 0, 0);
    g->page_shown = (uint8_t)kind;
    g->bar_drawn = 0xFF;
}

void chart_frame(og_game *g, uint16_t title)
{
    og_view *v = &g->view;
    frame_kind(g, 1);
    text_centred(g, title, TITLE_MAX, 0, 15);
    og_render_rect(v, 0, 36, 141, 200, 20);
    og_render_rect(v, 8, 30, 9, 2, 124);
    og_render_rect(v, 8, 288, 9, 2, 124);
    og_render_rect(v, 8, 30, 133, 260, 2);
}

// v is in tenths: 1234 gives 123.4, and 65535 gives 6553.5, so buf needs 7 bytes with the NUL,
// which the returned length leaves out.
int price_text(char *buf, uint16_t v)
{
    char digits[6];
    unsigned whole = v / 10u;
    int n = 0;
    // Runs at least once, so 5 becomes 0.5.
    do {
        digits[n++] = (char)('0' + whole % 10u);
        whole /= 10u;
    } while (whole != 0);
    int len = 0;
    while (n > 0)
        buf[len++] = digits[--n];
    buf[len++] = '.';
    buf[len++] = (char)('0' + v % 10u);
    buf[len] = 0;
    return len;
}

// The commander's cash text without its leading spaces.
static void cash_text(og_game *g, int x, int y, int colour)
{
    uint8_t buf[TEXT_BUFFER];
    int n = og_ds_text(g, DS_CASH_TEXT, buf, sizeof buf);
    int skip = 0;
    while (skip < n && buf[skip] == ' ')
        skip++;
    int len = (int)strlen((const char *)buf + skip);
    og_render_text(&g->view, colour, x, y, buf + skip, len, 0);
}

void cash_line(og_game *g)
{
    og_render_rect(&g->view, 0, 16, 171, 288, 8);
    og_pen(&g->view, 16, 171, 14);
    text_on(g, DS_CASH_CAPTION);
    g->message_shown = 0;
    cash_text(g, 55, 171, 15);
    g->selected_good = 255;
}

void og_box_open(og_game *g, uint16_t title)
{
    og_view *v = &g->view;
    og_event_add(g, OG_EVENT_SAVE, 1);
    og_render_rect(v, 4, 25, 13, 272, 115);
    og_render_rect(v, 4, 26, 128, 272, 1);
    og_render_rect(v, 4, 297, 14, 1, 115);
    // The fill reaches under the right and bottom edges, so the edges come after it.
    og_render_rect(v, 12, 24, 12, 272, 1);
    og_render_rect(v, 12, 24, 23, 272, 1);
    og_render_rect(v, 12, 24, 126, 272, 1);
    og_render_rect(v, 12, 24, 12, 1, 115);
    og_render_rect(v, 12, 295, 12, 1, 115);
    text_centred(g, title, TITLE_MAX, 14, 10);
}

void og_box_close(og_game *g) { og_event_add(g, OG_EVENT_RESTORE, 1); }

int og_station_ask(og_game *g, uint16_t title, int kind)
{
    og_box_open(g, title);
    text_centred(g, DS_ASK_LINE, -1, 70, 15);
    // 0xFF means no key, so an earlier press cannot answer the question.
    g->key = 0xFF;
    g->prompt = kind == 1 ? PROMPT_BACK_TO_TITLE : PROMPT_QUIT;
    return 2;
}
