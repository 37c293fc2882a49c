// Flat-shaded polygon models: 16-bit fixed-point rotation matrices, the vertex transform and
// projection into the view, back-face culling by group normals, and the recorded faces.
//
// Fixed point: a matrix element of 32766 stands for 1; hi(a, b) is the high 16 bits of the
// 32-bit product; the product of two such numbers is 2 x hi(a, b). Matrix builders take
// angles of 65536 units a turn.
#ifndef OG_MODEL_H
#define OG_MODEL_H

#include <stdint.h>

#include "game/state/og_game.h"

#pragma pack(push, 1)
// What og_draw_ship needs of one object (24 bytes, built by og_ship_view_of).
struct og_ship_view {
    uint8_t flags;  // slot byte 0: bits 1..5 model type
    uint8_t unused1;
    int16_t pitch, yaw, roll;  // the object's orientation (2048 a turn)
    int16_t x, y, z;           // its position in the view's frame
    uint8_t status;            // slot byte 30
    uint8_t unused2;
    int16_t player_pitch, player_yaw, player_roll;
    uint16_t view_angle;
};
#pragma pack(pop)
static_assert(sizeof(og_ship_view) == 24, "ship view record is 24 bytes");

// 2 x hi(a, b), as 16 bits.
int16_t og_qmul(int16_t a, int16_t b);
void og_mat_rot_x(uint16_t angle, int16_t out[9]);
void og_mat_rot_y(uint16_t angle, int16_t out[9]);
void og_mat_rot_z(uint16_t angle, int16_t out[9]);
// out = a x b (out may be a or b).
void og_mat_mul(const int16_t a[9], const int16_t b[9], int16_t out[9]);

// Draws one object: nothing for the sun and planet (types 30, 31), for a blinking ship in its
// hidden phase, or for an object too far out for the doubled origin.
void og_draw_ship(og_view *view, const og_ship_view *r);
// Model j (mod 32) rotated by m and placed at origin (camera space).
void og_draw_model(og_view *view, int j, const int16_t origin[3], const int16_t m[9]);

// Bytes of model j in the store, 0 when there is none: it runs to the next model or the
// store's end, whichever comes first.
int og_model_length(int j);

#endif
