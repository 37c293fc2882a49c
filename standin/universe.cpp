// The stand-in's system descriptions and market page texts. All content is ours.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x5A35   8  description template (token bytes and a NUL)
//   0x5A3D   1  the description's starting character
//   0x5B4A  78  39 words: the data-segment offset of each phrase row
//   0x5B98 ..0x63FE  the 39 rows of 5 phrase offsets, then the phrase texts (shared where
//               one phrase is the end of another)
//   0x63FF   5  the adjective ending written over the end of a system's name
//   0xAC82  46  the goods' unit words, separated by spaces
//   0xACB4 105  market column headings (placed text)
//   0xAD1D  14  market title suffix
//   0xAD2E, 0xAD3E, 0xAD50  the market's refusals (hold full, stock limit, no cash)
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/image.h"

enum {
    DS_DESC_TEMPLATE = 0x5A35,
    DS_DESC_START = 0x5A3D,
    DS_DESC_ROW_TABLE = 0x5B4A,
    DS_DESC_ROWS = 0x5B98,
    DS_DESC_IAN = 0x63FF,
    DESC_IAN_SIZE = 5,
    DS_UNIT_WORDS = 0xAC82,
    DS_UNIT_WORDS_END = 0xACB0,
    DS_MARKET_HEADINGS = 0xACB4,
    DS_MARKET_HEADINGS_END = 0xAD1D,
    DS_MARKET_TITLE = 0xAD1D,
    DS_MARKET_TITLE_END = 0xAD2B,
    DS_REFUSE_HOLD = 0xAD2E,
    DS_REFUSE_LIMIT = 0xAD3E,
    DS_REFUSE_CASH = 0xAD50,
    DS_REFUSE_CASH_END = 0xAD64,
    ROWS = 39,
    CHOICES = 5,
};

// ---- description grammar
//
// A phrase is written with "{ROW}" for a choice from another row (a token byte 128 + row),
// %n the system's name, %a its adjective, %i an invented name, %b remove the last
// character, %C and %c capitals on and off. Spaces that meet collapse into one.

struct row {
    const char *name;
    const char *phrase[CHOICES];
};

static const char *const description_template = "{SENT}{TAIL}";

static const row grammar[ROWS] = {
    {"SENT",
     {"%n is {REP} for {THING}.", "%n is {REP} for {THING} {AND} {THING}.",
      "{VISIT} %n {TALK} {THING}.", "%n is a {WADJ} world {WCLAUSE}.",
      "The {FOLK} of %n {BOAST} {THING}."}},
    {"REP", {"well known", "{DEG} famous", "noted", "{DEG} admired", "remembered"}},
    {"DEG", {"fairly", "rather", "widely", "deeply", "oddly"}},
    {"THING",
     {"its {ADJ} {LAND}", "its {ADJ} {CUSTOM}", "the %a {BEAST}", "%a {FOOD}", "{ARTIFACT}"}},
    {"ADJ", {"quiet", "ancient", "curious", "{ADJ2}", "strangely {ADJ2}"}},
    {"ADJ2", {"wild", "silent", "frozen", "mossy", "golden"}},
    {"LAND", {"{WATER}", "{HILLS}", "salt flats", "{FOREST}", "ash plains"}},
    {"WATER", {"seas", "lakes", "tidal caves", "hot springs", "rivers"}},
    {"HILLS", {"mountains", "dunes", "glaciers", "canyons", "volcanoes"}},
    {"FOREST", {"forests", "fern jungles", "moss fields", "reed marshes", "orchards"}},
    {"CUSTOM", {"{FESTIVAL}", "{SPORT}", "{ART}", "{FESTIVAL}", "table manners"}},
    {"FESTIVAL",
     {"%Clantern fair%c", "%Cmoon dances%c", "harvest feasts", "%Cstorm games%c", "fire nights"}},
    {"SPORT", {"gravity polo", "{BEAST2} racing", "ice wrestling", "kite duels", "cave diving"}},
    {"ART", {"choral music", "glass sculpture", "{ADJ2} poetry", "shadow plays", "clay masks"}},
    {"BEAST", {"{BEAST2}", "{SIZE} {BEAST2}", "sand {BEAST2}", "tree {BEAST2}", "river {BEAST2}"}},
    {"BEAST2", {"eel", "crab", "lizard", "moth", "snail"}},
    {"SIZE", {"giant", "tiny", "spotted", "horned", "blind"}},
    {"FOOD", {"{FOOD2}", "{BEAST2} {FOOD2}", "pepper {FOOD2}", "berry {FOOD2}", "smoked {BEAST2}"}},
    {"FOOD2", {"stew", "wine", "bread", "tea", "cakes"}},
    {"ARTIFACT",
     {"the tomb of %i%b", "the lost city of %i%b", "the %i{MONUMENT}",
      "the {ADJ2} {MONUMENT} of %i%b", "its {ADJ} {MONUMENT}s"}},
    {"MONUMENT", {"canal", "bridge", "tower", "lighthouse", "temple"}},
    {"VISIT", {"Travellers to", "Visitors to", "Pilots bound for", "Traders in", "Scholars of"}},
    {"TALK", {"speak fondly of", "never forget", "rave about", "warn of", "still praise"}},
    {"WADJ", {"quiet", "sleepy", "busy", "humid", "{ADJ2}"}},
    {"WCLAUSE",
     {"{WHERE}", "ruled by {RULER}", "plagued by {PLAGUE}", "of {ADJ} {LAND}",
      "famous for %a {FOOD}"}},
    {"WHERE",
     {"where nobody hurries", "where the rain never stops", "where {BEAST2}s outnumber people",
      "where every house is {LOOK}", "where nights last for weeks"}},
    {"LOOK", {"blue", "painted red", "round", "underground", "made of glass"}},
    {"RULER",
     {"{ADJ2} {TITLE}s", "a {TITLE} named %i%b", "the %a {COUNCIL}", "{BEAST2} priests",
      "retired pirates"}},
    {"TITLE", {"duke", "queen", "prophet", "banker", "poet"}},
    {"COUNCIL", {"council", "guilds", "senate", "elders", "assembly"}},
    {"PLAGUE", {"{SIZE} {BEAST2}s", "dust storms", "{ADJ2} fogs", "earthquakes", "tax collectors"}},
    {"FOLK", {"people", "settlers", "farmers", "miners", "{TITLE}s"}},
    {"BOAST", {"are proud of", "boast of", "sing about", "argue about", "live for"}},
    {"AND", {"and", "as well as", "but also", "and for", "and even"}},
    {"TAIL", {"", "", " {ADVICE}", " {ADVICE}", " Beware of {PLAGUE}."}},
    {"ADVICE",
     {"Try the %a {FOOD}.", "Bring a {GEAR}.", "Do not {DONT}.", "Ask for %i%b at the port.",
      "The {FOOD2} is {QUALITY}."}},
    {"GEAR", {"warm coat", "good lamp", "breathing mask", "fat purse", "sense of humour"}},
    {"DONT",
     {"feed the {BEAST2}s", "mention the %a {COUNCIL}", "swim in the {WATER}",
      "miss the {FESTIVAL}", "haggle with the {FOLK}"}},
    {"QUALITY", {"excellent", "dreadful", "{DEG} good", "famous", "cheap"}},
};

// The adjective ending: "ite" and a space (a space follows the name too), then a NUL.
static const char description_ending[DESC_IAN_SIZE] = {'i', 't', 'e', ' ', 0};

static int row_number(const std::string &name)
{
    for (int r = 0; r < ROWS; r++)
        if (name == grammar[r].name)
            return r;
    standin_fail("description grammar: no row named %s", name.c_str());
}

// The phrase as game bytes (without its NUL).
static std::string compile(const char *phrase)
{
    std::string out;
    for (const char *p = phrase; *p; p++) {
        if (*p == '{') {
            const char *end = strchr(p, '}');
            if (!end)
                standin_fail("description grammar: unclosed { in \"%s\"", phrase);
            out += (char)(128 + row_number(std::string(p + 1, end)));
            p = end;
        } else if (*p == '%') {
            static const char codes[] = "naibCc";
            const char *c = p[1] ? strchr(codes, p[1]) : nullptr;
            if (!c)
                standin_fail("description grammar: unknown code in \"%s\"", phrase);
            out += (char)(1 + (c - codes));
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

static void descriptions(standin_image *img)
{
    std::string tpl = compile(description_template);
    standin_put_text(img, standin_ds(DS_DESC_TEMPLATE), standin_ds(DS_DESC_START), tpl.c_str(),
                     "description template");
    standin_put(img, standin_ds(DS_DESC_START), " ", 1, "description starting character");
    standin_put(img, standin_ds(DS_DESC_IAN), description_ending, DESC_IAN_SIZE,
                "adjective ending");

    // Phrases longest first, so that a phrase which ends another one can point into it.
    struct placed {
        std::string bytes;
        uint32_t ds;
    };
    std::vector<placed> texts;
    std::vector<std::string> order;
    for (const row &r : grammar)
        for (const char *p : r.phrase)
            order.push_back(compile(p));
    std::vector<std::string> sorted = order;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string &a, const std::string &b) {
        return a.size() > b.size();
    });
    uint32_t at = DS_DESC_ROWS + ROWS * CHOICES * 2;
    for (const std::string &s : sorted) {
        bool shared = false;
        for (const placed &t : texts)
            if (t.bytes.size() >= s.size() &&
                t.bytes.compare(t.bytes.size() - s.size(), s.size(), s) == 0) {
                texts.push_back({s, (uint32_t)(t.ds + t.bytes.size() - s.size())});
                shared = true;
                break;
            }
        if (shared)
            continue;
        texts.push_back({s, at});
        at = standin_put_text(img, standin_ds(at), standin_ds(DS_DESC_IAN), s.c_str(),
                              "description phrases") -
             OG_DS_IMAGE;
    }
    standin_claim_range(img, standin_ds(DS_DESC_ROW_TABLE), ROWS * 2, "description row table");
    standin_claim_range(img, standin_ds(DS_DESC_ROWS), ROWS * CHOICES * 2, "description rows");
    for (int r = 0; r < ROWS; r++) {
        uint32_t row_at = DS_DESC_ROWS + (uint32_t)r * CHOICES * 2;
        standin_poke_u16(img, standin_ds(DS_DESC_ROW_TABLE) + 2 * r, (uint16_t)row_at);
        for (int k = 0; k < CHOICES; k++) {
            const std::string &s = order[(size_t)(r * CHOICES + k)];
            uint32_t ds = 0;
            for (const placed &t : texts)
                if (t.bytes == s) {
                    ds = t.ds;
                    break;
                }
            standin_poke_u16(img, standin_ds(row_at) + 2 * k, (uint16_t)ds);
        }
    }
}

// ---- market page

static void market_texts(standin_image *img)
{
    // One unit word per good, found by counting spaces: tonnes for the hold goods,
    // kilograms and grams for the precious ones.
    standin_put_text(img, standin_ds(DS_UNIT_WORDS), standin_ds(DS_UNIT_WORDS_END),
                     "t t t t t t t t t t t t t kg g kg t", "unit words");
    standin_put_text(img, standin_ds(DS_MARKET_TITLE), standin_ds(DS_MARKET_TITLE_END),
                     "Market Prices", "market title");
    // Headings above the columns: the name at x 10 and the unit at 92, the buy and sell
    // prices ending at 152 and 197, the stock and the hold ending near 231 and 297 before
    // their units.
    struct heading {
        int x;
        const char *text;
    };
    static const heading headings[] = {
        {10, "Goods"}, {88, "Unit"}, {128, "Buy"}, {170, "Sell"}, {206, "Stock"}, {272, "Held"},
    };
    const int y = 20, colour = 11;
    std::vector<uint8_t> b = {(uint8_t)headings[0].x, 0, (uint8_t)y, 0, (uint8_t)colour};
    for (const heading &h : headings) {
        if (&h != &headings[0]) {
            b.push_back(2);
            b.push_back((uint8_t)h.x);
            b.push_back((uint8_t)(h.x >> 8));
            b.push_back((uint8_t)y);
            b.push_back(0);
        }
        b.insert(b.end(), h.text, h.text + strlen(h.text));
    }
    b.push_back(0);
    if (b.size() > DS_MARKET_HEADINGS_END - DS_MARKET_HEADINGS)
        standin_fail("market headings do not fit before DS 0x%04X", DS_MARKET_HEADINGS_END);
    standin_put(img, standin_ds(DS_MARKET_HEADINGS), b.data(), b.size(), "market headings");
    standin_put_text(img, standin_ds(DS_REFUSE_HOLD), standin_ds(DS_REFUSE_LIMIT), "Hold is full",
                     "refusal: hold full");
    standin_put_text(img, standin_ds(DS_REFUSE_LIMIT), standin_ds(DS_REFUSE_CASH), "Limit reached",
                     "refusal: stock limit");
    standin_put_text(img, standin_ds(DS_REFUSE_CASH), standin_ds(DS_REFUSE_CASH_END),
                     "Not enough cash", "refusal: no cash");
}

void standin_universe(standin_image *img)
{
    descriptions(img);
    market_texts(img);
}
