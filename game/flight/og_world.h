// The camera model of the space view: prepares every object slot for drawing (its place in the
// view, its scanner blip, the scoops at work on it), then draws the sun (with its heat and the
// nova), the planet and the ships from far to near.
#ifndef OG_WORLD_H
#define OG_WORLD_H

#include "game/state/og_game.h"

void og_world_update(og_game *g);

#endif
