// The data page: what is known of the selected system, its description and a picture of it.
#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_chart.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_desc.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"

enum {
    DS_DATA_TEXT = 0x8900,  // data_text: the page's texts, filled in before they are printed
    DS_TITLE = 35077,
    DS_DISTANCE = 35472,  // whole light years at 35472..35474, the point, the tenths at 35476
    DS_DISTANCE_TENTHS = 35476,
    DS_DISTANCE_AFTER = 35478,
    DS_ECONOMY_TEXTS = 35149,
    DS_ECONOMY = 35165,
    DS_GOVERNMENT_TEXTS = 35325,
    DS_GOVERNMENT = 35341,
    DS_TECH = 35451,
    DS_TECH_TENS = 35469,
    DS_TECH_UNITS = 35470,
    DS_POPULATION = 35491,
    DS_POPULATION_DIGITS = 35508,  // colour code argument 15, a space, tens, point, units
    DS_INHABITANTS = 35522,
    DS_HUMAN = 35529,
    DS_SIZE_TEXTS = 35546,
    DS_COLOUR_TEXTS = 35584,
    DS_LOOK_TEXTS = 35643,
    DS_KIND_TEXTS = 35702,
    DS_PRODUCTIVITY = 35789,
    DS_PRODUCTIVITY_DIGITS = 35800,
    DS_RADIUS = 35810,
    DS_RADIUS_DIGITS = 35815,  // a space and four digits
    DS_SELECTED_NAME = 0x82DB + OG_COMMANDER_SELECTED_NAME,
    DS_PLANET_LIST = 9856,
    DS_BACKGROUND_PAIRS = 10411,
    PAGE_DATA = 2,
    TITLE_MAX = 256,
    VALUE_COLOUR = 15,
    DESC_COLOUR = 14,
    DESC_LEFT = 14,
    DESC_TOP = 149,
    DESC_RIGHT = 305,
    DESC_LINE = 9,
    DESC_SPACE = 5,
    PICTURE_EMBLEM = 132,
    PICTURE_HUMAN = 129,
    PICTURE_SPECIES = 121,
    PICTURE_VIEW = 109,
    PICTURE_PIECE = 94,
    HUMAN_PICTURE_INDEX = 8,  // species_picture of a human system
    BOX_X = 224,
    BOX_Y = 103,
    LIST_WRAP = 0xFF,
    // Bytes the planet-picture list and the colour pairs may span: the walk never leaves them.
    LIST_SPAN = 555,
    PAIRS_MAX = 64,
};

static uint8_t *data_byte(og_game *g, uint16_t a) { return g->data_text + (a - DS_DATA_TEXT); }

static void pen(og_game *g, int x, int y, int colour) { og_pen(&g->view, x, y, colour); }

// The selected system's og_system byte k (2..17) as the commander block keeps it.
static int selected(const og_game *g, int k)
{
    return g->commander[OG_COMMANDER_SELECTED_DATA + k - 2];
}

static void title(og_game *g)
{
    uint8_t text[TITLE_MAX];
    int n = og_ds_text(g, DS_TITLE, text, sizeof text);
    n = n > 0 ? n - 1 : 0;
    char name[OG_NAME_RECORD];
    og_ds_string(g, DS_SELECTED_NAME, name, sizeof name - 1);
    int len = (int)strlen(name);
    if (len > TITLE_MAX - 1 - n)
        len = TITLE_MAX - 1 - n;
    memcpy(text + n, name, (size_t)len);
    bytes_centred(g, text, n + len, 0, VALUE_COLOUR);
}

static void distance_line(og_game *g)
{
    const uint8_t *d = g->distance_digits;
    memcpy(data_byte(g, DS_DISTANCE), d + 1, 3);
    *data_byte(g, DS_DISTANCE_TENTHS) = d[4];
    pen(g, 71, 31, 14);
    text_on(g, DS_DISTANCE);
    text_on(g, DS_DISTANCE_AFTER);
}

// The text whose offset is entry i (of eight) of the table at `table`.
static void text_of(og_game *g, uint16_t table, int i)
{
    text_on(g, (uint16_t)og_ds_word(g, (uint16_t)(table + 2 * (i & 7))));
}

static void figures(og_game *g)
{
    text_header(g, DS_ECONOMY);
    pen(g, 177, 77, VALUE_COLOUR);
    text_of(g, DS_ECONOMY_TEXTS, selected(g, 3));
    text_header(g, DS_GOVERNMENT);
    pen(g, 196, 87, VALUE_COLOUR);
    text_of(g, DS_GOVERNMENT_TEXTS, selected(g, 2));
    int tech = selected(g, 4) + 1;
    *data_byte(g, DS_TECH_TENS) = (uint8_t)('0' + tech / 10 % 10);
    *data_byte(g, DS_TECH_UNITS) = (uint8_t)('0' + tech % 10);
    text_header(g, DS_TECH);
    pen(g, 194, 107, VALUE_COLOUR);
    text_on(g, tech >= 10 ? DS_TECH_TENS : DS_TECH_UNITS);
    og_render_sprite(&g->view, PICTURE_EMBLEM, 24, 15);
}

static void population(og_game *g)
{
    int p = selected(g, 5);
    uint8_t *at = data_byte(g, DS_POPULATION_DIGITS);
    at[0] = VALUE_COLOUR;
    at[1] = ' ';
    at[2] = (uint8_t)('0' + p / 10 % 10);
    at[3] = '.';
    at[4] = (uint8_t)('0' + p % 10);
    text_header(g, DS_POPULATION);
    text_header(g, DS_INHABITANTS);
    if (selected(g, 6) == OG_SPECIES_HUMAN) {
        text_on(g, DS_HUMAN);
        g->species_picture = HUMAN_PICTURE_INDEX;
        og_render_sprite(&g->view, PICTURE_HUMAN, 48, 61);
        return;
    }
    text_of(g, DS_SIZE_TEXTS, selected(g, 6));
    text_of(g, DS_COLOUR_TEXTS, selected(g, 7));
    text_of(g, DS_LOOK_TEXTS, selected(g, 8));
    int kind = selected(g, 9) & 7;
    text_of(g, DS_KIND_TEXTS, kind);
    g->species_picture = (uint8_t)kind;
    og_render_sprite(&g->view, PICTURE_SPECIES + kind, 48, 61);
}

static void digits(uint8_t *out, unsigned v, int n)
{
    for (int k = n - 1; k >= 0; k--, v /= 10)
        out[k] = (uint8_t)('0' + v % 10);
}

static void productivity_and_radius(og_game *g)
{
    uint8_t *p = data_byte(g, DS_PRODUCTIVITY_DIGITS);
    digits(p, (unsigned)(selected(g, 10) | selected(g, 11) << 8), 5);
    text_header(g, DS_PRODUCTIVITY);
    g->view.pen_colour = VALUE_COLOUR;
    text_on(g, p[0] == '0' ? DS_PRODUCTIVITY_DIGITS + 1 : DS_PRODUCTIVITY_DIGITS);
    uint8_t *r = data_byte(g, DS_RADIUS_DIGITS);
    r[0] = ' ';
    digits(r + 1, (unsigned)(selected(g, 12) | selected(g, 13) << 8), 4);
    text_header(g, DS_RADIUS);
}

// The description word by word from (14, 149): each word 5 pixels after the last, a word that
// would pass x 305 on the next line, 9 pixels lower.
static void description(og_game *g)
{
    og_describe_selected(g);
    const uint8_t *t = g->desc_text;
    int x = DESC_LEFT, y = DESC_TOP;
    int i = 0, end = (int)strnlen((const char *)t, sizeof g->desc_text);
    while (i < end) {
        int start = i;
        while (i < end && t[i] != ' ')
            i++;
        uint8_t word[OG_DESC_OUTPUT + 1];
        int n = i - start;
        memcpy(word, t + start, (size_t)n);
        word[n] = 0;
        int w = og_text_width(word);
        if (x + w > DESC_RIGHT && x != DESC_LEFT) {
            x = DESC_LEFT;
            y += DESC_LINE;
        }
        og_render_text(&g->view, DESC_COLOUR, x, y, word, n, 0);
        x += w + DESC_SPACE;
        i++;  // past the space
    }
}

static int list_byte(const og_game *g, int at) { return og_ds_byte(g, (uint16_t)at) & 0xFF; }

// The entry `skip` entries into the planet-picture list, wrapping at an entry that begins
// with 0xFF; -1 when the list is empty or runs past its bytes.
static int planet_entry(const og_game *g, int skip)
{
    const int start = DS_PLANET_LIST, limit = DS_PLANET_LIST + LIST_SPAN;
    int at = start;
    for (int k = 0;; k++) {
        if (list_byte(g, at) == LIST_WRAP) {
            if (at == start)
                return -1;
            at = start;
        }
        if (k == skip)
            return at;
        at++;
        while (at < limit && list_byte(g, at) != 0)
            at += 3;
        if (at >= limit)
            return -1;
        at++;
    }
}

// The background colour as the MCGA display shows it: pairs {from, to} up to a 0xFF.
static int background(const og_game *g, int colour)
{
    if (g->video_mode != 2)
        return colour;
    for (int k = 0; k < PAIRS_MAX; k++) {
        int from = list_byte(g, DS_BACKGROUND_PAIRS + 2 * k);
        if (from == LIST_WRAP)
            break;
        if (from == colour)
            return list_byte(g, DS_BACKGROUND_PAIRS + 2 * k + 1);
    }
    return colour;
}

static void pictures(og_game *g)
{
    og_view *v = &g->view;
    uint16_t seed[3];
    og_system_seed(seed, g->commander[OG_COMMANDER_GALAXY],
                   g->commander[OG_COMMANDER_SELECTED_SYSTEM]);
    int x = seed[1] >> 8, s0 = seed[0] & 0xFF;
    og_render_rect(v, 8, BOX_X, BOX_Y, 82, 42);
    og_render_rect(v, 7, BOX_X - 1, BOX_Y - 1, 82, 42);
    int at = planet_entry(g, x ^ s0);
    if (at >= 0) {
        og_render_rect(v, background(g, list_byte(g, at)), BOX_X, BOX_Y, 80, 40);
        const int limit = DS_PLANET_LIST + LIST_SPAN;
        for (at++; at + 2 < limit && list_byte(g, at) != 0; at += 3)
            og_render_sprite(v, list_byte(g, at) + PICTURE_PIECE, BOX_X + list_byte(g, at + 1),
                             BOX_Y + list_byte(g, at + 2));
    }
    og_render_sprite(v, PICTURE_VIEW + (((x - s0) & 0xFF) * 3 >> 6), 176, 11);
    og_render_line(v, 12, 167, 33, 51, 33);
    og_render_line(v, 12, 167, 34, 163, 30);
    og_render_line(v, 12, 167, 32, 163, 36);
    og_render_line(v, 12, 257, 27, 257, 2);
    og_render_line(v, 12, 261, 61, 257, 65);
}

int og_data_screen(og_game *g)
{
    g->bar_flags = 0;
    og_select_system(g);
    if (g->chart_up && !g->jump_countdown) {
        uint8_t *c = g->commander;
        int kept = c[OG_COMMANDER_CHART_LOCAL] == 1 ? OG_COMMANDER_SHORT_CURSOR
                                                    : OG_COMMANDER_GALACTIC_CURSOR;
        c[kept] = c[OG_COMMANDER_CURSOR_X];
        c[kept + 1] = c[OG_COMMANDER_CURSOR_Y];
    }
    g->chart_up = 0;
    frame_kind(g, 2);
    title(g);
    distance_line(g);
    figures(g);
    population(g);
    productivity_and_radius(g);
    description(g);
    og_select_system(g);  // the description used up the selected system's seeds
    pictures(g);
    g->docked_page = PAGE_DATA;
    return 2;
}
