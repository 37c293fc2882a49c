// The stand-in's charts and data page: chart titles and lines, the search's texts, and the
// data page's captions, word lists and planet pictures. All content is ours.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x2680 555  planet pictures of the data page: {background, (piece, x, y)..., 0}..., 0xFF
//   0x28AB  ..  background colours as the MCGA display shows them: {from, to}..., 0xFF
//   0x553F  35  the selected system's line (placed); its digits are live bytes of the record
//   0x556B  26  the search prompt (placed)
//   0x55C5  18  short-range chart title         0x55D7  17  galactic chart title and digit
//   0x55E8  15  before the name not found (placed)   0x55F7  13  after it
//   0x5A0B  32  the flight message of a chart asked for in hyperspace
//   0x8905  26  data page title (the selected name follows it)
//   0x894D ..0x8A7A  economy and government: word tables, captions and words
//   0x8A7B ..0x8BEE  tech level, distance, population, inhabitants, productivity, radius
//   0x84A0 286  inhabitant words that do not fit the gaps between the word tables
#include <string.h>

#include <string>
#include <vector>

#include "standin/image.h"
#include "standin/look.h"

namespace {

struct plain {
    uint16_t at;
    uint16_t next;
    const char *s;
    const char *what;
};

const plain plain_texts[] = {
    {0x55C5, 0x55D7, "Short range chart", "short-range chart title"},
    {0x55F7, 0x5604, " not found", "search failed, after the name"},
    {0x5A0B, 0x5A2B, "No chart fix in hyperspace", "no chart in hyperspace message"},
    {0x8905, 0x891F, "Data on ", "data page title"},
    {0x8A96, 0x8AA3, " light years", "data page distance unit"},
    {0x8AC9, 0x8ADA, "Human colonists", "human inhabitants"},
};

int width(const char *s)
{
    int w = 0;
    uint8_t rows[8];
    for (; *s; s++)
        w += standin_glyph((uint8_t)*s, rows);
    return w;
}

// A placed text {x, y, colour} and its bytes (layout codes allowed), ended by a NUL, in the
// bytes [at, next).
void placed(standin_image *img, uint16_t at, uint16_t next, int x, int y, int colour,
            const std::vector<uint8_t> &body, const char *what)
{
    std::vector<uint8_t> b = {(uint8_t)x, (uint8_t)(x >> 8), (uint8_t)y, (uint8_t)(y >> 8),
                              (uint8_t)colour};
    b.insert(b.end(), body.begin(), body.end());
    b.push_back(0);
    if (b.size() > (size_t)(next - at))
        standin_fail("%s needs %zu bytes; DS 0x%04X has %d", what, b.size(), at, next - at);
    standin_put(img, standin_ds(at), b.data(), b.size(), what);
}

std::vector<uint8_t> bytes(const char *s) { return std::vector<uint8_t>(s, s + strlen(s)); }

// A caption that ends 4 pixels before x.
int before(int x, const char *caption) { return x - 4 - width(caption); }

enum {
    CAPTION = C_CYAN,
    VALUE = C_WHITE,
    LINE_X = 36,
    LINE_Y = 141,
    LINE2_Y = 151,
    VALUE_X = 174,  // values of the lines placed here start about there
};

void chart_texts(standin_image *img)
{
    // "Distance: " then the record's digits (thousands, hundreds, tens, '.', units) in white,
    // then the unit; the chart prints the name on the line above.
    std::vector<uint8_t> line = bytes("Distance: ");
    line.insert(line.end(), {1, VALUE});
    if (line.size() != 12)
        standin_fail("the distance caption must take exactly 12 bytes");
    std::vector<uint8_t> digits = bytes("  0.0 light years");
    line.insert(line.end(), digits.begin(), digits.end());
    placed(img, 0x553F, 0x5562, LINE_X, LINE2_Y, CAPTION, line, "selected system line");
    placed(img, 0x556B, 0x5585, LINE_X, LINE_Y, CAPTION, bytes("Find system:"), "search prompt");
    if (LINE_X + width("Find system:") >= 165)
        standin_fail("the search prompt runs into the typed name");
    placed(img, 0x55E8, 0x55F7, LINE_X, LINE2_Y, C_AMBER, bytes("System "), "search failed");
    // The galactic title ends in the record's galaxy digit.
    const char *galactic = "Galactic chart ";
    if (strlen(galactic) != 0x55E6 - 0x55D7)
        standin_fail("the galactic chart title must end right before its digit");
    uint8_t t[17];
    memcpy(t, galactic, 15);
    t[15] = '1';
    t[16] = 0;
    standin_put(img, standin_ds(0x55D7), t, sizeof t, "galactic chart title");
}

// Word lists: eight words per table, the words written into free regions in turn.
struct region {
    uint16_t at, end;
};

struct word_writer {
    standin_image *img;
    std::vector<region> free;
};

uint16_t put_word(word_writer *w, const char *s, const char *what)
{
    size_t n = strlen(s) + 1;
    for (region &r : w->free)
        if (n <= (size_t)(r.end - r.at)) {
            uint16_t at = r.at;
            standin_put(w->img, standin_ds(at), s, n, what);
            r.at = (uint16_t)(at + n);
            return at;
        }
    standin_fail("no room left for the %s \"%s\"", what, s);
}

void word_table(word_writer *w, uint16_t table, const char *const words[8], const char *what)
{
    uint8_t t[16];
    for (int k = 0; k < 8; k++) {
        uint16_t at = put_word(w, words[k], what);
        t[2 * k] = (uint8_t)at;
        t[2 * k + 1] = (uint8_t)(at >> 8);
    }
    standin_put(w->img, standin_ds(table), t, sizeof t, what);
}

const char *const economies[8] = {
    "Booming factories", "Busy factories", "Idle factories", "Mostly factories",
    "Mostly farmland",   "Booming farms",  "Busy farmland",  "Poor farmland",
};
const char *const governments[8] = {
    "Lawless", "Warlords", "Clan council", "Junta", "Commune", "League", "Republic", "Company rule",
};
// Inhabitants: size, colour and look each end in a space; the kind ends the line. The kinds
// match the portraits 121..128.
const char *const sizes[8] = {"Tiny ", "Small ", "Slight ", "Stocky ",
                              "Tall ", "Large ", "Huge ",   "Giant "};
const char *const colours[8] = {"Grey ",    "Amber ",  "Blue ",   "Green ",
                                "Crimson ", "Golden ", "Violet ", "Pale "};
const char *const looks[8] = {"Scaly ",  "Furry ", "Feathered ", "Spotted ",
                              "Horned ", "Slimy ", "Shelled ",   "Striped "};
const char *const kinds[8] = {"Lizardfolk", "Froglings", "Birdkin",  "Insectoids",
                              "Felines",    "Sluglings", "Crabfolk", "Fungoids"};

void data_page(standin_image *img)
{
    // Economy (values at x 177, y 77) and government (x 196, y 87): each caption first in the
    // room it shares with its words.
    placed(img, 0x895D, 0x896D, before(177, "Economy:"), 77, CAPTION, bytes("Economy:"),
           "economy caption");
    placed(img, 0x8A0D, 0x8A1F, before(196, "Government:"), 87, CAPTION, bytes("Government:"),
           "government caption");
    word_writer w = {img, {{0x896D, 0x89FD}}};
    word_table(&w, 0x894D, economies, "economy words");
    w.free = {{0x8A1F, 0x8A7B}};
    word_table(&w, 0x89FD, governments, "government words");

    // Tech level (value at x 194, y 107): the caption, then the digits' own text.
    placed(img, 0x8A7B, 0x8A8D, before(194, "Tech level:"), 107, CAPTION, bytes("Tech level:"),
           "tech caption");
    standin_put(img, standin_ds(0x8A8D), " 1", 3, "tech digits");
    // Distance: whole light years, the point, the tenths (at 0x8A94), then the unit.
    standin_put(img, standin_ds(0x8A90), "  0.0", 6, "data page distance");

    // Population, a line above the economy: the caption, colour 15, the figure, its unit.
    std::vector<uint8_t> pop = bytes("Population:");
    pop.insert(pop.end(), {1, VALUE});
    if (pop.size() != 0x8AB5 - 0x8AA8)
        standin_fail("the population figure must start at 0x8AB5");
    std::vector<uint8_t> figure = bytes(" 0.0 billion");
    pop.insert(pop.end(), figure.begin(), figure.end());
    placed(img, 0x8AA3, 0x8AC2, before(VALUE_X + 4, "Population:"), 67, CAPTION, pop,
           "population line");
    // Inhabitants under their portrait: only a position, their words follow it.
    placed(img, 0x8AC2, 0x8AC9, 24, 117, C_GREEN, {}, "inhabitants position");
    w.free = {
        {0x8AEA, 0x8B00}, {0x8B10, 0x8B3B}, {0x8B4B, 0x8B76}, {0x8B86, 0x8BCD}, {0x84A0, 0x85BE}};
    word_table(&w, 0x8ADA, sizes, "inhabitant sizes");
    word_table(&w, 0x8B00, colours, "inhabitant colours");
    word_table(&w, 0x8B3B, looks, "inhabitant looks");
    word_table(&w, 0x8B76, kinds, "inhabitant kinds");

    // Productivity (y 97): caption, then five digits from the record and the unit.
    placed(img, 0x8BCD, 0x8BD8, before(VALUE_X, "GDP:"), 97, CAPTION, bytes("GDP: "),
           "productivity caption");
    standin_put(img, standin_ds(0x8BD8), "00000 kcr", 10, "productivity digits");
    // Radius beside the planet's view, right of the line that marks it.
    placed(img, 0x8BE2, 0x8BEF, 266, 20, CAPTION, bytes(" 0000km"), "radius");
}

// Planet pictures: pieces 1..13 are pictures 95..107 (1 large planet, 2 green planet, 3 rock,
// 4 ring, 5 moon, 6 star field, 7 crescent, 8 gas giant, 9 sun, 10 cloud band, 11 station,
// 12 ice world, 13 asteroids), each at (x, y) inside the 80 x 40 box.
struct piece_at {
    uint8_t piece, x, y;
};

struct scene {
    uint8_t background;
    std::vector<piece_at> pieces;
};

enum { BG_DEEP = 1, BG_DUSK = 5, BG_BLACK = 0 };

const scene scenes[] = {
    {BG_DEEP, {{6, 0, 0}, {1, 22, 2}, {5, 64, 6}}},
    {BG_BLACK, {{6, 0, 0}, {8, 24, 4}, {4, 16, 13}, {5, 66, 28}}},
    {BG_DEEP, {{6, 0, 0}, {9, 4, 4}, {3, 52, 20}, {5, 32, 10}}},
    {BG_BLACK, {{6, 0, 0}, {7, 25, 5}, {11, 62, 8}}},
    {BG_DUSK, {{6, 0, 0}, {12, 28, 8}, {5, 60, 26}, {5, 12, 6}}},
    {BG_BLACK, {{6, 0, 0}, {2, 10, 8}, {13, 52, 22}}},
    {BG_DUSK, {{6, 0, 0}, {8, 42, 4}, {3, 12, 22}}},
    {BG_DEEP, {{6, 0, 0}, {1, 40, 2}, {10, 46, 16}, {11, 14, 12}}},
    {BG_BLACK, {{6, 0, 0}, {9, 56, 2}, {7, 8, 6}}},
    {BG_DUSK, {{6, 0, 0}, {13, 6, 4}, {13, 46, 24}, {2, 40, 2}}},
};

// The pieces' sizes, to keep every scene inside its box.
const uint8_t piece_size[13][2] = {{36, 36}, {24, 24}, {12, 12}, {48, 14}, {8, 8},
                                   {80, 40}, {30, 30}, {32, 32}, {20, 20}, {24, 8},
                                   {11, 11}, {24, 24}, {20, 12}};

void planet_pictures(standin_image *img)
{
    std::vector<uint8_t> list;
    for (const scene &s : scenes) {
        list.push_back(s.background);
        for (const piece_at &p : s.pieces) {
            if (p.piece < 1 || p.piece > 13 || p.x + piece_size[p.piece - 1][0] > 80 ||
                p.y + piece_size[p.piece - 1][1] > 40)
                standin_fail("planet picture piece %d at (%d, %d) leaves the box", p.piece, p.x,
                             p.y);
            list.insert(list.end(), {p.piece, p.x, p.y});
        }
        list.push_back(0);
    }
    list.push_back(0xFF);
    if (list.size() > 0x28AB - 0x2680)
        standin_fail("the planet pictures run into the colour pairs");
    standin_put(img, standin_ds(0x2680), list.data(), list.size(), "planet pictures");
    // The backgrounds' deep blue and dusk violet as the MCGA display has them.
    const uint8_t pairs[] = {BG_DEEP, R_BLUE + 1, BG_DUSK, R_VIOLET + 1, 0xFF};
    standin_put(img, standin_ds(0x28AB), pairs, sizeof pairs, "planet background pairs");
}

}  // namespace

void standin_charts(standin_image *img)
{
    for (const plain &t : plain_texts)
        standin_put_text(img, standin_ds(t.at), standin_ds(t.next), t.s, t.what);
    chart_texts(img);
    data_page(img);
    planet_pictures(img);
}
