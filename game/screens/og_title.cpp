// The title sequence: opening picture, parade page, parade frames.
#include "game/screens/og_title.h"

#include <string.h>

#include "game/flight/og_flight.h"
#include "game/flight/og_systems.h"
#include "game/flight/og_world.h"
#include "game/render/og_circle.h"
#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_status.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    TITLE_PROMPT = 240,
    KEEP_POLLING = 4,
    NO_KEY = 0xFF,
    OPENING_TICKS = 1000,
    PAGE_TICKS = 750,
    TITLE_PICTURE = 137,
    PALETTE_DEFAULT = 4420,
    PALETTE_TITLE = 5188,
    TITLE_LAYOUT = 5,
    // Data-segment texts and tables of the parade.
    DS_TOP_LINE = 44854,
    DS_HEADER = 45370,
    DS_UNDER_SHIP = 44825,
    DS_SHIP_LIST = 45667,
    DS_NEAREST = 45500,
    DS_NAMES = 45692,
    // The parade ship.
    PARADE_SLOT = 2,
    START_DISTANCE = 5000,
    APPROACH_STEP = 80,
    RECEDE_STEP = 100,
    HOLD_FRAMES = 119,
    PLANET_X = 200,
    PLANET_Y = 60,
    PLANET_RADIUS = 25,
    PLANET_COLOUR = 182,
    CAPTION_MAX = 96,
};

static uint8_t *parade_slot(og_game *g) { return og_slot(g, PARADE_SLOT); }

static uint16_t get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

static void put16(uint8_t *p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

int og_title_open(og_game *g)
{
    memset(g->slots, 0, (size_t)og_slot_limit(g->slot_count) * OG_SLOT_SIZE);
    og_music_start(g);
    if (g->video_mode == 2)
        og_event_add(g, OG_EVENT_PALETTE, PALETTE_TITLE);
    og_render_sprite(&g->view, TITLE_PICTURE, 0, 0);
    g->title_phase = 1;
    g->prompt = TITLE_PROMPT;
    g->title_deadline = g->ticks + OPENING_TICKS;
    return KEEP_POLLING;
}

int og_title_key(og_game *g, uint8_t key)
{
    if (g->title_phase == 1) {
        if (g->ticks <= g->title_deadline && key == NO_KEY)
            return KEEP_POLLING;
        g->key = NO_KEY;  // the key only ends the picture
        if (g->video_mode == 2)
            og_event_add(g, OG_EVENT_PALETTE, PALETTE_DEFAULT);
        title_setup(g);
        g->title_phase = 2;
        return KEEP_POLLING;
    }
    if (g->title_phase != 2)
        return 0;
    if (key != NO_KEY)
        g->countdown = 0;
    if (g->countdown != 0)
        return KEEP_POLLING;
    g->title_running--;
    g->key = NO_KEY;
    // The DOS game swallowed the key that ended this page, so the page's own "space to fly"
    // took a second press that nothing asked for. With the fix the key goes on to the
    // parade's key bar: space starts a game, a button's key runs its command.
    if ((g->fixes & OG_FIX_PLAYER) && key != NO_KEY)
        g->key = key;
    g->bar_drawn = NO_KEY;
    g->title_phase = 0;
    g->prompt = 0;
    return 0;
}

void title_setup(og_game *g)
{
    // The steering state: the parade is seen straight ahead, unturned.
    g->player_pitch = 0;
    g->player_yaw = 0;
    g->player_roll = 0;
    g->view_angle = 0;
    g->commander[138] = 0;
    g->page_shown = 2;
    og_cockpit(g);
    g->bar_layout = TITLE_LAYOUT;
    text_centred(g, DS_TOP_LINE, CAPTION_MAX, 0, 15);

    g->slot_count = 3;
    uint8_t *s = parade_slot(g);
    memset(s + 1, 0, 9);  // the position: only the distance is set
    put16(s + OG_SLOT_POS_Z, START_DISTANCE);
    s[0] = 0x13;  // in use, type 9 until the first frame sets the parade's own
    memset(s + OG_SLOT_ANGLES, 0, 6);

    g->title_ship = (uint8_t)og_ds_byte(g, DS_SHIP_LIST);
    g->title_running++;
    g->title_hold = 0;
    g->title_list_pos = DS_SHIP_LIST;
    g->start_pressed = 0;

    og_view_clear(g);
    og_key_bar(g);
    uint8_t header[512];
    int n = og_ds_header_text(g, DS_HEADER, header, (int)sizeof header);
    og_text_header(&g->view, header, n, 1);
    og_view_flip(g);
    g->key = NO_KEY;
    g->countdown = PAGE_TICKS;
}

// Flies the parade ship in, holds it at its nearest point, flies it out, and brings on the
// next ship of the list.
static void move_ship(og_game *g)
{
    uint8_t *s = parade_slot(g);
    uint16_t d = get16(s + OG_SLOT_POS_Z);
    uint16_t nearest = (uint16_t)og_ds_word(g, (uint16_t)(DS_NEAREST + 2 * g->title_ship));
    if (g->title_hold == 0 && (uint16_t)(d - APPROACH_STEP) >= nearest) {
        d = (uint16_t)(d - APPROACH_STEP);
    } else if (g->title_hold + 1 <= HOLD_FRAMES) {
        g->title_hold++;
    } else {
        d = (uint16_t)(d + RECEDE_STEP);
        if (d > START_DISTANCE - 1) {
            d = START_DISTANCE;
            g->title_list_pos++;
            if ((og_ds_byte(g, g->title_list_pos) & 0xFF) == 0xFF)
                g->title_list_pos = DS_SHIP_LIST;
            g->title_ship = (uint8_t)og_ds_byte(g, g->title_list_pos);
            g->title_hold = 0;
        }
    }
    put16(s + OG_SLOT_POS_Z, d);
}

int og_title_frame(og_game *g)
{
    og_key_bar(g);
    if (g->exit_request == 2)
        return OG_TITLE_QUIT;
    og_music_again(g);
    og_view_clear(g);

    int first = g->span_count;
    og_draw_circle(g, PLANET_X, PLANET_Y, PLANET_RADIUS, (uint16_t)g->circle_mode, 0,
                   g->video_mode == 2);
    og_render_spans(&g->view, PLANET_COLOUR, first, g->span_count - first);

    move_ship(g);
    uint8_t *s = parade_slot(g);
    put16(s + 14, get16(s + 14) + 30);
    put16(s + 12, get16(s + 12) + 20);
    put16(s + 10, get16(s + 10) + 25);
    s[0] = (uint8_t)(2 * g->title_ship + 1);
    s[30] = 2;

    uint16_t name = (uint16_t)og_ds_word(g, (uint16_t)(DS_NAMES + 2 * g->title_ship));
    text_centred(g, name, CAPTION_MAX, 12, 17);
    text_centred(g, DS_UNDER_SHIP, CAPTION_MAX, 120, 10);

    g->frame_phase = (uint8_t)(g->frame_phase >= 5 ? 0 : g->frame_phase + 1);
    og_world_update(g);
    og_view_flip(g);

    int r = og_commands(g);
    if (r != 0)
        return r;
    return g->start_pressed ? OG_TITLE_START : OG_TITLE_STAY;
}

static uint8_t rotate_byte(int v, int n)
{
    v &= 0xFF;
    return (uint8_t)(v << n | v >> (8 - n));
}

int og_start_game(og_game *g, int hour, int minute, int second, int hundredths)
{
    og_music_stop(g);
    og_effects_on(g);
    memcpy(g->commander, g->commander_saved, sizeof g->commander);
    og_sync_from_commander(g);
    // The cash offer of the first docking: 5000.0 to 6020.0 credits, from the clock.
    int b = (second ^ hundredths ^ rotate_byte(minute, 2) ^ rotate_byte(hour, 4)) & 0xFF;
    int offer = b * 40 + 50000;
    g->commander[OG_COMMANDER_OFFER_PRICE] = (uint8_t)offer;
    g->commander[OG_COMMANDER_OFFER_PRICE + 1] = (uint8_t)(offer >> 8);

    g->tribbles = 0;
    g->tribbles_visible = 0;
    g->tribble_sprites = 0;
    og_flight_clear(g);
    g->in_flight = 1;
    g->bar_layout = 1;
    g->bar_drawn = 0xFF;
    g->chart_up = 0;
    g->bar_flags = 0;
    g->prompt = 0;
    return arrival(g);
}
