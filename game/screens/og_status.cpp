// The status page and the arrival sequence.
#include "game/screens/og_status.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_station.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_rng.h"
#include "game/universe/og_search.h"
#include "game/universe/og_trade.h"

enum {
    COMMANDER_AT = 0x82DB,
    DS_TITLE_WORD = COMMANDER_AT + OG_COMMANDER_TITLE_WORD,        // 33520
    DS_COMMANDER_NAME = COMMANDER_AT + OG_COMMANDER_NAME,          // 33648
    DS_HERE_NAME = COMMANDER_AT + OG_COMMANDER_HERE_NAME,          // 33567
    DS_SELECTED_NAME = COMMANDER_AT + OG_COMMANDER_SELECTED_NAME,  // 33592
    DS_CASH_TEXT = COMMANDER_AT + OG_COMMANDER_CASH_TEXT,          // 33531
    DS_NEW_TITLE_WORD = 34311,
    DS_MISSION_TITLE = 35103,
    DS_OFFER_TITLE = 35113,
    DS_PROMOTION_TITLE = 35128,
    DS_TRIBBLES_HEADER = 36288,
    DS_MISSION_CARGO_HEADER = 36312,
    DS_TRIBBLE_TEXT = 36326,
    DS_PRESENT_HEADER = 36341,
    DS_SELECTED_HEADER = 36354,
    DS_FUEL_TEXT = 36372,
    DS_CASH_CAPTION = 36402,
    DS_CONDITION_HEADER = 36408,
    DS_CONDITION_DOCKED = 36425,
    DS_CONDITION_TEXTS = 36434,
    DS_LEGAL_HEADER = 36465,
    DS_LEGAL_TEXTS = 36484,
    DS_RATING_HEADER = 36514,
    DS_RATING_THRESHOLDS = 36527,
    DS_RATING_TEXTS = 36545,
    DS_TOP_RATING_TEXT = 36644,
    DS_HYPERSPACE = 37627,
    DS_PROMOTION_HEADER = 37639,
    DS_PROMOTION_TEXT = 37663,
    DS_PROMOTION_TEXT_2 = 37711,
    DS_OFFER_TEXT = 37755,
    DS_CARGO_OFFER = 38179,
    DS_CARGO_DECLINED = 38313,
    DS_CARGO_TAKEN = 38541,
    DS_HUNT_DONE_TITLE = 38758,
    DS_CARGO_DELIVERED = 39231,
    DS_HUNT_BRIEFING = 40271,
    DS_HUNT_DONE = 40560,
    DS_HUNT_DONE_ALL = 40764,
    DS_HUNT_DONE_ITEM = 40864,
    DS_SIEGE_BRIEFING = 41104,
    DS_SIEGE_DONE = 41455,
    DS_MISSILE_SPOTS = 41952,
    DS_MOUNT_PICTURES = 41968,
    DS_MOUNT_SPOTS = 41976,
    DS_CONDITION_BYTE = 21707,
    DS_PALETTE_DEFAULT = 4420,
    DS_PALETTE_TOP_RATING = 5956,
    RATINGS = 9,
    NEW_TITLE_WORD_SIZE = 9,
    TITLE_MAX = 62,
    PAGE_TITLE_MAX = 40,
    PAGE_STATUS = 1,
    MCGA = 2,
    LEGAL_FUGITIVE = 40,
    MOUNTS = 4,
    HAS_DOCKING_COMPUTER = OG_COMMANDER_EQUIPMENT + 10,
    MISSILE_SPOTS = 4,
    LARGE_HOLD_CARGO = 35,
    OFFER_LEVEL = 65536,  // cash (tenths) at which a declined offer comes back
    OFFER_COST = 50000,   // 5000.0 credits
    DECLINED = 0xFFFF,
    NOVA_DELAY = 4000,
    HUNT_TARGETS = 5,
    HUNT_JUMPS = 2,
    FETCH_STEPS = 1,    // mission 4: under way
    CONVOY_STEPS = 50,  // mission 6: counted down by each transport destroyed
};

// Mission pages of the errands (missions 4, 5, 6): briefing texts before and after the
// target system's name, the text when done, and the reward in tenths.
struct errand {
    uint16_t before, after, done;
    uint32_t reward;
};
const errand errands[3] = {
    {39328, 39454, 38791, 40000},
    {39549, 39720, 38941, 50000},
    {39857, 39918, 39096, 60000},
};

uint16_t og_rating_text(const og_game *g, uint16_t kills)
{
    // Nine thresholds: a count at or above the last is the top rating, never a walk past the
    // table (a saved commander may hold 65535 kills).
    int i = 0;
    while (i < RATINGS - 1 &&
           kills >= (uint16_t)og_ds_word(g, (uint16_t)(DS_RATING_THRESHOLDS + 2 * i)))
        ++i;
    return (uint16_t)og_ds_word(g, (uint16_t)(DS_RATING_TEXTS + 2 * i));
}

static uint16_t commander_u16(const og_game *g, int at)
{
    return (uint16_t)(g->commander[at] | g->commander[at + 1] << 8);
}

static void set_commander_u16(og_game *g, int at, uint16_t v)
{
    g->commander[at] = (uint8_t)v;
    g->commander[at + 1] = (uint8_t)(v >> 8);
}

// The first word (up to a space or NUL) of the text at a, at most `max` bytes, into out.
static int first_word(const og_game *g, uint16_t a, uint8_t *out, int max)
{
    int n = 0;
    while (n < max) {
        int c = og_ds_byte(g, (uint16_t)(a + n)) & 0xFF;
        if (c == 0 || c == ' ')
            break;
        out[n++] = (uint8_t)c;
    }
    return n;
}

// The cash text without its leading spaces, at the pen.
static void cash_at_pen(og_game *g)
{
    uint8_t buf[16];
    int n = og_ds_text(g, DS_CASH_TEXT, buf, sizeof buf);
    int skip = 0;
    while (skip < n && buf[skip] == ' ')
        ++skip;
    og_text(&g->view, buf + skip, (int)strlen((const char *)buf + skip), 0);
}

// v as five digits, leading zeros as spaces (the units digit stays).
static void five_digits(uint16_t v, uint8_t *out)
{
    for (int k = 4; k >= 0; --k) {
        out[k] = (uint8_t)('0' + v % 10);
        v /= 10;
    }
    for (int k = 0; k < 4 && out[k] == '0'; ++k)
        out[k] = ' ';
}

// ---- the ship picture

void og_status_picture(og_game *g)
{
    og_view *v = &g->view;
    const uint8_t *c = g->commander;
    og_render_rect(v, 0, 24, 135, 272, 46);
    og_render_sprite(v, 55, 32, 144);
    og_render_sprite(v, 56, 176, 144);
    if (c[OG_COMMANDER_HAS_ESCAPE_CAPSULE])
        og_render_sprite(v, 79, 72, 148);
    if (c[OG_COMMANDER_HAS_FUEL_SCOOPS])
        og_render_sprite(v, 80, 216, 146);
    if (c[OG_COMMANDER_HAS_LARGE_BAY]) {
        static const int bay_x[4] = {51, 109, 195, 253};
        for (int x : bay_x)
            og_render_sprite(v, 81, x, 176);
    }
    if (c[OG_COMMANDER_HAS_ENERGY_BOMB])
        og_render_sprite(v, 78, 228, 161);
    // One picture per missile, and no more than the table has places for.
    int missiles = c[OG_COMMANDER_MISSILES];
    if (missiles > MISSILE_SPOTS)
        missiles = MISSILE_SPOTS;
    for (int i = 0; i < missiles; ++i) {
        uint16_t at = (uint16_t)(DS_MISSILE_SPOTS + 4 * i);
        og_render_sprite(v, 77, og_ds_word(g, at) & 0xFFFF,
                         og_ds_word(g, (uint16_t)(at + 2)) & 0xFFFF);
    }
    // Two pictures per laser mount: the picture of its type and direction, each placed by a
    // {u16 x, u8 y} record, eight of them filling the table's 24 bytes.
    uint8_t mounts = c[OG_COMMANDER_LASER_MOUNTS], types = c[OG_COMMANDER_LASER_TYPES];
    for (int m = 0; m < MOUNTS; ++m) {
        if (!(mounts & (1 << m)))
            continue;
        int type = (types >> (2 * m)) & 3;
        for (int j = 0; j < 2; ++j) {
            int k = 2 * m + j;
            int picture = 57 + 4 * type + (og_ds_byte(g, (uint16_t)(DS_MOUNT_PICTURES + k)) & 0xFF);
            uint16_t at = (uint16_t)(DS_MOUNT_SPOTS + 3 * k);
            og_render_sprite(v, picture, og_ds_word(g, at) & 0xFFFF,
                             og_ds_byte(g, (uint16_t)(at + 2)) & 0xFF);
        }
        if (m == 0)
            og_render_sprite(v, 73 + type, 84, 144);
    }
    if (c[OG_COMMANDER_HAS_ECM]) {
        og_render_sprite(v, 90, 64, 139);
        og_render_sprite(v, 90, 100, 139);
    }
    if (c[HAS_DOCKING_COMPUTER]) {
        og_render_sprite(v, 91, 217, 166);
        og_render_sprite(v, 91, 239, 166);
    }
    if (c[OG_COMMANDER_HAS_ENERGY_UNIT])
        og_render_sprite(v, 92, 80, 165);
}

// ---- the status page

// Light years and tenths written into the fuel line (and the copy after its "000").
static void fuel_digits(og_game *g)
{
    unsigned fuel = g->commander[OG_COMMANDER_FUEL];
    uint8_t whole = (uint8_t)('0' + fuel / 36 % 10);
    uint8_t tenths = (uint8_t)('0' + ((fuel * 582550u) >> 21) % 10);
    g->fuel_text[9] = whole;
    g->fuel_text[11] = tenths;
    g->fuel_text[25] = g->fuel_text[26] = g->fuel_text[27] = '0';
    g->fuel_text[28] = whole;
    g->fuel_text[29] = tenths;
}

// The tribble count, leading zeros blanked, and its word in the singular or plural.
static void tribble_line(og_game *g)
{
    uint8_t *t = g->tribble_text;
    five_digits(g->tribbles, t);
    if (g->tribbles == 1) {
        t[13] = 0;
    } else {
        t[13] = 's';
        t[14] = 0;
    }
    int first = 0;
    while (first < 4 && t[first] == ' ')
        ++first;
    og_pen(&g->view, 174, 44, 20);
    text_on(g, (uint16_t)(DS_TRIBBLE_TEXT + first));
}

void og_status_view(og_game *g)
{
    og_view *v = &g->view;
    uint8_t *c = g->commander;
    frame_kind(g, 2);
    og_select_system(g);

    uint8_t title[TITLE_MAX + 2];
    int n = first_word(g, DS_TITLE_WORD, title, OG_COMMANDER_TITLE_WORD_SIZE);
    title[n++] = ' ';
    n += first_word(g, DS_COMMANDER_NAME, title + n, OG_COMMANDER_NAME_SIZE);
    bytes_centred(g, title, n, 0, 15);

    int stranded = g->in_hyperspace != 0;
    text_header(g, DS_PRESENT_HEADER);
    og_pen(v, 70, 25, stranded ? 12 : 15);
    text_on(g, stranded ? DS_HYPERSPACE : DS_HERE_NAME);
    text_header(g, DS_SELECTED_HEADER);
    og_pen(v, 100, 40, stranded ? 12 : 15);
    text_on(g, stranded ? DS_HYPERSPACE : DS_SELECTED_NAME);

    fuel_digits(g);
    og_pen(v, 20, 55, 16);
    text_on(g, DS_FUEL_TEXT);

    og_pen(v, 20, 70, 16);
    text_on(g, DS_CASH_CAPTION);
    og_pen(v, v->pen_x + 7, 70, 15);
    cash_at_pen(g);

    text_header(g, DS_CONDITION_HEADER);
    og_pen(v, v->pen_x + 6, v->pen_y, v->pen_colour);
    if (g->bar_layout == OG_LAYOUT_DOCKED) {
        text_on(g, DS_CONDITION_DOCKED);
    } else {
        int level = og_ds_byte(g, DS_CONDITION_BYTE) & 3;
        text_on(g, (uint16_t)og_ds_word(g, (uint16_t)(DS_CONDITION_TEXTS + 2 * level)));
    }

    text_header(g, DS_LEGAL_HEADER);
    uint8_t legal = c[OG_COMMANDER_LEGAL_STATUS];
    int kind = legal == 0 ? 0 : legal < LEGAL_FUGITIVE ? 1 : 2;
    og_pen(v, 104, 100, 15);
    text_on(g, (uint16_t)og_ds_word(g, (uint16_t)(DS_LEGAL_TEXTS + 2 * kind)));

    text_header(g, DS_RATING_HEADER);
    og_pen(v, 69, 115, 15);
    text_on(g, og_rating_text(g, commander_u16(g, OG_COMMANDER_KILLS)));

    if (g->tribbles != 0) {
        text_header(g, DS_TRIBBLES_HEADER);
        tribble_line(g);
    } else if (c[OG_COMMANDER_MISSION_CARGO] != 0) {
        text_header(g, DS_TRIBBLES_HEADER);
        text_header(g, DS_MISSION_CARGO_HEADER);
    }
    og_status_picture(g);
}

// ---- the arrival sequence

// A full page with a title and the key bar, for one step of the sequence.
static void arrival_page(og_game *g, uint16_t title, int colour)
{
    frame_kind(g, 2);
    text_centred(g, title, PAGE_TITLE_MAX, 0, colour);
    og_key_bar(g);
}

static int open_prompt(og_game *g, int prompt, int result)
{
    g->prompt = (uint8_t)prompt;
    return result;
}

static int the_end(og_game *g)
{
    g->prompt = 0;
    og_status_view(g);
    g->re_arrival = 0;
    g->docked_page = PAGE_STATUS;
    return 0;
}

static int promotion(og_game *g)
{
    uint16_t kills = commander_u16(g, OG_COMMANDER_KILLS);
    uint16_t before = commander_u16(g, OG_COMMANDER_RATED_KILLS);
    // The new count is stored before the comparison, so a promotion is announced once.
    set_commander_u16(g, OG_COMMANDER_RATED_KILLS, kills);
    uint16_t rating = og_rating_text(g, kills);
    if (og_rating_text(g, before) == rating)
        return 0;
    og_view *v = &g->view;
    arrival_page(g, DS_PROMOTION_TITLE, 14);
    text_header(g, DS_PROMOTION_HEADER);
    uint8_t digits[5];
    five_digits(kills, digits);
    og_text(v, digits, 5, 0);
    text_on(g, DS_PROMOTION_TEXT);
    og_pen(v, v->pen_x, v->pen_y, 15);
    text_on(g, rating);
    og_pen(v, v->pen_x, v->pen_y, 14);
    text_on(g, DS_PROMOTION_TEXT_2);
    if (rating == DS_TOP_RATING_TEXT)
        g->top_rating_due = 1;
    return open_prompt(g, OG_PROMPT_PROMOTION, 1);
}

static int top_rating(og_game *g)
{
    if (!g->top_rating_due)
        return 0;
    g->top_rating_due = 0;
    if (g->video_mode == MCGA)
        og_event_add(g, OG_EVENT_PALETTE, DS_PALETTE_TOP_RATING);
    og_render_sprite(&g->view, 138, 0, 0);
    return open_prompt(g, OG_PROMPT_TOP_RATING, 1);
}

static int offer(og_game *g)
{
    uint16_t level = commander_u16(g, OG_COMMANDER_OFFER_PRICE);
    uint32_t cash = og_commander_cash(g->commander);
    if (level == 0 || (cash < OFFER_LEVEL && cash <= level))
        return 0;
    set_commander_u16(g, OG_COMMANDER_OFFER_PRICE, 0);
    arrival_page(g, DS_OFFER_TITLE, 12);
    text_header(g, DS_OFFER_TEXT);
    return open_prompt(g, OG_PROMPT_OFFER, 2);
}

// The system of an errand: any but the present one, made the selected system.
static void errand_system(og_game *g)
{
    uint8_t *c = g->commander;
    uint8_t n;
    do
        n = (uint8_t)(og_rng_step(g->rng) >> 16);
    while (n == c[OG_COMMANDER_HERE_SYSTEM]);
    g->mission_system = n;
    c[OG_COMMANDER_SELECTED_SYSTEM] = n;
    og_system_seed(g->selected_seed, c[OG_COMMANDER_GALAXY], n);
    uint16_t seed[3];
    memcpy(seed, g->selected_seed, sizeof seed);
    og_planet_name(seed, c + OG_COMMANDER_SELECTED_NAME);
}

static int mission_briefing(og_game *g)
{
    g->mission_stage = 1;
    arrival_page(g, DS_MISSION_TITLE, 12);
    int m = g->mission;
    if (m == 2) {
        text_header(g, DS_HUNT_BRIEFING);
        return open_prompt(g, OG_PROMPT_HUNT_BRIEFING, 1);
    }
    if (m == 1) {
        text_header(g, DS_CARGO_OFFER);
        return open_prompt(g, OG_PROMPT_CARGO_OFFER, 2);
    }
    if (m >= 4 && m <= 6) {
        errand_system(g);
        if (m == 4)
            g->mission_step = FETCH_STEPS;
        if (m == 6)
            g->mission_step = CONVOY_STEPS;
        const errand &e = errands[m - 4];
        text_header(g, e.before);
        text_on(g, DS_SELECTED_NAME);
        text_header(g, e.after);
        return open_prompt(g, OG_PROMPT_ERRAND_BRIEFING, 1);
    }
    text_header(g, DS_SIEGE_BRIEFING);
    return open_prompt(g, OG_PROMPT_SIEGE_BRIEFING, 1);
}

static void pay_reward(og_game *g, uint32_t tenths)
{
    og_commander_set_cash(g->commander, og_commander_cash(g->commander) + tenths);
    og_cash_text(g->commander);
}

// A mission's progress on docking: 1 with its page up, 0 when there is nothing to report.
static int mission_progress(og_game *g)
{
    uint8_t *c = g->commander;
    int m = g->mission;
    if (m == 2 && g->target_leader_dead == 1) {
        arrival_page(g, DS_HUNT_DONE_TITLE, 10);
        uint16_t text = c[OG_COMMANDER_TARGETS_DUE] == 1 ? DS_HUNT_DONE_ALL : DS_HUNT_DONE;
        if (c[OG_COMMANDER_MISSION_ITEM] == 1) {
            c[OG_COMMANDER_HAS_MISSION_DEVICE] = 1;
            og_render_sprite(&g->view, 88, 88, 68);
            text = DS_HUNT_DONE_ITEM;
        }
        text_header(g, text);
        return open_prompt(g, OG_PROMPT_HUNT_DONE, 1);
    }
    if (m == 1 && g->siege_arrived == 1) {
        arrival_page(g, DS_MISSION_TITLE, 12);
        g->mission_stage = 2;
        // The large hold's load earns more; any other count (a saved commander's) is paid
        // as the small hold's rather than not at all, so the page never promises money
        // that does not come.
        int large = c[OG_COMMANDER_MISSION_CARGO] == LARGE_HOLD_CARGO;
        g->reward_digit = large ? '4' : '0';
        pay_reward(g, large ? 14000 : 10000);
        c[OG_COMMANDER_MISSION_CARGO] = 0;
        c[OG_COMMANDER_CARGO_USED] = 0;
        text_header(g, DS_CARGO_DELIVERED);
        return open_prompt(g, OG_PROMPT_CARGO_DELIVERED, 1);
    }
    if (m >= 4 && m <= 6) {
        int done = m == 4   ? g->mission_step == 3
                   : m == 5 ? c[OG_COMMANDER_HERE_SYSTEM] == g->mission_system
                            : g->mission_step == 1;
        if (!done)
            return 0;
        const errand &e = errands[m - 4];
        arrival_page(g, DS_MISSION_TITLE, 12);
        text_header(g, e.done);
        pay_reward(g, e.reward);
        return open_prompt(g, OG_PROMPT_ERRAND_DONE, 1);
    }
    if ((m == 3 || m == 7) && g->station_siege == 0 && g->mission_step == 0) {
        arrival_page(g, DS_MISSION_TITLE, 12);
        og_render_sprite(&g->view, 89, 224, 116);
        text_header(g, DS_SIEGE_DONE);
        return open_prompt(g, OG_PROMPT_SIEGE_DONE, 1);
    }
    return 0;
}

int arrival(og_game *g)
{
    int p = g->prompt;
    if (p == 0) {
        // Only a docked commander hears the news: 1 after a launch, and the count that runs
        // down from 40 after a galactic jump, both mean the ship is out in space (the status
        // page opened from flight), where no promotion, offer or mission page should come up.
        if (g->launched != 0)
            return the_end(g);
        int r = promotion(g);
        if (r)
            return r;
    }
    if (p <= OG_PROMPT_PROMOTION) {
        int r = top_rating(g);
        if (r)
            return r;
    }
    if (p <= OG_PROMPT_TOP_RATING) {
        if (p == OG_PROMPT_TOP_RATING && g->video_mode == MCGA)
            og_event_add(g, OG_EVENT_PALETTE, DS_PALETTE_DEFAULT);
        int r = offer(g);
        if (r)
            return r;
    }
    if (p <= OG_PROMPT_OFFER && g->mission != 0) {
        if (g->mission_stage == 0)
            return mission_briefing(g);
        if (g->dock_now == 1 && mission_progress(g))
            return 1;
    }
    return the_end(g);
}

int og_status_screen(og_game *g)
{
    g->bar_flags = 0;
    g->chart_up = 0;
    if (g->bar_layout == 0)
        g->bar_layout = OG_LAYOUT_PAGES;
    g->prompt = 0;
    return arrival(g);
}

static void offer_answer(og_game *g, uint8_t key)
{
    if (key == 'Y') {
        // Bought only when paid: a failed payment brings no tribbles aboard.
        if (og_pay(g, OFFER_COST))
            g->tribbles = 1;
    } else if (og_commander_cash(g->commander) < OFFER_LEVEL) {
        set_commander_u16(g, OG_COMMANDER_OFFER_PRICE, DECLINED);
    }
}

static int cargo_answer(og_game *g, uint8_t key)
{
    uint8_t *c = g->commander;
    if (key != 'Y') {
        text_header(g, DS_CARGO_DECLINED);
        return open_prompt(g, OG_PROMPT_CARGO_DECLINED, 1);
    }
    for (int i = 0; i < OG_GOODS; ++i)
        c[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * i] = 0;
    uint8_t hold = (uint8_t)og_hold_capacity(g);
    c[OG_COMMANDER_MISSION_CARGO] = hold;
    c[OG_COMMANDER_CARGO_USED] = hold;
    text_header(g, DS_CARGO_TAKEN);
    return open_prompt(g, OG_PROMPT_CARGO_TAKEN, 1);
}

int og_arrival_key(og_game *g, uint8_t key)
{
    uint8_t *c = g->commander;
    switch (g->prompt) {
    case OG_PROMPT_OFFER:
        offer_answer(g, key);
        return arrival(g);
    case OG_PROMPT_CARGO_OFFER:
        return cargo_answer(g, key);
    case OG_PROMPT_CARGO_DECLINED:
    case OG_PROMPT_CARGO_TAKEN:
        if (g->prompt == OG_PROMPT_CARGO_DECLINED)
            g->mission = 0;
        // The sun here goes nova either way.
        g->siege_arrived = 0;
        g->nova_countdown = NOVA_DELAY;
        c[OG_COMMANDER_NOVA_GALAXY] = c[OG_COMMANDER_GALAXY];
        c[OG_COMMANDER_NOVA_SYSTEM] = c[OG_COMMANDER_HERE_SYSTEM];
        break;
    case OG_PROMPT_HUNT_BRIEFING:
        g->targets_left = HUNT_TARGETS;
        g->target_jumps = HUNT_JUMPS;
        break;
    case OG_PROMPT_SIEGE_BRIEFING:
        g->siege_arrived = 0;
        g->mission_step = 1;
        break;
    case OG_PROMPT_CARGO_DELIVERED:
    case OG_PROMPT_ERRAND_DONE:
        g->mission = 0;
        g->mission_stage = 0;
        break;
    case OG_PROMPT_HUNT_DONE:
        g->mission = 0;
        g->targets_left = 0;
        g->target_leader_dead = 0;
        c[OG_COMMANDER_MISSION_ITEM] = 0;
        g->target_jumps = 0;
        c[OG_COMMANDER_TARGETS_DUE] = 0;
        g->mission_stage = 0;
        break;
    case OG_PROMPT_SIEGE_DONE:
        for (int i = 0; i < NEW_TITLE_WORD_SIZE; ++i)
            c[OG_COMMANDER_TITLE_WORD + i] =
                (uint8_t)og_ds_byte(g, (uint16_t)(DS_NEW_TITLE_WORD + i));
        c[OG_COMMANDER_HAS_CLOAK] = 1;
        g->mission = 0;
        g->mission_stage = 0;
        g->station_destroyed = 0;
        break;
    default:
        // 1, 2 and 9 step on; 32 and above end the sequence.
        break;
    }
    return arrival(g);
}
