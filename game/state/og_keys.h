// The game's keyboard interrupt.
#ifndef OG_KEYS_H
#define OG_KEYS_H

#include <stdint.h>

#include "game/state/og_game.h"

// Takes one byte from the keyboard: a set-1 scan code (bit 7 set on release) or the 0xE0
// prefix of an extended key. Updates the per-key table and, on a press, the pending key.
void og_key_event(og_game *g, uint8_t code);

#endif
