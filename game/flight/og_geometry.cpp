/*
 * Turns world positions into what the player sees, in 16-bit fixed-point arithmetic. Sine and
 * cosine pairs from a table rotate a point by the player's attitude, then by the view; between the
 * two the scanner blip is taken, so the scanner does not turn with the view. Suns and planets are
 * too far for 16 bits, so they are first shifted down, and the shift is kept in the slot for
 * og_apparent_size to use. Range test, arctangent and square root are integer helpers that stand
 * alone.
 */
#include "game/flight/og_geometry.h"

#include <string.h>

#include "game/render/og_model.h"
#include "game/ships/og_slot.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

enum {
    SCANNER_SLOTS = 20,  // debris slots have no blips
    RANGE_MAX = 11999,
    // Squares are summed after division by 65536. 12000 squared gives 2197, so a sum up to 2196
    // means a distance of just about 12000.
    RANGE_SUM_MAX = 2196,
};

static uint16_t u16_at(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

static void put16(uint8_t *p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// The mask wraps any angle, negative ones too: -1 becomes 2047. The cosine is the sine a quarter
// turn, 512 units, further on.
uint32_t og_rot_from_angle(int a)
{
    uint16_t s = (uint16_t)og_sin2048[a & 2047];
    uint16_t c = (uint16_t)og_sin2048[(a + 512) & 2047];
    return (uint32_t)c << 16 | s;
}

void og_rot_set(int16_t pair[2], uint32_t packed)
{
    pair[0] = (int16_t)(uint16_t)packed;
    pair[1] = (int16_t)(uint16_t)(packed >> 16);
}

// The product divided by 32768, rounded half up, modulo 65536.
static int16_t rnd(int16_t u, int16_t v)
{
    uint32_t p = (uint32_t)((int32_t)u * v);
    return (int16_t)(uint16_t)((uint32_t)((int32_t)p >> 15) + ((p >> 14) & 1));
}

void og_rotate_pair(const int16_t pair[2], int16_t *p, int16_t *q)
{
    int16_t s = pair[0], c = pair[1];
    // Doubling before the division by 32768 makes a factor of 16384 count as one. Coordinates must
    // stay within -16384 to 16383, or the doubled value wraps. Both are read before *p is written,
    // since each result needs both old values.
    int16_t P = (int16_t)(2 * *p), Q = (int16_t)(2 * *q);
    *p = (int16_t)(rnd(P, c) - rnd(Q, s));
    *q = (int16_t)(rnd(Q, c) + rnd(P, s));
}

void og_rotate_by_player(og_game *g, int16_t v[3])
{
    og_rotate_pair(g->rot_pitch, &v[1], &v[2]);
    og_rotate_pair(g->rot_yaw, &v[0], &v[2]);
    og_rotate_pair(g->rot_roll, &v[0], &v[1]);
}

// The blink of a cloaked mission ship; 0 when it shows no blip this frame.
static int blink(uint8_t *s)
{
    uint8_t *status = s + OG_SLOT_STATUS, *timer = s + OG_SLOT_LIFETIME;
    if (!(*status & OG_BLINKING))
        return 1;
    // While OG_BLINK_SHOWN is set the blip is held back. From a timer of 25 that gives 24 frames
    // without a blip; the 25th clears the bit and loads 20, and after 20 more frames the bit is
    // set again.
    --*timer;
    if (*status & OG_BLINK_SHOWN) {
        *status |= OG_ON_SCANNER;
        if (*timer != 0)
            return 0;
        *timer = 20;
        *status &= (uint8_t)~OG_BLINK_SHOWN;
    } else if (*timer == 0) {
        *timer = 25;
        *status |= OG_BLINK_SHOWN;
    }
    return 1;
}

static void blip(og_game *g, uint8_t *s, const int16_t v[3])
{
    int type = s[OG_SLOT_FLAGS] >> 1 & 31;
    // Only high bytes count, and those outside the scanner are dropped. P is 5/16 of z and Q is
    // 3/16 of y. The byte sums wrap, so x lands at 160 + h and y at 176 - P: the point (8192,
    // 8192, 8192) gives h 32, P 10, Q 6, and a blip at 192, 166 of length 6.
    uint8_t h = (uint8_t)((uint16_t)v[0] >> 8);
    if ((uint8_t)(h + 64) > 126)
        return;
    int16_t z = v[2], y = v[1];
    uint8_t P = (uint8_t)((uint16_t)((z >> 4) + (z >> 2)) >> 8);
    if ((uint8_t)(P + 16) > 32)
        return;
    uint8_t Q = (uint8_t)((uint16_t)((y >> 2) - (y >> 4)) >> 8);
    if ((uint8_t)(Q - P + 16) > 32)
        return;
    s[OG_SLOT_STATUS] |= OG_ON_SCANNER;
    g->blip_pending = 1;
    g->blip_type = (uint8_t)type;
    g->blip_x = (uint8_t)(h - 96);
    g->blip_y = (uint8_t)(-80 - P);
    g->blip_len = (int8_t)Q;
}

void og_object_rotate(og_game *g, int slot, int16_t v[3])
{
    uint8_t *s = og_slot(g, slot);
    // Cleared first, so that an object without a blip does not leave the previous object's
    // pending.
    g->blip_pending = 0;
    og_rotate_by_player(g, v);
    s[OG_SLOT_DEPTH] = (uint8_t)((uint16_t)v[2] >> 8);
    // blink stands last because it advances the slot's timer, which should run only for objects
    // that can have a blip.
    if (g->in_flight && slot < SCANNER_SLOTS && (s[OG_SLOT_FLAGS] >> 1 & 31) < 30 && blink(s))
        blip(g, s, v);
    if (g->view_angle != 0) {
        og_rot_set(g->rot_work_c, og_rot_from_angle(-(int)g->view_angle));
        og_rotate_pair(g->rot_work_c, &v[0], &v[2]);
    }
}

int16_t og_abs16(int16_t a) { return a < 0 ? (int16_t)(uint16_t)(-(int32_t)a) : a; }

int og_object_in_range(uint8_t *slot)
{
    uint32_t sum = 0;
    for (int axis = 0; axis < 3; axis++) {
        uint16_t low = u16_at(slot + OG_SLOT_POS + 2 * axis);
        uint8_t high = slot[OG_SLOT_POS_HI + axis];
        // The high byte must merely extend the low word's sign; otherwise the coordinate does not
        // fit 16 bits.
        if (high != ((low & 0x8000) ? 0xFF : 0))
            return 0;
        uint16_t a = (uint16_t)og_abs16((int16_t)low);
        if (a > RANGE_MAX)
            return 0;
        sum += ((uint32_t)a * a) >> 16;
        if (axis >= 1 && sum > RANGE_SUM_MAX)
            return 0;
    }
    slot[OG_SLOT_FLAGS] |= OG_IN_RANGE;
    // The class runs from 0 to 34, as 2196 >> 6 is 34. A slot that fails returns earlier with its
    // flags and old class untouched.
    slot[OG_SLOT_RANGE] = (uint8_t)(sum >> 6);
    return 1;
}

// The entry of og_tan256 nearest below r, by a fixed bisection.
static int tan_search(uint16_t r)
{
    if (og_tan256[127] == r)
        return 127;
    // Indices are held doubled, hence the even m. Seven halvings leave neighbours k and k + 1, and
    // (4k + 2) >> 2 gives the lower. The table must rise throughout.
    int lo = og_tan256[127] < r ? 254 : 0;
    int hi = og_tan256[127] < r ? 510 : 254;
    for (int step = 0; step < 7; step++) {
        int m = ((lo + hi) >> 1) & ~1;
        int k = m / 2;
        if (og_tan256[k] == r)
            return k;
        if (og_tan256[k] < r)
            lo = m;
        else
            hi = m;
    }
    return (lo + hi) >> 2;
}

// Gives 0 for b = 0, 256 for equal values and 512 for a = 0. The smaller is always divided by the
// larger, so the table need only cover an eighth of a turn; two zeros give 256.
static int atan_octant(uint16_t a, uint16_t b)
{
    if (b < a) {
        uint32_t r = (32768u * b) / a;
        return r > 32766 ? 256 : tan_search((uint16_t)r);
    }
    if (b == 0)
        return 256;
    uint32_t r = (32768u * a) / b;
    return r > 32766 ? 256 : 512 - tan_search((uint16_t)r);
}

int og_atan2(int16_t a, int16_t b)
{
    // Negating into unsigned words lets -32768 become 32768. The quadrants then join up: (0, 100)
    // gives 0, (100, 0) gives 512, (100, -100) gives 768 and (-100, 100) gives 1792.
    uint16_t na = (uint16_t)-a, nb = (uint16_t)-b;
    if (a >= 0 && b >= 0)
        return 512 - atan_octant((uint16_t)a, (uint16_t)b);
    if (a < 0 && b >= 0)
        return (atan_octant(na, (uint16_t)b) - 512) & 2047;
    if (a >= 0)
        return atan_octant((uint16_t)a, nb) + 512;
    return (-512 - atan_octant(na, nb)) & 2047;
}

int og_planet_scale(const uint8_t *slot)
{
    int32_t m = 0;
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = og_slot_coord(slot, axis);
        if (c < 0)
            c = -c;
        if (c > m)
            m = c;
    }
    // The shift brings the largest coordinate down to about 9399, so that even the diagonal, about
    // 16280, stays below the limit of og_rotate_pair. A coordinate of 40000 gets shift 3 and
    // becomes 5000.
    if (m <= 9399)
        return 0;
    int n = 1;
    while ((m >> (n - 1)) > 18799)
        n++;
    return n;
}

int16_t og_planet_to_camera(og_game *g, int slot)
{
    uint8_t *s = og_slot(g, slot);
    int n = og_planet_scale(s);
    s[OG_SLOT_ANGLES] = (uint8_t)n;
    int16_t v[3];
    for (int axis = 0; axis < 3; axis++)
        v[axis] = (int16_t)(og_slot_coord(s, axis) >> n);
    og_object_rotate(g, slot, v);
    s[OG_SLOT_FLAGS] |= 0xC0;
    for (int axis = 0; axis < 3; axis++)
        put16(s + OG_SLOT_VIEW + 2 * axis, v[axis]);
    return v[2];
}

int og_apparent_size(const uint8_t *slot, int size)
{
    uint32_t sum = 0;
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = (int16_t)u16_at(slot + OG_SLOT_VIEW + 2 * axis);
        sum += (uint32_t)(c * c);
    }
    uint16_t d = (uint16_t)(sum >> 16);
    // The square root by odd numbers: j ends one above it.
    uint32_t j = 1, odd = 1, rest = d;
    while (rest >= odd) {
        rest -= odd;
        odd += 2;
        j++;
    }
    if (j >= 256)
        return 255;
    int shift = slot[OG_SLOT_ANGLES] < 31 ? slot[OG_SLOT_ANGLES] : 31;
    uint32_t scaled = (uint32_t)((int32_t)((uint32_t)size << 16) >> shift);
    uint32_t r = scaled / (256 * j);
    return r > 255 ? 255 : (int)r;
}

void og_ship_view_of(const og_game *g, og_ship_view *out, int slot)
{
    const uint8_t *s = og_slot(g, slot);
    uint8_t b[24];
    memset(b, 0, sizeof b);
    b[0] = s[OG_SLOT_FLAGS];
    // The offsets must match the layout of og_ship_view, which is filled as raw bytes; bytes 1 and
    // 15 stay zero.
    memcpy(b + 2, s + OG_SLOT_ANGLES, 12);
    b[14] = s[OG_SLOT_STATUS];
    put16(b + 16, g->player_pitch);
    put16(b + 18, g->player_yaw);
    put16(b + 20, g->player_roll);
    put16(b + 22, g->view_angle);
    memcpy(out, b, sizeof b);
}

uint32_t og_isqrt(uint64_t w)
{
    // Zero must leave here, as the loop would divide by it. Otherwise the guess falls until it
    // stops shrinking: 10 goes 5, 3, 3 and returns 3.
    if (w < 2)
        return (uint32_t)w;
    uint64_t x = (w + 1) / 2;
    for (;;) {
        uint64_t y = (x + w / x) / 2;
        if (y >= x)
            return (uint32_t)x;
        x = y;
    }
}
