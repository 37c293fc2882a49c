// Preloaded into the program by bench/first_frame.sh: notes the wall-clock time at which the
// first frame has been handed to the window (the first of SDL_RenderPresent,
// SDL_UpdateWindowSurface or SDL_UpdateWindowSurfaceRects to return), and the processor time
// the process had used by then (all its threads), in the file named by
// FARFOLD_FIRST_FRAME_FILE, whichever way the program draws. The program is not changed.
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

namespace {

int noted;

void note(void)
{
    if (noted)
        return;
    noted = 1;
    struct timespec t, cpu;
    clock_gettime(CLOCK_REALTIME, &t);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const char *path = getenv("FARFOLD_FIRST_FRAME_FILE");
    FILE *f = path ? fopen(path, "w") : nullptr;
    if (!f)
        return;
    fprintf(f, "%lld.%09ld %lld.%09ld\n", (long long)t.tv_sec, t.tv_nsec, (long long)cpu.tv_sec,
            cpu.tv_nsec);
    fclose(f);
}

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer *renderer)
{
    static auto f = real<void (*)(SDL_Renderer *)>("SDL_RenderPresent");
    f(renderer);
    note();
}

int SDL_UpdateWindowSurface(SDL_Window *window)
{
    static auto f = real<int (*)(SDL_Window *)>("SDL_UpdateWindowSurface");
    int r = f(window);
    note();
    return r;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window *window, const SDL_Rect *rects, int numrects)
{
    static auto f =
        real<int (*)(SDL_Window *, const SDL_Rect *, int)>("SDL_UpdateWindowSurfaceRects");
    int r = f(window, rects, numrects);
    note();
    return r;
}
}
