// The key bar: the twelve buttons along the view, and the numbers of the commands they run.
#ifndef OG_KEY_BAR_H
#define OG_KEY_BAR_H

#include "game/state/og_game.h"

// The key bar's layouts (rows of the release's key-bar table).
enum {
    OG_LAYOUT_FLIGHT = 0,
    OG_LAYOUT_DOCKED = 1,
    OG_LAYOUT_PAGES = 2,  // a page seen from flight
    OG_LAYOUT_PAUSE_FLIGHT = 3,
    OG_LAYOUT_PAUSE = 4,
    OG_LAYOUT_TITLE = 5,
};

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

// Keeps the drawn key bar in step with the wanted commands.
void og_key_bar(og_game *g);

#endif
