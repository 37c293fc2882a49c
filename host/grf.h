// The picture file ORVAX.GRF: every picture decoded into memory for the screen to draw.
#ifndef HOST_GRF_H
#define HOST_GRF_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_grf.h"

enum { GRF_PICTURES = OG_GRF_PICTURES };

struct grf_picture {
    int32_t width;
    int32_t height;
    int32_t transparent;  // 1: pixel value 0 is not drawn
    uint8_t *pixels;      // width * height palette indices, row by row (one byte for an
                          // empty picture); none = absent
};

// Reads the whole file and decodes it; non-zero on success. On success the previous pictures
// are freed and replaced; on failure they stay.
int grf_load(const char *path);

// Decodes a picture file held in memory; non-zero on success, with the same replacement rule.
// *refused, when given, is set to the number of its pictures (of the 139 the game draws)
// that a file taken anyway held in a form that is refused (wider than a screen row, or
// longer than the rest of the file), so that they and the pictures after such a record are
// missing.
int grf_parse(const uint8_t *bytes, size_t length, int *refused = nullptr);

// Picture index (0..138) if the file holds it (an empty one too: it draws nothing), else none.
const grf_picture *grf_get(int index);

// Frees every picture: the state of a run without a picture file.
void grf_clear(void);

#endif
