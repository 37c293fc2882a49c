// PLACEHOLDER for the title screen: draws nothing and asks the main loop for nothing.
#include "game/og_title.h"

int og_title_open(og_game *g)
{
    (void)g;
    return 0;
}

int og_title_frame(og_game *g)
{
    // The title paces itself through the host's wait, as every animated frame does; without
    // it the title mode would spin flat out until the real title screen arrives.
    if (g->wait_for)
        g->wait_for(g, g->ticks + 2, 0);
    return 0;
}

int og_start_game(og_game *g, int hour, int minute, int second, int hundredths)
{
    (void)g;
    (void)hour;
    (void)minute;
    (void)second;
    (void)hundredths;
    return 0;
}
