// The AdLib sound-effect engine. PLACEHOLDER: see og_adfx.h.
#include "game/og_adfx.h"

#include "game/og_sound.h"

void og_adfx_queue(og_game *g, uint8_t id)
{
    (void)g;
    (void)id;
}

void og_adfx_install(og_game *g)
{
    g->timer_handler = 0;
    g->timer_divisor = 0x5555;
}

void og_adfx_init(og_game *g)
{
    (void)g;
}

void og_adfx_tick(og_game *g)
{
    og_timer_tick(g);
}
