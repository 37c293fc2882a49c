/*
 * Chooses between drawing on the window's own surface and SDL's default renderer. renderer_choose
 * drives it: it gathers facts from the environment, SDL and the device nodes, loads the answer
 * kept by an earlier start, and passes both to renderer_decide, which does no I/O. Only when that
 * choice asks for it is a child process started to create an OpenGL context and report the
 * renderer's name through a pipe. A definite answer is stored with a key built from the facts, so
 * a later start with the same key needs no probe.
 */
#include "host/renderer.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The probe runs in a child process: not on Windows, nor in a browser page.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define RENDERER_PROBES 1
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/files.h"
#include "host/host_state.h"
#include "host/startup.h"

enum {
    GL_RENDERER_NAME = 0x1F01,  // glGetString's name for the renderer's description
    PROBE_WAIT_MS = 5000,       // a probe that has not answered by then is ended
    KEPT_MAX = 4096,            // a kept answer's file is never longer
    NODES_MAX = 16,
};

static const char KEPT_FILE[] = "renderer";
// The first line of a kept file. The whole text is compared, so changing this string makes earlier
// kept answers stop matching.
static const char KEPT_HEADER[] = "farfold renderer 1";

// An unset or empty variable counts as off, as do 0 and, in either case, false, no and off; other
// values count as on.
static int is_true(const char *v)
{
    return v && v[0] && strcmp(v, "0") != 0 && SDL_strcasecmp(v, "false") != 0 &&
           SDL_strcasecmp(v, "no") != 0 && SDL_strcasecmp(v, "off") != 0;
}

// The match is exact and case-sensitive; a null v, as from an unset variable, skips the loop and
// gives 0.
static int is_one_of(const char *v, const char *const *names, int n)
{
    for (int i = 0; v && i < n; i++)
        if (strcmp(v, names[i]) == 0)
            return 1;
    return 0;
}

#ifdef RENDERER_PROBES
// Whether a GL renderer's description is one of the software rasterisers.
static int gl_name_on_processor(const char *name)
{
    // Searched for anywhere in the description, since the name may come with more text: "llvmpipe
    // (LLVM 15.0.7, 256 bits)" matches the first entry.
    const char *const software[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader",
                                    "swrast"};
    for (const char *s : software)
        if (strstr(name, s))
            return 1;
    return 0;
}
#endif

// Appends label and value (none: nothing) to out, cut at its size.
static void append(char *out, size_t size, const char *label, const char *value)
{
    size_t used = strlen(out);
    // Needs room for at least one character besides the terminator; out must already hold a
    // terminated string, as its end is where writing starts.
    if (used + 1 < size)
        snprintf(out + used, size - used, "%s%s", label, value ? value : "");
}

#ifdef __linux__
static int compare_names(const void *a, const void *b)
{
    return strcmp((const char *)a, (const char *)b);
}
#endif

// The graphics drivers' render nodes this user can open, each named with its driver in
// `names`; -1 where render nodes are not how graphics drivers show.
static int count_render_nodes(char *names, size_t size)
{
#ifdef __linux__
    char found[NODES_MAX][96];
    int n = 0, usable = 0;
    DIR *d = opendir("/dev/dri");
    if (d) {
        struct dirent *e;
        while ((e = readdir(d)) != NULL && n < NODES_MAX) {
            // The limit of 32 characters keeps the paths built below within their buffers: the
            // longer one takes 15 + 32 + 14 characters of 96.
            if (strncmp(e->d_name, "renderD", 7) != 0 || strlen(e->d_name) > 32)
                continue;
            char path[64], link[256], driver_path[96];
            snprintf(path, sizeof path, "/dev/dri/%s", e->d_name);
            // Both reading and writing must be permitted for a node to count; one that fails is
            // still listed, marked closed, so a change of permissions changes the key.
            int open = access(path, R_OK | W_OK) == 0;
            usable += open;
            snprintf(driver_path, sizeof driver_path, "/sys/class/drm/%s/device/driver", e->d_name);
            ssize_t len = readlink(driver_path, link, sizeof link - 1);
            // readlink adds no terminator and returns -1 on failure, which here leaves an empty
            // driver name.
            link[len > 0 ? len : 0] = 0;
            // Keeps the last part of the link: one ending in "/drivers/i915" gives "i915", and the
            // entry becomes "renderD128:i915".
            const char *driver = strrchr(link, '/') ? strrchr(link, '/') + 1 : link;
            snprintf(found[n++], sizeof found[0], "%s:%.40s%s", e->d_name, driver,
                     open ? "" : ":closed");
        }
        closedir(d);
    }
    // readdir promises no order; sorting keeps the key the same from start to start while the
    // nodes are the same.
    qsort(found, (size_t)n, sizeof found[0], compare_names);
    for (int i = 0; i < n; i++)
        append(names, size, found[i], " ");
    // The proprietary NVIDIA driver may show no render node.
    if (access("/dev/nvidiactl", R_OK | W_OK) == 0) {
        usable++;
        append(names, size, "nvidiactl ", nullptr);
    }
    return usable;
#else
    (void)names;
    (void)size;
    return -1;
#endif
}

void renderer_gather(renderer_facts *f)
{
    memset(f, 0, sizeof *f);
    const char *gallium[] = {"llvmpipe", "softpipe", "swr"};
    const char *loader[] = {"swrast", "kms_swrast", "llvmpipe", "softpipe"};
    // The first variable that matches is the one recorded. None of the three goes into the key,
    // because renderer_decide settles on them before it looks at a kept answer.
    if (is_true(SDL_getenv("LIBGL_ALWAYS_SOFTWARE")))
        f->software_gl = "LIBGL_ALWAYS_SOFTWARE";
    else if (is_one_of(SDL_getenv("GALLIUM_DRIVER"), gallium, 3))
        f->software_gl = "GALLIUM_DRIVER";
    else if (is_one_of(SDL_getenv("MESA_LOADER_DRIVER_OVERRIDE"), loader, 4))
        f->software_gl = "MESA_LOADER_DRIVER_OVERRIDE";
    const char *headless[] = {"dummy", "offscreen", "evdev"};
    f->no_display = is_one_of(SDL_getenv("SDL_VIDEODRIVER"), headless, 3);
    SDL_RendererInfo info;
    // Index 0 is the first driver in SDL's list; an empty list or a failed query leaves this 0,
    // and then no probe is made.
    f->default_is_gl = SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 &&
                       strcmp(info.name, "opengl") == 0;
    char nodes[NODES_MAX * 100] = "";
    f->render_nodes = count_render_nodes(nodes, sizeof nodes);
    SDL_version v;
    SDL_GetVersion(&v);
    char *k = f->key;
    size_t size = sizeof f->key;
    snprintf(k, size, "sdl %d.%d.%d", v.major, v.minor, v.patch);
    // An unset variable leaves its label with nothing after it, so the fields keep their places in
    // the key.
    append(k, size, "; video ", SDL_getenv("SDL_VIDEODRIVER"));
    append(k, size, "; display ", SDL_getenv("DISPLAY"));
    append(k, size, "; wayland ", SDL_getenv("WAYLAND_DISPLAY"));
    append(k, size, "; nodes ", nodes);
    append(k, size, "; glx ", SDL_getenv("__GLX_VENDOR_LIBRARY_NAME"));
    append(k, size, "; prime ", SDL_getenv("DRI_PRIME"));
    // A line break in a variable would split the kept file's lines.
    for (char *c = k; *c; c++)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
}

void renderer_keep_text(char *out, size_t size, const char *key, int way)
{
    snprintf(out, size, "%s\n%s\n%s\n", KEPT_HEADER, key,
             way == RENDERER_SURFACE ? "surface" : "default");
}

// The way a kept answer gives for the key, or -1 when it gives none.
static int kept_way(const char *kept, const char *key)
{
    if (!kept)
        return -1;
    // The 64 extra bytes hold the header, the way's word, three line breaks and the terminator, so
    // even a full key is compared uncut.
    char surface[RENDERER_KEY_BYTES + 64], other[RENDERER_KEY_BYTES + 64];
    renderer_keep_text(surface, sizeof surface, key, RENDERER_SURFACE);
    renderer_keep_text(other, sizeof other, key, RENDERER_DEFAULT);
    return strcmp(kept, surface) == 0 ? RENDERER_SURFACE
           : strcmp(kept, other) == 0 ? RENDERER_DEFAULT
                                      : -1;
}

// The order matters: signs that settle the matter come before the kept answer, so they override
// it. A node count of -1 is not 0 and falls through to the kept answer. The last return sets
// probe, with the default renderer as the way to use should the probe give no answer.
renderer_choice renderer_decide(const renderer_facts *f, const char *kept)
{
    if (f->no_display)
        return {RENDERER_SURFACE, 0, "SDL's video driver has no display"};
    if (!f->default_is_gl)
        return {RENDERER_DEFAULT, 0, "SDL's first renderer here is not OpenGL"};
    if (f->software_gl)
        return {RENDERER_SURFACE, 0, "the environment asks for a software OpenGL"};
    if (f->render_nodes == 0)
        return {RENDERER_SURFACE, 0,
                "no graphics driver's render node: OpenGL would draw on the processor"};
    int way = kept_way(kept, f->key);
    if (way >= 0)
        return {way, 0, "as a probe found at an earlier start"};
    return {RENDERER_DEFAULT, 1, "only a probe of OpenGL can tell"};
}

int renderer_probe(void)
{
#ifndef RENDERER_PROBES
    return -1;
#else
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // Emptied before the fork so that the child does not start with a copy of output still waiting
    // in the buffers.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        // The child: whatever OpenGL loads, its threads and its memory end with it. Its
        // drivers' warnings are not the player's business.
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        // Stays '?' if any step below fails: the window, the context, the function lookup or the
        // name. The parent turns that into -1.
        char answer = '?';
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            // A GL context needs a window to be created on; this one is a single pixel and hidden.
            SDL_Window *w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            SDL_GLContext c = w ? SDL_GL_CreateContext(w) : NULL;
            typedef const unsigned char *(*gl_string_fn)(unsigned int);
            gl_string_fn gl_string = c ? (gl_string_fn)SDL_GL_GetProcAddress("glGetString") : NULL;
            const char *name = gl_string ? (const char *)gl_string(GL_RENDERER_NAME) : NULL;
            if (name)
                answer = gl_name_on_processor(name) ? '1' : '0';
        }
        ssize_t written = write(fds[1], &answer, 1);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which are the
        // parent's to run and flush.
        _exit(written == 1 ? 0 : 1);
    }
    // With the parent's copy of the write end closed, a child that dies without answering ends the
    // pipe: poll returns at once and read gives 0, instead of the full wait passing.
    close(fds[1]);
    char answer = '?';
    struct pollfd p = {fds[0], POLLIN, 0};
    int ready = poll(&p, 1, PROBE_WAIT_MS);
    // Covers a timeout, a failed poll and a pipe that ended empty. The child has not been waited
    // for yet, so its pid cannot have passed to another process.
    if (ready <= 0 || read(fds[0], &answer, 1) != 1)
        kill(pid, SIGKILL);
    close(fds[0]);
    // Reaps the child in each case, so that no zombie is left; after a kill or an answer it has
    // little left to do.
    waitpid(pid, NULL, 0);
    return answer == '1' ? 1 : answer == '0' ? 0 : -1;
#endif
}

renderer_choice renderer_choose(void)
{
#ifdef __EMSCRIPTEN__
    // A browser page draws through the browser's own graphics, which SDL reaches as it does.
    return {RENDERER_DEFAULT, 0, "a browser page"};
#endif
    renderer_facts f;
    renderer_gather(&f);
    char folder[PATH_BYTES], path[PATH_BYTES];
    int have_folder = files_user_folder(folder, sizeof folder);
    int have_path = have_folder && files_find(folder, KEPT_FILE, path, sizeof path);
    size_t size = 0;
    uint8_t *bytes = have_path ? files_slurp(path, &size) : NULL;
    char *kept = NULL;
    // A file of KEPT_MAX bytes or more is ignored as if there were none. The copy adds the
    // terminator that the string comparison in kept_way needs.
    if (bytes && size < KEPT_MAX) {
        kept = (char *)malloc(size + 1);
        if (kept) {
            memcpy(kept, bytes, size);
            kept[size] = 0;
        }
    }
    free(bytes);
    renderer_choice c = renderer_decide(&f, kept);
    // The choice points only at string literals, not into the kept text, so it outlives this.
    free(kept);
    if (!c.probe)
        return c;
    int on_processor = renderer_probe();
    // No answer leaves the way from renderer_decide, the default renderer, and returns before
    // anything is kept, so the next start can probe again.
    if (on_processor < 0) {
        c.why = "a probe found no OpenGL";
        return c;
    }
    c.way = on_processor ? RENDERER_SURFACE : RENDERER_DEFAULT;
    c.why = on_processor ? "a probe found OpenGL drawing on the processor"
                         : "a probe found OpenGL on a graphics driver";
    // Kept for the next start; a folder that cannot be written only means probing again.
    char text[RENDERER_KEY_BYTES + 64];
    renderer_keep_text(text, sizeof text, f.key, c.way);
    // Built afresh from the folder, as the search above may have found no file; a result that
    // reaches the buffer's size was cut and is not written to.
    int n = snprintf(path, sizeof path, "%s/%s", folder, KEPT_FILE);
    if (have_folder && n > 0 && (size_t)n < sizeof path && files_make_folders(folder))
        files_write_whole(path, text, (long)strlen(text));
    return c;
}
