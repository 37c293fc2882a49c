// Player commands: the dispatcher of every key-bar button, the key bar itself, the pause and
// the short flight commands.
#ifndef OG_COMMANDS_H
#define OG_COMMANDS_H

#include "game/og_game.h"

// Runs the command of the pending key; 0 nothing, 1 go to flight, 2 a page or prompt opened,
// 3 the pause opened, or the result of a page operation.
int og_commands(og_game *g);
// Keeps the drawn key bar in step with the wanted commands.
void og_key_bar(og_game *g);
void og_cockpit(og_game *g);
int og_view_command(og_game *g);
int og_pause_open(og_game *g);
// One pass of the pause; 4 when the pause has ended.
int og_pause_idle(og_game *g);
void og_launch_missile(og_game *g);
void og_escape_capsule(og_game *g);
void og_energy_bomb(og_game *g);
void og_countdowns(og_game *g);

#endif
