// The camera model of the space view: prepares every object slot for drawing, then draws the
// sun, the planet and the ships from far to near.
#ifndef OG_WORLD_H
#define OG_WORLD_H

#include "game/og_game.h"

void og_world_update(og_game *g);

#endif
