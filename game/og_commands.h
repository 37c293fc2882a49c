// Player commands and the key bar.
// PLACEHOLDER: replaced by the commands' issue.
#ifndef OG_COMMANDS_H
#define OG_COMMANDS_H

#include "game/og_game.h"

// One pass of the pause; 4 when the pause has ended (placeholder: 0).
int og_pause_idle(og_game *g);

#endif
