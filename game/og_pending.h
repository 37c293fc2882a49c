// Entry points of game parts not written yet. Each is a PLACEHOLDER that does as little as
// keeps the program running, and is replaced, declaration and all, by the module that builds
// it (named on each group). The few marked "built here" are real and move with their module.
#ifndef OG_PENDING_H
#define OG_PENDING_H

#include <stdint.h>

#include "game/og_game.h"

// ---- Save, load and options (replaced by the save, load and options module)
// PLACEHOLDERS: each returns 0 (nothing opened).
int og_save_screen(og_game *g);
int og_load_screen(og_game *g);
int og_define_keys(og_game *g);
int og_joystick(og_game *g);
int og_mouse(og_game *g);
// PLACEHOLDERS for the prompts of saving (19..21), loading (22..26) and key definition
// (28..31): each closes the prompt and returns 0.
int og_save_key(og_game *g, uint8_t key);
int og_load_key(og_game *g, uint8_t key);
int og_define_key(og_game *g, uint8_t key);

#endif
