// The picture file ORVAX.GRF as the game logic sees it: the width of every picture, and the
// record rules that the host's picture decoder shares.
//
// File layout (little-endian): 10 unused bytes, u32 offset of the first record, u16 record
// count, then records back to back: u16 width (bit 15: pixel 0 is transparent), u8 height,
// run-length coded pixels (control n < 0x80: n + 1 literal bytes follow; n >= 0x80: the next
// byte repeated 257 - n times).
#ifndef OG_GRF_H
#define OG_GRF_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_GRF_PICTURES = 139,   // pictures 0..138; further records are ignored
    OG_GRF_MIN_SIZE = 16,    // the file header
    OG_GRF_MAX_WIDTH = 320,  // one screen row
    OG_GRF_LONGEST_RUN = 129,
};

// Low byte of each picture's width, read when the game places a picture (0 when no picture
// file was read).
extern uint8_t og_sprite_width[OG_GRF_PICTURES];

// Walks the first min(count, 139) records without decoding them: 0 on success, then
// og_sprite_width[j] = low byte of picture j's width for every record walked (0 for a record
// refused as a picture, see og_grf_record, and for the records after one that the file could
// not hold); 1 when the file is refused (og_sprite_width unchanged).
int og_data_grf(const uint8_t *bytes, size_t length);

// Bounded reader over the picture file: reads past the end give 0 and set the sticky flag.
struct og_grf_reader {
    const uint8_t *data;
    size_t size;
    size_t pos;
    int error;
};

uint8_t og_grf_u8(og_grf_reader *r);
// Moves n bytes on, stopping at the end of the file without an error (the tail of a literal
// run past the end of a picture is not needed).
void og_grf_skip(og_grf_reader *r, size_t n);

struct og_grf_head {
    int width;        // 0..320
    int height;       // 0..255
    int transparent;  // 1: pixel value 0 is not drawn
};

// Opens the file: 0 with the reader at the first record and *count pictures to read
// (1..139); 1 when the file is refused (shorter than 16 bytes, no records, first record
// outside the file).
int og_grf_open(og_grf_reader *r, const uint8_t *bytes, size_t length, int *count);

// Results of og_grf_record.
enum {
    OG_GRF_RECORD_OK = 0,    // the reader is at the pixel codes
    OG_GRF_RECORD_CUT = 1,   // the header lies past the end: the file is refused
    OG_GRF_RECORD_WIDE = 2,  // wider than a screen row: a missing picture, its codes skipped
    OG_GRF_RECORD_HUGE = 3,  // more pixels than the rest of the file could hold at the longest
                             // run: a missing picture, and no record after it can be found
};

// Reads one record header into *head and returns one of the results above.
int og_grf_record(og_grf_reader *r, og_grf_head *head);

// Moves past the pixel codes of a picture of `pixels` pixels without decoding them: 0 when
// the picture is complete, 1 when the file ends first.
int og_grf_skip_picture(og_grf_reader *r, uint64_t pixels);

#endif
