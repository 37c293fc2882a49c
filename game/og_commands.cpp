// PLACEHOLDER for the player commands: the pause never ends by itself.
#include "game/og_commands.h"

int og_pause_idle(og_game *g)
{
    (void)g;
    return 0;
}
