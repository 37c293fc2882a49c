// The game's keyboard interrupt.
#ifndef OG_KEYS_H
#define OG_KEYS_H

#include <stdint.h>

#include "game/state/og_game.h"

// Takes one byte from the keyboard: a set-1 scan code (bit 7 set on release) or the 0xE0
// prefix of an extended key. Updates the per-key table and, on a press, the pending key.
void og_key_event(og_game *g, uint8_t code);

// Takes the keys the flight reads by name from the seven key bindings: cells 2 to 5 steer
// (pitch k0, k1, roll k2, k3) and cell 6 fires. Called whenever the bindings change.
void og_keys_bound(og_game *g);

// A short name for the key with this set-1 scan code (0..127), as a player knows it: "A",
// "Up", "Left Ctrl", "F1"; "?" for a code no key of the keyboard sends.
const char *og_key_name(int scan);

#endif
