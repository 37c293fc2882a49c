// Lists: rows of data-segment texts with one selected row, moved by the arrow keys, the
// joystick or the mouse.
#include "game/flight/og_controls.h"
#include "game/render/og_render.h"
#include "game/screens/og_station.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    KEY_UP = 72,
    KEY_DOWN = 80,
    ROW_HEIGHT = 8,
    TEXT_BUFFER = 256,
    JOY_DEAD = 4,        // stick values -4..4 leave the selection alone
    JOY_REPEAT = 9,      // ticks between two steps of a held stick
    MOUSE_STEP = 24,     // accumulated motion beyond this makes one step
    DS_FILE_LIST = 136,  // the names of the load list
    LOAD_ROWS = 12,
};

// The text after t: a NUL ends a text; code 1 carries one argument byte, code 2 four. The walk
// gives up after a whole segment so that a text without an end cannot hang the game.
static uint16_t next_text(const og_game *g, uint16_t t)
{
    for (int n = 0; n < 65536; n++) {
        int b = og_ds_byte(g, t) & 0xFF;
        if (b == 0)
            return (uint16_t)(t + 1);
        t = (uint16_t)(t + (b == 1 ? 2 : b == 2 ? 5 : 1));
    }
    return t;
}

static uint16_t nth_text(const og_game *g, uint16_t first, int n)
{
    uint16_t t = first;
    for (int i = 0; i < n; i++)
        t = next_text(g, t);
    return t;
}

void list_row(og_game *g, int n, uint16_t t)
{
    int selected = t == g->list_sel_text;
    int colour = g->list_colours[selected ? 2 : 0];
    int background = g->list_colours[selected ? 3 : 1];
    int y = g->list_y + ROW_HEIGHT * n;
    og_render_rect(&g->view, background, g->list_x, y, g->list_width, ROW_HEIGHT);
    uint8_t buf[TEXT_BUFFER];
    int len = og_ds_text(g, t, buf, sizeof buf);
    if (len > 0)
        len--;
    int x = g->list_x + 2;
    if (g->list_centred)
        x = g->list_x + (g->list_width - og_text_width(buf)) / 2;
    og_render_text(&g->view, colour, x, y, buf, len, 0);
}

void og_list_open(og_game *g, uint16_t normal_colours, uint16_t selected_colours, uint8_t rows,
                  uint8_t selected, uint16_t first, uint16_t x, uint16_t y, uint16_t width)
{
    g->list_colours[0] = (uint8_t)normal_colours;
    g->list_colours[1] = (uint8_t)(normal_colours >> 8);
    g->list_colours[2] = (uint8_t)selected_colours;
    g->list_colours[3] = (uint8_t)(selected_colours >> 8);
    g->list_rows = rows & 0x7F;
    g->list_centred = rows >> 7;
    g->list_sel = selected;
    g->list_first = first;
    g->list_sel_text = nth_text(g, first, selected);
    g->list_x = x;
    g->list_y = y;
    g->list_width = width;
    g->list_key = 0xFF;
    og_list_poll(g, 1);
}

static void redraw_all(og_game *g)
{
    // The rows' texts in one walk down the list; the rows are drawn from the last up.
    uint16_t texts[256];
    int rows = g->list_rows;
    uint16_t t = g->list_first;
    for (int n = 0; n < rows; n++) {
        texts[n] = t;
        t = next_text(g, t);
    }
    for (int n = rows - 1; n >= 0; n--)
        list_row(g, n, texts[n]);
}

// The joystick and the mouse move the selection by handing the list an arrow key.
static void pointer_keys(og_game *g)
{
    if (g->control == 1) {
        uint16_t now = (uint16_t)g->ticks;
        uint16_t passed = (uint16_t)(now - g->list_repeat_tick);
        g->list_repeat_tick = now;
        g->list_repeat = passed >= g->list_repeat ? 0 : (uint8_t)(g->list_repeat - passed);
        if (g->list_repeat == 0) {
            int pitch = (int8_t)(og_joystick_steering(g) >> 8);
            if (pitch > JOY_DEAD || pitch < -JOY_DEAD) {
                // The stick pushed forward reads as a positive pitch: the selection goes up.
                g->list_key = pitch > 0 ? KEY_UP : KEY_DOWN;
                g->list_repeat = JOY_REPEAT;
            }
        }
    } else if (g->control == 2) {
        g->list_mouse_sum = (int16_t)(g->list_mouse_sum + g->mouse_dy);
        g->mouse_dy = 0;
        if (g->list_mouse_sum > MOUSE_STEP) {
            g->list_key = KEY_DOWN;
            g->list_mouse_sum = (int16_t)(g->list_mouse_sum - (MOUSE_STEP + 1));
        } else if (g->list_mouse_sum < -MOUSE_STEP) {
            g->list_key = KEY_UP;
            g->list_mouse_sum = (int16_t)(g->list_mouse_sum + (MOUSE_STEP + 1));
        }
    }
}

uint32_t og_list_poll(og_game *g, int redraw)
{
    pointer_keys(g);
    if (redraw == 2)
        list_row(g, g->list_sel, g->list_sel_text);
    else if (redraw == 1)
        redraw_all(g);
    uint8_t key = g->list_key;
    g->list_key = 0xFF;
    int sel = g->list_sel;
    if (key == KEY_UP && sel > 0)
        sel--;
    else if (key == KEY_DOWN && sel + 1 < g->list_rows)
        sel++;
    else
        return key;
    uint16_t old_text = g->list_sel_text;
    int old = g->list_sel;
    g->list_sel = (uint8_t)sel;
    g->list_sel_text = nth_text(g, g->list_first, sel);
    list_row(g, old, old_text);
    list_row(g, sel, g->list_sel_text);
    return 0xFFFFFFFFu;
}

void load_scroll(og_game *g, int down)
{
    g->list_first = nth_text(g, DS_FILE_LIST, g->file_scroll);
    int sel = down ? LOAD_ROWS - 1 : 0;
    // A shorter list keeps its selection on its last row, never below it.
    if (sel >= g->list_rows)
        sel = g->list_rows ? g->list_rows - 1 : 0;
    g->list_sel = (uint8_t)sel;
    g->list_sel_text = nth_text(g, g->list_first, sel);
    redraw_all(g);
}
