#include "game/state/og_keys.h"

#include "game/state/og_data.h"
#include "game/state/og_game.h"

enum {
    KEY_PREFIX = 0xE0,
    KEY_NUM_LOCK = 0x45,
    KEY_LEFT_SHIFT = 0x2A,
    KEY_STATE_CELL = 0x020D,  // data-segment address of key_state[0]
    KEY_CODE_TABLE = 0x0CAD,  // data-segment table: scan code to the game's key code
    KEY_CELL_STEER = 2,       // the first steering key's binding
    KEY_CELL_FIRE = 6,        // the fire key's binding, defined after the steering keys
};

void og_key_event(og_game *g, uint8_t code)
{
    if (code == KEY_PREFIX) {
        g->key_extended = (uint8_t)~g->key_extended;
        return;
    }
    uint8_t s;
    if (code == KEY_NUM_LOCK) {
        // The DOS handler tracks Num Lock itself and never marks the key as held.
        g->num_lock = (uint8_t)~g->num_lock;
        g->key_state[KEY_NUM_LOCK] = 0;
        s = KEY_NUM_LOCK;
    } else {
        s = code & 0x7F;
        // Left Shift is invisible to the game, pressed or released.
        if (s == KEY_LEFT_SHIFT)
            return;
        g->key_state[s] = code & 0x80;
        if (code & 0x80)
            return;
    }
    g->last_key_cell = (uint16_t)(KEY_STATE_CELL + s);
    // The table is read from the initial image, never from the live record.
    uint8_t t = og_ds_initial[KEY_CODE_TABLE + s];
    if (t != 0xFF)
        g->key = t;
}

void og_keys_bound(og_game *g)
{
    for (int k = 0; k < 4; k++)
        g->steer_keys[k] = (uint16_t)g->key_binding[KEY_CELL_STEER + k];
    g->fire_key = (uint16_t)g->key_binding[KEY_CELL_FIRE];
}

const char *og_key_name(int scan)
{
    // The extended keys (arrows, the block above them, right Ctrl and Alt) arrive after the
    // 0xE0 prefix on the same codes as the keypad's: the names are those of the keys a player
    // is likelier to press.
    static const char *const names[0x59] = {
        "?",     "Esc",  "1",     "2",    "3",      "4",     "5",     "6",     "7",     "8",
        "9",     "0",    "-",     "=",    "Bksp",   "Tab",   "Q",     "W",     "E",     "R",
        "T",     "Y",    "U",     "I",    "O",      "P",     "[",     "]",     "Enter", "Ctrl",
        "A",     "S",    "D",     "F",    "G",      "H",     "J",     "K",     "L",     ";",
        "'",     "`",    "Shift", "\\",   "Z",      "X",     "C",     "V",     "B",     "N",
        "M",     ",",    ".",     "/",    "RShift", "Pad *", "Alt",   "Space", "Caps",  "F1",
        "F2",    "F3",   "F4",    "F5",   "F6",     "F7",    "F8",    "F9",    "F10",   "NumLk",
        "ScrLk", "Home", "Up",    "PgUp", "Pad -",  "Left",  "Pad 5", "Right", "Pad +", "End",
        "Down",  "PgDn", "Ins",   "Del",  "?",      "?",     "?",     "F11",   "F12",
    };
    if (scan < 0 || scan >= (int)(sizeof names / sizeof names[0]))
        return "?";
    return names[scan];
}
