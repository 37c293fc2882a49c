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

#include <initializer_list>
#include <utility>
#include <vector>

#include "standin/image.h"
#include "standin/look.h"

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

// ---- colours

// Palette 0's ramps that hold no fixed game colour: models use only these, so that no face
// flickers with the colour cycle, the laser beams or the planet and sun colours.
enum {
    STEEL = R_STEEL,
    RED = R_RED,
    ORANGE = R_ORANGE,
    YELLOW = R_YELLOW,
    GREEN = R_GREEN,
    TEAL = R_TEAL,
    BLUE = R_BLUE,
    VIOLET = R_VIOLET,
    SAGE = R_SAGE,
    LAVENDER = R_LAVENDER,
    SAND = R_SAND,
    GREY = R_GREY,
};

static uint8_t shade(int ramp, int s) { return (uint8_t)(ramp + (s < 0 ? 0 : s > 15 ? 15 : s)); }

// Whether game colour c is one of the fixed colours that models must leave alone.
static int fixed_colour(int c) { return (c >= 134 && c <= 139) || (c >= 170 && c <= 185); }

// ---- shapes

// A convex solid: the hull of the given whole-numbered points, each face a convex polygon.
// The paint gives each face its colour from its outward normal (unit vector).
typedef uint8_t (*paint_fn)(int ramp, int accent, double nx, double ny, double nz);

struct pt {
    int64_t x, y, z;  // 64 bits: the products of plane tests outgrow a 32-bit long (Windows)
};

static pt sub(pt a, pt b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
static pt cross(pt a, pt b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
static int64_t dot(pt a, pt b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Lit from above and ahead: top faces light, bottom faces dark, the stern an engine glow.
static uint8_t hull_paint(int ramp, int accent, double nx, double ny, double nz)
{
    (void)nx;
    if (nz < -0.8)
        return shade(accent, 12);
    return shade(ramp, (int)standin_round(8 + 4 * ny + 2 * nz));
}

static model convex(const std::vector<pt> &p, int ramp, int accent, paint_fn paint = hull_paint)
{
    model m;
    for (const pt &q : p)
        add_vertex(&m, (double)q.x, (double)q.y, (double)q.z);
    size_t n = p.size();
    std::vector<std::pair<pt, int64_t>> planes;
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 1; j < n; j++)
            for (size_t k = j + 1; k < n; k++) {
                pt nn = cross(sub(p[j], p[i]), sub(p[k], p[i]));
                if (nn.x == 0 && nn.y == 0 && nn.z == 0)
                    continue;
                int above = 0, below = 0;
                for (size_t q = 0; q < n; q++) {
                    int64_t s = dot(nn, sub(p[q], p[i]));
                    above += s > 0;
                    below += s < 0;
                }
                if (above && below)
                    continue;
                if (above)
                    nn = {-nn.x, -nn.y, -nn.z};
                int64_t d = dot(nn, p[i]);
                int known = 0;
                for (const auto &pl : planes) {
                    // The same plane: the same side for every point of it.
                    pt c = cross(pl.first, nn);
                    if (c.x == 0 && c.y == 0 && c.z == 0 && dot(pl.first, nn) > 0 &&
                        dot(pl.first, p[i]) == pl.second)
                        known = 1;
                }
                if (!known)
                    planes.push_back({nn, d});
            }
    for (const auto &pl : planes) {
        std::vector<int> on;
        for (size_t q = 0; q < n; q++)
            if (dot(pl.first, p[q]) == pl.second)
                on.push_back((int)q);
        // Gift wrapping round the face, anticlockwise seen from outside; points inside an
        // edge are left out.
        int start = on[0];
        for (int q : on)
            if (p[q].x < p[start].x ||
                (p[q].x == p[start].x &&
                 (p[q].y < p[start].y || (p[q].y == p[start].y && p[q].z < p[start].z))))
                start = q;
        std::vector<int> ring;
        int cur = start;
        do {
            ring.push_back(cur);
            int next = -1;
            for (int q : on) {
                if (q == cur)
                    continue;
                if (next < 0) {
                    next = q;
                    continue;
                }
                int64_t o = dot(pl.first, cross(sub(p[next], p[cur]), sub(p[q], p[cur])));
                pt a = sub(p[q], p[cur]), b = sub(p[next], p[cur]);
                if (o < 0 || (o == 0 && dot(a, a) > dot(b, b)))
                    next = q;
            }
            cur = next;
        } while (cur != start && ring.size() <= on.size());
        double len = sqrt((double)dot(pl.first, pl.first));
        add_face(&m, ring,
                 paint(ramp, accent, pl.first.x / len, pl.first.y / len, pl.first.z / len));
    }
    return m;
}

// Points mirrored left and right: each (x, y, z) with x > 0 also gives (-x, y, z).
static std::vector<pt> mirrored(std::initializer_list<pt> half)
{
    std::vector<pt> p;
    for (const pt &q : half) {
        p.push_back(q);
        if (q.x != 0)
            p.push_back({-q.x, q.y, q.z});
    }
    return p;
}

// A ring of k points of radius r (y scaled by flat) at z, turned by half a step when offset;
// each coordinate a multiple of 4, so that the ring scaled by a quarter, a half or three
// quarters is whole again and the faces between such rings stay flat.
static std::vector<pt> ring(int k, double r, double flat, long z, int offset)
{
    std::vector<pt> p;
    for (int i = 0; i < k; i++) {
        double a = 6.283185307179586 * (i + (offset ? 0.5 : 0.0)) / k;
        p.push_back(
            {4 * standin_round(r * cos(a) / 4), 4 * standin_round(r * flat * sin(a) / 4), z});
    }
    return p;
}

// The ring scaled by quarters/4 and moved to z.
static void add_ring(std::vector<pt> *p, const std::vector<pt> &base, int quarters, long z)
{
    for (const pt &q : base)
        p->push_back({q.x * quarters / 4, q.y * quarters / 4, z});
}

// A level ring of k points of radius r at height y, in the x-z plane.
static void level_ring(std::vector<pt> *p, int k, double r, long y)
{
    for (int i = 0; i < k; i++) {
        double a = 6.283185307179586 * (i + 0.5) / k;
        p->push_back({standin_round(r * cos(a)), y, standin_round(r * sin(a))});
    }
}

// An icosahedron with its axes stretched: rocks and boulders.
static model rock(long sx, long sy, long sz, int ramp)
{
    const double g = 1.618033988749895;
    std::vector<pt> p;
    for (int i = 0; i < 4; i++) {
        long a = i & 1 ? 1 : -1, b = i & 2 ? 1 : -1;
        p.push_back({a * sx, b * standin_round(g * sy), 0});
        p.push_back({0, a * sy, b * standin_round(g * sz)});
        p.push_back({b * standin_round(g * sx), 0, a * sz});
    }
    return convex(p, ramp, ramp);
}

// A station: an n-sided drum, its ends bevelled to `quarters` of its radius when that is
// below 4, the docking slot drawn on its front (+z).
static model station(int n, double r, long h, long bevel, int quarters, int ramp)
{
    std::vector<pt> base = ring(n, r, 1.0, 0, 1), p;
    add_ring(&p, base, 4, h);
    add_ring(&p, base, 4, -h);
    if (quarters < 4) {
        add_ring(&p, base, quarters, h + bevel);
        add_ring(&p, base, quarters, -h - bevel);
    } else {
        bevel = 0;
    }
    model m = convex(p, ramp, ramp);
    int a = add_vertex(&m, -70, -30, (double)(h + bevel + 1));
    int b = add_vertex(&m, 70, -30, (double)(h + bevel + 1));
    int c = add_vertex(&m, 70, 30, (double)(h + bevel + 1));
    int d = add_vertex(&m, -70, 30, (double)(h + bevel + 1));
    add_face(&m, {a, b, c, d}, 0);
    return m;
}

// A drum along z of k sides (radius r, y scaled by flat, half length h), its front tapered
// to `front` quarters of its radius over cap, and its back to `back` quarters (4: square).
static model drum(int k, double r, double flat, long h, long cap, int front, int back, int ramp,
                  int accent)
{
    std::vector<pt> base = ring(k, r, flat, 0, 1), p;
    add_ring(&p, base, 4, h);
    add_ring(&p, base, 4, -h);
    if (front < 4)
        add_ring(&p, base, front, h + cap);
    if (back < 4)
        add_ring(&p, base, back, -h - cap);
    return convex(p, ramp, accent);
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
        if (fixed_colour(f.colour) || (f.colour != 0 && fixed_colour(f.colour - 3)))
            standin_fail("model %d paints a face in the fixed game colour %d", j, f.colour);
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
            b.push_back(f.colour == 0 ? (uint8_t)C_GREY : (uint8_t)(f.colour - 3));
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
// ship, 24 mission leader, 28 police). Ships point along +z, up is +y.
static model make_model(int j)
{
    switch (j) {
    case 0:
        return station(8, 320, 140, 40, 2, GREY);
    case 1:
        return station(6, 280, 140, 0, 4, SAND);
    case 2:  // Mule: a blunt cargo box with a sloped nose
        return convex(mirrored({{30, 22, 40},
                                {30, -20, 40},
                                {18, 10, 70},
                                {18, -16, 66},
                                {34, 24, -60},
                                {34, -22, -60}}),
                      SAND, ORANGE);
    case 3:  // Heron: a long slender hull with a raised back
        return convex(mirrored({{0, 0, 130},
                                {26, -4, 20},
                                {0, 26, -20},
                                {0, -16, 0},
                                {22, 12, -70},
                                {36, -8, -70}}),
                      TEAL, ORANGE);
    case 4:  // Lancer: a needle with stubby fins
        return convex(mirrored({{0, 0, 150},
                                {14, 0, -30},
                                {0, 14, -40},
                                {0, -10, -40},
                                {44, -2, -80},
                                {8, 8, -86}}),
                      RED, YELLOW);
    case 5:
        return rock(48, 40, 44, GREY);
    case 6:  // Barge: a long slab of a carrier with bevelled ends
        return convex(mirrored({{70, 30, 120},
                                {70, -30, 120},
                                {40, 18, 170},
                                {40, -18, 170},
                                {80, 36, -150},
                                {80, -36, -150},
                                {50, 20, -180},
                                {50, -20, -180}}),
                      STEEL, RED);
    case 7:  // Vodovoz: a small pyramid drone
        return convex({{0, 0, 50}, {36, -20, -24}, {-36, -20, -24}, {0, 32, -24}}, VIOLET, GREEN);
    case 8:  // Kestrel: a delta fighter with a raised canopy
        return convex(
            mirrored({{0, 0, 110}, {96, -6, -60}, {30, 12, -64}, {30, -10, -64}, {0, 24, -16}}),
            BLUE, ORANGE);
    case 9:  // Wasp: a short arrow with drooping wing tips
        return convex(
            mirrored({{0, 4, 70}, {50, -16, -44}, {18, 14, -40}, {18, -10, -44}, {0, 18, 0}}),
            YELLOW, RED);
    case 10:  // Tern: long swept wings
        return convex(mirrored({{0, 4, 80},
                                {24, 8, 24},
                                {116, 0, -70},
                                {22, 12, -50},
                                {22, -8, -50},
                                {0, -10, 20}}),
                      LAVENDER, ORANGE);
    case 11:
        return rock(14, 12, 13, SAND);
    case 12:  // Hauler: a hexagonal freight drum with tapered ends
        return drum(6, 72, 0.8, 110, 50, 2, 2, SAGE, ORANGE);
    case 13:  // Marlin: a broad lifting body
        return convex(mirrored({{0, 0, 120},
                                {60, 8, 20},
                                {84, -2, -50},
                                {46, 18, -84},
                                {46, -12, -84},
                                {0, 28, -24},
                                {0, -16, -30}}),
                      GREEN, YELLOW);
    case 14:  // Gannet: a plump trader with a deep keel
        return convex(mirrored({{0, 0, 100},
                                {56, 6, 0},
                                {0, 42, -10},
                                {0, -40, -20},
                                {38, 20, -70},
                                {38, -20, -70}}),
                      ORANGE, RED);
    case 15:  // Stinger: a flat wedge with a sting of a nose
        return convex(
            mirrored({{0, 0, 120}, {70, 0, -40}, {50, 10, -60}, {50, -8, -60}, {0, 16, -30}}), RED,
            ORANGE);
    case 16:  // Corsair: a hammerhead, widest at the front
        return convex(
            mirrored({{64, 6, 70}, {64, -6, 70}, {30, 0, 96}, {16, 16, -80}, {16, -12, -80}}),
            VIOLET, RED);
    case 17:
        return drum(5, 20, 1.0, 25, 0, 4, 4, SAND, SAND);
    case 18:  // Escort: a twin-hulled gunship
        return convex(mirrored({{0, 0, 100},
                                {54, 10, 30},
                                {54, -10, 30},
                                {60, 12, -70},
                                {60, -12, -70},
                                {0, 18, -50}}),
                      STEEL, YELLOW);
    case 19:  // Guard: a tall-finned picket
        return convex(
            mirrored({{0, 0, 100}, {40, -6, -50}, {0, 50, -70}, {0, -20, -50}, {16, 4, -70}}), TEAL,
            YELLOW);
    case 20: {  // Missile: a slim dart with a pointed head
        std::vector<pt> base = ring(4, 9, 1.0, 0, 0), p = {{0, 0, 48}};
        add_ring(&p, base, 4, 24);
        add_ring(&p, base, 4, -36);
        return convex(p, GREY, ORANGE);
    }
    case 21:  // Capsule: a small wedge of a lifeboat
        return convex(mirrored({{0, 0, 24}, {14, -8, -12}, {0, 12, -12}}), ORANGE, YELLOW);
    case 22: {  // Veduzadu: a spinning-top mother ship
        std::vector<pt> p = {{0, 150, 0}, {0, -120, 0}};
        level_ring(&p, 8, 260, 0);
        level_ring(&p, 8, 120, 70);
        return convex(p, GREEN, LAVENDER);
    }
    case 23:  // Shrike: a tall swept fin on a slim body
        return convex(mirrored({{0, 0, 90}, {22, 0, -50}, {0, 72, -66}, {0, -18, -46}}), BLUE,
                      YELLOW);
    case 24:  // Warlord: a heavy cruiser, a long wedge with a wide stern
        return convex(mirrored({{0, 0, 170},
                                {30, 12, 100},
                                {84, 20, -80},
                                {92, -14, -96},
                                {40, 38, -100},
                                {0, -24, 40}}),
                      RED, YELLOW);
    case 25:  // Jackal: a stubby octagonal gunboat
        return drum(6, 44, 0.7, 40, 30, 2, 4, YELLOW, ORANGE);
    case 26:  // Harrier: a star dart, diamond in section
        return convex(
            mirrored({{0, 0, 100}, {60, 0, -60}, {0, 46, -60}, {0, -46, -60}, {0, 0, -74}}), SAGE,
            RED);
    case 27:  // Osprey: straight broad wings on a short body
        return convex(mirrored({{0, 4, 90},
                                {104, 2, -10},
                                {104, -2, -40},
                                {22, 16, -70},
                                {22, -12, -70},
                                {0, 20, 30}}),
                      LAVENDER, YELLOW);
    case 28:  // Patrol: an arrowhead with a dorsal fin, the police's colours
        return convex(
            mirrored({{0, 0, 110}, {50, -2, -50}, {0, 40, -60}, {0, -16, -50}, {26, 10, -66}}),
            BLUE, STEEL);
    default: {  // 29 Scarab: a saucer with a flat-topped dome
        std::vector<pt> p = {{0, -18, 0}};
        level_ring(&p, 8, 80, 0);
        level_ring(&p, 4, 34, 24);
        return convex(p, GREEN, TEAL);
    }
    }
}

int standin_model_reach(int j)
{
    if (j < 0 || j >= MODELS_DRAWN)
        return 0;
    model m = make_model(j);
    double reach = 0;
    for (const vec &p : m.v)
        reach = fmax(reach, sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    return (int)standin_round(reach);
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
    // Make up the difference with b extra triangle faces (9 + 8 = 17 bytes each: a corner of
    // the Veduzadu's first face, drawn again in place) and panel lines (6 bytes each): 17 b
    // covers every remainder modulo 6 with b = 0..5.
    size_t rest = OG_MODELS_SIZE - total;
    size_t b = 0;
    while ((17 * b) % 6 != rest % 6)
        b++;
    if (17 * b > rest)
        standin_fail("the models leave %zu bytes, too few to pad exactly", rest);
    face cap = models[22].faces.front();
    cap.v.resize(3);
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
