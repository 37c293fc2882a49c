// Ship models of the stand-in image, with the per-model tables that depend on their size:
// laser hit sizes and crash radii.
//
// Model bytes: u8 vertex count n (at most 64); n vertices {i16 x, y, z}; face groups
// {u8 1; u16 reference vertex (index x 10); i16 normal x, y, z} each followed by primitives
// {u8 type; u16 vertex references; u8 colour} (type 0 triangle, 2 quadrilateral, 4 line);
// an odd byte other than 1 ends the model. Normals point outward, the reference vertex lies
// on the face. The models present total exactly 9644 bytes: the shapes are simple closed
// solids, and panel lines on each model's last face make up the difference.
//
// Image layout: model j at 0x1C0C0 + w_j (w_j != 0), w_j = u16 at 0x2267C + 2j; models 30
// and 31 (sun and planet, drawn as discs) have none. Hit sizes: 32 big-endian i16 at DS
// 0xB0E5; crash radii: 32 i16 at DS 0x7614.
//
// Units: a vertex coordinate is half a position unit (the drawer doubles positions), so a
// model reaching e vertex units from its centre is e / 2 position units wide; the laser hits
// within 256 x half-width (hit size) and ships collide within the crash radius.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "standin/image.h"

enum {
    FIRST_MODEL_OFFSET = 0x40,
    DS_CRASH_RADIUS = 0x7614,
    DS_HIT_SIZE = 0xB0E5,
    END_OF_MODEL = 0xFF,
    MODELS_DRAWN = 30,
};

struct vec {
    double x, y, z;
};

struct face {
    std::vector<int> v;  // vertex indices, in order round the face
    uint8_t colour;
    std::vector<int> lines;  // extra line primitives drawn with this face: pairs of indices
};

struct model {
    std::vector<vec> v;
    std::vector<face> faces;
};

// Vertices are whole numbers from the start, so that everything computed from them is exact
// or correctly rounded.
static int add_vertex(model *m, double x, double y, double z)
{
    m->v.push_back({(double)standin_round(x), (double)standin_round(y), (double)standin_round(z)});
    return (int)m->v.size() - 1;
}

static void add_face(model *m, std::vector<int> v, uint8_t colour)
{
    m->faces.push_back({v, colour, {}});
}

// Game colours: ramp r (0..13) shade s (0..15) is palette entry 32 + 16r + s.
static uint8_t shade(int ramp, int s) { return (uint8_t)(32 + 16 * ramp + s); }

// ---- shapes

// An n-sided prism along z: ring radius r (y scaled by flat), half length h.
static model prism(int n, double r, double h, double flat, int ramp)
{
    model m;
    for (int i = 0; i < n; i++) {
        double a = 6.283185307179586 * (i + 0.5) / n;
        add_vertex(&m, r * cos(a), r * flat * sin(a), h);
        add_vertex(&m, r * cos(a), r * flat * sin(a), -h);
    }
    std::vector<int> front, back;
    for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        add_face(&m, {2 * i, 2 * j, 2 * j + 1, 2 * i + 1}, shade(ramp, 6 + (i % 3) * 2));
        front.push_back(2 * (n - 1 - i));
        back.push_back(2 * i + 1);
    }
    add_face(&m, front, shade(ramp, 12));
    add_face(&m, back, shade(ramp, 4));
    return m;
}

// A pointed hull: nose at +front, a ring of n points of radius r at z 0 (y scaled by flat),
// closed by a flat stern at -back with a ring of radius r x tail (tail 0: the ring itself is
// the stern).
static model hull(int n, double r, double front, double back, double flat, double tail, int ramp)
{
    model m;
    int nose = add_vertex(&m, 0, 0, front);
    for (int i = 0; i < n; i++) {
        double a = 6.283185307179586 * (i + 0.25) / n;
        add_vertex(&m, r * cos(a), r * flat * sin(a), tail > 0 ? 0 : -back);
    }
    for (int i = 0; i < n; i++)
        add_face(&m, {nose, 1 + i, 1 + (i + 1) % n}, shade(ramp, 8 + (i % 4)));
    std::vector<int> stern;
    if (tail > 0) {
        for (int i = 0; i < n; i++) {
            double a = 6.283185307179586 * (i + 0.25) / n;
            add_vertex(&m, r * tail * cos(a), r * tail * flat * sin(a), -back);
        }
        for (int i = 0; i < n; i++) {
            int j = (i + 1) % n;
            add_face(&m, {1 + j, 1 + i, 1 + n + i, 1 + n + j}, shade(ramp, 5 + (i % 3)));
        }
        for (int i = 0; i < n; i++)
            stern.push_back(1 + n + (n - 1 - i));
    } else {
        for (int i = 0; i < n; i++)
            stern.push_back(1 + (n - 1 - i));
    }
    add_face(&m, stern, shade(ramp, 3));
    return m;
}

static model box(double ax, double ay, double az, int ramp)
{
    model m;
    for (int i = 0; i < 8; i++)
        add_vertex(&m, i & 1 ? ax : -ax, i & 2 ? ay : -ay, i & 4 ? az : -az);
    static const int f[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int i = 0; i < 6; i++)
        add_face(&m, {f[i][0], f[i][1], f[i][2], f[i][3]}, shade(ramp, 5 + 2 * i));
    return m;
}

// An icosahedron with its axes stretched: rocks and boulders.
static model rock(double sx, double sy, double sz, int ramp)
{
    model m;
    const double p = 1.618033988749895;
    static const int sign[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; i++)
        add_vertex(&m, sign[i][0] * sx, sign[i][1] * p * sy, 0);
    for (int i = 0; i < 4; i++)
        add_vertex(&m, 0, sign[i][0] * sy, sign[i][1] * p * sz);
    for (int i = 0; i < 4; i++)
        add_vertex(&m, sign[i][1] * p * sx, 0, sign[i][0] * sz);
    static const int t[20][3] = {
        {0, 11, 5}, {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    };
    // The icosahedron's vertex order above is the usual one with (x, y, z) cycled; the
    // faces are oriented outward when serialised.
    for (int i = 0; i < 20; i++)
        add_face(&m, {t[i][0], t[i][1], t[i][2]}, shade(ramp, 4 + (i * 7) % 9));
    return m;
}

// A ball of rings: poles on the y axis, `rings` rings of `segments` points.
static model ball(int rings, int segments, double r, int ramp)
{
    model m;
    int top = add_vertex(&m, 0, r, 0);
    for (int k = 1; k <= rings; k++) {
        double phi = 3.141592653589793 * k / (rings + 1);
        for (int i = 0; i < segments; i++) {
            double a = 6.283185307179586 * i / segments;
            add_vertex(&m, r * sin(phi) * cos(a), r * cos(phi), r * sin(phi) * sin(a));
        }
    }
    int bottom = add_vertex(&m, 0, -r, 0);
    for (int i = 0; i < segments; i++) {
        int j = (i + 1) % segments;
        add_face(&m, {top, 1 + j, 1 + i}, shade(ramp, 12));
        int last = 1 + (rings - 1) * segments;
        add_face(&m, {bottom, last + i, last + j}, shade(ramp, 4));
    }
    for (int k = 0; k + 1 < rings; k++)
        for (int i = 0; i < segments; i++) {
            int j = (i + 1) % segments;
            int a = 1 + k * segments, b = 1 + (k + 1) * segments;
            add_face(&m, {a + i, a + j, b + j, b + i}, shade(ramp, 6 + (i + k) % 5));
        }
    return m;
}

// A station: a prism with a docking slot drawn on its front face (+z).
static model station(int n, double r, double h, int ramp)
{
    model m = prism(n, r, h, 1.0, ramp);
    int a = add_vertex(&m, -70, -30, h + 1);
    int b = add_vertex(&m, 70, -30, h + 1);
    int c = add_vertex(&m, 70, 30, h + 1);
    int d = add_vertex(&m, -70, 30, h + 1);
    add_face(&m, {a, b, c, d}, 0);
    return m;
}

// ---- serialising

static void put_u16(std::vector<uint8_t> *b, int v)
{
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)(v >> 8));
}

static int round16(double v)
{
    long r = standin_round(v);
    if (r < -32768 || r > 32767)
        standin_fail("a model value %ld does not fit 16 bits", r);
    return (int)r;
}

static std::vector<uint8_t> serialise(const model &m, int j)
{
    if (m.v.size() > OG_MODEL_MAX_VERTICES)
        standin_fail("model %d has %zu vertices (at most 64)", j, m.v.size());
    vec centre = {0, 0, 0};
    for (const vec &p : m.v) {
        centre.x += p.x / m.v.size();
        centre.y += p.y / m.v.size();
        centre.z += p.z / m.v.size();
    }
    std::vector<uint8_t> b;
    b.push_back((uint8_t)m.v.size());
    for (const vec &p : m.v) {
        put_u16(&b, round16(p.x));
        put_u16(&b, round16(p.y));
        put_u16(&b, round16(p.z));
    }
    for (const face &f : m.faces) {
        // Newell's normal of the polygon, turned to point away from the model's centre.
        vec n = {0, 0, 0}, fc = {0, 0, 0};
        size_t k = f.v.size();
        for (size_t i = 0; i < k; i++) {
            const vec &p = m.v[f.v[i]], &q = m.v[f.v[(i + 1) % k]];
            n.x += (p.y - q.y) * (p.z + q.z);
            n.y += (p.z - q.z) * (p.x + q.x);
            n.z += (p.x - q.x) * (p.y + q.y);
            fc.x += p.x / k;
            fc.y += p.y / k;
            fc.z += p.z / k;
        }
        double len = sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (len == 0)
            standin_fail("model %d has a face without area", j);
        if (n.x * (fc.x - centre.x) + n.y * (fc.y - centre.y) + n.z * (fc.z - centre.z) < 0)
            len = -len;
        b.push_back(1);
        put_u16(&b, f.v[0] * 10);
        put_u16(&b, round16(16384 * n.x / len));
        put_u16(&b, round16(16384 * n.y / len));
        put_u16(&b, round16(16384 * n.z / len));
        // The polygon as a fan of quadrilaterals and at most one triangle.
        size_t i = 1;
        while (i + 1 < k) {
            if (i + 2 < k) {
                b.push_back(2);
                put_u16(&b, f.v[0] * 10);
                put_u16(&b, f.v[i] * 10);
                put_u16(&b, f.v[i + 1] * 10);
                put_u16(&b, f.v[i + 2] * 10);
                i += 2;
            } else {
                b.push_back(0);
                put_u16(&b, f.v[0] * 10);
                put_u16(&b, f.v[i] * 10);
                put_u16(&b, f.v[i + 1] * 10);
                i += 1;
            }
            b.push_back(f.colour);
        }
        for (size_t l = 0; l + 1 < f.lines.size(); l += 2) {
            b.push_back(4);
            put_u16(&b, f.lines[l] * 10);
            put_u16(&b, f.lines[l + 1] * 10);
            b.push_back(f.colour == 0 ? 8 : 15);
        }
    }
    b.push_back(END_OF_MODEL);
    return b;
}

// Adds panel lines across a model's last face (6 bytes each).
static void add_panel_line(model *m, int count)
{
    face &f = m->faces.back();
    size_t k = f.v.size();
    for (int c = 0; c < count; c++) {
        size_t i = (f.lines.size() / 2) % k;
        f.lines.push_back(f.v[i]);
        f.lines.push_back(f.v[(i + k / 2) % k]);
    }
}

// The models by number (roles fixed by the game: 0 and 1 stations, 5 boulder that can be
// mined, 7 Vodovoz, 11 rock, 17 canister, 20 missile, 21 escape capsule, 22 Veduzadu mother
// ship, 24 mission leader, 28 police).
static model make_model(int j)
{
    switch (j) {
    case 0: return station(8, 320, 160, 13);
    case 1: return station(6, 280, 140, 11);
    case 2: return box(40, 24, 60, 9);
    case 3: return hull(6, 60, 90, 50, 0.5, 0.7, 5);
    case 4: return hull(4, 40, 110, 40, 0.4, 0, 0);
    case 5: return rock(60, 50, 55, 9);
    case 6: return box(80, 50, 140, 12);
    case 7: return hull(3, 40, 70, 30, 1.0, 0, 4);
    case 8: return hull(4, 45, 80, 40, 0.45, 0.6, 1);
    case 9: return hull(5, 35, 70, 30, 0.6, 0, 2);
    case 10: return hull(5, 50, 85, 45, 0.5, 0.6, 10);
    case 11: return rock(20, 16, 18, 13);
    case 12: return prism(6, 70, 130, 0.8, 11);
    case 13: return hull(6, 70, 110, 60, 0.45, 0.7, 5);
    case 14: return hull(6, 55, 100, 40, 0.5, 0, 3);
    case 15: return hull(3, 45, 100, 30, 0.35, 0, 0);
    case 16: return hull(4, 55, 95, 45, 0.4, 0.6, 8);
    case 17: return prism(5, 20, 25, 1.0, 9);
    case 18: return hull(4, 40, 75, 35, 0.5, 0.6, 6);
    case 19: return hull(4, 45, 85, 35, 0.6, 0, 6);
    case 20: return hull(4, 8, 40, 30, 1.0, 0.8, 13);
    case 21: return hull(3, 12, 20, 10, 1.0, 0, 12);
    case 22: return ball(5, 8, 260, 7);
    case 23: return hull(3, 50, 90, 40, 0.4, 0.6, 1);
    case 24: return hull(6, 80, 130, 60, 0.45, 0.7, 7);
    case 25: return hull(5, 45, 80, 35, 0.5, 0, 0);
    case 26: return hull(5, 55, 100, 45, 0.35, 0.6, 2);
    case 27: return hull(6, 60, 95, 50, 0.5, 0.7, 4);
    case 28: return hull(4, 50, 100, 45, 0.5, 0.6, 5);
    default: return box(60, 30, 70, 12);
    }
}

void standin_models(standin_image *img)
{
    model models[MODELS_DRAWN];
    size_t total = 0;
    for (int j = 0; j < MODELS_DRAWN; j++) {
        models[j] = make_model(j);
        total += serialise(models[j], j).size();
    }
    if (total > OG_MODELS_SIZE)
        standin_fail("the models take %zu bytes, more than %d", total, OG_MODELS_SIZE);
    // Make up the difference with b extra triangle faces (9 + 8 = 17 bytes each: copies of
    // a cap face of the Veduzadu ball) and panel lines (6 bytes each): 17 b covers every
    // remainder modulo 6 with b = 0..5.
    size_t rest = OG_MODELS_SIZE - total;
    size_t b = 0;
    while ((17 * b) % 6 != rest % 6)
        b++;
    if (17 * b > rest)
        standin_fail("the models leave %zu bytes, too few to pad exactly", rest);
    face cap = models[22].faces.front();
    for (size_t t = 0; t < b; t++)
        models[22].faces.insert(models[22].faces.begin(), cap);
    rest -= 17 * b;
    for (size_t c = 0; c < rest / 6; c++)
        add_panel_line(&models[c % MODELS_DRAWN], 1);

    std::vector<uint8_t> all;
    uint16_t offsets[OG_MODEL_COUNT] = {0};
    int16_t crash[OG_MODEL_COUNT] = {0};
    int16_t hit[OG_MODEL_COUNT] = {0};
    for (int j = 0; j < MODELS_DRAWN; j++) {
        offsets[j] = (uint16_t)(FIRST_MODEL_OFFSET + all.size());
        std::vector<uint8_t> bytes = serialise(models[j], j);
        all.insert(all.end(), bytes.begin(), bytes.end());
        double reach = 0, width = 0;
        for (const vec &p : models[j].v) {
            reach = fmax(reach, fmax(fabs(p.x), fmax(fabs(p.y), fabs(p.z))));
            width = fmax(width, fmax(fabs(p.x), fabs(p.y)));
        }
        crash[j] = (int16_t)(standin_round(reach / 2) + 4);
        hit[j] = (int16_t)fmin(32767, 128 * width);  // width is whole: exact
    }
    if (all.size() != OG_MODELS_SIZE)
        standin_fail("the models take %zu bytes, not %d", all.size(), OG_MODELS_SIZE);
    standin_put(img, OG_AT_MODELS + FIRST_MODEL_OFFSET, all.data(), all.size(), "models");
    standin_claim_range(img, OG_AT_MODEL_OFFSETS, 64, "model offsets");
    for (int j = 0; j < OG_MODEL_COUNT; j++)
        standin_poke_u16(img, OG_AT_MODEL_OFFSETS + 2 * j, offsets[j]);
    standin_claim_range(img, standin_ds(DS_CRASH_RADIUS), 64, "crash radii");
    standin_claim_range(img, standin_ds(DS_HIT_SIZE), 64, "hit sizes");
    for (int j = 0; j < OG_MODEL_COUNT; j++) {
        standin_poke_u16(img, standin_ds(DS_CRASH_RADIUS) + 2 * j, (uint16_t)crash[j]);
        standin_poke_u16be(img, standin_ds(DS_HIT_SIZE) + 2 * j, (uint16_t)hit[j]);
    }
}
