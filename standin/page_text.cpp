// Placed texts of several lines.
#include "standin/page_text.h"

#include <string.h>

// Joins placed lines into one byte string and writes it into the image between two data-segment
// offsets. standin_put_lines builds the bytes through standin_lines, with the closing NUL it adds
// by default, and measures them against `next` before the write.
std::vector<uint8_t> standin_lines(std::initializer_list<standin_line> lines, int terminate)
{
    std::vector<uint8_t> b;
    int colour = -1;
    for (const standin_line &l : lines) {
        if (b.empty()) {
            // Coordinates go in as 16 bits, low byte first: x = 300 becomes 44, 1. An empty b
            // marks the first line, as each line adds at least five bytes.
            uint8_t head[5] = {(uint8_t)l.x, (uint8_t)((uint16_t)l.x >> 8), (uint8_t)l.y,
                               (uint8_t)((uint16_t)l.y >> 8), (uint8_t)l.colour};
            b.insert(b.end(), head, head + 5);
        } else {
            uint8_t pos[5] = {2, (uint8_t)l.x, (uint8_t)((uint16_t)l.x >> 8), (uint8_t)l.y,
                              (uint8_t)((uint16_t)l.y >> 8)};
            b.insert(b.end(), pos, pos + 5);
            if (l.colour != colour) {
                b.push_back(1);
                b.push_back((uint8_t)l.colour);
            }
        }
        colour = l.colour;
        b.insert(b.end(), l.s, l.s + strlen(l.s));
    }
    if (terminate)
        b.push_back(0);
    return b;
}

void standin_put_lines(standin_image *img, uint16_t at, uint16_t next, const char *what,
                       std::initializer_list<standin_line> lines)
{
    std::vector<uint8_t> b = standin_lines(lines);
    if (b.size() > (size_t)(next - at))
        standin_fail("%s takes %zu bytes; only %d fit before DS 0x%04X", what, b.size(), next - at,
                     next);
    standin_put(img, standin_ds(at), b.data(), b.size(), what);
}
