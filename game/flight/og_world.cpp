#include "game/flight/og_world.h"

#include "game/flight/og_geometry.h"
#include "game/render/og_circle.h"
#include "game/render/og_model.h"
#include "game/render/og_render.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    SUN = 30,
    PLANET = 31,
    NEAR_LIMIT = 100,  // objects nearer than this in depth are not placed in the view
    VIEW_W = 304,
    VIEW_H = 124,
    SOUND_CRASH = 18,
    SOUND_FUEL_FULL = 2,
    SURFACE_CHANCE = 0x1388FFFF,  // a draw at most this sounds the sun's surface
    HOT = 210,                    // from this apparent size the sun burns
    DEADLY = 252,                 // above this size the sun or the planet kills
    // Flight messages and their frames.
    MSG_CANNOT_SCOOP = 0x2C0B,
    MSG_HOLD_FULL = 0x2C42,
    MSG_SCOOPED_7 = 0x2CA5,
    MSG_VALUABLES = 0x2C7F,
    MSG_SCOOPED_11 = 0x2C98,
    MSG_MISSION_ITEM = 0x2C30,
    MSG_SCOOPED_GOODS = 0x2C51,  // filled with the good's name first
    MSG_CAPSULE = 0x2C5F,
    MSG_FUEL_FULL = 0x2BF6,
    SCOOP_FRAMES = 20,
    FUEL_FRAMES = 5,
    DS_GOODS_NAMES = 0x8F2D,  // 17 bytes a good, the name in the first 13
    GOODS_LIMIT = 250,
    STATUS_VALUABLE = 0x10,  // a fragment that yields valuables
    STATUS_MISSION = 0x40,   // a canister holding the mission item
    COMPASS_AHEAD = 52,
    COMPASS_BEHIND = 53,
    // The slopes are at most 4 before this shift (a station 45 degrees or more off the nose),
    // so the unscaled offsets stay within 8 and their halves within 4 pixels of the centre,
    // inside the compass disc; larger offsets (from 9 up) are first brought back to its rim
    // by the scaling below. A shift of 1 keeps every bearing on the picture and still makes
    // the dot reach the rim before the station leaves the view.
    COMPASS_SHIFT = 1,
};

static int type_of(const uint8_t *s) { return s[OG_SLOT_FLAGS] >> 1 & 31; }

static void put16(uint8_t *p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static int16_t get16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

// Whether an object off the scanner is still kept: its lifetime byte counts the frames it
// spent off the scanner, and the slot is freed when the count wraps.
static int keep(uint8_t *s)
{
    uint8_t *life = s + OG_SLOT_LIFETIME;
    if (*life == 0 || (s[OG_SLOT_STATUS] & OG_ON_SCANNER))
        return 1;
    if (*life == 255) {
        s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
        return 0;
    }
    ++*life;
    return 1;
}

static void message(og_game *g, uint16_t text, uint16_t frames)
{
    g->message = text;
    g->message_time = frames;
}

static uint8_t *goods(og_game *g, int k)
{
    return &g->commander[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * k];
}

static void add_goods(og_game *g, int k, int n)
{
    int v = *goods(g, k) + n;
    *goods(g, k) = (uint8_t)(v > GOODS_LIMIT ? GOODS_LIMIT : v);
}

// Takes one more tonne of good k into the hold.
static void take(og_game *g, int k)
{
    ++*goods(g, k);
    g->commander[OG_COMMANDER_CARGO_USED]++;
}

// The scoops at work on an object in front of the ship's nose; 1 when it was taken in.
static int scoop(og_game *g, uint8_t *s)
{
    uint8_t *used = &g->commander[OG_COMMANDER_CARGO_USED];
    int full = *used == (g->commander[OG_COMMANDER_HAS_LARGE_BAY] == 1 ? 35 : 20);
    int type = type_of(s), status = s[OG_SLOT_STATUS];
    if (type == 20)
        return 0;
    if (type != 7 && type != 11 && type != 17 && type != 21) {
        message(g, MSG_CANNOT_SCOOP, SCOOP_FRAMES);
        return 0;
    }
    int needs_room =
        !(type == 11 && (status & STATUS_VALUABLE)) && !(type == 17 && (status & STATUS_MISSION));
    if (needs_room && full) {
        message(g, MSG_HOLD_FULL, SCOOP_FRAMES);
        return 0;
    }
    s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
    if (type == 7) {
        if (*goods(g, 16) < GOODS_LIMIT)
            take(g, 16);
        message(g, MSG_SCOOPED_7, SCOOP_FRAMES);
    } else if (type == 11 && (status & STATUS_VALUABLE)) {
        uint16_t r = og_flight_random(g);
        add_goods(g, 13, r >> 8 & 3);
        add_goods(g, 15, r & 7);
        uint16_t q = og_flight_random(g);
        add_goods(g, 14, (q >> 8 & 3) + 1);
        if (!full)
            take(g, (og_flight_random(g) & 0xFF) < 40 ? 9 : 12);
        message(g, MSG_VALUABLES, SCOOP_FRAMES);
    } else if (type == 11) {
        if (*goods(g, 9) < GOODS_LIMIT)
            take(g, 9);
        message(g, MSG_SCOOPED_11, SCOOP_FRAMES);
    } else if (type == 17 && (status & STATUS_MISSION)) {
        g->commander[OG_COMMANDER_MISSION_ITEM] = 1;
        message(g, MSG_MISSION_ITEM, SCOOP_FRAMES);
    } else if (type == 17) {
        int w = (og_flight_random(g) & 0xFF) / 24;
        if (w == 3)
            w = 11;
        take(g, w);
        for (int k = 0; k < (int)sizeof g->scoop_text; k++)
            g->scoop_text[k] = (uint8_t)og_ds_byte(g, (uint16_t)(DS_GOODS_NAMES + 17 * w + k));
        message(g, MSG_SCOOPED_GOODS, SCOOP_FRAMES);
    } else {
        take(g, 3);
        message(g, MSG_CAPSULE, SCOOP_FRAMES);
    }
    return 1;
}

static void prepare(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    s[OG_SLOT_FLAGS] &= (uint8_t) ~(OG_IN_RANGE | OG_IN_VIEW);
    int type = type_of(s);
    if (type == SUN || type == PLANET) {
        og_planet_to_camera(g, i);
        return;
    }
    if (!keep(s))
        return;
    s[OG_SLOT_STATUS] &= (uint8_t)~OG_ON_SCANNER;
    if (!og_object_in_range(s))
        return;
    int16_t v[3];
    for (int axis = 0; axis < 3; axis++)
        v[axis] = get16(s + OG_SLOT_POS + 2 * axis);
    og_object_rotate(g, i, v);
    if (g->blip_pending)
        og_render_blip(&g->view, g->blip_type, g->blip_x, g->blip_y, g->blip_len);
    if (g->commander[OG_COMMANDER_HAS_FUEL_SCOOPS] == 1 && g->death_countdown == 0 && v[1] >= 30 &&
        v[1] <= 229 && og_abs16(v[0]) <= 149 && og_abs16(v[2]) <= 149 && scoop(g, s))
        return;
    if (v[2] >= NEAR_LIMIT) {
        for (int axis = 0; axis < 3; axis++)
            put16(s + OG_SLOT_VIEW + 2 * axis, v[axis]);
        uint16_t z = (uint16_t)v[2];
        uint16_t ax = (uint16_t)og_abs16(v[0]), ay = (uint16_t)og_abs16(v[1]);
        if (z >= (uint16_t)(2 * ax) && z >= (uint16_t)(2 * ay))
            s[OG_SLOT_FLAGS] |= OG_IN_VIEW;
    }
}

// A sun or planet as a filled disc in the colour of its slot's byte 11.
static void disc(og_game *g, int i, int size, int mask)
{
    const uint8_t *s = og_slot(g, i);
    int32_t x = get16(s + OG_SLOT_VIEW), y = get16(s + OG_SLOT_VIEW + 2);
    uint32_t z = (uint16_t)get16(s + OG_SLOT_VIEW + 4);
    if (z == 0)
        return;
    uint32_t ox = ((uint32_t)(x < 0 ? -x : x) << 8) / z;
    uint32_t oy = ((uint32_t)(y < 0 ? -y : y) << 8) / z;
    if (ox > 65535 || oy > 65535)
        return;
    int32_t cx = 152 + (x < 0 ? -(int32_t)ox : (int32_t)ox);
    int32_t cy = 62 + (y < 0 ? -(int32_t)oy : (int32_t)oy);
    if (cx + size <= 0 || cx - size > VIEW_W - 1 || cy + size <= 0 || cy - size > VIEW_H - 1)
        return;
    int first = g->span_count;
    og_draw_circle(g, (int16_t)cx, (int16_t)cy, (uint16_t)size, (uint16_t)mask, 0,
                   g->video_mode == 2);
    og_render_spans(&g->view, s[OG_SLOT_ANGLES + 1], first, g->span_count - first);
}

// The sun's surface sounds now and then while tribbles swarm over the view.
static void surface_chance(og_game *g, int size)
{
    if (g->tribbles_visible && og_rng_step(g->rng) <= SURFACE_CHANCE)
        og_surface_sound(g, (uint16_t)size);
}

static void crash(og_game *g)
{
    if (g->escape_capsule)
        return;
    g->player_dead = 1;
    og_sound_marked(g, SOUND_CRASH);
}

// Fuel from the sun's corona, with the scoops fitted.
static void scoop_fuel(og_game *g)
{
    if (g->commander[OG_COMMANDER_HAS_FUEL_SCOOPS] != 1)
        return;
    uint8_t *fuel = &g->commander[OG_COMMANDER_FUEL];
    int f = *fuel + 6;
    if (f < 250) {
        *fuel = (uint8_t)f;
        return;
    }
    *fuel = 255;
    // The low byte of message_time holds the frames left; the high byte only marks the
    // message as drawn, so a message that has run out reads 0xFF00 and shows no more.
    if (!(g->message == MSG_FUEL_FULL && (g->message_time & 0xFF) != 0))
        og_sound(g, SOUND_FUEL_FULL);
    message(g, MSG_FUEL_FULL, FUEL_FRAMES);
}

// The sun: its size (growing into a nova once its countdown has run), its heat, which kills
// tribbles, fills the tank through the scoops and at the last burns the ship, and its disc.
static void sun(og_game *g, int i, int behind)
{
    const uint8_t *s = og_slot(g, i);
    int size;
    if (g->nova_countdown != 1) {
        if (g->nova_countdown >= 2)
            g->nova_countdown--;
        size = og_apparent_size(s, 100);
        g->sun_size = (uint8_t)size;
        surface_chance(g, size);
    } else {
        if (g->nova_size == 0)
            g->nova_size = g->sun_size;
        if (g->nova_size < 4) {
            g->nova_size++;
            g->sun_size++;
            surface_chance(g, g->nova_size);
            // A sun behind the viewer would land in the middle of the view: left out.
            if (!behind)
                disc(g, i, g->nova_size, 1);
            return;
        }
        size = g->nova_size + g->nova_size / 4;
        if (size >= 256) {
            crash(g);
            g->nova_size = 255;
            g->sun_size = 255;
            surface_chance(g, 255);
            size = 255;
        } else {
            g->nova_size = (uint8_t)size;
            g->sun_size = (uint8_t)size;
            surface_chance(g, size);
        }
    }
    if (size >= HOT) {
        if (g->tribbles != 0) {
            if (g->tribbles <= 16) {
                g->tribbles = 0;
                g->tribbles_visible = 0;
            } else {
                g->tribbles = (uint16_t)(g->tribbles - 16);
            }
        }
        if (g->tribble_sprites != 0)
            g->tribble_sprites--;
        if (behind)
            return;
        scoop_fuel(g);
        if (size > DEADLY)
            crash(g);
        disc(g, i, size, 7);
        return;
    }
    if (behind)
        return;
    if (size >= 195)
        scoop_fuel(g);
    disc(g, i, size, size < 40 ? 1 : size < 180 ? 3 : 7);
}

static void sun_and_planet(og_game *g, int count)
{
    for (;;) {
        int best = -1, depth = 0;
        for (int i = 0; i < count; i++) {
            const uint8_t *s = og_slot(g, i);
            int t = type_of(s);
            if ((s[OG_SLOT_FLAGS] & (OG_ACTIVE | OG_IN_RANGE)) == (OG_ACTIVE | OG_IN_RANGE) &&
                (t == SUN || t == PLANET) && s[OG_SLOT_DEPTH] >= depth) {
                best = i;
                depth = s[OG_SLOT_DEPTH];
            }
        }
        if (best < 0 || depth == 0)
            return;
        uint8_t *s = og_slot(g, best);
        s[OG_SLOT_FLAGS] &= (uint8_t)~OG_IN_RANGE;
        if (g->in_hyperspace)
            continue;
        int behind = s[OG_SLOT_VIEW + 5] & 0x80;
        if (type_of(s) == PLANET) {
            int size = og_apparent_size(s, 50);
            g->altitude = (uint8_t)(size >= 128 ? 2 * (255 - size) : 254);
            if (size > DEADLY)
                crash(g);
            if (!behind)
                disc(g, best, size, 0);
        } else {
            sun(g, best, behind);
        }
        g->circle_mode = 0;
    }
}

// Ships from far to near, so that nearer ones cover farther ones.
static void ships(og_game *g, int count)
{
    for (;;) {
        int best = -1;
        uint16_t far = 0;
        for (int i = 0; i < count; i++) {
            const uint8_t *s = og_slot(g, i);
            if ((s[OG_SLOT_FLAGS] & (OG_ACTIVE | OG_IN_RANGE | OG_IN_VIEW)) !=
                (OG_ACTIVE | OG_IN_RANGE | OG_IN_VIEW))
                continue;
            uint16_t z = (uint16_t)get16(s + OG_SLOT_VIEW + 4);
            if (best < 0 || z > far) {
                best = i;
                far = z;
            }
        }
        if (best < 0 || far == 0)
            return;
        og_slot(g, best)[OG_SLOT_FLAGS] &= (uint8_t)~OG_IN_RANGE;
        og_ship_view r;
        og_ship_view_of(g, &r, best);
        og_draw_ship(&g->view, &r);
    }
}

// One compass offset: the slope to the station in 64ths of a right angle's worth, taken as a
// magnitude so that small negative slopes read 0 like small positive ones.
static int compass_offset(int32_t c, int32_t m)
{
    int32_t mag = ((c < 0 ? -c : c) * 256 / m) >> 6;
    mag <<= COMPASS_SHIFT;
    return c < 0 ? -mag : mag;
}

// The dot on the compass: where the station lies from the nose, green ahead, hollow behind.
static void compass(og_game *g)
{
    const uint8_t *st = og_slot(g, 2);
    int n = og_planet_scale(st);
    int16_t v[3];
    for (int axis = 0; axis < 3; axis++)
        v[axis] = (int16_t)(og_slot_coord(st, axis) >> n);
    og_rotate_by_player(g, v);
    int32_t m = v[2] < 0 ? -(int32_t)v[2] : v[2];
    if (m < 256)
        m = 256;
    int o = compass_offset(v[0], m), u = compass_offset(v[1], m);
    uint32_t root = og_isqrt((uint64_t)((int64_t)o * o + (int64_t)u * u));
    if (root > 9) {
        u = u * 10 / (int)root;
        o = o * 5 / (int)root;
    }
    og_render_sprite(&g->view, v[2] >= 0 ? COMPASS_AHEAD : COMPASS_BEHIND, 307 + ((o + 1) >> 1),
                     162 + ((u + 1) >> 1));
}

void og_world_update(og_game *g)
{
    og_rot_set(g->rot_pitch, og_rot_from_angle(g->player_pitch));
    og_rot_set(g->rot_yaw, og_rot_from_angle(g->player_yaw));
    og_rot_set(g->rot_roll, og_rot_from_angle(g->player_roll));
    int count = og_slot_limit(g->slot_count);
    for (int i = 0; i < count; i++)
        if (og_slot(g, i)[OG_SLOT_FLAGS] & OG_ACTIVE)
            prepare(g, i);
    sun_and_planet(g, count);
    ships(g, count);
    if (g->in_flight && !g->in_hyperspace)
        compass(g);
}
