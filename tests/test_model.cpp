// The model drawer: fixed-point matrices, the vertex transform and projection, culling by
// group normals, and its limits on damaged models. Known answers below were worked out by
// hand (or with a calculator) from the rules: hi(a, b) = floor(a b / 65536), products doubled.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <vector>

#include "game/render/og_model.h"
#include "game/render/og_render.h"
#include "game/state/og_data.h"

namespace {

og_game rec;  // too large for the stack

// Model bytes, little-endian, built by the test.
struct model_bytes {
    std::vector<uint8_t> b;
    void u8(int v) { b.push_back((uint8_t)v); }
    void u16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void vertex(int x, int y, int z)
    {
        u16(x);
        u16(y);
        u16(z);
    }
    void group(int ref, int nx, int ny, int nz)
    {
        u8(1);
        u16(10 * ref);
        u16(nx);
        u16(ny);
        u16(nz);
    }
    void quad(int a, int b2, int c, int d, int colour)
    {
        u8(2);
        u16(10 * a);
        u16(10 * b2);
        u16(10 * c);
        u16(10 * d);
        u8(colour);
    }
};

// A cube of half-side 100: six groups of one quadrilateral each, colour 40 + face.
model_bytes cube()
{
    model_bytes m;
    m.u8(8);
    for (int i = 0; i < 8; i++)
        m.vertex(i & 1 ? 100 : -100, i & 2 ? 100 : -100, i & 4 ? 100 : -100);
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const int normals[6][3] = {{0, 0, -16384}, {0, 0, 16384},  {0, -16384, 0},
                               {0, 16384, 0},  {-16384, 0, 0}, {16384, 0, 0}};
    for (int f = 0; f < 6; f++) {
        m.group(faces[f][0], normals[f][0], normals[f][1], normals[f][2]);
        m.quad(faces[f][0], faces[f][1], faces[f][2], faces[f][3], 40 + f);
    }
    m.u8(0xFF);
    return m;
}

// Puts the models into the store as model 0, 1, ... (the rest absent).
void store(std::initializer_list<model_bytes> models)
{
    memset(og_models, 0xEE, sizeof og_models);
    for (int j = 0; j < OG_MODEL_COUNT; j++)
        og_model_offset[j] = -1;
    size_t at = 0;
    int j = 0;
    for (const model_bytes &m : models) {
        memcpy(og_models + at, m.b.data(), m.b.size());
        og_model_offset[j++] = (int16_t)at;
        at += m.b.size();
    }
}

const int16_t IDENTITY[9] = {32766, 0, 0, 0, 32766, 0, 0, 0, 32766};

int16_t scratch(int vertex, int field)
{
    int16_t v;
    memcpy(&v, rec.view.vertices + 10 * vertex + 2 * field, 2);
    return v;
}

class Model : public ::testing::Test {
  protected:
    void SetUp() override
    {
        memset((void *)&rec, 0, sizeof rec);
        for (int k = 0; k < 1024; k++)
            og_sin1024[k] = (int16_t)lround(32766 * sin(6.283185307179586 * k / 1024));
    }
};

TEST_F(Model, MatricesFromAngles)
{
    // 0x1000 is a sixteenth of a turn: entries 64 and 320 of the table, 32766 sin and cos
    // of 22.5 degrees rounded: 12539 and 30272.
    int16_t m[9];
    og_mat_rot_x(0x1000, m);
    const int16_t rx[9] = {32766, 0, 0, 0, 30272, 12539, 0, -12539, 30272};
    EXPECT_EQ(0, memcmp(m, rx, sizeof m));
    og_mat_rot_z(0x1000, m);
    const int16_t rz[9] = {30272, 12539, 0, -12539, 30272, 0, 0, 0, 32766};
    EXPECT_EQ(0, memcmp(m, rz, sizeof m));

    // One product of two unit matrices: 2 x floor(32766 x 32766 / 65536) = 2 x 16382.
    int16_t a[9], b[9];
    og_mat_rot_y(0, a);
    og_mat_rot_z(0, b);
    og_mat_mul(a, b, m);
    EXPECT_EQ(m[0], 32764);
    EXPECT_EQ(m[4], 32764);
    EXPECT_EQ(m[8], 32764);
    EXPECT_EQ(m[1], 0);
    EXPECT_EQ(og_qmul(-100, 32766), -100);  // floor(-49.997) = -50, doubled
    EXPECT_EQ(og_qmul(100, 32766), 98);     // floor(49.997) = 49, doubled
}

TEST_F(Model, VerticesProjectIntoTheView)
{
    store({cube()});
    const int16_t origin[3] = {0, 0, 4000};
    og_draw_model(&rec.view, 0, origin, IDENTITY);
    // (100, 100, 100): X = Y = 98, Z = 4098; sx = (256 x 98 + 98) / 4098 + 152 = 6 + 152;
    // Y' = 98 - 12 = 86, sy = (256 x 86 + 86) / 4098 + 62 = 5 + 62.
    EXPECT_EQ(scratch(7, 0), 98);
    EXPECT_EQ(scratch(7, 2), 4098);
    EXPECT_EQ(scratch(7, 3), 158);
    EXPECT_EQ(scratch(7, 4), 67);
    // (-100, -100, -100): X = Y = -100 (the high half rounds down), Z = 3900;
    // sx = (-25600 + 156) / 3900 = -6 (towards zero) + 152; Y' = -100 + 13 = -87,
    // sy = (-22272 + 169) / 3900 = -5, + 62.
    EXPECT_EQ(scratch(0, 0), -100);
    EXPECT_EQ(scratch(0, 3), 146);
    EXPECT_EQ(scratch(0, 4), 57);
    // Seen head on only the near face (normal -z) is drawn, with its corners in order.
    ASSERT_EQ(rec.view.draw_count, 1);
    const og_entry &e = rec.view.draw_list[0];
    EXPECT_EQ(e.kind, OG_DRAW_QUAD);
    EXPECT_EQ(e.colour, 40);
    EXPECT_EQ(e.f1, 146);  // vertex 0
    EXPECT_EQ(e.f2, 57);
    EXPECT_EQ(e.f3, 146);  // vertex 2: (-100, 100, -100)
    EXPECT_EQ(e.f5, 158);  // vertex 3: (100, 100, -100)
}

TEST_F(Model, AVertexAtDepthZeroKeepsItsOldColumn)
{
    store({cube()});
    memset(rec.view.vertices, 0, sizeof rec.view.vertices);
    rec.view.vertices[10 * 0 + 6] = 77;     // vertex 0's sx before the call
    const int16_t origin[3] = {0, 0, 100};  // vertex 0 lands at Z = 100 - 100 = 0
    og_draw_model(&rec.view, 0, origin, IDENTITY);
    EXPECT_EQ(scratch(0, 2), 0);
    EXPECT_EQ(scratch(0, 0), 400);
    EXPECT_EQ(scratch(0, 4), 400);
    EXPECT_EQ(scratch(0, 3), 77);
}

// Seen from different attitudes a cube shows one, two or three faces.
TEST_F(Model, ACubeShowsOneToThreeFaces)
{
    store({cube()});
    struct {
        int pitch, yaw, roll, faces;
    } cases[] = {
        {0, 0, 0, 1},     {0, 256, 0, 2},      {0, 1024, 0, 1},
        {200, 256, 0, 3}, {-200, 700, 300, 3}, {512, 0, 0, 1},
    };
    for (const auto &c : cases) {
        rec.view.draw_count = 0;
        og_ship_view r = {};
        r.flags = 0 << 1 | 1;
        r.pitch = (int16_t)c.pitch;
        r.yaw = (int16_t)c.yaw;
        r.roll = (int16_t)c.roll;
        r.z = 1500;
        og_draw_ship(&rec.view, &r);
        EXPECT_EQ(rec.view.draw_count, c.faces) << c.pitch << " " << c.yaw << " " << c.roll;
        for (int i = 0; i < rec.view.draw_count; i++)
            EXPECT_EQ(rec.view.draw_list[i].kind, OG_DRAW_QUAD);
    }
}

TEST_F(Model, WhatIsNotDrawn)
{
    store({cube()});
    og_ship_view r = {};
    r.z = 1500;
    struct {
        const char *what;
        uint8_t flags, status;
        int16_t z;
        int drawn;
    } cases[] = {
        {"a cube in front", 0, 0, 1500, 1},
        {"the sun's type", 30 << 1 | 1, 0, 1500, 0},
        {"the planet's type", 31 << 1 | 1, 0, 1500, 0},
        {"a blinking ship in its hidden phase", 0, 0x60, 1500, 0},
        {"a blinking ship shown", 0, 0x20, 1500, 1},
        {"depth 16383 doubles to 32766", 0, 0, 16383, 1},
        {"model 1 is absent", 1 << 1, 0, 1500, 0},
    };
    for (const auto &c : cases) {
        rec.view.draw_count = 0;
        r.flags = c.flags;
        r.status = c.status;
        r.z = c.z;
        og_draw_ship(&rec.view, &r);
        EXPECT_EQ(rec.view.draw_count > 0, c.drawn != 0) << c.what;
    }
    // A position outside -16384..16383 on any axis draws nothing.
    for (int axis = 0; axis < 3; axis++) {
        rec.view.draw_count = 0;
        r.flags = 0;
        r.status = 0;
        r.x = axis == 0 ? -16385 : 0;
        r.y = axis == 1 ? 16384 : 0;
        r.z = axis == 2 ? 16384 : 1500;
        og_draw_ship(&rec.view, &r);
        EXPECT_EQ(rec.view.draw_count, 0) << "axis " << axis;
    }
}

TEST_F(Model, AGroupEdgeOnIsDrawnAndAllZeroAnglesShrinkTheDiagonal)
{
    // A single group whose normal is zero: d is 0, which counts as facing the viewer.
    model_bytes m;
    m.u8(3);
    m.vertex(0, 0, 0);
    m.vertex(1000, 0, 0);
    m.vertex(0, 1000, 0);
    m.group(0, 0, 0, 0);
    m.u8(0);
    m.u16(0);
    m.u16(10);
    m.u16(20);
    m.u8(9);
    m.u8(0xFF);
    store({m});
    og_ship_view r = {};
    r.z = 1000;
    og_draw_ship(&rec.view, &r);
    ASSERT_EQ(rec.view.draw_count, 1);
    EXPECT_EQ(rec.view.draw_list[0].kind, OG_DRAW_TRIANGLE);
    // With every angle 0 the five products leave the diagonal at 32756, so the vertex
    // (1000, 0, 0) lands at X = 2 x floor(32756 x 1000 / 65536) = 998, Z = 2000 (origin 2 x
    // 1000): sx = (256 x 998 + 230) / 2000 + 152 = 127 + 152.
    EXPECT_EQ(scratch(1, 0), 998);
    EXPECT_EQ(rec.view.draw_list[0].f3, 279);
}

// A damaged model can draw less, never more: at most 64 vertices reach the scratch, reads
// stop at the model's end, and only triangles, quadrilaterals and lines are recorded.
TEST_F(Model, DamagedModelsStayInsideTheirBytes)
{
    // 200 vertices claimed, the model's bytes end long before: nothing is drawn and the
    // scratch beyond record 63 (the display list) is untouched.
    model_bytes big;
    big.u8(200);
    for (int i = 0; i < 70; i++)
        big.vertex(i, i, 500);
    big.u8(0xFF);
    // Unknown even primitive types (6 and 8) are skipped by six bytes each.
    model_bytes odd = cube();
    odd.b.pop_back();
    odd.group(0, 0, 0, 0);
    const uint8_t strange[] = {6, 1, 2, 3, 4, 5, 8, 0, 0, 0, 0, 0};
    odd.b.insert(odd.b.end(), strange, strange + sizeof strange);
    odd.u8(4);
    odd.u16(0);
    odd.u16(10);
    odd.u8(12);
    odd.u8(0xFF);
    // A group whose primitives run off the end of the store.
    model_bytes open;
    open.u8(1);
    open.vertex(0, 0, 0);
    open.group(0, 0, 0, 0);
    store({big, odd, open});
    size_t open_at = (size_t)og_model_offset[2] + open.b.size();
    memset(og_models + open_at, 0, OG_MODELS_SIZE - open_at);  // triangles of zeros to the end

    rec.view.draw_list[0].kind = 0x5A;
    const int16_t origin[3] = {0, 0, 4000};
    og_draw_model(&rec.view, 0, origin, IDENTITY);
    EXPECT_EQ(rec.view.draw_count, 0);
    EXPECT_EQ(rec.view.draw_list[0].kind, 0x5A);

    og_draw_model(&rec.view, 1, origin, IDENTITY);
    ASSERT_EQ(rec.view.draw_count, 2);  // the near face and the line
    EXPECT_EQ(rec.view.draw_list[1].kind, OG_DRAW_LINE);
    EXPECT_EQ(rec.view.draw_list[1].colour, 12);

    // Model 2 runs to the store's end: its zero bytes read as triangles up to the last whole
    // one, and nothing after the store is read.
    rec.view.draw_count = 0;
    og_draw_model(&rec.view, 2, origin, IDENTITY);
    EXPECT_EQ(rec.view.draw_count, (int)((OG_MODELS_SIZE - open_at) / 8));
    EXPECT_EQ(og_model_length(2), (int)(OG_MODELS_SIZE - og_model_offset[2]));
    EXPECT_EQ(og_model_length(3), 0);
}

TEST_F(Model, AFullListDropsFaces)
{
    store({cube()});
    rec.view.draw_count = OG_DRAW_CAPACITY - 1;
    og_ship_view r = {};
    r.pitch = 200;
    r.yaw = 256;
    r.z = 1500;
    og_draw_ship(&rec.view, &r);
    EXPECT_EQ(rec.view.draw_count, OG_DRAW_CAPACITY);  // three faces shown, one recorded
}

}  // namespace
