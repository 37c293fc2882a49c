// The PNG encoding is stb's image writer (from its Debian package); this file only enlarges
// the frame and picks a name that is free.
#include "host/png.h"

#include <stdlib.h>
#include <string.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "host/files.h"
#include "host/screen.h"

// A screenshot starts in png_screenshot, which finds a free name and creates the file.
// png_write_frame then builds the enlarged picture in memory as three bytes a pixel, and stb
// passes the encoded bytes to put. A failed write is noted in the sink and comes back as 0, upon
// which the file is removed.
enum {
    ACROSS = PNG_SHOT_W / SCREEN_W,  // 5
    DOWN = PNG_SHOT_H / SCREEN_H,    // 6
    SHOT_NUMBER_MAX = 9999,
};
static_assert(ACROSS * SCREEN_W == PNG_SHOT_W && DOWN * SCREEN_H == PNG_SHOT_H,
              "the screenshot is a whole multiple of the frame");

struct sink {
    FILE *f;
    int ok;
};

// stb's callback cannot return a failure, so a short write clears ok, and later calls then write
// nothing.
static void put(void *context, void *data, int size)
{
    sink *s = (sink *)context;
    if (s->ok && fwrite(data, 1, (size_t)size, s->f) != (size_t)size)
        s->ok = 0;
}

int png_write_frame(FILE *f, const uint32_t *rgba)
{
    const size_t row = (size_t)PNG_SHOT_W * 3;
    uint8_t *pixels = (uint8_t *)malloc(row * PNG_SHOT_H);
    if (!pixels)
        return 0;
    for (int y = 0; y < SCREEN_H; y++) {
        uint8_t *out = pixels + (size_t)y * DOWN * row;
        for (int x = 0; x < SCREEN_W; x++) {
            uint32_t p = rgba[y * SCREEN_W + x];
            for (int k = 0; k < ACROSS; k++, out += 3) {
                out[0] = (uint8_t)(p >> 16);
                out[1] = (uint8_t)(p >> 8);
                out[2] = (uint8_t)p;
            }
        }
        // The row just built is copied to the five below it: frame row 1 fills picture rows 6 to
        // 11.
        for (int k = 1; k < DOWN; k++)
            memcpy(pixels + ((size_t)y * DOWN + k) * row, pixels + (size_t)y * DOWN * row, row);
    }
    sink s = {f, 1};
    int written = stbi_write_png_to_func(put, &s, PNG_SHOT_W, PNG_SHOT_H, 3, pixels, (int)row);
    free(pixels);
    return written && s.ok;
}

int png_screenshot(const uint32_t *rgba, const char *folder, char *out, size_t size)
{
    if (size == 0)
        return 0;
    int made = files_make_folder(folder);
    for (int number = 1; number <= SHOT_NUMBER_MAX; number++) {
        char name[16];
        snprintf(name, sizeof name, "shot-%04d.png", number);
        if (!files_join(out, size, folder, name)) {
            snprintf(out, size, "%s", folder);
            return 0;
        }
        int exists = 0;
        // Without the folder nothing is tried, and out already holds the path for the caller's
        // message.
        FILE *f = made ? files_create_new(out, &exists) : NULL;
        if (!f && exists)
            continue;
        if (!f)
            return 0;
        int ok = png_write_frame(f, rgba);
        // Closing flushes the buffered bytes, so a full disk may show only here.
        if (fclose(f) != 0)
            ok = 0;
        if (!ok)
            remove(out);  // a cut-off picture is no screenshot
        return ok;
    }
    // Every number is taken; out still names shot-9999.png.
    return 0;
}
