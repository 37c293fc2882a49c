// Layout helpers of the stand-in generator.
#include "standin/image.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Builds the load image as one zero-filled byte array plus a list of claimed ranges.
// standin_image_init must come first, since the range checks assume the array has its full size.
// Table rows go through standin_put_text to standin_put, which claims the range and then copies.
// The poke functions skip the claim list, and a layout error ends in standin_fail, which aborts.
void standin_fail(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    fputs("farfold-standin: ", stderr);
    vfprintf(stderr, format, ap);
    fputc('\n', stderr);
    va_end(ap);
    abort();
}

// The extra 1e-7 lifts a half that came out a hair low: 2.4999999999 still gives 3. Negative
// halves also go up, so -2.5 gives -2.
long standin_round(double v) { return (long)floor(v + 0.5 + 1e-7); }

void standin_image_init(standin_image *img)
{
    img->bytes.assign(OG_IMAGE_SIZE, 0);
    img->claims.clear();
}

void standin_claim_range(standin_image *img, uint32_t at, uint32_t n, const char *what)
{
    // Testing at first keeps the unsigned subtraction from wrapping.
    if (at > OG_IMAGE_SIZE || n > OG_IMAGE_SIZE - at)
        standin_fail("%s at 0x%05X (%u bytes) leaves the image", what, at, n);
    uint32_t end = at + n;
    // The loader zeroes the data segment from 0xBE34: nothing placed there would survive.
    uint32_t dead = standin_ds(OG_DS_USED);
    if (at < standin_ds(OG_DS_SIZE) && end > dead)
        standin_fail("%s at 0x%05X reaches the zeroed tail of the data segment", what, at);
    // Ranges are half-open, so one may start exactly where another ends.
    for (const standin_claim &c : img->claims)
        if (at < c.end && c.start < end)
            standin_fail("%s at 0x%05X..0x%05X overlaps %s at 0x%05X..0x%05X", what, at, end - 1,
                         c.what, c.start, c.end - 1);
    // Only the pointer to the name is kept, so the string must outlive the claims.
    img->claims.push_back({at, end, what});
}

void standin_put(standin_image *img, uint32_t at, const void *data, size_t n, const char *what)
{
    standin_claim_range(img, at, (uint32_t)n, what);
    memcpy(img->bytes.data() + at, data, n);
}

// Checks the image bounds but not the claims; callers claim the range beforehand, as
// standin_models does for its tables.
void standin_poke(standin_image *img, uint32_t at, const void *data, size_t n)
{
    if (at > OG_IMAGE_SIZE || n > OG_IMAGE_SIZE - at)
        standin_fail("a write at 0x%05X (%zu bytes) leaves the image", at, n);
    memcpy(img->bytes.data() + at, data, n);
}

void standin_poke_u8(standin_image *img, uint32_t at, uint8_t v) { standin_poke(img, at, &v, 1); }

void standin_poke_u16(standin_image *img, uint32_t at, uint16_t v)
{
    uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
    standin_poke(img, at, b, 2);
}

void standin_poke_u16be(standin_image *img, uint32_t at, uint16_t v)
{
    uint8_t b[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    standin_poke(img, at, b, 2);
}

uint32_t standin_put_text(standin_image *img, uint32_t at, uint32_t limit, const char *text,
                          const char *what)
{
    size_t n = strlen(text) + 1;
    // For "Launching..." at 0x7682 with limit 0x7698, 13 bytes go into 22.
    if (limit < at || n > limit - at)
        standin_fail("text %s (\"%s\", %zu bytes with its NUL) does not fit in the %d bytes "
                     "before 0x%05X",
                     what, text, n, (int)limit - (int)at, limit);
    // Claims just the text and its NUL; the slack before limit stays unclaimed.
    standin_put(img, at, text, n, what);
    return at + (uint32_t)n;
}

void standin_put_ds_texts(standin_image *img, const standin_ds_text *texts, size_t n)
{
    for (size_t i = 0; i < n; i++)
        standin_put_text(img, standin_ds(texts[i].at), standin_ds(texts[i].next), texts[i].s,
                         texts[i].what);
}
