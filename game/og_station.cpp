// PLACEHOLDER for the docked pages and prompts: draws nothing; every prompt closes at once.
#include "game/og_station.h"

int og_station_key(og_game *g, uint8_t key)
{
    (void)g;
    (void)key;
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
