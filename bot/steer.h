// Steering with the keys a person uses: the two roll keys, the two pitch keys, faster and
// slower, for the ship in flight and for a chart's cursor.
#ifndef BOT_STEER_H
#define BOT_STEER_H

#include "bot/look.h"

// One frame of steering towards a direction in the ship's axes: the roll and pitch keys the
// frame wants are held, the others let go. Returns the angle left, in the game's units (2048
// a turn).
int bot_steer_towards(bot_vec ship_dir);
// One frame of rolling to a roll angle (in the game's units) without pitching; returns the
// angle left.
int bot_steer_roll_to(int roll);
// Lets go of the steering keys.
void bot_steer_stop(void);
// Holds the faster or slower key this frame as needed to reach `speed` (4..48).
void bot_speed_towards(int speed);
// One pass of moving a chart's cursor by (dx, dy) with the steering keys; 0 when no key
// is wanted now.
int bot_steer_cursor(int dx, int dy);

#endif
