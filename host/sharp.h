// Sharp scaling on the processor, for renderers that draw there anyway: the frame enlarged
// pixel by pixel by whole multiples, then smoothed to the output size, in one pass. Most
// output rows are copies of a row already made, which is what makes it cheap; and when the
// output is the enlarged frame itself, every pixel is a plain repeat.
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

// A rectangle of pixels: columns x0..x1-1, rows y0..y1-1 (empty when x1 <= x0 or y1 <= y0).
struct sharp_part {
    int x0, y0, x1, y1;
};

// Scales src (sw x sh, 0xAARRGGBB) to dst (dw x dh, `pitch` bytes a row) as the frame
// enlarged kx x ky times and then smoothed; `rows` is scratch of sh * dw pixels. Only the
// output pixels inside `part` are written (all of them without one). 0 when a size is out of
// range.
int sharp_scale(const uint32_t *src, int sw, int sh, int kx, int ky, uint32_t *dst, int dw, int dh,
                int pitch, uint32_t *rows, const sharp_part *part = nullptr);

// The output pixels of that scaling which take any colour from the source pixels in `from`:
// what must be drawn again when only those have changed.
sharp_part sharp_affected(int sw, int sh, int kx, int ky, int dw, int dh, sharp_part from);

#endif
