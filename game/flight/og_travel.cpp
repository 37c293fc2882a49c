// Launch, docking, hyperspace arrival and the local space of a system.
#include "game/flight/og_travel.h"

#include <string.h>

#include "game/flight/og_controls.h"
#include "game/flight/og_geometry.h"
#include "game/flight/og_systems.h"
#include "game/flight/og_world.h"
#include "game/render/og_circle.h"
#include "game/render/og_dust.h"
#include "game/render/og_render.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_rng.h"
#include "game/universe/og_search.h"

// Moves the ship between the station, open space and other systems, and rebuilds the object slots
// at each step. og_flight_start clears the flight state and fills slots 0 to 2 with sun, planet
// and station; og_launch then plays the tunnel, while og_new_system shifts those slots to put the
// player far out. og_arrive ends a jump: it settles the destination or a stranding, runs the ring
// frames, builds the local space and only then advances the missions. Two fields tie these steps
// together: selected_seed, which must already belong to the destination when positions and slots
// are derived from it, and in_hyperspace, which when non-zero leaves local space empty.
enum {
    SUN_FLAGS = 61,       // model 30, active
    PLANET_FLAGS = 0x3F,  // model 31, active
    PLANET_Z = 28160,
    STATION_Z = -300,
    START_SPEED = 20,
    // Slot bytes.
    // Tunnel rectangles {half-width, half-height}, 4 bytes an entry.
    TUNNEL_TABLE = 0x7630,
    // Ten rectangles run from here to 0x7678, four bytes apart, and the bay's own rectangle
    // follows them directly at 0x767C.
    TUNNEL_MOUTH = 0x7654,
    TUNNEL_BAY = 0x767C,
    TUNNEL_FRAMES = 20,
    VIEW_CX = 152,
    VIEW_CY = 62,
    VIEW_W = 304,
    VIEW_H = 124,
    // Messages.
    MSG_LAUNCHING = 0x7682,
    MSG_DOCKING = 0x7698,
    MSG_IN_HYPERSPACE = 0x8269,
    MSG_ARRIVED = 0x8250,
    MSG_NEW_GALAXY = 0x8283,
    MSG_NINTH_GALAXY = 0x829D,
    MSG_STRANDED = 0x82B8,
    RING_FRAMES = 50,
    RINGS = 10,
    STRANDED_CHANCE = 870,  // in 65536, on a jump with no mission running
    NINTH_GALAXY_CHANCE = 300,
    HYPERSPACE_STRENGTH = 100,
    ITEM_GALACTIC = 11,   // equipment item of the galactic hyperdrive (commander byte 134)
    MESSAGE_COLOUR = 15,  // the colour the message line draws in
};

static uint8_t *cmdr(og_game *g, int at) { return &g->commander[at]; }

// A time below 256 leaves the high byte clear, which tells og_message_tick that the message is
// new: the first tick only marks it as drawn, and the countdown starts on the second.
static void message(og_game *g, uint16_t text, uint16_t frames)
{
    g->message = text;
    g->message_time = frames;
}

// Cycles through 0 to 5; a value already past 5 also returns to 0.
static void step_phase(og_game *g)
{
    g->frame_phase = (uint8_t)(g->frame_phase >= 5 ? 0 : g->frame_phase + 1);
}

static int here_system(og_game *g) { return *cmdr(g, OG_COMMANDER_HERE_SYSTEM); }
static int galaxy(og_game *g) { return *cmdr(g, OG_COMMANDER_GALAXY); }

// Loads selected_seed for a system of the current galaxy, so the galaxy byte has to be up to date
// before the call.
static void current_seed(og_game *g, int system)
{
    og_system_seed(g->selected_seed, galaxy(g), system);
}

// ---- local space

static void place_sun(og_game *g, uint16_t r1, uint16_t r2, uint16_t r3)
{
    uint8_t *s = og_slot(g, 0);
    s[OG_SLOT_FLAGS] = SUN_FLAGS;
    // x and y: -2..1 in the high byte, a random middle byte, a zero low byte.
    og_slot_set_coord(s, 0, (((r1 >> 8) & 3) - 2) * 65536 + (r1 & 255) * 256);
    og_slot_set_coord(s, 1, (((r2 >> 8) & 3) - 2) * 65536 + (r2 & 255) * 256);
    // z: always well ahead, -12..-9 in the high byte.
    s[OG_SLOT_POS_HI + 2] = (uint8_t)(((r3 >> 8) & 3) | 0xF4);
    // The low word takes a random middle byte over a zero low byte. With r3 = 0x0240 the high byte
    // is 0xF6 and this word 0x4000, so z = -10 * 65536 + 16384 = -638976.
    og_slot_put16(s + OG_SLOT_POS + 4, (r3 & 255) << 8);
    s[OG_SLOT_STATUS] = 6;
    // Taken from the seed and not from a random draw, so a system gets the same value (182 to 185)
    // on every visit.
    s[OG_SLOT_ANGLES + 1] = (uint8_t)(((g->selected_seed[0] >> 8) & 3) + 182);
    s[OG_SLOT_SPARE] = 255;
}

// Only z is set: x and y keep the zeros from og_flight_start's memset, which puts the planet dead
// ahead. At 28160 it lies within 16 bits on all axes, so og_mass_locked holds the jump drive after
// a launch until the distance grows.
static void place_planet(og_game *g)
{
    uint8_t *s = og_slot(g, 1);
    s[OG_SLOT_FLAGS] = PLANET_FLAGS;
    og_slot_set_coord(s, 2, PLANET_Z);
    s[OG_SLOT_STATUS] = 6;
    s[OG_SLOT_ANGLES + 1] = (uint8_t)((g->selected_seed[0] & 7) + 174);
    s[OG_SLOT_SPARE] = 255;
}

static void place_station(og_game *g)
{
    uint8_t *s = og_slot(g, 2);
    // Tech levels below 9 get model 1 and the others model 0, giving flag bytes 3 and 1 with the
    // active bit.
    int model = *cmdr(g, OG_COMMANDER_HERE_TECH) < 9 ? 1 : 0;
    s[OG_SLOT_FLAGS] = (uint8_t)(model << 1 | 1);
    // Negative z is behind the player, who has just left the station.
    og_slot_set_coord(s, 2, STATION_Z);
    og_slot_put16(s + OG_SLOT_YAW, 1024);
    s[OG_SLOT_STATUS] = 4;
    s[OG_SLOT_BEHAVIOUR] = 1;
    s[OG_SLOT_SPARE] = 255;
    s[OG_SLOT_ENERGY] = 150;
    s[OG_SLOT_BOUNTY] = 0;
    // Between 10 and 17. The draw is made even under a siege, which then overwrites the result
    // with 0, so the random sequence advances equally in both cases.
    s[OG_SLOT_LAUNCHES] = (uint8_t)(((og_flight_random(g) >> 8) & 7) + 10);
    if (g->station_siege) {
        s[OG_SLOT_MISSILES] = 0;
        s[OG_SLOT_AGGRESSION] = 0;
        s[OG_SLOT_LAUNCHES] = 0;
        s[OG_SLOT_DEBRIS] = 10;
    }
}

void og_flight_start(og_game *g)
{
    // Has to precede the placing of sun and planet, which read selected_seed.
    current_seed(g, here_system(g));
    g->ship_slot_limit = 20;
    g->debris_slots = 16;
    g->slot_count = OG_SLOT_COUNT;
    memset(g->dash_cache, 0x80, sizeof g->dash_cache);
    // The place functions write only some of the fields and rely on zeros in the rest; a slot left
    // untouched has its active bit clear and counts as empty.
    memset(g->slots, 0, sizeof g->slots);
    og_dust_reset(g);

    g->jump_countdown = 0;
    g->docking_computer_on = 0;
    g->controls_locked = 0;
    g->escape_capsule = 0;
    g->dock_now = 0;
    g->player_vx = 0;
    g->player_vy = 0;
    g->player_vz = START_SPEED;
    g->speed = START_SPEED;
    g->altitude = 255;
    g->missile_jammed = 0;
    g->player_pitch = 0;
    g->player_yaw = 0;
    g->player_roll = 0;
    g->view_angle = 0;
    g->in_flight = 1;
    g->frame_tick = g->ticks;

    if (!g->in_hyperspace) {
        // A system whose sun has gone nova stays empty once the nova is over.
        int gone = galaxy(g) == *cmdr(g, OG_COMMANDER_NOVA_GALAXY) &&
                   here_system(g) == *cmdr(g, OG_COMMANDER_NOVA_SYSTEM) && g->nova_countdown == 0;
        if (!gone) {
            // Separate statements fix the order of the draws, which C++ would leave open among the
            // arguments of a single call.
            uint16_t r1 = og_flight_random(g);
            uint16_t r2 = og_flight_random(g);
            uint16_t r3 = og_flight_random(g);
            place_sun(g, r1, r2, r3);
            place_planet(g);
            place_station(g);
        }
    }
    // In hyperspace there is no local government, so the system's own value is not used.
    g->flight_government = g->in_hyperspace ? 0 : *cmdr(g, OG_COMMANDER_HERE_GOVERNMENT);
}

// 512..1023 units of 256, negative when bit 15 of the draw is set.
static int32_t displacement(uint16_t r)
{
    // Setting bit 9 guarantees at least 512. A draw of 0x8001 gives 513, then -513; the caller's
    // factor of 256 makes that -131328.
    int32_t d = (r & 0x1FF) | 0x200;
    return r & 0x8000 ? -d : d;
}

// in_hyperspace must be settled before this call: when it is set, the slots stay empty and the
// player's angles stay at the zeros og_flight_start gave them.
void og_new_system(og_game *g)
{
    og_flight_start(g);
    if (g->in_hyperspace)
        return;
    uint16_t a = og_flight_random(g), b = og_flight_random(g), c = og_flight_random(g);
    // The sideways and vertical shifts are at least 131072, well outside 16 bits, so neither
    // planet nor station mass-locks the ship on arrival. The z shift is just a signed 16-bit draw.
    const int32_t move[3] = {displacement(c) * 256, displacement(b) * 256, (int16_t)a};
    // All three slots move by the same amount, which keeps sun, planet and station in place
    // relative to each other. After a nova they are moved too but remain inactive.
    for (int i = 0; i < 3; i++) {
        uint8_t *s = og_slot(g, i);
        for (int axis = 0; axis < 3; axis++)
            og_slot_set_coord(s, axis, og_sign24(og_slot_coord(s, axis) + move[axis]));
    }
    // Face the station: the pitch that brings it level, then the yaw onto it.
    const uint8_t *st = og_slot(g, 2);
    // One common shift brings the three coordinates down to 16 bits while keeping their
    // proportions, and so the direction.
    int n = og_planet_scale(st);
    int16_t x = (int16_t)(og_slot_coord(st, 0) >> n);
    int16_t y = (int16_t)(og_slot_coord(st, 1) >> n);
    int16_t z = (int16_t)(og_slot_coord(st, 2) >> n);
    int p = og_atan2(y, z);
    g->player_pitch = (int16_t)p;
    int16_t pair[2];
    og_rot_set(pair, og_rot_from_angle(p));
    // Turns y and z by the pitch just found, so that the yaw below is measured with the z that
    // remains after pitching. Taking the yaw first would use the wrong z.
    og_rotate_pair(pair, &y, &z);
    g->player_yaw = (int16_t)og_atan2(x, z);
    g->player_roll = (int16_t)(og_flight_random(g) & 0x7FF);
}

// ---- tunnels

static void tunnel_rect(og_game *g, int entry, int *w, int *h)
{
    *w = (int16_t)og_ds_word(g, (uint16_t)entry);
    *h = (int16_t)og_ds_word(g, (uint16_t)(entry + 2));
}

// Fills the space between the view's edges and one rectangle with four quads, sides in colour 26,
// top and bottom in 25. The rectangle is centred on the view, as 152 and 62 are half of 304 and
// 124.
static void tunnel_walls(og_game *g, int entry)
{
    int w, h;
    tunnel_rect(g, entry, &w, &h);
    int l = VIEW_CX - w, r = VIEW_CX + w, t = VIEW_CY - h, b = VIEW_CY + h;
    const int16_t left[8] = {0, 0, (int16_t)l, (int16_t)t, (int16_t)l, (int16_t)b, 0, VIEW_H};
    const int16_t right[8] = {VIEW_W,     0,          (int16_t)r, (int16_t)t,
                              (int16_t)r, (int16_t)b, VIEW_W,     VIEW_H};
    const int16_t top[8] = {0, 0, VIEW_W, 0, (int16_t)r, (int16_t)t, (int16_t)l, (int16_t)t};
    const int16_t bottom[8] = {0,          VIEW_H,     VIEW_W,     VIEW_H,
                               (int16_t)r, (int16_t)b, (int16_t)l, (int16_t)b};
    og_render_quad(&g->view, 26, left);
    og_render_quad(&g->view, 26, right);
    og_render_quad(&g->view, 25, top);
    og_render_quad(&g->view, 25, bottom);
}

// Outlines `count` consecutive table entries starting at `entry`; the caller must keep the run
// inside the table.
static void tunnel_outlines(og_game *g, int entry, int count)
{
    for (int k = 0; k < count; k++) {
        int w, h;
        tunnel_rect(g, entry + 4 * k, &w, &h);
        int l = VIEW_CX - w, r = VIEW_CX + w, t = VIEW_CY - h, b = VIEW_CY + h;
        og_render_line(&g->view, 12, r, t, l, t);
        og_render_line(&g->view, 12, r, b, r, t);
        og_render_line(&g->view, 12, l, b, r, b);
        og_render_line(&g->view, 12, l, t, l, b);
    }
}

// The twenty frames of a tunnel: the walls close in on the mouth, then the far rectangles
// run out towards the viewer.
static void tunnel(og_game *g, int docking)
{
    for (int i = 1; i <= TUNNEL_FRAMES; i++) {
        step_phase(g);
        // Docking paints a plain background, whereas a launch keeps the world, the dust and the
        // ship moving behind the tunnel.
        if (docking) {
            og_render_rect(&g->view, 27, 8, 9, VIEW_W, VIEW_H);
        } else {
            og_view_clear(g);
            og_dust_frame(g);
            og_world_update(g);
            og_player_move(g);
        }
        // In the first ten frames the walls stand still and one more outline is added in each.
        if (i <= 10) {
            tunnel_walls(g, docking ? TUNNEL_BAY : TUNNEL_MOUTH);
            tunnel_outlines(g, TUNNEL_MOUTH, i);
        } else {
            // Frame 11 gives 0x7630 + 36 = 0x7654, the mouth, with ten outlines; frame 20 gives
            // 0x7678 with one. Start and count move together, so the last entry drawn is always
            // 0x7678.
            int entry = TUNNEL_TABLE + 4 * (i - 2);
            tunnel_walls(g, entry);
            tunnel_outlines(g, entry, 21 - i);
        }
        og_view_flip(g);
        g->key = 0xFF;
        if (i == 1)
            og_launch_sound(g);
    }
}

void og_launch(og_game *g)
{
    g->page_shown = 1;
    og_cockpit(g);
    g->bar_layout = OG_LAYOUT_FLIGHT;
    og_key_bar(g);
    og_flight_start(g);
    g->flight_bar = 1;
    g->launched = 1;
    // The single tick below puts the text on the line unless a warning takes it. The tunnel does
    // not tick messages, so the line stays as it is until the tunnel ends.
    message(g, MSG_LAUNCHING, 1);
    og_message_tick(g);
    og_dashboard_tick(g);
    tunnel(g, 0);
}

void og_dock(og_game *g)
{
    message(g, MSG_DOCKING, 1);
    og_message_tick(g);
    og_dashboard_tick(g);
    tunnel(g, 1);
    og_enter_station(g);
}

int og_enter_station(og_game *g)
{
    g->bar_layout = OG_LAYOUT_DOCKED;
    g->bar_drawn = 0xFF;
    g->flight_bar = 0;
    g->launched = 0;
    return 0;
}

// ---- hyperspace

void og_rings_start(og_game *g) { memcpy(g->ring_table, og_ring_start, sizeof g->ring_table); }

// Each ring has three bytes: frames to wait, radius and colour. og_rings_start must have filled
// the table beforehand, since og_arrive carries on with whatever it holds.
void og_rings_frame(og_game *g)
{
    for (int k = 0; k < RINGS; k++) {
        uint8_t *ring = g->ring_table + 3 * k;
        if (ring[0] > 0) {
            ring[0]--;
            continue;
        }
        // Grows by 1 below radius 8, then by an eighth: 80 becomes 90. Growth ends at 150 or more,
        // and the largest step, from 149, reaches 167, so the byte cannot overflow.
        if (ring[1] < 150)
            ring[1] = (uint8_t)(ring[1] + (ring[1] < 8 ? 1 : ring[1] >> 3));
        if (ring[1] < 20)
            continue;
        // The circle's spans are appended to the shared list, so only those added since `first`
        // are drawn in this ring's colour.
        int first = g->span_count;
        og_draw_circle(g, VIEW_CX, VIEW_CY, ring[1], (uint16_t)g->circle_mode, 1,
                       g->video_mode == 2);
        og_render_spans(&g->view, ring[2], first, g->span_count - first);
    }
}

// The galactic position of the system whose seed is `seed`.
static void seed_position(const uint16_t *seed, int *x, int *y)
{
    *x = seed[1] >> 8;
    *y = seed[0] >> 9;
}

static void set_cursors(og_game *g, int x, int y)
{
    *cmdr(g, OG_COMMANDER_HERE_X) = (uint8_t)x;
    *cmdr(g, OG_COMMANDER_HERE_Y) = (uint8_t)y;
    *cmdr(g, OG_COMMANDER_CURSOR_X) = (uint8_t)x;
    *cmdr(g, OG_COMMANDER_CURSOR_Y) = (uint8_t)y;
    // x goes in the low byte and y in the high one. The short-range cursor is always put back to
    // 80, 64.
    og_slot_put16(cmdr(g, OG_COMMANDER_GALACTIC_CURSOR), x | y << 8);
    og_slot_put16(cmdr(g, OG_COMMANDER_SHORT_CURSOR), 80 | 64 << 8);
}

// Needs the destination's seed in selected_seed. Halves are rounded down: 100 and 51 give 75.
void og_farfold(og_game *g)
{
    int x1, y1;
    seed_position(g->selected_seed, &x1, &y1);
    int x = (*cmdr(g, OG_COMMANDER_HERE_X) + x1) / 2;
    int y = (*cmdr(g, OG_COMMANDER_HERE_Y) + y1) / 2;
    set_cursors(g, x, y);
    g->in_hyperspace = HYPERSPACE_STRENGTH;
}

static void galactic_arrival(og_game *g)
{
    int from = galaxy(g), to;
    // Galaxies count from 0. The first seven lead to the next one, the eighth back to the first
    // or, on about one draw in 218, to the ninth, and the ninth back to the first.
    if (from >= 8)
        to = 0;
    else if (from == 7)
        to = og_flight_random(g) < NINTH_GALAXY_CHANCE ? 8 : 0;
    else
        to = from + 1;
    *cmdr(g, OG_COMMANDER_GALAXY) = (uint8_t)to;
    g->galaxy_digit = (char)('1' + to);
    // One draw places the cursor near the middle of the chart, x from 96 to 159 and y from 48 to
    // 79; the system nearest to it becomes the arrival point.
    uint16_t r = og_flight_random(g);
    *cmdr(g, OG_COMMANDER_CURSOR_Y) = (uint8_t)(((r >> 8) & 31) + 48);
    *cmdr(g, OG_COMMANDER_CURSOR_X) = (uint8_t)((r & 63) + 96);
    *cmdr(g, OG_COMMANDER_CHART_LOCAL) = 0;
    og_find_nearest(g);
    og_select_system(g);
    // The system found becomes the current one.
    memcpy(cmdr(g, OG_COMMANDER_HERE_NAME), cmdr(g, OG_COMMANDER_SELECTED_NAME),
           OG_COMMANDER_SELECTED_NAME - OG_COMMANDER_HERE_NAME);
    *cmdr(g, OG_COMMANDER_MARKET_MADE) = 0;
    current_seed(g, here_system(g));
}

// 1 when the jump strands the ship in hyperspace.
static int hyperspace_arrival(og_game *g)
{
    // The countdown only starts a jump the tank can pay for, but a leak during it can leave
    // less than the jump costs: the DOS game's byte then wrapped round to a nearly full tank.
    uint8_t *fuel = cmdr(g, OG_COMMANDER_FUEL);
    // Without the fix, 10 units of fuel and a distance of 30 leave 236.
    if ((g->fixes & OG_FIX_FUEL) && *fuel < g->jump_distance)
        *fuel = 0;
    else
        *fuel = (uint8_t)(*fuel - g->jump_distance);
    // Each ordinary jump takes 5 off the legal status, stopping at 0.
    uint8_t *legal = cmdr(g, OG_COMMANDER_LEGAL_STATUS);
    *legal = (uint8_t)(*legal > 5 ? *legal - 5 : 0);
    memcpy(cmdr(g, OG_COMMANDER_HERE_NAME), g->jump_target, sizeof g->jump_target);
    *cmdr(g, OG_COMMANDER_MARKET_MADE) = 0;
    current_seed(g, *cmdr(g, OG_COMMANDER_JUMP_SYSTEM));
    // The draw comes first in the condition, so it is used up even when a running mission rules
    // out a stranding. The chance is about 1.3 percent.
    return og_flight_random(g) < STRANDED_CHANCE && g->mission == 0;
}

static void ring_frames(og_game *g)
{
    // og_arrive gives its message 50 frames to match: the first tick does not count, so the text
    // still has 1 left on the last frame.
    for (int i = 0; i < RING_FRAMES; i++) {
        step_phase(g);
        og_view_clear(g);
        og_message_tick(g);
        og_rings_frame(g);
        int laser = og_view_laser(g);
        if (laser >= 0)
            og_render_sprite(&g->view, laser + 1, 152, 63);
        og_view_flip(g);
        g->key = 0xFF;
    }
}

void og_arrive(og_game *g)
{
    // Has to happen before og_new_system, because place_station reads station_siege to build the
    // station.
    if (g->mission == 3 && g->mission_step == 1) {
        g->mission_step = 0;
        g->station_siege = 1;
    }
    message(g, MSG_IN_HYPERSPACE, 50);
    int galactic = g->galactic_jump == 1;
    int stranded = 0;
    if (galactic)
        galactic_arrival(g);
    else
        stranded = hyperspace_arrival(g);
    // A one-time order that strands the ship whatever the draw said, on a galactic jump as well.
    if (g->force_intercept) {
        g->force_intercept = 0;
        stranded = 1;
    }
    if (stranded) {
        og_farfold(g);
    } else {
        g->in_hyperspace = 0;
        int x, y;
        seed_position(g->selected_seed, &x, &y);
        set_cursors(g, x, y);
        // With the local chart selected the cursor is in that chart's coordinates, so the galactic
        // position set_cursors stored is replaced by 80, 64.
        if (*cmdr(g, OG_COMMANDER_CHART_LOCAL) == 1) {
            *cmdr(g, OG_COMMANDER_CURSOR_X) = 80;
            *cmdr(g, OG_COMMANDER_CURSOR_Y) = 64;
        }
    }
    ring_frames(g);
    og_new_system(g);
    og_jump_missions(g);
    g->nova_size = 0;
    // Cleared only after og_new_system, which treats a zero countdown as a nova that is over and
    // would leave the nova's system empty.
    g->nova_countdown = 0;
    g->siege_arrived = 1;
    // The jump is over either way: a galactic flag left set would make the next ordinary
    // jump a galactic one.
    g->galactic_jump = 0;
    // Sent after the rings, since there is only one message and an earlier one would have been
    // overwritten. Only a completed galactic jump clears the legal status and uses up the galactic
    // hyperdrive.
    if (stranded) {
        message(g, MSG_STRANDED, 40);
    } else if (galactic) {
        message(g, galaxy(g) == 8 ? MSG_NINTH_GALAXY : MSG_NEW_GALAXY, 40);
        *cmdr(g, OG_COMMANDER_LEGAL_STATUS) = 0;
        *cmdr(g, OG_COMMANDER_EQUIPMENT + ITEM_GALACTIC) = 0;
    } else {
        message(g, MSG_ARRIVED, 40);
    }
    if (!stranded || g->in_hyperspace > 1) {
        // Checked after og_jump_missions, so a mission begun by this very jump counts.
        // og_fuel_leak waits out the 50 frames, then drains 5 units a frame for 51 frames, 255 in
        // all, enough to empty any tank.
        if ((g->mission == 1 && g->mission_stage == 0) ||
            (g->mission == 3 && g->mission_stage == 1 && !g->station_destroyed))
            g->leak_delay = 50;
    }
}

void og_jump_missions(og_game *g)
{
    if (g->in_hyperspace)
        return;
    // Step 2 means the ship is in the mission's system; jumping elsewhere puts it back to 1.
    if (g->mission == 4 && (g->mission_step == 1 || g->mission_step == 2))
        g->mission_step = *cmdr(g, OG_COMMANDER_JUMP_SYSTEM) == g->mission_system ? 2 : 1;
    // The test for zero keeps an idle counter from wrapping round.
    if (g->target_jumps != 0 && --g->target_jumps == 0)
        *cmdr(g, OG_COMMANDER_TARGETS_DUE) = 1;
    // Jumps made during a mission do not advance the calendar, nor do those in the first galaxy
    // until the gate byte is 1.
    if (g->mission != 0 || (galaxy(g) == 0 && *cmdr(g, OG_COMMANDER_MISSION_GATE) != 1))
        return;
    g->veduzadu_ready = 1;
    int before = g->jump_count;
    if (g->jump_count < 255)
        g->jump_count++;
    static const uint8_t starts[6] = {31, 55, 79, 109, 139, 159};
    // Compares the count from before this jump: at 31 the jump starts mission 1 and leaves 32, so
    // the same entry cannot match again afterwards.
    for (int k = 0; k < 6; k++) {
        if (before == starts[k]) {
            g->mission = (uint8_t)(k + 1);
            g->mission_step = 0;
        }
    }
}

void og_jump_name(og_game *g)
{
    const uint8_t *name = cmdr(g, OG_COMMANDER_SELECTED_NAME);
    int n = 0;
    // The name ends at the first byte below a space or after eight characters.
    while (n < 8 && name[n] >= ' ')
        n++;
    int size = (int)sizeof g->jump_name;
    memcpy(g->jump_name, name, (size_t)n);
    // The digits follow at a fixed place, so the rest is filled with colour codes that keep
    // the message's colour and take no room; an odd byte left over becomes a space. In the DOS
    // game an odd-length name left no byte over and ran into the word after it: mended, such a
    // name is followed by two spaces.
    int k = n;
    // Either branch leaves an even number of bytes, which the loop below needs because it writes
    // two at a time.
    if ((size - n) & 1)
        g->jump_name[k++] = ' ';
    else if (g->fixes & OG_FIX_PLAYER) {
        g->jump_name[k++] = ' ';
        g->jump_name[k++] = ' ';
    }
    for (; k < size; k += 2) {
        g->jump_name[k] = 1;
        g->jump_name[k + 1] = MESSAGE_COLOUR;
    }
}
