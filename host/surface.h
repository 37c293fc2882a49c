// Drawing the frame straight into the window's own surface on the processor: one copy a
// frame, where SDL's software renderer would scale into a texture and then copy that into the
// same surface. Only what changed is drawn again, and only that is sent to the display.
#ifndef HOST_SURFACE_H
#define HOST_SURFACE_H

#include <SDL.h>
#include <stdint.h>

#include "host/sharp.h"

// Draws the frame (SCREEN_W x SCREEN_H pixels, 0xAARRGGBB) into a surface of 32-bit pixels
// (SDL_PIXELFORMAT_RGB888 or ARGB8888, locked if it must be) as the texture path shows it:
// letterboxed, sharply scaled, with black bars. With `whole`, all of the surface (a new one,
// or one whose pixels may be lost); else only what takes its colour from the frame's pixels
// in `changed`, the surface holding the frame drawn last. `rows` is scratch of
// SCREEN_H * s->w pixels. *written is the surface rectangle drawn (empty when nothing was).
// 0 (nothing drawn) when the surface's pixels are of another kind or too large.
int surface_draw(SDL_Surface *s, const uint32_t *frame, sharp_part changed, int whole,
                 uint32_t *rows, SDL_Rect *written);

#endif
