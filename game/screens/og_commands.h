// Player commands: the dispatcher of every key-bar button, the key bar itself, the pause and
// the short flight commands.
#ifndef OG_COMMANDS_H
#define OG_COMMANDS_H

#include "game/state/og_game.h"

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

// The command numbers of the key-bar buttons.
enum {
    OG_CMD_LAUNCH = 1,
    OG_CMD_MARKET = 2,
    OG_CMD_STATUS = 3,
    OG_CMD_CHART = 4,
    OG_CMD_VIEW = 5,
    OG_CMD_ECM = 6,
    OG_CMD_TARGET = 7,
    OG_CMD_FIRE = 8,
    OG_CMD_BOMB = 9,
    OG_CMD_CAPSULE = 10,
    OG_CMD_JUMP_DRIVE = 11,
    OG_CMD_BUY = 12,
    OG_CMD_DATA = 13,
    OG_CMD_HYPERSPACE = 14,
    OG_CMD_GALACTIC = 15,
    OG_CMD_FIND = 16,
    OG_CMD_FIND_NAME = 17,
    OG_CMD_HOME = 18,
    OG_CMD_EQUIPMENT = 19,
    OG_CMD_SAVE = 20,
    OG_CMD_LOAD = 21,
    OG_CMD_KEYS = 22,
    OG_CMD_JOYSTICK = 23,
    OG_CMD_MOUSE = 24,
    OG_CMD_STOP_ON_REVERSE = 25,
    OG_CMD_SELF_CENTRE = 26,
    OG_CMD_INVERT_PITCH = 27,
    OG_CMD_INVERT_STEERING = 28,
    OG_CMD_SOUND = 29,
    OG_CMD_BACK_TO_TITLE = 30,
    OG_CMD_QUIT = 31,
    OG_CMD_SELL = 32,
    OG_CMD_EQUIPMENT_BUY = 33,
    OG_CMD_EQUIPMENT_SELL = 34,
    OG_CMD_MISSION_DEVICE = 35,
    OG_CMD_CLOAK = 36,
};

// The flight commands (ECM, missiles, bomb, capsule, jump drive, hyperspace, galactic jump,
// mission device, cloak); returns the dispatcher's result.
int og_flight_command(og_game *g, int command);
// The docking computer switch (command 1 in flight).
void docking_computer(og_game *g);
// Shows a flight message for `time` frames.
void og_flight_message(og_game *g, uint16_t text, uint16_t time);

#endif
