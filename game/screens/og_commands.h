// Player commands: the dispatcher of every key-bar button, the pause and the view command.
#ifndef OG_COMMANDS_H
#define OG_COMMANDS_H

#include "game/state/og_game.h"

// Runs the command of the pending key; 0 nothing, 1 go to flight, 2 a page or prompt opened,
// 3 the pause opened, or the result of a page operation.
int og_commands(og_game *g);
// The view command: back to the cockpit from a page, else the next view round the ship; 1 when
// it left a page.
int og_view_command(og_game *g);
int og_pause_open(og_game *g);
// One pass of the pause; 4 when the pause has ended.
int og_pause_idle(og_game *g);

#endif
