// Frame output: the window and its renderer, the letterboxed and sharply scaled presentation,
// and the numbered screenshots.
#include "host/present.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/render/og_render.h"
#include "host/files.h"
#include "host/host_state.h"
#include "host/options.h"
#include "host/png.h"
#include "host/renderer.h"
#include "host/screen.h"
#include "host/sharp.h"
#include "host/surface.h"

enum {
    SHOT_EVERY = 25,
};

static uint32_t rgba[SCREEN_W * SCREEN_H];  // the frame composed last
// Its palette indices and palette: what the window shows, unless it must be drawn again.
static uint8_t composed_px[SCREEN_W * SCREEN_H];
static uint16_t composed_palette;

host_rect host_letterbox(int w, int h)
{
    host_rect r;
    if (3 * w > 4 * h) {
        r.w = 4 * h / 3;
        r.h = h;
        r.x = (w - r.w) / 2;
        r.y = 0;
    } else {
        r.w = w;
        r.h = 3 * w / 4;
        r.x = 0;
        r.y = (h - r.h) / 2;
    }
    return r;
}

host_size host_sharp_size(host_rect r)
{
    host_size s;
    s.w = r.w >= SCREEN_W ? r.w / SCREEN_W * SCREEN_W : SCREEN_W;
    s.h = r.h >= SCREEN_H ? r.h / SCREEN_H * SCREEN_H : SCREEN_H;
    return s;
}

int host_shot_name(char *out, size_t size, const char *folder, int number)
{
    if (size == 0)
        return 0;
    int n = snprintf(out, size, "%s/%06d.ppm", folder, number);
    return n >= 0 && (size_t)n < size;
}

static void shot(void)
{
    char path[PATH_BYTES];
    if (!host_shot_name(path, sizeof path, host.shots, host.presents))
        return;
    FILE *f = files_open(path, "wb");
    if (!f)
        return;
    static uint8_t pixels[SCREEN_W * SCREEN_H * 3];
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
        pixels[i * 3] = (uint8_t)(rgba[i] >> 16);
        pixels[i * 3 + 1] = (uint8_t)(rgba[i] >> 8);
        pixels[i * 3 + 2] = (uint8_t)rgba[i];
    }
    fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
    fwrite(pixels, 1, sizeof pixels, f);
    fclose(f);
}

// The frame enlarged pixel by pixel to the whole multiple for the window's size, held in a
// target texture that is smoothed to the window; made again when the size changes. None (the
// frame is scaled straight to the window) when the renderer has no target textures.
static SDL_Texture *sharp_texture(host_size size)
{
    if (host.sharp && (host.sharp_w != size.w || host.sharp_h != size.h)) {
        SDL_DestroyTexture(host.sharp);
        host.sharp = NULL;
    }
    if (!host.sharp && SDL_RenderTargetSupported(host.ren)) {
        host.sharp = SDL_CreateTexture(host.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       size.w, size.h);
        if (host.sharp) {
            SDL_SetTextureScaleMode(host.sharp, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(host.sharp, SDL_BLENDMODE_NONE);
        }
        host.sharp_w = size.w;
        host.sharp_h = size.h;
    }
    return host.sharp;
}

// The frame sharply scaled on the processor into a texture of the output rectangle's size,
// drawn one to one: for a renderer that works on the processor anyway, this costs a fraction
// of its own smoothing. 0 when it cannot be done here (the caller then scales by textures).
static int draw_on_processor(host_rect r, host_size size)
{
    if (r.w < 1 || r.h < 1 || r.w > SHARP_MAX || r.h > SHARP_MAX)
        return 0;
    if (!host.scaled || host.scaled_w != r.w || host.scaled_h != r.h) {
        if (host.scaled)
            SDL_DestroyTexture(host.scaled);
        free(host.rows);
        // In the window's own layout when it is one the scaler writes (its alpha ignored),
        // so that drawing it is a plain copy.
        uint32_t format = SDL_GetWindowPixelFormat(host.win);
        if (format != SDL_PIXELFORMAT_RGB888)
            format = SDL_PIXELFORMAT_ARGB8888;
        host.scaled = SDL_CreateTexture(host.ren, format, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
        host.rows = (uint32_t *)malloc((size_t)SCREEN_H * (size_t)r.w * 4);
        host.scaled_w = r.w;
        host.scaled_h = r.h;
        if (!host.scaled || !host.rows) {
            host.on_processor = 0;  // for good: the texture path takes over
            return 0;
        }
        SDL_SetTextureBlendMode(host.scaled, SDL_BLENDMODE_NONE);
    }
    void *pixels = NULL;
    int pitch = 0;
    if (SDL_LockTexture(host.scaled, NULL, &pixels, &pitch) != 0)
        return 0;
    int ok = sharp_scale(rgba, SCREEN_W, SCREEN_H, size.w / SCREEN_W, size.h / SCREEN_H,
                         (uint32_t *)pixels, r.w, r.h, pitch, host.rows);
    SDL_UnlockTexture(host.scaled);
    if (!ok)
        return 0;
    SDL_Rect dst = {r.x, r.y, r.w, r.h};
    SDL_RenderCopy(host.ren, host.scaled, NULL, &dst);
    return 1;
}

// Black where the frame is not: only the bars, as clearing the whole output would cost a
// renderer on the processor a pass over every pixel.
static void fill_bars(int w, int h, host_rect r)
{
    // Each side on its own: rounding can leave a row or column on the side that has no bar.
    const SDL_Rect sides[4] = {
        {0, 0, r.x, h},
        {r.x + r.w, 0, w - r.x - r.w, h},
        {r.x, 0, r.w, r.y},
        {r.x, r.y + r.h, r.w, h - r.y - r.h},
    };
    SDL_Rect bars[4];
    int n = 0;
    for (const SDL_Rect &side : sides)
        if (side.w > 0 && side.h > 0)
            bars[n++] = side;
    SDL_SetRenderDrawColor(host.ren, 0, 0, 0, 255);
    if (n)
        SDL_RenderFillRects(host.ren, bars, n);
}

static void draw(void)
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(host.ren, &w, &h) != 0)
        SDL_GetWindowSize(host.win, &w, &h);
    host_rect r = host_letterbox(w, h);
    host_size size = host_sharp_size(r);
    if (host.on_processor) {
        fill_bars(w, h, r);
        if (draw_on_processor(r, size)) {
            SDL_RenderPresent(host.ren);
            return;
        }
    }
    SDL_UpdateTexture(host.tex, NULL, rgba, SCREEN_W * 4);
    SDL_Rect dst = {r.x, r.y, r.w, r.h};
    // When the whole multiple fills the rectangle, or is the frame itself, there is nothing
    // to smooth: one pixel-by-pixel copy does it.
    int exact = size.w == r.w && size.h == r.h;
    int plain = size.w == SCREEN_W && size.h == SCREEN_H;
    SDL_Texture *sharp = exact || plain ? NULL : sharp_texture(size);
    SDL_SetTextureScaleMode(host.tex, plain && !exact ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (sharp) {
        SDL_SetRenderTarget(host.ren, sharp);
        SDL_RenderCopy(host.ren, host.tex, NULL, NULL);
        SDL_SetRenderTarget(host.ren, NULL);
    }
    SDL_SetRenderDrawColor(host.ren, 0, 0, 0, 255);
    SDL_RenderClear(host.ren);
    SDL_RenderCopy(host.ren, sharp ? sharp : host.tex, NULL, &dst);
    SDL_RenderPresent(host.ren);
}

// The rectangle of the frame that differs from the one composed last (empty when none does),
// that one then brought up to date: palette indices compared, colours made only for the rows
// that changed (all of them when the palette did, or at the first frame).
static sharp_part compose(void)
{
    if (!host.composed || screen_palette != composed_palette) {
        host.composed = 1;
        composed_palette = screen_palette;
        memcpy(composed_px, screen_px, sizeof composed_px);
        screen_rgba(rgba);
        return sharp_part{0, 0, SCREEN_W, SCREEN_H};
    }
    sharp_part p = {SCREEN_W, SCREEN_H, 0, 0};
    for (int y = 0; y < SCREEN_H; y++) {
        uint8_t *a = screen_px + y * SCREEN_W, *b = composed_px + y * SCREEN_W;
        if (memcmp(a, b, SCREEN_W) == 0)
            continue;
        p.y0 = p.y0 < y ? p.y0 : y;
        p.y1 = y + 1;
        int x0 = 0, x1 = SCREEN_W;
        while (a[x0] == b[x0])
            x0++;
        while (a[x1 - 1] == b[x1 - 1])
            x1--;
        p.x0 = p.x0 < x0 ? p.x0 : x0;
        p.x1 = p.x1 > x1 ? p.x1 : x1;
        memcpy(b, a, SCREEN_W);
    }
    if (p.y1 <= p.y0)
        return sharp_part{0, 0, 0, 0};
    screen_rgba_rows(rgba, p.y0, p.y1);
    return p;
}

static void ask_software(void);

// The window's surface cannot be drawn here (a display of unusual pixels): SDL's software
// renderer draws the window from now on.
static int fall_back_to_renderer(void)
{
    host.direct = 0;
    ask_software();
    host.ren = SDL_CreateRenderer(host.win, -1, SDL_RENDERER_SOFTWARE);
    host.tex = host.ren ? SDL_CreateTexture(host.ren, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H)
                        : NULL;
    if (host.tex)
        SDL_SetTextureBlendMode(host.tex, SDL_BLENDMODE_NONE);
    host.on_processor = 1;
    return 0;
}

// The frame drawn straight into the window's own surface, and only the part drawn sent to
// the display. 0 when the surface cannot be drawn here.
static int draw_direct(sharp_part changed, int whole)
{
    SDL_Surface *s = SDL_GetWindowSurface(host.win);
    if (!s)
        return fall_back_to_renderer();
    // A new surface (the window was resized, or went full screen) holds nothing yet.
    if (s != host.surface || s->w != host.surface_w || s->h != host.surface_h)
        whole = 1;
    size_t need = (size_t)SCREEN_H * (size_t)(s->w > 0 ? s->w : 1);
    if (need > host.rows_size) {
        free(host.rows);
        host.rows = (uint32_t *)malloc(need * 4);
        host.rows_size = host.rows ? need : 0;
        if (!host.rows)
            return fall_back_to_renderer();
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return fall_back_to_renderer();
    SDL_Rect written;
    int ok = surface_draw(s, rgba, changed, whole, host.rows, &written);
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    if (!ok)
        return fall_back_to_renderer();
    host.surface = s;
    host.surface_w = s->w;
    host.surface_h = s->h;
    if (written.w > 0 && written.h > 0)
        SDL_UpdateWindowSurfaceRects(host.win, &written, 1);
    return 1;
}

int host_window_presents(void) { return host.window_presents; }

void host_screenshot(void)
{
    char path[PATH_BYTES];
    if (!host.screenshots[0]) {
        fputs("screenshot not taken: the saves folder's name is too long\n", stderr);
    } else if (png_screenshot(rgba, host.screenshots, path, sizeof path)) {
        fprintf(stderr, "screenshot: %s\n", path);
    } else {
        fprintf(stderr, "%s: cannot be written: screenshot not taken\n", path);
    }
}

void host_present(void)
{
    // Only what the game drew and its palette events change the frame: a page standing still
    // is not looked at again.
    int drawn = g.view.draw_count != 0 || g.event_count != 0;
    screen_draw(&g);
    og_output_begin(&g);
    // A timedemo composes its frames but shows none: their colours are only for screenshots.
    if (host.headless && !host.shots)
        return;
    sharp_part changed = drawn || !host.composed ? compose() : sharp_part{0, 0, 0, 0};
    if (host.shots) {
        int before = host.presents;
        host.presents++;
        if (before % SHOT_EVERY == 0)
            shot();
    }
    if (!host.direct && (!host.ren || !host.tex))
        return;
    // The game flips twice a frame and many pages stand still for seconds: a frame the window
    // already shows is neither uploaded nor presented again, unless the window lost it; and
    // straight into the window's surface, only what changed is drawn.
    if (!host.redraw && changed.y1 <= changed.y0)
        return;
    int whole = host.redraw;
    host.redraw = 0;
    host.window_presents++;
    if (host.direct && draw_direct(changed, whole))
        return;
    if (host.ren && host.tex)
        draw();
}

// FARFOLD_VERBOSE set (and not 0): how the window is drawn, and why, is said on stderr.
static int verbose(void)
{
    const char *v = SDL_getenv("FARFOLD_VERBOSE");
    return v && v[0] && strcmp(v, "0") != 0;
}

// Whether SDL has a render driver of this name.
static int render_driver_exists(const char *name)
{
    int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; i++) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && strcmp(info.name, name) == 0)
            return 1;
    }
    return 0;
}

static void list_render_drivers(void)
{
    int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; i++) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0)
            fprintf(stderr, "%s%s", i ? ", " : "", info.name);
    }
    fputs("\n", stderr);
}

// SDL's software renderer, drawing into the window's own surface rather than through a
// texture of another renderer.
static void ask_software(void)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The window at `scale` times 320 x 240, made smaller while it does not fit the desktop.
static SDL_Window *make_window(int scale)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        while (scale > 1 && (scale * SCREEN_W > usable.w || scale * 240 > usable.h))
            scale--;
    return SDL_CreateWindow("Farfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            scale * SCREEN_W, scale * 240,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

static SDL_Renderer *make_renderer(SDL_Window *win)
{
    SDL_Renderer *ren =
        SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return ren ? ren : SDL_CreateRenderer(win, -1, 0);
}

int host_open_window(const char *renderer, int scale)
{
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON", "1");
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON_SMALL", "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (renderer && !render_driver_exists(renderer)) {
        fprintf(stderr,
                "--renderer %s: not one of SDL's renderers here: ignored; they are: ", renderer);
        list_render_drivers();
        renderer = NULL;
    }
    // A renderer named in SDL's own environment variable is the player's choice too. Else the
    // choice is made before SDL's video starts, as a probe runs in a process of its own.
    const char *named = renderer ? renderer : SDL_getenv("SDL_RENDER_DRIVER");
    renderer_choice choice;
    if (named && named[0]) {
        int software = strcmp(named, "software") == 0;
        choice = {software ? RENDERER_SURFACE : RENDERER_DEFAULT, 0,
                  renderer ? "named by --renderer" : "named by SDL_RENDER_DRIVER"};
        if (!software)
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, named);
    } else {
        choice = renderer_choose();
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return host_fail("SDL_Init: %s\n", SDL_GetError());
    host.win = make_window(scale);
    if (!host.win)
        return host_fail("SDL: %s\n", SDL_GetError());
    if (choice.way == RENDERER_SURFACE) {
        // The window's own pixels, without a renderer of SDL's between: one copy a frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        host.direct = SDL_GetWindowSurface(host.win) != NULL;
        if (!host.direct)
            ask_software();
    }
    if (!host.direct) {
        host.ren = make_renderer(host.win);
        if (!host.ren)
            return host_fail("SDL: %s\n", SDL_GetError());
        host.tex = SDL_CreateTexture(host.ren, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
        if (!host.tex)
            return host_fail("SDL: %s\n", SDL_GetError());
        // The frame is opaque: drawn with blending, a renderer on the processor would mix every
        // pixel with what was under it.
        SDL_SetTextureBlendMode(host.tex, SDL_BLENDMODE_NONE);
    }
    SDL_RendererInfo info;
    int have_info = host.ren && SDL_GetRendererInfo(host.ren, &info) == 0;
    host.on_processor = have_info && strcmp(info.name, "software") == 0;
    if (verbose()) {
        if (host.direct)
            fprintf(stderr, "drawing straight into the window's surface (%s)\n", choice.why);
        else
            fprintf(stderr, "drawing with SDL's %s renderer (%s)\n", have_info ? info.name : "?",
                    choice.why);
    }
    return 0;
}
