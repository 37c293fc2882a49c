// The boxes of the save and load commands and of the steering-device options: saving the
// commander under a typed name, loading one from the list of saved files, redefining the
// keys, calibrating a joystick and choosing the mouse. Each runs as a prompt of the docked
// pages' prompt machine.
#ifndef OG_SAVES_H
#define OG_SAVES_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_SAVE_NAME_MAX = 8,  // characters of a commander file's name before ".CDR"
};

// The commander name of record rec as far as it can name a file: its characters up to the
// first one outside "-", "0".."9", "A".."Z", at most 8. Written NUL-terminated into out (9
// bytes); returns its length (0: the name cannot name a file).
int og_save_name(const uint8_t *rec, char *out);

// The save box, prompt 19 (the name entry); returns 6.
int og_save_screen(og_game *g);
// The load box: the list of saved commanders (prompt 22, returns 3), or the note that there
// is none (prompt 23, returns 1).
int og_load_screen(og_game *g);
// Prompts 19..21 of saving and 22..26 of loading.
int og_save_key(og_game *g, uint8_t key);
int og_load_key(og_game *g, uint8_t key);

// The define-keys box: the question whether to redefine them (prompt 28, returns 2), or the
// definition itself when a key is missing (prompt 29, returns 5).
int og_define_keys(og_game *g);
// The joystick box: asks for the stick to be centred (prompt 30); returns 1.
int og_joystick(og_game *g);
// The mouse box: chooses the mouse and defines its two keys (prompt 29, returns 5), or says
// there is no mouse (returns 0, the box closed).
int og_mouse(og_game *g);
// Starts a definition of kind 1 (seven keyboard keys) or 2 (two keys beside a joystick or
// mouse): every key undefined, the first key's line shown, prompt 29.
void define_start(og_game *g, int kind);
// Prompts 28..31.
int og_define_key(og_game *g, uint8_t key);

#endif
