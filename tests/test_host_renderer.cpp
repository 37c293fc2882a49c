// How the window is drawn: the cheap signs that settle it without a GL context, and the
// answer a probe found at an earlier start, taken only for the same machine and settings.
#include <gtest/gtest.h>
#include <string.h>

#include "host/renderer.h"

namespace {

// Hands renderer_decide made-up facts about a machine, with or without a kept text, and checks the
// way of drawing it picks, whether it asks for a probe and that it gives a reason. This helper
// builds the facts for each row, zeroing the record first so that fields it does not set are 0.
// The last test gathers real facts instead, so it depends on the environment it runs in.
renderer_facts facts(int no_display, int default_is_gl, const char *software_gl, int render_nodes,
                     const char *key)
{
    renderer_facts f;
    memset(&f, 0, sizeof f);
    f.no_display = no_display;
    f.default_is_gl = default_is_gl;
    f.software_gl = software_gl;
    f.render_nodes = render_nodes;
    snprintf(f.key, sizeof f.key, "%s", key);
    return f;
}

// Several rows pair a sign for the surface with a kept default, to show that the signs outrank the
// kept answer. A render node count of -1 means unknown, not none, so that row goes on to the kept
// text.
TEST(Renderer, CheapSignsThenAKeptAnswerThenAProbe)
{
    // The 64 extra bytes make room for the heading and the answer that stand around the key.
    char kept_surface[RENDERER_KEY_BYTES + 64], kept_default[RENDERER_KEY_BYTES + 64];
    renderer_keep_text(kept_surface, sizeof kept_surface, "here", RENDERER_SURFACE);
    renderer_keep_text(kept_default, sizeof kept_default, "here", RENDERER_DEFAULT);
    const struct {
        const char *what;
        renderer_facts f;
        const char *kept;
        int way, probe;
    } cases[] = {
        {"no display (the dummy driver)", facts(1, 1, nullptr, 1, "here"), kept_default,
         RENDERER_SURFACE, 0},
        {"SDL's first renderer is not OpenGL", facts(0, 0, nullptr, -1, "here"), nullptr,
         RENDERER_DEFAULT, 0},
        {"a software GL asked for", facts(0, 1, "LIBGL_ALWAYS_SOFTWARE", 1, "here"), kept_default,
         RENDERER_SURFACE, 0},
        {"no render node", facts(0, 1, nullptr, 0, "here"), kept_default, RENDERER_SURFACE, 0},
        {"a node, nothing kept", facts(0, 1, nullptr, 1, "here"), nullptr, RENDERER_DEFAULT, 1},
        {"a node, kept: surface", facts(0, 1, nullptr, 1, "here"), kept_surface, RENDERER_SURFACE,
         0},
        {"a node, kept: default", facts(0, 1, nullptr, 1, "here"), kept_default, RENDERER_DEFAULT,
         0},
        {"kept for another machine", facts(0, 1, nullptr, 1, "there"), kept_surface,
         RENDERER_DEFAULT, 1},
        {"cannot tell nodes, kept", facts(0, 1, nullptr, -1, "here"), kept_surface,
         RENDERER_SURFACE, 0},
        {"a kept file cut short", facts(0, 1, nullptr, 1, "here"), "farfold renderer 1\nhere\nsurf",
         RENDERER_DEFAULT, 1},
    };
    for (const auto &c : cases) {
        renderer_choice r = renderer_decide(&c.f, c.kept);
        EXPECT_EQ(r.way, c.way) << c.what;
        EXPECT_EQ(r.probe, c.probe) << c.what;
        EXPECT_TRUE(r.why && r.why[0]) << c.what;
    }
}

// Under SDL's dummy video driver the choice is made at once: no probe, no kept file.
TEST(Renderer, DummyVideoDrawsOnTheSurfaceWithoutAProbe)
{
    renderer_facts f;
    renderer_gather(&f);
    // Checked first because the choice below rests on it.
    EXPECT_TRUE(f.no_display) << "the tests run with SDL_VIDEODRIVER=dummy";
    renderer_choice c = renderer_choose();
    EXPECT_EQ(c.way, RENDERER_SURFACE);
    EXPECT_EQ(c.probe, 0);
}

}  // namespace
