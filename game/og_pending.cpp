// PLACEHOLDERS for game parts not written yet, and the few small entry points of other
// modules built here for real until their modules arrive; see og_pending.h.
#include "game/og_pending.h"

#include <string.h>

#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_combat.h"
#include "game/og_geometry.h"
#include "game/og_ships.h"

int og_save_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_load_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_define_keys(og_game *g)
{
    (void)g;
    return 0;
}

int og_joystick(og_game *g)
{
    (void)g;
    return 0;
}

int og_mouse(og_game *g)
{
    (void)g;
    return 0;
}

int og_save_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}

int og_load_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}

int og_define_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}
