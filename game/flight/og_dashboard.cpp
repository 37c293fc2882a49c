// The dashboard: the condition lamp, the recharge of energy and shields, the station's safe
// zone and its lamp, the ECM lamp, the energy banks, the missile icons, the pitch and roll
// scales and the gauges. Each element is drawn only when what it shows changed since the
// frame that last drew it, by its entry in the dashboard cache; 0x80 there forces a redraw.
// Also the cockpit round the view, drawn again when the view comes back from a page.
#include <string.h>

#include "game/flight/og_systems.h"
#include "game/render/og_render.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    // Entries of the dashboard cache. Bars cache their drawn length and scales the marker's
    // offset (never 0x80), so that a forced redraw always draws.
    CACHE_CONDITION = 0,
    CACHE_MASS_LOCK = 1,
    CACHE_ECM = 2,
    CACHE_BANKS = 3,     // four banks, the lowest first
    CACHE_MISSILES = 7,  // four icons
    CACHE_PITCH = 11,
    CACHE_ROLL = 12,
    CACHE_GAUGES = 13,  // six gauges in the order of the gauge table
    CACHE_SPEED = 19,
    CACHE_LOCK_STATE = 20,  // missile lock state of the last frame, to restart the blink

    FULL_ENERGY = 1023,
    BANK = 256,
    BANKS = 4,
    BAR_W = 48,
    SCALE_W = 48,
    SCALE_MARK_W = 2,
    SCALE_MID = 23,  // a rate of 0 puts the marker at this offset

    SPRITE_CONDITION = 5,  // + the condition shown
    SPRITE_MASS_LOCK = 9,
    SPRITE_ECM = 10,
    SPRITE_LAMP_OFF = 11,
    SPRITE_PYLON = 84,
    SPRITE_MISSILE = 85,
    SPRITE_MISSILE_ARMED = 86,

    COND_DANGER = 0,
    COND_GREEN = 1,
    COND_YELLOW = 2,
    COND_OTHER = 3,

    STATION_SLOT = 2,
    SAFE_ZONE = 13000,  // nearer than this to the station the ship is mass-locked
    MSG_DAMAGED = 0x54E2,
    DAMAGE_FRAMES = 40,
    DAMAGE_CHANCE = 50,  // a flight draw below this damages an item while energy is low
    EQUIPMENT_FIRST = 124,
    ITEMS_PER_DRAW = 20,  // a random byte / 20 picks one of the 13 equipment bytes
    MISSILE_ICONS = 4,
};

static const struct {
    int16_t x, y;
} banks_at[BANKS] = {{228, 196}, {228, 191}, {228, 186}, {228, 181}};

struct gauge_row {
    int16_t y;
    uint8_t colour;
};
// Laser temperature, altitude, cabin temperature, fuel, front shield, rear shield: x 44,
// height 3.
static const gauge_row gauges[6] = {{187, 12}, {194, 15}, {180, 14},
                                    {173, 10}, {159, 13}, {166, 13}};
enum {
    GAUGE_X = 44,
    GAUGE_H = 3,
    BANK_H = 2,
    SPEED_X = 228,
    SPEED_Y = 159,
    SPEED_H = 3,
    SPEED_COLOUR = 12,
    BANK_COLOUR = 10,
    SCALE_X = 228,
    SCALE_H = 4,
    PITCH_Y = 173,
    ROLL_Y = 166,
    MARK_COLOUR = 15
};

// Whether the cache entry differs from v; stores v.
static int changed(og_game *g, int entry, int v)
{
    if (g->dash_cache[entry] == (uint8_t)v)
        return 0;
    g->dash_cache[entry] = (uint8_t)v;
    return 1;
}

// A bar of `length` pixels of its colour, the rest of its 48 pixels cleared to colour 0.
static void bar(og_game *g, int entry, int x, int y, int h, int colour, int length)
{
    if (length < 0)
        length = 0;
    if (length > BAR_W)
        length = BAR_W;
    if (!changed(g, entry, length))
        return;
    if (length > 0)
        og_render_rect(&g->view, colour, x, y, length, h);
    if (length < BAR_W)
        og_render_rect(&g->view, 0, x + length, y, BAR_W - length, h);
}

// Gauge length of a byte value: 255 fills the 48 pixels.
static int gauge_length(int v) { return v * 12 / 63; }

static int in_death(const og_game *g) { return g->player_dead != 0; }

static void sprite_if_changed(og_game *g, int entry, int sprite, int x, int y)
{
    if (changed(g, entry, sprite))
        og_render_sprite(&g->view, sprite, x, y);
}

static void condition(og_game *g)
{
    int shown;
    if (g->energy < 256 || g->sun_size >= 224 || g->altitude < 32) {
        g->condition = COND_DANGER;
        shown = (g->ticks & 0x10) ? COND_YELLOW : COND_DANGER;
    } else {
        if (g->shield == 0 || g->rear_shield == 0 || g->energy < 512 || g->sun_size >= 192 ||
            g->altitude < 40)
            g->condition = COND_YELLOW;
        else if (g->sun_size < 128 && g->altitude >= 128 && g->shield >= 128 &&
                 g->rear_shield >= 128 && g->energy >= 768)
            g->condition = COND_GREEN;
        else
            g->condition = COND_OTHER;
        shown = g->condition;
    }
    sprite_if_changed(g, CACHE_CONDITION, SPRITE_CONDITION + shown, 156, 150);
}

// Low energy strains the ship: now and then an item of equipment is damaged or lost.
static void strain(og_game *g)
{
    if (og_flight_random(g) >= DAMAGE_CHANCE)
        return;
    int item = EQUIPMENT_FIRST + (og_flight_random(g) & 0xFF) / ITEMS_PER_DRAW;
    if (g->commander[item] == 0)
        return;
    g->commander[item]--;
    og_flight_message(g, MSG_DAMAGED, DAMAGE_FRAMES);
}

static void recharge(og_game *g)
{
    if (in_death(g) || g->escape_capsule)
        return;
    g->laser_heat = g->laser_heat > 2 ? (uint8_t)(g->laser_heat - 2) : 0;
    if (g->energy >= FULL_ENERGY) {
        g->energy = FULL_ENERGY;
        if (g->shield < 255)
            g->shield++;
        if (g->rear_shield < 255)
            g->rear_shield++;
        return;
    }
    int gain = g->commander[OG_COMMANDER_HAS_ENERGY_UNIT] ? 3 : 1;
    g->energy = (uint16_t)(g->energy + gain > FULL_ENERGY ? FULL_ENERGY : g->energy + gain);
    if (g->energy < BANK)
        strain(g);
}

// Whether every coordinate of the slot fits a signed 16-bit word.
static int near_16bit(const uint8_t *s)
{
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = og_slot_coord(s, axis);
        if (c < -32768 || c > 32767)
            return 0;
    }
    return 1;
}

// Floor of the square root.
static uint32_t root(uint32_t v)
{
    uint32_t r = 0;
    for (uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    }
    return r;
}

static void safe_zone(og_game *g)
{
    const uint8_t *s = og_slot(g, STATION_SLOT);
    int model = s[OG_SLOT_FLAGS] >> 1 & 31;
    if (!(s[OG_SLOT_FLAGS] & 1) || model > 1) {
        g->station_near = 0;
    } else if (!near_16bit(s)) {
        g->station_near &= 0xFE;
    } else {
        uint32_t sum = 0;
        for (int axis = 0; axis < 3; axis++) {
            int32_t c = og_slot_coord(s, axis);
            sum += (uint32_t)(c * c);
        }
        uint32_t d = root(sum);
        g->station_near = (uint8_t)((d << 1) | (d < SAFE_ZONE ? 1 : 0));
    }
    int lamp = (g->station_near & 1) ? SPRITE_MASS_LOCK : SPRITE_LAMP_OFF;
    sprite_if_changed(g, CACHE_MASS_LOCK, lamp, 301, 191);
}

static void ecm_lamp(og_game *g)
{
    int lamp = SPRITE_LAMP_OFF;
    if (g->ecm_flash == 1) {
        g->ecm_flash = 0;
        lamp = SPRITE_ECM;
    }
    sprite_if_changed(g, CACHE_ECM, lamp, 293, 191);
}

static void energy_banks(og_game *g)
{
    int full = g->energy >> 8;
    for (int b = 0; b < BANKS; b++) {
        int v = b < full ? BANK - 1 : b == full ? (g->energy & 0xFF) : 0;
        bar(g, CACHE_BANKS + b, banks_at[b].x, banks_at[b].y, BANK_H, BANK_COLOUR, gauge_length(v));
    }
}

// Missiles carried show on their pylons; the last one shows armed while the missile is
// armed or locked, and blinks while it seeks a target.
static void missiles(og_game *g)
{
    if (changed(g, CACHE_LOCK_STATE, g->missile_lock))
        g->missile_blink = 0;
    g->missile_blink = (uint8_t)((g->missile_blink + 1) & 7);
    int carried = g->commander[OG_COMMANDER_MISSILES];
    for (int i = 0; i < MISSILE_ICONS; i++) {
        int sprite = i < carried ? SPRITE_MISSILE : SPRITE_PYLON;
        int last = i == (carried < MISSILE_ICONS ? carried : MISSILE_ICONS) - 1;
        if (last && g->missile_lock != 0) {
            sprite = SPRITE_MISSILE_ARMED;
            // Frames 4..7 of the eight-frame cycle show the empty pylon.
            if (g->missile_lock == 1 && g->missile_blink >= 4)
                sprite = SPRITE_PYLON;
        }
        sprite_if_changed(g, CACHE_MISSILES + i, sprite, 283 + 8 * i, 179);
    }
}

static void scale(og_game *g, int entry, int y, int8_t rate)
{
    int offset = rate + SCALE_MID;
    if (offset < 0)
        offset = 0;
    if (offset > 2 * SCALE_MID)
        offset = 2 * SCALE_MID;
    if (!changed(g, entry, offset))
        return;
    og_render_rect(&g->view, 0, SCALE_X, y, SCALE_W, SCALE_H);
    og_render_rect(&g->view, MARK_COLOUR, SCALE_X + offset, y, SCALE_MARK_W, SCALE_H);
}

void og_dashboard_tick(og_game *g)
{
    condition(g);
    recharge(g);
    safe_zone(g);
    ecm_lamp(g);
    energy_banks(g);
    missiles(g);
    scale(g, CACHE_PITCH, PITCH_Y, (int8_t)(g->steer_rates >> 8));
    scale(g, CACHE_ROLL, ROLL_Y, (int8_t)g->steer_rates);
    const int values[6] = {g->laser_heat, g->altitude,
                           g->sun_size,   g->commander[OG_COMMANDER_FUEL],
                           g->shield,     g->rear_shield};
    for (int k = 0; k < 6; k++)
        bar(g, CACHE_GAUGES + k, GAUGE_X, gauges[k].y, GAUGE_H, gauges[k].colour,
            gauge_length(values[k]));
    bar(g, CACHE_SPEED, SPEED_X, SPEED_Y, SPEED_H, SPEED_COLOUR, (int)g->speed);
}

// The cockpit pictures round the view, drawn when the view comes back from a page.
static const struct {
    int16_t picture, x, y;
} cockpit[10] = {
    {12, 0, 149}, {13, 0, 160},   {14, 224, 160}, {15, 0, 193}, {0, 96, 160},
    {48, 0, 133}, {49, 304, 133}, {108, 0, 0},    {130, 0, 9},  {131, 312, 9},
};

void og_cockpit(og_game *g)
{
    if (!g->page_shown)
        return;
    for (const auto &c : cockpit)
        og_render_sprite(&g->view, c.picture, c.x, c.y);
    // The page covered the key bar's place in the cockpit: it is drawn there again whole. A
    // page seen from flight leaves its own layout behind, which would keep the pages' buttons
    // in flight.
    g->bar_drawn = 0xFF;
    if ((g->fixes & OG_FIX_PLAYER) && g->bar_layout == OG_LAYOUT_PAGES)
        g->bar_layout = OG_LAYOUT_FLIGHT;
    g->page_shown = 0;
    g->view_angle &= 0x00FF;
    // Every dashboard element and the message line are drawn afresh over the cockpit.
    memset(g->dash_cache, 0x80, sizeof g->dash_cache);
    g->message_drawn = 0;
}
