// Screenshots a person can open: the frame as a PNG of 1600 x 1200, each pixel 5 across and
// 6 down, which gives the 320 x 200 frame the 4:3 shape it was drawn for.
#ifndef HOST_PNG_H
#define HOST_PNG_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

enum {
    PNG_SHOT_W = 1600,
    PNG_SHOT_H = 1200,
};

// Writes the 320 x 200 frame (0xAARRGGBB pixels) to f as the enlarged PNG; 1 when every byte
// was written.
int png_write_frame(FILE *f, const uint32_t *rgba);

// Writes the frame into folder (made when missing) as shot-NNNN.png, with the first number
// whose file is not there: an earlier screenshot is never replaced. 1 and the file's path
// in out on success; else 0, and out names what could not be written.
int png_screenshot(const uint32_t *rgba, const char *folder, char *out, size_t size);

#endif
