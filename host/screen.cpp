// PLACEHOLDER for the frame composition: nothing is drawn and the frame stays black.
#include "host/screen.h"

void screen_init(void)
{
}

void screen_draw(og_game *g)
{
    (void)g;
}

void screen_rgba(uint32_t *out)
{
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++)
        out[i] = 0xFF000000u;
}
