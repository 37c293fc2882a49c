// The short-range and galactic charts, their find commands and the search by name.
#include "game/screens/og_chart.h"

#include <string.h>

#include "game/flight/og_controls.h"
#include "game/flight/og_systems.h"
#include "game/render/og_circle.h"
#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"

enum {
    DS_SELECTED_LINE = 21823,  // header text; the distance digits live inside it
    DS_FIND_PROMPT = 21867,
    DS_SHORT_TITLE = 21957,
    DS_GALACTIC_TITLE = 21975,
    DS_NOT_FOUND = 21992,  // header text before the typed name
    DS_NOT_FOUND_AFTER = 22007,
    DS_CHART_ITEMS = 0x5604,  // chart_items
    DS_NO_CHART = 23051,
    DS_ENTRY_CHARS = 0x09A4,  // the text entry's characters
    DS_SELECTED_NAME = 0x82DB + OG_COMMANDER_SELECTED_NAME,
    NO_CHART_TICKS = 35,
    PAGE_FRAME_CHART = 1,
    PAGE_SHORT_CHART = 5,
    PAGE_GALACTIC_CHART = 6,
    PROMPT_FIND_NAME = 16,
    PROMPT_TEXT_ENTRY = 6,  // the prompt machine's state of a text entry
    // Short-range chart: the current system sits at (80, 64) of the chart, which starts at
    // screen (32, 9), or view (24, 0); a galactic unit is 3.5 pixels.
    CENTRE_X = 80,
    CENTRE_Y = 64,
    REACH_X = 19,
    REACH_Y = 16,
    CHART_X = 32,
    CHART_Y = 9,
    CHART_W = 256,
    VIEW_X = 24,         // chart x to view x
    GALACTIC_RAISE = 2,  // the galactic chart draws its y two rows higher
    STAR_SMALL = 4,
    STAR_LARGE = 6,
    STAR_PICTURE_BASE = 80,  // a star's picture is its number / 2 + 80
    LABEL_GAP = 7,
    LABEL_MAX = 16,
    LABEL_STEPS = 40,
    NAME_MAX = 8,
    CURSOR_STEP = 4,
    CURSOR_ARM = 6,  // the cursor's lines are 12 pixels long
    COLOUR_BLACK = 0,
    COLOUR_FUEL = 4,
    COLOUR_DOT = 7,
    COLOUR_CURSOR = 10,
    COLOUR_LABEL = 14,
    ITEM_LABEL = 1,
    SELECTED_LINE_DIGITS = 21840,  // distance_text: thousands, hundreds, tens, '.', units
    ENTRY_X = 165,
    ENTRY_Y = 141,
    ENTRY_COLOUR = 15,
    ENTRY_AREA_W = 72,
    LINE_X = 36,
    LINE_Y = 141,
    LINE_W = 200,
    LINE_H = 20,
};

static uint8_t *commander_byte(og_game *g, int k) { return g->commander + k; }

static int is_local(const og_game *g) { return g->commander[OG_COMMANDER_CHART_LOCAL] == 1; }

static void set_cursor(og_game *g, int x, int y)
{
    *commander_byte(g, OG_COMMANDER_CURSOR_X) = (uint8_t)x;
    *commander_byte(g, OG_COMMANDER_CURSOR_Y) = (uint8_t)y;
}

static void cursor_from(og_game *g, int kept)
{
    const uint8_t *c = g->commander + kept;
    set_cursor(g, c[0], c[1]);
}

// The cursor kept for the chart in use.
static void keep_cursor(og_game *g)
{
    uint8_t *c = g->commander;
    int kept = is_local(g) ? OG_COMMANDER_SHORT_CURSOR : OG_COMMANDER_GALACTIC_CURSOR;
    c[kept] = c[OG_COMMANDER_CURSOR_X];
    c[kept + 1] = c[OG_COMMANDER_CURSOR_Y];
}

// 3.5 n as the chart computes it, 3n + (n >> 1) with the shift arithmetic, from the centre.
static int chart_offset(int n, int centre) { return 3 * n + (n >> 1) + centre; }

// ---- the item list

struct box {
    int left, right, top, bottom;
};

static box item_box(const uint8_t *item) { return {item[0], item[1], item[2], item[3]}; }

static int overlap(const box &a, const box &b)
{
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

static int overlaps_any(const og_game *g, int count, const box &b)
{
    for (int k = 0; k < count; k++)
        if (overlap(b, item_box(g->chart_items + OG_CHART_ITEM_FIRST + OG_CHART_ITEM_SIZE * k)))
            return 1;
    return 0;
}

// A label starts beside its star and, while it covers an item already placed, moves up 1,
// down 2, up 3 and so on (offsets -1, +1, -2, +2, ...); a move that would leave the chart is
// skipped. After 40 moves it stays where it is.
static box place_label(const og_game *g, int count, box b)
{
    for (int step = 1; step <= LABEL_STEPS && overlaps_any(g, count, b); step++) {
        int move = step & 1 ? -step : step;
        if (b.top + move < 0 || b.bottom + move >= OG_CHART_HEIGHT)
            continue;
        b.top += move;
        b.bottom += move;
    }
    return b;
}

static void put_item(og_game *g, int k, const box &b, uint8_t e0, uint8_t e1, uint8_t e2,
                     uint8_t e3)
{
    uint8_t *item = g->chart_items + OG_CHART_ITEM_FIRST + OG_CHART_ITEM_SIZE * k;
    const uint8_t bytes[OG_CHART_ITEM_SIZE] = {
        (uint8_t)b.left, (uint8_t)b.right, (uint8_t)b.top, (uint8_t)b.bottom, e0, e1, e2, e3};
    memcpy(item, bytes, sizeof bytes);
}

// The item list fills the field and no more: 64 items, and label texts up to its end. A
// crowded chart loses the systems that come last in the galaxy.
void og_chart_items(og_game *g)
{
    const uint8_t *c = g->commander;
    int here_x = c[OG_COMMANDER_HERE_X], here_y = c[OG_COMMANDER_HERE_Y];
    int count = 0, labels = OG_CHART_LABELS;
    uint16_t seed[3];
    og_galaxy_seed(seed, c[OG_COMMANDER_GALAXY]);
    for (int k = 0; k < OG_SYSTEMS; k++) {
        int dx = (seed[1] >> 8) - here_x, dy = (seed[0] >> 9) - here_y;
        int large = (seed[0] & 0x100) != 0;
        uint8_t name[OG_NAME_RECORD];
        og_planet_name(seed, name);  // also the step to the next system
        if (dx <= -(REACH_X + 1) || dx >= REACH_X + 1 || dy < -REACH_Y || dy > REACH_Y)
            continue;
        if (count >= OG_CHART_ITEMS_MAX)
            break;
        int sx = chart_offset(dx, CENTRE_X), sy = chart_offset(dy, CENTRE_Y);
        if (sy > OG_CHART_HEIGHT - 1)
            sy = OG_CHART_HEIGHT - 1;
        int r = large ? 3 : 2;
        put_item(g, count++, {sx - r, sx + r, sy - r, sy + r}, (uint8_t)sx, (uint8_t)sy,
                 large ? STAR_LARGE : STAR_SMALL, 0);

        name[NAME_MAX] = 0;
        int len = (int)strlen((const char *)name);
        int record = 4 + len + 1;
        if (count >= OG_CHART_ITEMS_MAX || record > (int)sizeof g->chart_items - labels)
            break;
        box b;
        b.left = sx + LABEL_GAP;
        b.right = b.left + og_text_width(name);
        b.top = sy - 3;
        b.bottom = sy + 4;
        if (b.top < 0) {
            b.bottom -= b.top;
            b.top = 0;
        }
        if (b.bottom > OG_CHART_HEIGHT - 1) {
            b.top -= b.bottom - (OG_CHART_HEIGHT - 1);
            b.bottom = OG_CHART_HEIGHT - 1;
        }
        b = place_label(g, count, b);
        uint8_t *text = g->chart_items + labels;
        text[0] = (uint8_t)b.left;
        text[1] = (uint8_t)b.right;
        text[2] = (uint8_t)b.top;
        text[3] = (uint8_t)b.bottom;
        memcpy(text + 4, name, (size_t)len + 1);
        uint16_t at = (uint16_t)(DS_CHART_ITEMS + labels + 4);
        put_item(g, count++, b, (uint8_t)at, (uint8_t)(at >> 8), 0, ITEM_LABEL);
        labels += record;
    }
    g->chart_items[0] = (uint8_t)count;
}

// ---- opening

static void open_galactic(og_game *g)
{
    uint8_t *c = g->commander;
    og_system_seed(g->selected_seed, c[OG_COMMANDER_GALAXY], c[OG_COMMANDER_HERE_SYSTEM]);
    c[OG_COMMANDER_HERE_X] = (uint8_t)(g->selected_seed[1] >> 8);
    c[OG_COMMANDER_HERE_Y] = (uint8_t)(g->selected_seed[0] >> 9);
    g->chart_galaxy_digit = (uint8_t)('1' + c[OG_COMMANDER_GALAXY]);
    chart_frame(g, DS_GALACTIC_TITLE);
    c[OG_COMMANDER_CHART_LOCAL] = 0;
    cursor_from(g, OG_COMMANDER_GALACTIC_CURSOR);
    g->docked_page = PAGE_GALACTIC_CHART;
}

static void open_short(og_game *g)
{
    g->chart_galactic = 0;
    chart_frame(g, DS_SHORT_TITLE);
    g->commander[OG_COMMANDER_CHART_LOCAL] = 1;
    cursor_from(g, OG_COMMANDER_SHORT_CURSOR);
    // The key bar's chart flag and button state are one word: the chart flag on, the market's
    // buy and sell bits off (they would take the places of the find buttons).
    g->chart_up = 1;
    g->bar_flags = 0;
    og_chart_items(g);
    g->docked_page = PAGE_SHORT_CHART;
}

int og_chart_screen(og_game *g)
{
    if (g->bar_layout != OG_LAYOUT_DOCKED) {
        if (g->in_hyperspace) {
            og_flight_message(g, DS_NO_CHART, NO_CHART_TICKS);
            return g->page_shown ? og_view_command(g) : 0;
        }
        if (g->bar_layout == OG_LAYOUT_FLIGHT)
            g->bar_layout = OG_LAYOUT_PAGES;
    }
    if (g->page_shown == PAGE_FRAME_CHART) {
        g->chart_galactic = (uint8_t)~g->chart_galactic;
        if (g->chart_galactic == 0xFF) {
            open_galactic(g);
            return 2;
        }
    }
    open_short(g);
    return 2;
}

// ---- each pass

static void fuel_disc(og_game *g, int cx, int cy, int radius)
{
    int first = g->span_count;
    og_draw_circle(g, (int16_t)cx, (int16_t)cy, (uint16_t)radius, 0, 0, g->video_mode == 2);
    og_render_spans(&g->view, COLOUR_FUEL, first, g->span_count - first);
}

static void short_range(og_game *g)
{
    og_view *v = &g->view;
    int fuel = g->commander[OG_COMMANDER_FUEL];
    fuel_disc(g, CENTRE_X + VIEW_X, CENTRE_Y, (fuel / 2 + 1) >> 1);
    og_render_rect(v, COLOUR_BLACK, 112, 56, 1, 35);
    og_render_rect(v, COLOUR_BLACK, 95, 73, 35, 1);
    int count = g->chart_items[0];
    if (count > OG_CHART_ITEMS_MAX)
        count = OG_CHART_ITEMS_MAX;
    for (int k = 0; k < count; k++) {
        const uint8_t *item = g->chart_items + OG_CHART_ITEM_FIRST + OG_CHART_ITEM_SIZE * k;
        if (item[7] == ITEM_LABEL) {
            uint8_t text[LABEL_MAX + 1];
            int n = og_ds_text(g, (uint16_t)(item[4] | item[5] << 8), text, sizeof text);
            n = n > 0 ? (int)strlen((const char *)text) : 0;
            og_render_text(v, COLOUR_LABEL, item[0] + CHART_X, item[2] + CHART_Y, text, n, 0);
        } else {
            og_render_sprite(v, item[6] / 2 + STAR_PICTURE_BASE, item[4] + CHART_X - 3,
                             item[5] + CHART_Y - 3);
        }
    }
}

static void galactic(og_game *g)
{
    og_view *v = &g->view;
    const uint8_t *c = g->commander;
    int fuel = c[OG_COMMANDER_FUEL];
    int hx = c[OG_COMMANDER_HERE_X] + VIEW_X, hy = c[OG_COMMANDER_HERE_Y] - GALACTIC_RAISE;
    fuel_disc(g, hx, hy, (fuel / 8 + 3) >> 1);
    og_render_line(v, COLOUR_BLACK, hx, hy + 17, hx, hy - 17);
    og_render_line(v, COLOUR_BLACK, hx + 18, hy, hx - 17, hy);
    uint16_t seed[3];
    og_galaxy_seed(seed, c[OG_COMMANDER_GALAXY]);
    for (int k = 0; k < OG_SYSTEMS; k++) {
        int y = seed[0] / 512 - GALACTIC_RAISE;
        if (y < 0)
            y = 0;
        if (y > OG_CHART_HEIGHT - 1)
            y = OG_CHART_HEIGHT - 1;
        og_render_pixel(v, COLOUR_DOT, (seed[1] >> 8) + VIEW_X, y);
        for (int t = 0; t < 4; t++)
            og_twist(seed);
    }
}

static void draw_cursor(og_game *g, int galactic_chart)
{
    og_view *v = &g->view;
    int x = g->commander[OG_COMMANDER_CURSOR_X] + VIEW_X;
    int y = g->commander[OG_COMMANDER_CURSOR_Y] - (galactic_chart ? GALACTIC_RAISE : 0);
    int right = x + CURSOR_ARM - 1, left = x - CURSOR_ARM;
    // The DOS game let the arms run past the chart's 256 columns onto its border, which no pass
    // clears: a cursor taken to either edge left a stub there for good.
    if (g->fixes & OG_FIX_PLAYER) {
        right = right < VIEW_X + CHART_W - 1 ? right : VIEW_X + CHART_W - 1;
        left = left > VIEW_X ? left : VIEW_X;
    }
    og_render_line(v, COLOUR_CURSOR, right, y, left, y);
    og_render_line(v, COLOUR_CURSOR, x, y + CURSOR_ARM - 1, x, y - CURSOR_ARM);
    if (y < OG_CHART_HEIGHT)
        og_render_pixel(v, COLOUR_BLACK, x, y);
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The steering input moves the cursor at most 4 a pass on each axis: right with the roll,
// and up with the pitch, so that the stick and the mouse move it the way they are pushed.
static void move_cursor(og_game *g, int galactic_chart)
{
    uint16_t s = og_steering(g);
    int dx = clamp((int8_t)(s & 0xFF), -CURSOR_STEP, CURSOR_STEP);
    int dy = clamp((int8_t)(s >> 8), -CURSOR_STEP, CURSOR_STEP);
    uint8_t *c = g->commander;
    c[OG_COMMANDER_CURSOR_X] = (uint8_t)clamp(c[OG_COMMANDER_CURSOR_X] + dx, 0, 255);
    int top = galactic_chart ? GALACTIC_RAISE : 0;
    c[OG_COMMANDER_CURSOR_Y] =
        (uint8_t)clamp(c[OG_COMMANDER_CURSOR_Y] - dy, top, top + OG_CHART_HEIGHT - 1);
}

void og_chart_idle(og_game *g)
{
    int galactic_chart = g->docked_page == PAGE_GALACTIC_CHART;
    og_render_rect(&g->view, COLOUR_BLACK, CHART_X, CHART_Y, CHART_W, OG_CHART_HEIGHT);
    if (galactic_chart)
        galactic(g);
    else
        short_range(g);
    draw_cursor(g, galactic_chart);
    move_cursor(g, galactic_chart);
}

// ---- finding

void og_chart_find(og_game *g)
{
    og_render_rect(&g->view, COLOUR_BLACK, LINE_X, LINE_Y, LINE_W, LINE_H);
    og_find_nearest(g);
    keep_cursor(g);
    og_distance_digits(g, og_system_distance(g));
    // The line's text holds thousands, hundreds, tens, a point and the units.
    uint8_t *line = g->distance_text;
    static_assert(SELECTED_LINE_DIGITS == 0x5550, "distance_text is bound at the line's digits");
    line[0] = g->distance_digits[1];
    line[1] = g->distance_digits[2];
    line[2] = g->distance_digits[3];
    line[4] = g->distance_digits[4];
    text_header(g, DS_SELECTED_LINE);
    og_planet_name(g->selected_seed, g->commander + OG_COMMANDER_SELECTED_NAME);
    og_pen(&g->view, LINE_X, LINE_Y, COLOUR_LABEL);
    text_on(g, DS_SELECTED_NAME);
}

void og_chart_home(og_game *g)
{
    const uint8_t *c = g->commander;
    if (is_local(g))
        set_cursor(g, CENTRE_X, CENTRE_Y);
    else
        set_cursor(g, c[OG_COMMANDER_HERE_X], c[OG_COMMANDER_HERE_Y]);
    og_chart_find(g);
}

int og_chart_find_name(og_game *g)
{
    og_view *v = &g->view;
    og_render_rect(v, COLOUR_BLACK, LINE_X, LINE_Y, LINE_W, LINE_H);
    og_galaxy_seed(g->selected_seed, g->commander[OG_COMMANDER_GALAXY]);
    text_header(g, DS_FIND_PROMPT);
    g->entry_max = NAME_MAX;
    g->entry_len = 0;
    g->entry_chars[0] = 0;
    g->entry_x = ENTRY_X;
    g->entry_y = ENTRY_Y;
    g->entry_colour = ENTRY_COLOUR;
    g->entry_bg = COLOUR_BLACK;
    g->entry_blink = 0xFF;  // the cursor is drawn on the first pass
    og_render_rect(v, COLOUR_BLACK, ENTRY_X, ENTRY_Y, ENTRY_AREA_W, 8);
    entry_text(g);
    g->prompt = PROMPT_FIND_NAME;
    return PROMPT_TEXT_ENTRY;
}

// The system of the galaxy named exactly as typed (the typed letters and the name's end, or
// all 8 letters when 8 were typed): its number and seed, or -1.
static int system_named(og_game *g, int len, uint16_t *found)
{
    uint16_t seed[3];
    og_galaxy_seed(seed, g->commander[OG_COMMANDER_GALAXY]);
    int compared = len < NAME_MAX ? len + 1 : NAME_MAX;
    for (int k = 0; k < OG_SYSTEMS; k++) {
        uint16_t at[3] = {seed[0], seed[1], seed[2]};
        uint8_t name[OG_NAME_RECORD];
        og_planet_name(seed, name);
        if (memcmp(name, g->entry_chars, (size_t)compared) == 0) {
            memcpy(found, at, sizeof at);
            return k;
        }
    }
    return -1;
}

static void search(og_game *g)
{
    int len = g->entry_len < NAME_MAX ? (int)g->entry_len : (int)NAME_MAX;
    g->entry_chars[len] = 0;
    g->find_range[0] = DS_ENTRY_CHARS;
    g->find_range[1] = (uint16_t)(DS_ENTRY_CHARS + len);
    uint16_t seed[3];
    if (system_named(g, len, seed) >= 0) {
        memcpy(g->selected_seed, seed, sizeof seed);
        const uint8_t *c = g->commander;
        int x = seed[1] >> 8, y = seed[0] >> 9;
        int dx = x - c[OG_COMMANDER_HERE_X], dy = y - c[OG_COMMANDER_HERE_Y];
        if (!is_local(g)) {
            set_cursor(g, x, y);
            og_chart_find(g);
            return;
        }
        // The short-range chart finds only what it shows.
        if (dx >= -REACH_X && dx <= REACH_X && dy >= -REACH_Y && dy <= REACH_Y) {
            set_cursor(g, chart_offset(dx, CENTRE_X), chart_offset(dy, CENTRE_Y));
            og_chart_find(g);
            return;
        }
    }
    text_header(g, DS_NOT_FOUND);
    text_on(g, DS_ENTRY_CHARS);
    text_on(g, DS_NOT_FOUND_AFTER);
}

int og_find_name_key(og_game *g, uint8_t key)
{
    uint32_t r = entry_key(g, key);
    if (r == 0)
        return PROMPT_TEXT_ENTRY;
    g->prompt = 0;
    if (r == 1)
        search(g);
    else
        og_chart_find(g);
    return 0;
}
