/*
 * Decodes MP3 from a caller's memory block by giving libmpg123 two callbacks that treat the block
 * as a seekable file. Opening restricts the output to 16-bit, attaches the callbacks and fetches
 * the format, so the channel count is known before any read or seek. The callbacks share one byte
 * cursor, pos, which decoding and seeking move only through the handle.
 */
#include "chip/mp3.h"

#include <mpg123.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

struct chip_mp3 {
    mpg123_handle *handle;
    const uint8_t *data;
    size_t size;
    size_t pos;
    int channels;
};

// libmpg123 reads through these callbacks, so the stream never touches a file.
static ssize_t read_cb(void *handle, void *buf, size_t count)
{
    chip_mp3 *m = (chip_mp3 *)handle;
    // Cannot wrap, as both callbacks keep pos within size; at the end this is 0 and the returned 0
    // means end of file.
    size_t left = m->size - m->pos;
    if (count > left)
        count = left;
    memcpy(buf, m->data + m->pos, count);
    m->pos += count;
    return (ssize_t)count;
}

static off_t seek_cb(void *handle, off_t offset, int whence)
{
    chip_mp3 *m = (chip_mp3 *)handle;
    long long base;
    if (whence == SEEK_SET)
        base = 0;
    else if (whence == SEEK_CUR)
        base = (long long)m->pos;
    else if (whence == SEEK_END)
        base = (long long)m->size;
    else
        return -1;
    long long to = base + (long long)offset;
    // Landing exactly on the end is allowed: with size 1000, 1000 is accepted and 1001 refused,
    // leaving pos unchanged.
    if (to < 0 || (unsigned long long)to > m->size)
        return -1;
    m->pos = (size_t)to;
    return (off_t)to;
}

static int library_ready(void)
{
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0)
        state = mpg123_init() == MPG123_OK ? 1 : -1;
    return state == 1;
}

chip_mp3 *chip_mp3_open(const void *data, size_t size, int *channels, long *rate)
{
    if (!data || size == 0 || !library_ready())
        return nullptr;
    chip_mp3 *m = (chip_mp3 *)calloc(1, sizeof *m);
    if (!m)
        return nullptr;
    m->data = (const uint8_t *)data;
    m->size = size;
    int err = MPG123_OK;
    m->handle = mpg123_new(nullptr, &err);
    if (!m->handle)
        goto fail;
    mpg123_param(m->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Only 16-bit output: fix the format list before the stream is opened.
    mpg123_format_none(m->handle);
    {
        // The block ends these variables' scope before the fail label, since C++ forbids a goto
        // past an initialisation into its scope.
        const long *rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; i++)
            mpg123_format(m->handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_replace_reader_handle(m->handle, read_cb, seek_cb, nullptr) != MPG123_OK)
        goto fail;
    if (mpg123_open_handle(m->handle, m) != MPG123_OK)
        goto fail;
    {
        long r = 0;
        int ch = 0, enc = 0;
        if (mpg123_getformat(m->handle, &r, &ch, &enc) != MPG123_OK)
            goto fail;
        if (enc != MPG123_ENC_SIGNED_16 || r <= 0 || ch < 1 || ch > 2)
            goto fail;
        m->channels = ch;
        *channels = ch;
        *rate = r;
    }
    return m;
fail:
    chip_mp3_close(m);
    return nullptr;
}

size_t chip_mp3_read(chip_mp3 *m, int16_t *out, size_t frames)
{
    // Bytes, not frames: 100 stereo frames are 100 * 2 * 2 = 400.
    size_t want = frames * (size_t)m->channels * sizeof(int16_t);
    size_t got_total = 0;
    // The first read may only announce the format (MPG123_NEW_FORMAT with no data): read on.
    for (int tries = 0; got_total < want && tries < 64; tries++) {
        size_t got = 0;
        int r = mpg123_read(m->handle, (unsigned char *)out + got_total, want - got_total, &got);
        // Added before the result is examined, so samples delivered along with an end or error
        // code still count.
        got_total += got;
        if (r == MPG123_NEW_FORMAT || (r == MPG123_OK && got > 0))
            continue;
        if (r != MPG123_OK || got == 0)
            break;
    }
    return got_total / ((size_t)m->channels * sizeof(int16_t));
}

int chip_mp3_seek(chip_mp3 *m, long frame)
{
    return mpg123_seek(m->handle, (off_t)frame, SEEK_SET) >= 0 ? 0 : -1;
}

void chip_mp3_close(chip_mp3 *m)
{
    if (!m)
        return;
    // The handle is null when open failed to create one; the data block stays the caller's.
    if (m->handle) {
        mpg123_close(m->handle);
        mpg123_delete(m->handle);
    }
    free(m);
}
