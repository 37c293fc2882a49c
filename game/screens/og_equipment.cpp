// The equipment page.
#include "game/screens/og_equipment.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_list_text.h"
#include "game/screens/og_station.h"
#include "game/screens/og_status.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_trade.h"

// Runs the docked equipment page: it prices the items, writes them as list rows, and turns a buy
// or a sale into changes to the commander block. Prices and rows come first, because buying and
// selling read market_prices and list_shape as the last build left them. A laser takes a second
// step: it is paid for or credited at once, then its mount is settled directly or through a prompt
// answered in og_mount_key. message_shown and countdown tell equipment_tail what to redraw. The
// mount names share list_text with the item rows, so the rows must be rebuilt after a mount has
// been settled.
enum {
    DS_TITLE = 35066,
    DS_HEADINGS = 44527,
    DS_MOUNT_NAMES = 44507,
    DS_FIT_TITLE = 44412,
    DS_REMOVE_TITLE = 44437,
    DS_LIST_TEXT = 42000,
    DS_CASH_TEXT = 0x82DB + OG_COMMANDER_CASH_TEXT,  // 33531
    MSG_CANNOT_SELL_BAY = 36202,
    MSG_SCOOPS_NEEDED_BY_LASER = 36244,
    ROW_TOP = 20,
    ROW_HEIGHT = 8,
    ROW_LIMIT = 132,  // rows stay above the ship picture
    BUY_RIGHT = 210,
    SELL_RIGHT = 290,
    // Two colours packed in a word; the high byte equals the fill of the box behind the list, 4
    // for the page and 1 for the mount box.
    NORMAL_COLOURS = 14 | 4 << 8,
    SELECTED_COLOURS = 15 | 12 << 8,
    MOUNT_NORMAL = 11 | 1 << 8,
    MOUNT_SELECTED = 15 | 9 << 8,
    MESSAGE_MAX = 64,
    MESSAGE_TICKS = 100,
    MOUNTS = 4,
    MISSILES_MAX = 4,
    KEY_ENTER = 13,
    PAGE_EQUIPMENT = 4,
    ITEM_FUEL = 0,
    ITEM_MISSILE = 1,
    ITEM_LARGE_BAY = 2,
    ITEM_SCOOPS = 6,
    ITEM_MINING_LASER = 12,
    NOT_A_LASER = 3,
    FULL_TANK = 255,
    TANK_NEARLY_FULL = 250,
    FUEL_PER_LIGHT_YEAR_PRICE = 7,  // the fuel row's price pays for 256 / 7 units: a light year
};

static uint8_t *item_byte(og_game *g, int k) { return g->commander + OG_COMMANDER_EQUIPMENT + k; }

// The laser type an item fits, or -1.
static int laser_type(int k)
{
    // The result is also the two-bit code that mounts_with compares with each mount's field in the
    // laser types byte.
    switch (k) {
    case 4:
        return 0;
    case 5:
        return 1;
    case 12:
        return 2;
    case 13:
        return 3;
    default:
        return -1;
    }
}

int og_equipment_rows(og_game *g)
{
    const uint8_t *c = g->commander;
    uint16_t buy[OG_EQUIPMENT_ITEMS] = {0}, sell[OG_EQUIPMENT_ITEMS] = {0};
    // The commander's equipment bytes are an input here, so the prices and rows have to be built
    // again whenever an item is bought or sold.
    int n = og_equipment_prices(c[OG_COMMANDER_HERE_GOVERNMENT], c[OG_COMMANDER_HERE_ECONOMY],
                                c[OG_COMMANDER_HERE_TECH], c + OG_COMMANDER_EQUIPMENT, buy, sell);
    og_list_writer w = og_list_start(g->list_text, (int)sizeof g->list_text);
    int rows = 0;
    // At most 14 rows fit: row 13 starts at y 124, and row 14 would start at 132, the limit.
    for (int k = 0; k < n && ROW_TOP + ROW_HEIGHT * k < ROW_LIMIT; ++k) {
        g->market_prices[k].buy = buy[k];
        g->market_prices[k].sell = sell[k];
        int y = ROW_TOP + ROW_HEIGHT * k;
        const char *name = og_equipment[k].name ? og_equipment[k].name : "";
        og_list_put(&w, name, (int)strlen(name));
        char number[8];
        price_text(number, buy[k]);
        og_list_put_right(&w, number, BUY_RIGHT, y);
        // A sell price of 0 leaves the column blank.
        if (sell[k] != 0) {
            price_text(number, sell[k]);
            og_list_put_right(&w, number, SELL_RIGHT, y);
        }
        uint8_t nul = 0;
        og_list_put(&w, &nul, 1);
        rows = k + 1;
    }
    og_list_finish(&w);
    g->list_shape = (uint8_t)rows;
    return rows;
}

// The commander's cash without its leading spaces, centred under the list.
static void cash_figure(og_game *g)
{
    uint8_t buf[16];
    int n = og_ds_text(g, DS_CASH_TEXT, buf, sizeof buf);
    int skip = 0;
    while (skip < n && buf[skip] == ' ')
        ++skip;
    bytes_centred(g, buf + skip, (int)strlen((const char *)buf + skip), 135, 15);
}

// Takes the row count from list_shape, so og_equipment_rows must have run since a mount list was
// last open.
static void open_list(og_game *g, uint8_t selected)
{
    og_list_open(g, NORMAL_COLOURS, SELECTED_COLOURS, g->list_shape, selected, DS_LIST_TEXT, 8,
                 ROW_TOP, 304);
}

int og_equipment_screen(og_game *g)
{
    g->countdown = 0;
    g->chart_up = 0;
    g->bar_flags = 0;
    frame_kind(g, 2);
    text_centred(g, DS_TITLE, -1, 0, 15);
    og_equipment_rows(g);
    og_render_rect(&g->view, 4, 8, 10, 304, 122);
    text_header(g, DS_HEADINGS);
    open_list(g, 0);
    og_status_picture(g);
    cash_figure(g);
    g->docked_page = PAGE_EQUIPMENT;
    g->selected_good = 255;
    g->message_shown = 0;
    return 255;
}

// Covers part of the ship picture until equipment_tail finds countdown at 0 and draws the picture
// again. The 0 it returns lets buy and sell pass it straight on as "no mount list opened".
static int message(og_game *g, uint16_t text)
{
    og_render_rect(&g->view, 1, 65, 150, 190, 16);
    text_centred(g, text, MESSAGE_MAX, 154, 15);
    g->message_shown = 1;
    g->countdown = MESSAGE_TICKS;
    return 0;
}

// The names of the mounts in `mask`, in mount order, as the list's rows; returns their count.
static int mount_rows(og_game *g, int mask)
{
    og_list_writer w = og_list_start(g->list_text, (int)sizeof g->list_text);
    uint16_t a = DS_MOUNT_NAMES;
    int rows = 0;
    for (int m = 0; m < MOUNTS; ++m) {
        char name[32];
        int n = og_ds_string(g, a, name, sizeof name);
        // The names lie one after another, so the address moves on even for a mount that is then
        // skipped.
        a = (uint16_t)(a + n + 1);
        if (!(mask & (1 << m)))
            continue;
        // The extra byte is the terminator that ends the row.
        og_list_put(&w, name, n + 1);
        ++rows;
    }
    og_list_finish(&w);
    return rows;
}

// Mounts holding a laser of `type`.
static int mounts_with(const og_game *g, int type)
{
    uint8_t mounts = g->commander[OG_COMMANDER_LASER_MOUNTS];
    uint8_t types = g->commander[OG_COMMANDER_LASER_TYPES];
    int mask = 0;
    // Each mount has an occupied bit and a two-bit type. With mounts 0b0111 and types 0x24, type 0
    // gives mount 0 only: mount 3 also reads as 0 but is empty.
    for (int m = 0; m < MOUNTS; ++m)
        if ((mounts & (1 << m)) && ((types >> (2 * m)) & 3) == type)
            mask |= 1 << m;
    return mask;
}

// The lowest mount in a mask.
static int first_mount(int mask)
{
    int m = 0;
    while (m < MOUNTS && !(mask & (1 << m)))
        ++m;
    return m;
}

// The selected item when it is a row of the list, else -1. Compared as unsigned, so no
// selection (255) and anything past the rows never reach a price or a commander byte.
static int selected_row(const og_game *g)
{
    unsigned k = g->selected_good;
    if (k >= OG_EQUIPMENT_ITEMS || k >= (unsigned)(g->list_shape & 0x7F))
        return -1;
    return (int)k;
}

static int buy_fuel(og_game *g)
{
    uint8_t *fuel = item_byte(g, ITEM_FUEL);
    if (g->mission == 1)
        return message(g, OG_MSG_MISSION_FUEL);
    if (*fuel > TANK_NEARLY_FULL)
        return message(g, OG_MSG_TANK_ABOVE_250);
    uint32_t unit = g->market_prices[ITEM_FUEL].buy;
    // With 155 in the tank and a price of 20, 100 * 7 * 20 = 14000, and shifted down by 8 that
    // costs 54.
    uint16_t cost = (uint16_t)(((FULL_TANK - *fuel) * FUEL_PER_LIGHT_YEAR_PRICE * unit) >> 8);
    if (og_pay(g, cost)) {
        *fuel = FULL_TANK;
        return message(g, OG_MSG_TANK_FILLED);
    }
    // Not enough for a full tank: what the low 16 bits of the cash buy.
    uint32_t cash = og_commander_cash(g->commander) & 0xFFFF;
    // The test of unit also keeps the division below from dividing by zero.
    if (cash == 0 || unit == 0)
        return message(g, OG_MSG_NO_CASH);
    // The cost formula turned round: cash 30 at price 20 gives 384, and a seventh of that is 54
    // units.
    uint32_t units = ((cash * 256 / unit) & 0xFFFF) / FUEL_PER_LIGHT_YEAR_PRICE;
    uint32_t filled = *fuel + units;
    *fuel = (uint8_t)(filled > (uint32_t)FULL_TANK ? (uint32_t)FULL_TANK : filled);
    og_pay(g, cash);
    g->message_shown = 1;
    // message_shown with a countdown of 0 makes the next equipment_tail redraw the picture and
    // cash without waiting.
    g->countdown = 0;
    return 0;
}

int og_equipment_buy(og_game *g)
{
    int k = selected_row(g);
    if (k < 0)
        return 0;
    if (k == ITEM_FUEL)
        return buy_fuel(g);
    uint8_t *c = g->commander;
    int type = laser_type(k);
    // Every refusal comes before og_pay, so a refused purchase costs nothing.
    if (k == ITEM_MISSILE) {
        if (c[OG_COMMANDER_MISSILES] >= MISSILES_MAX)
            return message(g, OG_MSG_FOUR_MISSILES);
        g->laser_choice = NOT_A_LASER;
    } else if (type >= 0) {
        if (k == ITEM_MINING_LASER && !c[OG_COMMANDER_HAS_FUEL_SCOOPS])
            return message(g, OG_MSG_NEEDS_SCOOPS);
        if (og_free_mounts(g) == 0)
            return message(g, OG_MSG_NO_MOUNT);
        g->laser_choice = (uint8_t)type;
    } else if (*item_byte(g, k) != 0) {
        return message(g, OG_MSG_FITTED);
    }
    if (!og_pay(g, g->market_prices[k].buy))
        return message(g, OG_MSG_NO_CASH);
    g->message_shown = 1;
    g->countdown = 0;
    ++*item_byte(g, k);
    if (type < 0) {
        og_equipment_rows(g);
        og_list_poll(g, 2);
        return 0;
    }
    g->message_shown = 2;
    g->mount_item = (uint8_t)k;
    int free_mask = og_free_mounts(g);
    int rows = mount_rows(g, free_mask);
    if (rows > 1) {
        ask_mount(g, rows, DS_FIT_TITLE, OG_PROMPT_MOUNT_FIT);
        return 3;
    }
    // The last argument is a row among the free mounts, not a mount number, so 0 takes the only
    // one on offer.
    og_fit_laser(g, type, 0);
    return 0;
}

int og_equipment_sell(og_game *g)
{
    int k = selected_row(g);
    // The fuel row has no sell price: nothing to sell there.
    if (k <= ITEM_FUEL || *item_byte(g, k) == 0)
        return 0;
    uint8_t *c = g->commander;
    // The large bay stays while the cargo is more than the small hold takes.
    if (k == ITEM_LARGE_BAY && c[OG_COMMANDER_CARGO_USED] > OG_HOLD_SMALL)
        return message(g, MSG_CANNOT_SELL_BAY);
    if (k == ITEM_SCOOPS && c[OG_COMMANDER_EQUIPMENT + ITEM_MINING_LASER])
        return message(g, MSG_SCOOPS_NEEDED_BY_LASER);
    int type = laser_type(k);
    int holding = 0;
    if (type >= 0) {
        // Only mounts that really hold a laser of this type are offered; with none, there is
        // nothing to take off and nothing is sold.
        holding = mounts_with(g, type);
        if (holding == 0)
            return 0;
        g->laser_choice = (uint8_t)type;
    }
    uint32_t cash = og_commander_cash(c);
    og_commander_set_cash(c, cash + g->market_prices[k].sell);
    // cash_figure prints the stored text, not the number, so the text is renewed with the cash.
    og_cash_text(c);
    g->message_shown = 1;
    g->countdown = 0;
    --*item_byte(g, k);
    if (type < 0) {
        og_equipment_rows(g);
        og_list_poll(g, 2);
        return 0;
    }
    g->message_shown = 2;
    g->mount_item = (uint8_t)k;
    int rows = mount_rows(g, holding);
    if (rows > 1) {
        ask_mount(g, rows, DS_REMOVE_TITLE, OG_PROMPT_MOUNT_REMOVE);
        return 3;
    }
    // Only the occupied bit is cleared; the old type bits remain, and mounts_with ignores them for
    // an empty mount.
    c[OG_COMMANDER_LASER_MOUNTS] &= (uint8_t) ~(1 << first_mount(holding));
    return 0;
}

void ask_mount(og_game *g, int rows, uint16_t title, int prompt)
{
    og_render_rect(&g->view, 1, 80, 30, 160, 56);
    text_centred(g, title, -1, 34, 15);
    // Bit 7 travels with the row count, which is why selected_row masks list_shape with 0x7F.
    og_list_open(g, MOUNT_NORMAL, MOUNT_SELECTED, (uint8_t)(rows | 0x80), 0, DS_LIST_TEXT, 110, 50,
                 100);
    g->prompt = (uint8_t)prompt;
    g->key = 0xFF;
}

int og_mount_key(og_game *g, uint8_t key)
{
    g->list_key = key;
    if (og_list_poll(g, 0) != KEY_ENTER)
        return 3;
    og_render_rect(&g->view, 4, 80, 30, 160, 56);
    int n = g->list_sel;
    if (g->prompt == OG_PROMPT_MOUNT_FIT) {
        og_fit_laser(g, g->laser_choice, n);
    } else {
        int mask = mounts_with(g, g->laser_choice);
        // The row counts down only on mounts in the mask. With mask 0b1010 and row 1, mount 1 uses
        // up the count and mount 3 is cleared.
        for (int m = 0; m < MOUNTS; ++m) {
            if (!(mask & (1 << m)) || n-- != 0)
                continue;
            g->commander[OG_COMMANDER_LASER_MOUNTS] &= (uint8_t) ~(1 << m);
            break;
        }
    }
    g->prompt = 0;
    if (g->docked_page == PAGE_EQUIPMENT)
        equipment_tail(g);
    return 0;
}

void equipment_tail(og_game *g)
{
    og_list_poll(g, 0);
    g->selected_good = g->list_sel;
    int k = g->selected_good;
    int carried = k > ITEM_FUEL && k < OG_EQUIPMENT_ITEMS && *item_byte(g, k) != 0;
    // Bit 4 is set in both cases; 8 is added when the selected item is carried and is not fuel.
    g->bar_flags = carried ? 12 : 4;
    if (g->message_shown == 2) {
        // A mount choice has just ended: the rows again, with the item just bought selected.
        g->message_shown = 1;
        og_equipment_rows(g);
        open_list(g, g->mount_item);
    }
    if (g->message_shown && g->countdown == 0) {
        og_status_picture(g);
        cash_figure(g);
        // Buy and sell find no row until the next pass copies list_sel here again.
        g->selected_good = 255;
        g->message_shown = 0;
    }
}
