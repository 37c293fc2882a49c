// PLACEHOLDER for the docked pages and prompts: draws nothing; every prompt but the title's
// closes at once. The station framework replaces this file.
#include "game/og_station.h"

#include <string.h>

#include "game/og_dsmap.h"
#include "game/og_render.h"
#include "game/og_title.h"

int og_station_key(og_game *g, uint8_t key)
{
    if (g->prompt == 240)
        return og_title_key(g, key);
    return 0;
}

int og_station_idle(og_game *g)
{
    (void)g;
    return 0;
}

int og_station_resume(og_game *g)
{
    (void)g;
    return 0;
}

void bytes_centred(og_game *g, const uint8_t *text, int length, int y, int colour)
{
    uint8_t b[128];
    int n = length < (int)sizeof b - 1 ? length : (int)sizeof b - 1;
    memcpy(b, text, (size_t)n);
    b[n] = 0;
    og_render_text(&g->view, colour, 160 - og_text_width(b) / 2, y, b, n, 0);
}

void text_centred(og_game *g, uint16_t t, int max, int y, int colour)
{
    uint8_t b[512];
    int n = og_ds_text(g, t, b, max < (int)sizeof b ? max : (int)sizeof b);
    bytes_centred(g, b, n, y, colour);
}
