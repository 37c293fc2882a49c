// The docked mode: one pass of the docked pages, and the prompt machine that takes the keys
// while a question, list, text entry or message is open.
#include "game/screens/og_station.h"

#include "game/screens/og_chart.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_equipment.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_status.h"
#include "game/screens/og_title.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

enum {
    KEY_SPACE = 32,
    PROMPT_OFFER = 3,
    PROMPT_CARGO_OFFER = 4,
    PROMPT_MOUNT_FIT = 14,
    PROMPT_MOUNT_REMOVE = 15,
    PROMPT_FIND_NAME = 16,
    PROMPT_BACK_TO_TITLE = 17,
    PROMPT_QUIT = 18,
    PROMPT_SAVE_NAME = 19,
    PROMPT_OVERWRITE = 20,
    PROMPT_SAVED = 21,
    PROMPT_LOAD_LIST = 22,
    PROMPT_LOAD_LAST = 26,
    PROMPT_REDEFINE = 28,
    PROMPT_KEY_CAPTURE = 29,
    PROMPT_DEFINE_LAST = 31,
    PROMPT_TITLE = 240,
    PAGE_STATUS = 1,
    PAGE_MARKET = 3,
    PAGE_EQUIPMENT = 4,
    PAGE_SHORT_CHART = 5,
    PAGE_GALACTIC_CHART = 6,
    GOOD_NOT_SOLD = 16,  // the station never has stock of it to sell
};

// 'Y' or 'N' whatever the case, else 0.
static uint8_t yes_no(uint8_t key)
{
    uint8_t k = key & 0xDF;
    return k == 'Y' || k == 'N' ? k : 0;
}

// Prompts that only go on when the space key comes.
static int waits_for_space(int prompt)
{
    return prompt == PROMPT_SAVED || (prompt > PROMPT_LOAD_LIST && prompt <= PROMPT_LOAD_LAST) ||
           (prompt > PROMPT_KEY_CAPTURE && prompt <= PROMPT_DEFINE_LAST);
}

static int question(og_game *g, uint8_t answer)
{
    if (answer == 'Y') {
        if (g->prompt == PROMPT_BACK_TO_TITLE) {
            g->exit_request = 1;
            g->bar_drawn = 0xFF;
            g->in_flight = 0;
        } else {
            g->exit_request = 2;
        }
    } else {
        og_box_close(g);
    }
    g->prompt = 0;
    return 0;
}

int og_station_key(og_game *g, uint8_t key)
{
    int p = g->prompt;
    if (p == 0)
        return 0;
    if (p == PROMPT_TITLE)
        return og_title_key(g, key);
    int ask = p == PROMPT_OFFER || p == PROMPT_CARGO_OFFER || p == PROMPT_BACK_TO_TITLE ||
              p == PROMPT_QUIT || p == PROMPT_OVERWRITE || p == PROMPT_REDEFINE;
    if (ask) {
        key = yes_no(key);
        if (key == 0)
            return 2;
    }
    if (waits_for_space(p) && key != KEY_SPACE)
        return 1;
    if (p == PROMPT_BACK_TO_TITLE || p == PROMPT_QUIT)
        return question(g, key);
    if (p == PROMPT_MOUNT_FIT || p == PROMPT_MOUNT_REMOVE)
        return og_mount_key(g, key);
    if (p == PROMPT_FIND_NAME)
        return og_find_name_key(g, key);
    if (p >= PROMPT_SAVE_NAME && p <= PROMPT_SAVED)
        return og_save_key(g, key);
    if (p >= PROMPT_LOAD_LIST && p <= PROMPT_LOAD_LAST)
        return og_load_key(g, key);
    if (p >= PROMPT_REDEFINE && p <= PROMPT_DEFINE_LAST)
        return og_define_key(g, key);
    if (p == 27) {
        // No prompt of the game has this number: close it rather than leave it open for good.
        g->prompt = 0;
        return 0;
    }
    return og_arrival_key(g, key);
}

// The market page's share of a docked pass: the list, the buy and sell buttons and the cash
// line coming back after a trade message.
static void market_tail(og_game *g)
{
    og_list_poll(g, 0);
    g->selected_good = g->list_sel;
    uint8_t flags = 0;
    int i = g->selected_good;
    if (i < OG_GOODS) {
        if (g->commander[OG_COMMANDER_STOCK + OG_COMMANDER_GOODS_STRIDE * i] && i != GOOD_NOT_SOLD)
            flags |= 1;
        if (g->commander[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * i])
            flags |= 2;
    }
    g->bar_flags = flags;
    if (g->message_shown && g->countdown == 0)
        cash_line(g);
}

// Steps of a docked pass after the commands have run (r: the dispatcher's result).
static int after_commands(og_game *g, int r)
{
    if (r == 3) {
        g->resume_place = 2;
        return 3;
    }
    if (g->docked_page == PAGE_MARKET) {
        if (r != 0)
            return r;
        market_tail(g);
    }
    if (g->docked_page == PAGE_EQUIPMENT && r == 0 && g->prompt == 0)
        equipment_tail(g);
    if (g->docked_page == PAGE_STATUS && r == 0 && g->re_arrival) {
        // A saved commander's status page runs the arrival sequence again. When it opens a
        // prompt, the pass reports a prompt so that the main loop hands it the keys.
        if (og_status_screen(g) != 0 && g->prompt != 0)
            r = 2;
    }
    return r;
}

int og_station_idle(og_game *g)
{
    if (g->docked_page == PAGE_SHORT_CHART || g->docked_page == PAGE_GALACTIC_CHART)
        og_chart_idle(g);
    if (g->docked_page == PAGE_STATUS)
        g->re_arrival = 0;
    og_key_bar(g);
    return after_commands(g, og_commands(g));
}

int og_station_resume(og_game *g)
{
    g->resume_place = 0;
    return after_commands(g, og_commands(g));
}
