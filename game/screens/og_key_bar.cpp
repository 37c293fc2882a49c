// The key bar: twelve icon buttons whose commands depend on the layout and on the equipment
// fitted, redrawn only where a button changed; on the pause and title bars also the marker
// of the steering device, the ticks of the steering options and the music-off mark.
#include "game/screens/og_key_bar.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    BAD_LAYOUT = 744,
    DS_MARKER_X = 995,  // x of the device marker, per steering device
    DS_MARKER_Y = 998,  // its y above the bar's
    DS_TICKS = 1001,    // x and y above the bar's of the tick of each steering option
    PICTURE_MARKER = 50,
    PICTURE_MUSIC_OFF = 54,
    MUSIC_OFF_X = 218,
    ITEM_ECM = 3,
    ITEM_CAPSULE = 7,
    ITEM_BOMB = 8,
    ITEM_GALACTIC = 11,
    ITEM_DOCKING_COMPUTER = 10,
};

static int fitted(const og_game *g, int item)
{
    return g->commander[OG_COMMANDER_EQUIPMENT + item] != 0;
}

// The layout's row, adjusted for the chart, the market buttons and the equipment.
static void wanted(og_game *g, uint8_t *b)
{
    int layout = g->bar_layout;
    memcpy(b, og_key_rows + OG_KEY_BUTTONS * layout, OG_KEY_BUTTONS);
    switch (layout) {
    case OG_LAYOUT_PAGES:
        if (g->chart_up) {
            b[7] = OG_CMD_FIND;
            b[8] = OG_CMD_FIND_NAME;
            b[9] = OG_CMD_HOME;
        }
        // Offered with the docking computer fitted, as the DOS game did; the command itself
        // refuses when the galactic hyperdrive is not fitted.
        if (fitted(g, ITEM_DOCKING_COMPUTER) && !g->jump_countdown)
            b[6] = OG_CMD_GALACTIC;
        break;
    case OG_LAYOUT_DOCKED:
        if (g->chart_up) {
            b[6] = 0;
            b[7] = OG_CMD_FIND;
            b[8] = OG_CMD_FIND_NAME;
            b[9] = OG_CMD_HOME;
        }
        if (g->bar_flags & 1)
            b[8] = OG_CMD_BUY;
        if (g->bar_flags & 2)
            b[9] = OG_CMD_SELL;
        if (g->bar_flags & 4)
            b[8] = OG_CMD_EQUIPMENT_BUY;
        if (g->bar_flags & 8)
            b[9] = OG_CMD_EQUIPMENT_SELL;
        break;
    case OG_LAYOUT_FLIGHT:
        if (g->jump_countdown || g->escape_capsule) {
            memset(b, 0, 5);
            b[10] = 0;
            break;
        }
        if (g->commander[OG_COMMANDER_HAS_MISSION_DEVICE])
            b[7] = OG_CMD_MISSION_DEVICE;
        if (g->commander[OG_COMMANDER_HAS_CLOAK])
            b[11] = OG_CMD_CLOAK;
        if (g->commander[OG_COMMANDER_MISSILES]) {
            b[6] = OG_CMD_TARGET;
            if (g->missile_lock == 2)
                b[7] = OG_CMD_FIRE;
        }
        if (fitted(g, ITEM_CAPSULE))
            b[9] = OG_CMD_CAPSULE;
        if (fitted(g, ITEM_ECM))
            b[5] = OG_CMD_ECM;
        if (fitted(g, ITEM_BOMB))
            b[8] = OG_CMD_BOMB;
        break;
    case OG_LAYOUT_TITLE:
        if (g->title_running) {
            b[0] = b[1] = b[2] = 0;
            b[7] = b[8] = 0;
            b[11] = 0;
        }
        break;
    default:
        break;
    }
}

static void markers(og_game *g)
{
    int device = g->control > 2 ? 0 : g->control;
    og_render_sprite(&g->view, PICTURE_MARKER,
                     og_ds_byte(g, (uint16_t)(DS_MARKER_X + device)) & 0xFF,
                     (og_ds_byte(g, (uint16_t)(DS_MARKER_Y + device)) & 0xFF) + g->bar_y);
    if (g->bar_layout != OG_LAYOUT_TITLE) {
        const uint8_t options[4] = {g->steer_stop_on_reverse, g->steer_self_centre, g->invert_pitch,
                                    g->invert_steering};
        for (int i = 0; i < 4; i++) {
            if (!options[i])
                continue;
            uint16_t at = (uint16_t)(DS_TICKS + 2 * i);
            og_render_sprite(&g->view, PICTURE_MARKER, og_ds_byte(g, at) & 0xFF,
                             (og_ds_byte(g, (uint16_t)(at + 1)) & 0xFF) + g->bar_y);
        }
    }
    if (g->sound_off)
        og_render_sprite(&g->view, PICTURE_MUSIC_OFF, MUSIC_OFF_X, g->bar_y + 3);
}

void og_key_bar(og_game *g)
{
    if (g->bar_layout != g->bar_drawn) {
        g->bar_drawn = g->bar_layout;
        g->bar_changed = 1;
        memset(g->bar_shown, 0xFF, sizeof g->bar_shown);
        int page = g->page_shown < 3 ? g->page_shown : 2;
        g->bar_y = og_bar_colour[page];
    }
    if (g->bar_layout > OG_LAYOUT_TITLE) {
        og_event_add(g, OG_EVENT_BAD_VALUE, BAD_LAYOUT);
        return;
    }
    uint8_t b[OG_KEY_BUTTONS];
    wanted(g, b);
    memcpy(g->bar_commands, b, sizeof b);
    for (int i = 0; i < OG_KEY_BUTTONS; i++) {
        if (b[i] == g->bar_shown[i])
            continue;
        g->bar_shown[i] = b[i];
        int picture = b[i] < OG_COMMANDS ? og_icon_sprite[b[i]] : 0;
        og_event_add(g, OG_EVENT_ICON, i * 256 + picture);
    }
    if (g->bar_changed && !g->title_running &&
        (g->bar_layout == OG_LAYOUT_PAUSE_FLIGHT || g->bar_layout == OG_LAYOUT_PAUSE ||
         g->bar_layout == OG_LAYOUT_TITLE))
        markers(g);
    g->bar_changed = 0;
}
