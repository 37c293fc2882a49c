#include "game/og_world.h"

#include "game/og_circle.h"
#include "game/og_geometry.h"
#include "game/og_model.h"
#include "game/og_render.h"
#include "game/og_sound.h"

enum {
    ACTIVE = 0x01,
    IN_RANGE = 0x40,
    IN_VIEW = 0x80,
    ON_SCANNER = 0x02,
    SUN = 30,
    PLANET = 31,
    NEAR_LIMIT = 100,  // objects nearer than this in depth are not placed in the view
    VIEW_W = 304,
    VIEW_H = 124,
    SOUND_CRASH = 18,
};

static uint8_t *slot_at(og_game *g, int i) { return g->slots + OG_SLOT_SIZE * i; }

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
    if (*life == 0 || (s[OG_SLOT_STATUS] & ON_SCANNER))
        return 1;
    if (*life == 255) {
        s[OG_SLOT_FLAGS] &= (uint8_t)~ACTIVE;
        return 0;
    }
    ++*life;
    return 1;
}

static void prepare(og_game *g, int i)
{
    uint8_t *s = slot_at(g, i);
    s[OG_SLOT_FLAGS] &= (uint8_t)~(IN_RANGE | IN_VIEW);
    int type = type_of(s);
    if (type == SUN || type == PLANET) {
        og_planet_to_camera(g, i);
        return;
    }
    if (!keep(s))
        return;
    s[OG_SLOT_STATUS] &= (uint8_t)~ON_SCANNER;
    if (!og_object_in_range(s))
        return;
    int16_t v[3];
    for (int axis = 0; axis < 3; axis++)
        v[axis] = get16(s + OG_SLOT_POS + 2 * axis);
    og_object_rotate(g, i, v);
    if (g->blip_pending)
        og_render_blip(&g->view, g->blip_type, g->blip_x, g->blip_y, g->blip_len);
    // PLACEHOLDER: scooping cargo and fuel in the scoop zone comes with the flight frame (it
    // needs the hold, the flight messages and the flight random generator).
    if (v[2] >= NEAR_LIMIT) {
        for (int axis = 0; axis < 3; axis++)
            put16(s + OG_SLOT_VIEW + 2 * axis, v[axis]);
        uint16_t z = (uint16_t)v[2];
        uint16_t ax = (uint16_t)og_abs16(v[0]), ay = (uint16_t)og_abs16(v[1]);
        if (z >= (uint16_t)(2 * ax) && z >= (uint16_t)(2 * ay))
            s[OG_SLOT_FLAGS] |= IN_VIEW;
    }
}

// A sun or planet as a filled disc in the colour of its slot's byte 11.
static void disc(og_game *g, int i, int size, int mask)
{
    const uint8_t *s = slot_at(g, i);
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

static void sun_and_planet(og_game *g, int count)
{
    for (;;) {
        int best = -1, depth = 0;
        for (int i = 0; i < count; i++) {
            const uint8_t *s = slot_at(g, i);
            int t = type_of(s);
            if ((s[OG_SLOT_FLAGS] & (ACTIVE | IN_RANGE)) == (ACTIVE | IN_RANGE) &&
                (t == SUN || t == PLANET) && s[OG_SLOT_DEPTH] >= depth) {
                best = i;
                depth = s[OG_SLOT_DEPTH];
            }
        }
        if (best < 0 || depth == 0)
            return;
        uint8_t *s = slot_at(g, best);
        s[OG_SLOT_FLAGS] &= (uint8_t)~IN_RANGE;
        if (g->in_hyperspace)
            continue;
        int behind = s[OG_SLOT_VIEW + 5] & 0x80;
        if (type_of(s) == PLANET) {
            int size = og_apparent_size(s, 50);
            g->altitude = (uint8_t)(size >= 128 ? 2 * (255 - size) : 254);
            if (size > 252 && !g->escape_capsule) {
                g->player_dead = 1;
                og_sound_marked(g, SOUND_CRASH);
            }
            if (!behind)
                disc(g, best, size, 0);
        } else {
            // PLACEHOLDER: the nova, the heat (tribbles, fuel scooping, the crash into the sun)
            // and the sun's surface sound come with the flight frame; until then the sun
            // shimmers at its apparent size.
            int size = og_apparent_size(s, 100);
            g->sun_size = (uint8_t)size;
            if (!behind)
                disc(g, best, size, size < 40 ? 1 : size < 180 ? 3 : 7);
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
            const uint8_t *s = slot_at(g, i);
            if ((s[OG_SLOT_FLAGS] & (ACTIVE | IN_RANGE | IN_VIEW)) != (ACTIVE | IN_RANGE | IN_VIEW))
                continue;
            uint16_t z = (uint16_t)get16(s + OG_SLOT_VIEW + 4);
            if (best < 0 || z > far) {
                best = i;
                far = z;
            }
        }
        if (best < 0 || far == 0)
            return;
        slot_at(g, best)[OG_SLOT_FLAGS] &= (uint8_t)~IN_RANGE;
        og_ship_view r;
        og_ship_view_of(g, &r, best);
        og_draw_ship(&g->view, &r);
    }
}

void og_world_update(og_game *g)
{
    og_rot_set(g->rot_pitch, og_rot_from_angle(g->player_pitch));
    og_rot_set(g->rot_yaw, og_rot_from_angle(g->player_yaw));
    og_rot_set(g->rot_roll, og_rot_from_angle(g->player_roll));
    int count = og_slot_limit(g->slot_count);
    for (int i = 0; i < count; i++)
        if (slot_at(g, i)[OG_SLOT_FLAGS] & ACTIVE)
            prepare(g, i);
    sun_and_planet(g, count);
    ships(g, count);
    // PLACEHOLDER: the compass (sprite 52 or 53 pointing at the station) comes with the flight
    // frame.
}
