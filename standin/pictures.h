// The stand-in's pictures: what ORVAX.GRF holds, before run-length coding.
#ifndef STANDIN_PICTURES_H
#define STANDIN_PICTURES_H

#include <stdint.h>
#include <vector>

enum {
    STANDIN_PICTURE_COUNT = 139,
    STANDIN_SELL_ICON = 87,  // the sell button: a picture number the game draws nothing else with
};

struct standin_picture {
    int width;                    // 1..320
    int height;                   // 1..255
    int transparent;              // 1: pixel value 0 is not drawn (bit 15 of the stored width)
    std::vector<uint8_t> pixels;  // width * height palette indices, row by row
};

// All 139 pictures, numbered as the game draws them.
void standin_pictures(std::vector<standin_picture> *out);

#endif
