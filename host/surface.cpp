/*
 * Fits a letterboxed picture rectangle into the surface and has sharp_scale write straight into
 * it. A whole draw also paints the bars; a partial one first turns the changed source pixels into
 * output pixels and relies on the rest still being on the surface.
 */
#include "host/surface.h"

#include "host/present.h"
#include "host/screen.h"

int surface_draw(SDL_Surface *s, const uint32_t *frame, sharp_part changed, int whole,
                 uint32_t *rows, SDL_Rect *written)
{
    *written = SDL_Rect{0, 0, 0, 0};
    uint32_t format = s->format->format;
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) || s->w < 1 ||
        s->h < 1 || s->w > SHARP_MAX || s->h > SHARP_MAX)
        return 0;
    host_rect r = host_letterbox(s->w, s->h);
    host_size size = host_sharp_size(r);
    if (r.w < 1 || r.h < 1)
        return 0;
    int kx = size.w / SCREEN_W, ky = size.h / SCREEN_H;
    // Parts are counted from the picture's corner, so the pointer starts there while the pitch
    // stays the whole surface's; *written adds r.x and r.y back.
    uint32_t *origin = (uint32_t *)((uint8_t *)s->pixels + (long)r.y * s->pitch) + r.x;
    sharp_part part = {0, 0, r.w, r.h};
    if (whole) {
        // Each bar on its own: rounding can leave a row or column on the side that has none.
        const SDL_Rect bars[4] = {
            {0, 0, r.x, s->h},
            {r.x + r.w, 0, s->w - r.x - r.w, s->h},
            {r.x, 0, r.w, r.y},
            {r.x, r.y + r.h, r.w, s->h - r.y - r.h},
        };
        uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (const SDL_Rect &bar : bars)
            if (bar.w > 0 && bar.h > 0)
                SDL_FillRect(s, &bar, black);
    } else {
        part = sharp_affected(SCREEN_W, SCREEN_H, kx, ky, r.w, r.h, changed);
        // A change that reaches no output pixel is a success with *written left empty.
        if (part.x1 <= part.x0 || part.y1 <= part.y0)
            return 1;
    }
    if (!sharp_scale(frame, SCREEN_W, SCREEN_H, kx, ky, origin, r.w, r.h, s->pitch, rows, &part))
        return 0;
    *written = whole ? SDL_Rect{0, 0, s->w, s->h}
                     : SDL_Rect{r.x + part.x0, r.y + part.y0, part.x1 - part.x0, part.y1 - part.y0};
    return 1;
}
