// How the window is drawn, chosen before it opens: straight into the window's own surface on
// the processor, or through SDL's default renderer (OpenGL on Linux). Where OpenGL would
// itself draw on the processor (Mesa's software rasterisers, as on a machine without a
// graphics driver) the window surface costs far less, and creating a GL context only to find
// that out costs more than it saves: the answer is taken from cheap signs where there are
// some, else from a probe in a child process (so that nothing it loads stays), kept in the
// per-user data folder for the next start.
#ifndef HOST_RENDERER_H
#define HOST_RENDERER_H

#include <stddef.h>

enum {
    RENDERER_SURFACE = 0,  // the window's own surface, drawn on the processor
    RENDERER_DEFAULT = 1,  // SDL's default renderer
    RENDERER_KEY_BYTES = 768,
};

// What the choice is made from, gathered before SDL's video starts.
struct renderer_facts {
    const char *software_gl;  // the environment variable asking for a software-only GL, or none
    int no_display;           // SDL_VIDEODRIVER names a driver without a display (dummy, offscreen)
    int default_is_gl;        // SDL's first render driver is OpenGL
    int render_nodes;         // graphics drivers' nodes this user can open; -1: cannot tell here
    char key[RENDERER_KEY_BYTES];  // all the answer depends on, to match a kept answer against
};

struct renderer_choice {
    int way;          // RENDERER_...
    int probe;        // only a probe can tell (way is then what to do if it cannot)
    const char *why;  // in a few words, for --verbose
};

void renderer_gather(renderer_facts *f);

// The choice from the facts and the answer kept from an earlier start (its file's text), if
// any: kept counts only when its key is the facts' key.
renderer_choice renderer_decide(const renderer_facts *f, const char *kept);

// A kept answer's text for the key and way.
void renderer_keep_text(char *out, size_t size, const char *key, int way);

// Asks a child process whether OpenGL draws on the processor: 1 it does, 0 it does not, -1
// no answer (no OpenGL, or a system without child processes).
int renderer_probe(void);

// The whole choice for a window about to open, before SDL's video starts: the facts, the kept
// answer, and a probe when only that can tell (its answer then kept).
renderer_choice renderer_choose(void);

#endif
