// The stand-in's ship models as the loader lifts them: every one a convex solid whose group
// normals point outwards from faces through their reference vertices, painted only in
// colours that no fixed game colour shares, and each parade ship with a caption and a
// nearest distance that keeps it inside the view.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "game/state/og_data.h"
#include "tests/testkit.h"

namespace {

struct vec {
    double x, y, z;
};

int16_t at16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

class StandinModels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(tk_load_standin_tables(), 0); }
};

TEST_F(StandinModels, ConvexSolidsWithOutwardNormals)
{
    for (int j = 0; j < 30; j++) {
        ASSERT_GE(og_model_offset[j], 0) << "model " << j;
        const uint8_t *b = og_models + og_model_offset[j];
        int n = b[0];
        ASSERT_GE(n, 4) << j;
        ASSERT_LE(n, 64) << j;
        std::vector<vec> v;
        vec c = {0, 0, 0};
        for (int i = 0; i < n; i++) {
            v.push_back({(double)at16(b + 1 + 6 * i), (double)at16(b + 3 + 6 * i),
                         (double)at16(b + 5 + 6 * i)});
            c.x += v.back().x / n;
            c.y += v.back().y / n;
            c.z += v.back().z / n;
        }
        size_t p = 1 + 6 * (size_t)n;
        int groups = 0;
        while (b[p] == 1) {
            groups++;
            int ref = (at16(b + p + 1) / 10) % 64;
            vec nn = {(double)at16(b + p + 3), (double)at16(b + p + 5), (double)at16(b + p + 7)};
            double len = sqrt(nn.x * nn.x + nn.y * nn.y + nn.z * nn.z);
            ASSERT_GT(len, 16000) << j;
            nn = {nn.x / len, nn.y / len, nn.z / len};
            const vec &r = v[ref];
            auto height = [&](const vec &q) {
                return nn.x * (q.x - r.x) + nn.y * (q.y - r.y) + nn.z * (q.z - r.z);
            };
            // Outwards: the centre lies behind the face.
            EXPECT_LT(height(c), -1.0) << "model " << j << " group " << groups;
            // Convex: no vertex in front of any face (the docking slot sits one unit proud).
            for (const vec &q : v)
                EXPECT_LE(height(q), 1.5) << "model " << j << " group " << groups;
            p += 9;
            while ((b[p] & 1) == 0) {
                int type = b[p];
                int refs = type == 0 ? 3 : type == 2 ? 4 : 2;
                ASSERT_TRUE(type == 0 || type == 2 || type == 4) << j;
                int colour = b[p + 1 + 2 * refs];
                // The face lies on the group's plane, through its reference vertex.
                for (int k = 0; k < refs; k++)
                    EXPECT_NEAR(height(v[(at16(b + p + 1 + 2 * k) / 10) % 64]), 0, 1.5) << j;
                EXPECT_FALSE((colour >= 134 && colour <= 139) || (colour >= 170 && colour <= 185))
                    << "model " << j << " colour " << colour;
                p += 2 + 2 * refs;
            }
        }
        EXPECT_GE(groups, 4) << j;
    }
    EXPECT_EQ(og_model_offset[30], -1);
    EXPECT_EQ(og_model_offset[31], -1);
}

TEST_F(StandinModels, ParadeShipsHaveCaptionsAndFitTheView)
{
    int n = 0;
    std::vector<int> seen;
    for (int i = 45667; og_ds_initial[i] != 0xFF; i++, n++) {
        int t = og_ds_initial[i];
        ASSERT_LT(t, 30);
        seen.push_back(t);
        int caption = og_ds_initial[45692 + 2 * t] | og_ds_initial[45693 + 2 * t] << 8;
        EXPECT_GT(strlen((const char *)og_ds_initial + caption), 2u) << t;
        int nearest = og_ds_initial[45500 + 2 * t] | og_ds_initial[45501 + 2 * t] << 8;
        EXPECT_GE(nearest, 100) << t;  // nearer than 100 would leave the view
        EXPECT_LE(nearest, 4920) << t;
        // At the nearest distance (depth 2 x nearest in vertex units) a vertex at reach R, in
        // any attitude, shows at most 256 R / sqrt((2 nearest)^2 - R^2) pixels off centre;
        // squashed by 7/8 that must stay inside the view's half-height.
        const uint8_t *b = og_models + og_model_offset[t];
        double reach = 0;
        for (int k = 0; k < b[0]; k++) {
            double x = at16(b + 1 + 6 * k), y = at16(b + 3 + 6 * k), z = at16(b + 5 + 6 * k);
            reach = fmax(reach, sqrt(x * x + y * y + z * z));
        }
        double d = 2.0 * nearest;
        EXPECT_LT(7.0 / 8 * 256 * reach / sqrt(d * d - reach * reach), 62) << t;
    }
    EXPECT_GE(n, 20);
    EXPECT_LE(n, 24);
    std::sort(seen.begin(), seen.end());
    EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end()) << "a ship twice";
}

}  // namespace
