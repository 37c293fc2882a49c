/*
 * Draws flat-shaded models by recording faces, not pixels. A ship's view angle, the player's turns
 * and its own are combined into one matrix, which goes with the doubled position to the model
 * drawer. That transforms and projects the vertices into the view's scratch records, then walks
 * the face groups, skips those turned away and adds the others to the draw list from the projected
 * points. Each model overwrites the scratch records, so they hold good only until the next one is
 * drawn.
 */
#include "game/render/og_model.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

enum {
    ONE = 32766,     // 1 in the matrices
    CENTRE_X = 152,  // the centre of the 304 x 124 view
    CENTRE_Y = 62,
    OFF_VIEW = 400,      // marks a vertex that does not project
    VERTEX_RECORD = 10,  // {X, Y, Z, sx, sy}
    GROUP = 1,
    GROUP_BYTES = 9,
    TRIANGLE = 0,
    QUAD = 2,
    LINE = 4,
    OTHER_BYTES = 6,      // an unknown even primitive is skipped by a line's size
    HIDDEN_BLINK = 0x60,  // status bits 5 and 6: a blinking ship in its hidden phase
};

// The shift rounds down, not towards zero: hi(-1, 1) is -1, so og_qmul(-1, 1) is -2.
static int16_t hi(int16_t a, int16_t b) { return (int16_t)(((int32_t)a * b) >> 16); }

int16_t og_qmul(int16_t a, int16_t b) { return (int16_t)(2 * hi(a, b)); }

// The top ten bits of the angle index the table. The cosine is the sine a quarter turn ahead, and
// the 16-bit cast wraps it: 0xC000 + 0x4000 reads entry 0.
static void sin_cos(uint16_t angle, int16_t *s, int16_t *c)
{
    *s = og_sin1024[angle >> 6];
    *c = og_sin1024[(uint16_t)(angle + 0x4000) >> 6];
}

static void set9(int16_t out[9], int a, int b, int c, int d, int e, int f, int g7, int h, int i)
{
    const int v[9] = {a, b, c, d, e, f, g7, h, i};
    for (int k = 0; k < 9; k++)
        out[k] = (int16_t)v[k];
}

void og_mat_rot_x(uint16_t angle, int16_t out[9])
{
    int16_t s, c;
    sin_cos(angle, &s, &c);
    set9(out, ONE, 0, 0, 0, c, s, 0, -s, c);
}

void og_mat_rot_y(uint16_t angle, int16_t out[9])
{
    int16_t s, c;
    sin_cos(angle, &s, &c);
    set9(out, c, 0, s, 0, ONE, 0, -s, 0, c);
}

void og_mat_rot_z(uint16_t angle, int16_t out[9])
{
    int16_t s, c;
    sin_cos(angle, &s, &c);
    set9(out, c, s, 0, -s, c, 0, 0, 0, ONE);
}

// Sum of three high halves, doubled, modulo 65536.
static int16_t dot3(int16_t a0, int16_t a1, int16_t a2, int16_t b0, int16_t b1, int16_t b2)
{
    return (int16_t)(2 * (uint16_t)(hi(a0, b0) + hi(a1, b1) + hi(a2, b2)));
}

void og_mat_mul(const int16_t a[9], const int16_t b[9], int16_t out[9])
{
    // Built in a temporary because og_draw_ship passes the same matrix as input and output.
    int16_t r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[3 * i + j] = dot3(a[3 * i], a[3 * i + 1], a[3 * i + 2], b[j], b[3 + j], b[6 + j]);
    memcpy(out, r, sizeof r);
}

void og_draw_ship(og_view *view, const og_ship_view *r)
{
    int t = (r->flags >> 1) & 31;
    if (t >= 30 || (r->status & HIDDEN_BLINK) == HIDDEN_BLINK)
        return;
    int16_t m[9], s[9];
    // Angles of 2048 a turn times 32 give the builders' 65536: a quarter turn, 512, becomes 16384,
    // and the cast wraps negative angles. Each new matrix is multiplied on the right, so a vertex
    // meets the object's roll first and the view angle last; changing the order changes the
    // orientation.
    og_mat_rot_y((uint16_t)(r->view_angle * 32), m);
    og_mat_rot_z((uint16_t)(-r->player_roll * 32), s);
    og_mat_mul(m, s, m);
    og_mat_rot_y((uint16_t)(-r->player_yaw * 32), s);
    og_mat_mul(m, s, m);
    og_mat_rot_x((uint16_t)(-(r->player_pitch + r->pitch) * 32), s);
    og_mat_mul(m, s, m);
    og_mat_rot_y((uint16_t)(-r->yaw * 32), s);
    og_mat_mul(m, s, m);
    og_mat_rot_z((uint16_t)(r->roll * 32), s);
    og_mat_mul(m, s, m);
    const int16_t view_pos[3] = {r->x, r->y, r->z};
    int16_t origin[3];
    for (int k = 0; k < 3; k++) {
        // 16383 doubles to 32766 and -16384 to -32768; one step further either way would wrap in
        // 16 bits.
        if (view_pos[k] < -16384 || view_pos[k] > 16383)
            return;
        origin[k] = (int16_t)(2 * view_pos[k]);
    }
    og_draw_model(view, t, origin, m);
}

int og_model_length(int j)
{
    int start = og_model_offset[j & 31];
    if (start < 0 || start >= OG_MODELS_SIZE)
        return 0;
    int end = OG_MODELS_SIZE;
    // Looks through every offset for the nearest one above start, so models need not be stored in
    // index order.
    for (int k = 0; k < OG_MODEL_COUNT; k++)
        if (og_model_offset[k] > start && og_model_offset[k] < end)
            end = og_model_offset[k];
    return end - start;
}

static int16_t read16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

static uint8_t *vertex(og_view *view, uint16_t reference)
{
    // References count bytes of ten-byte records: 30 selects record 3, and 640 wraps round to
    // record 0.
    return view->vertices + VERTEX_RECORD * ((reference / VERTEX_RECORD) % 64);
}

static int16_t field(const uint8_t *record, int k) { return read16(record + 2 * k); }

static void set_field(uint8_t *record, int k, int v)
{
    record[2 * k] = (uint8_t)v;
    record[2 * k + 1] = (uint8_t)(v >> 8);
}

// The quotient (256 v + v mod 256) / z, or 0 when it does not fit 16 bits.
static int project(int16_t v, int16_t z, int16_t *out)
{
    // z must not be 0, which the caller checks first. With v = 100 and z = 200 this is (25600 +
    // 100) / 200 = 128.
    int32_t q = ((int32_t)v * 256 + (v & 0xFF)) / z;
    if (q < -32768 || q > 32767)
        return 0;
    *out = (int16_t)q;
    return 1;
}

void og_draw_model(og_view *view, int j, const int16_t origin[3], const int16_t m[9])
{
    // Every read stays inside the model's stored bytes, and at most 64 vertices reach the
    // scratch: a damaged model can only draw less, never write past the scratch records.
    int length = og_model_length(j);
    if (length == 0)
        return;
    const uint8_t *b = og_models + og_model_offset[j & 31];
    int n = b[0];
    // Taken from the stored count before it is capped, so the face data is still found behind all
    // the vertices when only the first ones are transformed.
    int p = 1 + 6 * n;
    if (n > OG_MODEL_MAX_VERTICES)
        n = OG_MODEL_MAX_VERTICES;
    if (p > length)
        return;
    for (int i = 0; i < n; i++) {
        const uint8_t *v = b + 1 + 6 * i;
        int16_t x = read16(v), y = read16(v + 2), z = read16(v + 4);
        int16_t X = (int16_t)(origin[0] + dot3(m[0], m[1], m[2], x, y, z));
        int16_t Y = (int16_t)(origin[1] + dot3(m[3], m[4], m[5], x, y, z));
        int16_t Z = (int16_t)(origin[2] + dot3(m[6], m[7], m[8], x, y, z));
        uint8_t *rec = view->vertices + VERTEX_RECORD * i;
        set_field(rec, 0, X);
        set_field(rec, 1, Y);
        set_field(rec, 2, Z);
        int16_t q;
        int ok = Z != 0 && project(X, Z, &q);
        if (ok) {
            set_field(rec, 3, q + CENTRE_X);
            // Y loses an eighth before projection, so 800 becomes 700, matching the rows that
            // discs leave out.
            int16_t y7 = (int16_t)(Y - (Y >> 3));
            ok = project(y7, Z, &q);
            if (ok)
                set_field(rec, 4, q + CENTRE_Y);
        }
        if (!ok) {
            set_field(rec, 0, OFF_VIEW);
            set_field(rec, 4, OFF_VIEW);
        }
    }
    while (p < length && b[p] == GROUP) {
        if (GROUP_BYTES > length - p)
            return;
        const uint8_t *h = b + p;
        const uint8_t *k = vertex(view, (uint16_t)read16(h + 1));
        int16_t nx = read16(h + 3), ny = read16(h + 5), nz = read16(h + 7);
        int16_t n0 = dot3(m[0], m[1], m[2], nx, ny, nz);
        int16_t n1 = dot3(m[3], m[4], m[5], nx, ny, nz);
        int16_t n2 = dot3(m[6], m[7], m[8], nx, ny, nz);
        // The x and y products are summed and doubled modulo 65536, and only the z product is
        // added in 32 bits. A sum of 20000 doubles to 40000 and is kept as -25536, so regrouping
        // the terms can change which faces show.
        int32_t d = (int16_t)(2 * (uint16_t)(hi(n0, field(k, 0)) + hi(n1, field(k, 1)))) +
                    (int32_t)(int16_t)(2 * hi(n2, field(k, 2)));
        // The rotated normal is set against the direction from the eye to the group's vertex: a
        // negative product means the group faces the eye, and 0 counts as facing too.
        int facing = d <= 0;
        p += GROUP_BYTES;
        while (p < length && (b[p] & 1) == 0) {
            int type = b[p];
            int refs = type == TRIANGLE ? 3 : type == QUAD ? 4 : type == LINE ? 2 : 0;
            // One type byte, two bytes for each reference and a colour byte: 8 for a triangle, 10
            // for a quad, 6 for a line.
            int size = refs ? 2 + 2 * refs : OTHER_BYTES;
            if (size > length - p)
                return;
            og_entry *e = facing && refs ? og_render_add(view, type, b[p + 1 + 2 * refs]) : NULL;
            if (e) {
                int16_t *f[8] = {&e->f1, &e->f2, &e->f3, &e->f4, &e->f5, &e->f6, &e->f7, &e->f8};
                for (int r = 0; r < refs; r++) {
                    const uint8_t *v = vertex(view, (uint16_t)read16(b + p + 1 + 2 * r));
                    *f[2 * r] = field(v, 3);
                    *f[2 * r + 1] = field(v, 4);
                }
            }
            // Advances for hidden, unknown and dropped faces as well, otherwise the walk would
            // lose its place in the model.
            p += size;
        }
    }
}
