// Sharp scaling on the processor, for renderers that draw there anyway: the frame enlarged
// pixel by pixel by whole multiples, then smoothed to the output size, in one pass. Most
// output rows are copies of a row already made, which is what makes it cheap.
#ifndef HOST_SHARP_H
#define HOST_SHARP_H

#include <stdint.h>

enum {
    SHARP_MAX = 8192,  // the largest output size handled in either direction
};

// Where one output pixel (across or down) takes its colour: source pixel a, mixed with a + 1
// by weight/256 (0: a alone).
struct sharp_tap {
    uint16_t a;
    uint16_t weight;
};

// The taps for an output of `out` pixels from `in` source pixels first enlarged `k` times.
void sharp_taps(sharp_tap *taps, int out, int in, int k);

// Scales src (sw x sh, 0xAARRGGBB) to dst (dw x dh, `pitch` bytes a row) as the frame
// enlarged kx x ky times and then smoothed; `rows` is scratch of sh * dw pixels. 0 when a
// size is out of range.
int sharp_scale(const uint32_t *src, int sw, int sh, int kx, int ky, uint32_t *dst, int dw, int dh,
                int pitch, uint32_t *rows);

#endif
