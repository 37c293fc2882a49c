// PLACEHOLDER for the player commands: the key bar is not drawn, keys run no command and the
// pause never ends by itself. The command dispatcher replaces this file.
#include "game/og_commands.h"

int og_commands(og_game *g)
{
    g->key = 0xFF;
    return 0;
}

void og_key_bar(og_game *g) { (void)g; }

void og_cockpit(og_game *g) { g->page_shown = 0; }

int og_pause_idle(og_game *g)
{
    (void)g;
    return 0;
}
