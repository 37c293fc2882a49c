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
#include "host/screen.h"
#include "host/sharp.h"

enum {
    SHOT_EVERY = 25,
    GL_RENDERER_NAME = 0x1F01,  // glGetString's name for the renderer's description
};

static uint32_t rgba[SCREEN_W * SCREEN_H];   // the frame composed last
static uint32_t shown[SCREEN_W * SCREEN_H];  // the frame in the window now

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
    screen_draw(&g);
    og_output_begin(&g);
    // A timedemo composes its frames but shows none: their colours are only for screenshots.
    if (host.headless && !host.shots)
        return;
    screen_rgba(rgba);
    if (host.shots) {
        int before = host.presents;
        host.presents++;
        if (before % SHOT_EVERY == 0)
            shot();
    }
    if (!host.ren || !host.tex)
        return;
    // The game flips twice a frame and many pages stand still for seconds: a frame the window
    // already shows is neither uploaded nor presented again, unless the window lost it.
    if (!host.redraw && memcmp(rgba, shown, sizeof rgba) == 0)
        return;
    host.redraw = 0;
    memcpy(shown, rgba, sizeof shown);
    host.window_presents++;
    draw();
}

// Whether an OpenGL renderer draws on the processor (Mesa's software rasterisers and the
// like): scaling through it costs more than SDL's own software renderer, which then draws
// straight into the window.
static int gl_on_processor(SDL_Renderer *ren)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) != 0 || strncmp(info.name, "opengl", 6) != 0)
        return 0;
    typedef const unsigned char *(*gl_string_fn)(unsigned int);
    gl_string_fn gl_string = (gl_string_fn)SDL_GL_GetProcAddress("glGetString");
    if (!gl_string || !SDL_GL_GetCurrentContext())
        return 0;
    const char *name = (const char *)gl_string(GL_RENDERER_NAME);
    if (!name)
        return 0;
    const char *const software[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader",
                                    "swrast"};
    for (const char *s : software)
        if (strstr(name, s))
            return 1;
    return 0;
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
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return host_fail("SDL_Init: %s\n", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (renderer && !render_driver_exists(renderer)) {
        fprintf(stderr,
                "--renderer %s: not one of SDL's renderers here: ignored; they are: ", renderer);
        list_render_drivers();
        renderer = NULL;
    }
    // A renderer named in SDL's own environment variable is the player's choice too.
    int chosen = renderer != NULL || SDL_getenv("SDL_RENDER_DRIVER") != NULL;
    if (renderer && strcmp(renderer, "software") == 0)
        ask_software();
    else if (renderer)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    host.win = make_window(scale);
    if (!host.win)
        return host_fail("SDL: %s\n", SDL_GetError());
    host.ren = make_renderer(host.win);
    // The same window takes the software renderer: a window made again would be a second
    // window to the desktop, and to anything that found the first.
    if (host.ren && !chosen && gl_on_processor(host.ren)) {
        SDL_DestroyRenderer(host.ren);
        ask_software();
        host.ren = make_renderer(host.win);
    }
    if (!host.ren)
        return host_fail("SDL: %s\n", SDL_GetError());
    host.tex = SDL_CreateTexture(host.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_W, SCREEN_H);
    if (!host.tex)
        return host_fail("SDL: %s\n", SDL_GetError());
    // The frame is opaque: drawn with blending, a renderer on the processor would mix every
    // pixel with what was under it.
    SDL_SetTextureBlendMode(host.tex, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    host.on_processor =
        SDL_GetRendererInfo(host.ren, &info) == 0 && strcmp(info.name, "software") == 0;
    return 0;
}
