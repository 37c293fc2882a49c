// PLACEHOLDERS for game parts not written yet; see og_pending.h.
#include "game/og_pending.h"

int og_status_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_enter_station(og_game *g)
{
    (void)g;
    return 0;
}
