// Placed texts of several lines for the docked pages: each line has its own position and
// colour, joined into one game text with pen-position and colour codes.
#ifndef STANDIN_PAGE_TEXT_H
#define STANDIN_PAGE_TEXT_H

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include "standin/image.h"

struct standin_line {
    int x, y, colour;
    const char *s;
};

// The bytes of a placed text: the {x, y, colour} header of the first line, its characters,
// then for each further line a position code, a colour code when the colour changes, and
// its characters; a NUL at the end when `terminate` is set.
std::vector<uint8_t> standin_lines(std::initializer_list<standin_line> lines, int terminate = 1);

// Claims and writes a placed text at data-segment offset `at`; fails when it does not end
// before `next`.
void standin_put_lines(standin_image *img, uint16_t at, uint16_t next, const char *what,
                       std::initializer_list<standin_line> lines);

#endif
