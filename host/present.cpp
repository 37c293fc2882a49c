// Frame output: the window and its renderer, the letterboxed presentation and the numbered
// screenshots.
#include <SDL.h>
#include <stdio.h>
#include <string.h>

#include "game/og_render.h"
#include "host/files.h"
#include "host/host_state.h"
#include "host/screen.h"

enum {
    SHOT_EVERY = 25,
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

void host_present(void)
{
    screen_draw(&g);
    og_output_begin(&g);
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
    SDL_UpdateTexture(host.tex, NULL, rgba, SCREEN_W * 4);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(host.ren, &w, &h) != 0)
        SDL_GetWindowSize(host.win, &w, &h);
    host_rect r = host_letterbox(w, h);
    SDL_Rect dst = {r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(host.ren, 0, 0, 0, 255);
    SDL_RenderClear(host.ren);
    SDL_RenderCopy(host.ren, host.tex, NULL, &dst);
    SDL_RenderPresent(host.ren);
}

int host_open_window(void)
{
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON", "1");
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON_SMALL", "1");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return host_fail("SDL_Init: %s\n", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    host.win = SDL_CreateWindow("Farfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host.win)
        return host_fail("SDL: %s\n", SDL_GetError());
    host.ren = SDL_CreateRenderer(host.win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!host.ren)
        host.ren = SDL_CreateRenderer(host.win, -1, 0);
    if (!host.ren)
        return host_fail("SDL: %s\n", SDL_GetError());
    host.tex = SDL_CreateTexture(host.ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
    if (!host.tex)
        return host_fail("SDL: %s\n", SDL_GetError());
    return 0;
}
