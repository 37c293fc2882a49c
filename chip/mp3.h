// MP3 decoding from a block in memory, over Debian's libmpg123. The caller keeps the bytes
// alive while the decoder is open.
#ifndef CHIP_MP3_H
#define CHIP_MP3_H

#include <stddef.h>
#include <stdint.h>

struct chip_mp3;

// Opens a decoder over data[0..size). Returns none when libmpg123 refuses the data or it
// reports no usable format; *channels and *rate receive the stream's format.
chip_mp3 *chip_mp3_open(const void *data, size_t size, int *channels, long *rate);
// Reads up to `frames` frames of interleaved signed 16-bit samples; returns the frames
// read, 0 at the end of the stream or on an error.
size_t chip_mp3_read(chip_mp3 *mp3, int16_t *out, size_t frames);
// Moves to a frame (sample frame, not MPEG frame). Returns 0 on success.
int chip_mp3_seek(chip_mp3 *mp3, long frame);
void chip_mp3_close(chip_mp3 *mp3);

#endif
