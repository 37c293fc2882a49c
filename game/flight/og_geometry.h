// Space geometry: rotation pairs, the player's turning, the range test, the arctangent, the
// scaling of the sun and planet, and the record from which a ship is drawn.
//
// Angles are 2048 units a turn. A rotation pair is {sine, cosine} as two i16.
#ifndef OG_GEOMETRY_H
#define OG_GEOMETRY_H

#include <stdint.h>

#include "game/render/og_model.h"
#include "game/state/og_game.h"

// {sin a, cos a}, the sine in the low 16 bits.
uint32_t og_rot_from_angle(int a);
void og_rot_set(int16_t pair[2], uint32_t packed);
// Rotates (p, q) in place by the pair, with the rounded products.
void og_rotate_pair(const int16_t pair[2], int16_t *p, int16_t *q);
// Rotates v by the player's pitch, yaw and roll.
void og_rotate_by_player(og_game *g, int16_t v[3]);
// As og_rotate_by_player, then the depth byte, the scanner blip and the turn of the view.
void og_object_rotate(og_game *g, int slot, int16_t v[3]);
int16_t og_abs16(int16_t a);
// 1 and the slot marked in range (with its range class), or 0.
int og_object_in_range(uint8_t *slot);
// The angle 0..2047 of the point (b, a).
int og_atan2(int16_t a, int16_t b);
int og_planet_scale(const uint8_t *slot);
// Places a sun or planet in the view; returns its view z.
int16_t og_planet_to_camera(og_game *g, int slot);
int og_apparent_size(const uint8_t *slot, int size);
void og_ship_view_of(const og_game *g, og_ship_view *out, int slot);

// Integer square root of a 64-bit value (the floor), by Newton's iteration.
uint32_t og_isqrt(uint64_t w);

#endif
