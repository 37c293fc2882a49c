// The player's settings kept from one run to the next: the seven key bindings, the steering
// device and the joystick's centre (the game's key-definition, joystick and mouse boxes
// change them), the sound volume, and whether leaving the window pauses a flight. One small
// text file, settings.txt, in the per-user data folder.
#ifndef HOST_SETTINGS_H
#define HOST_SETTINGS_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"

enum {
    SETTINGS_KEYS = 7,
    SETTINGS_NO_KEY = -1,       // a binding not defined
    SETTINGS_MAX_BYTES = 4096,  // a settings file is a few lines; anything larger is not one
    SETTINGS_VOLUME_MAX = 100,
};

struct host_settings {
    int16_t keys[SETTINGS_KEYS];  // scan codes of the key bindings 0..6, SETTINGS_NO_KEY when none
    uint8_t device;               // 0 keyboard, 1 joystick, 2 mouse
    int16_t centre_x, centre_y;   // the joystick's centre
    int volume;                   // 0..100, of full
    int pause_when_left;          // 1: losing the window's focus in flight pauses the game
};

// The settings a game record has (its bindings, device and centre), with the host's own
// (volume and pause) as given.
void settings_from_game(const og_game *g, int volume, int pause_when_left, host_settings *s);

// The bindings, device and centre put into a game record, and the steering and fire keys
// taken from the bindings.
void settings_to_game(const host_settings *s, og_game *g);

// Reads settings from a file's bytes over the defaults already in *s. Unknown words are
// passed over (a later version may add some). 0, or -1 when the text is damaged: then *s is
// left as it was and why (when given) holds a few words saying what is wrong.
int settings_parse(const uint8_t *text, size_t size, host_settings *s, char *why, size_t why_size);

// The file's text for these settings; its length, or 0 when out is too small.
size_t settings_format(const host_settings *s, char *out, size_t size);

// The settings file's path (per-user data folder/settings.txt); 0 when there is none.
int settings_path(char *out, size_t size);

// At start: the settings file read over the defaults in *s; a damaged file leaves the
// defaults with one line on standard error, a missing one leaves them silently. 1 when a
// file was read.
int settings_load(host_settings *s);

// Writes the settings file when *s differs from what was last read or written. 0, or -1
// after one line on standard error (said once per run).
int settings_save(const host_settings *s);

#endif
