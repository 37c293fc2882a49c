// The steering-device boxes: redefining the keys, choosing and centring a joystick, choosing
// the mouse. A key is taken from the keyboard handler's last pressed key once every key has
// been let go, and never the key that answered the question or defined the previous control,
// however long it was held.
#include <string.h>

#include "game/render/og_text.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_station.h"
#include "game/state/og_game.h"
#include "game/state/og_keys.h"

enum {
    PROMPT_REDEFINE = 28,
    PROMPT_KEY_CAPTURE = 29,
    PROMPT_CENTRE = 30,
    PROMPT_NO_JOYSTICK = 31,
    DS_KEYS_BOX = 1041,
    DS_JOYSTICK_BOX = 1058,
    DS_MOUSE_BOX = 1079,
    DS_REDEFINE = 1682,
    DS_CENTRE = 1970,
    DS_NO_JOYSTICK = 2034,
    DS_JOYSTICK_CHOSEN = 2150,
    DS_MOUSE_CHOSEN = 2187,
    DS_NO_MOUSE = 2253,
    KEY_STATE_CELL = 0x020D,  // segment address of key_state[0]
    KEY_CELLS = 128,
    UNDEFINED = -526,  // a key cell not defined (0xFFFF in the segment)
    NO_CELL = 0xFFFF,
    CONTROL_KEYBOARD = 0,
    CONTROL_JOYSTICK = 1,
    CONTROL_MOUSE = 2,
};

struct definition {
    uint16_t text;  // the line asking for the key
    uint8_t cell;   // the key binding it defines
};

static const definition keyboard_order[] = {
    {1717, 2}, {1766, 3}, {1789, 4}, {1825, 5}, {1857, 6}, {1885, 0}, {1917, 1},
};
static const definition buttons_order[] = {{1949, 0}, {1917, 1}};

static const definition *order(int kind, int *count)
{
    if (kind == 2) {
        *count = (int)(sizeof buttons_order / sizeof buttons_order[0]);
        return buttons_order;
    }
    *count = (int)(sizeof keyboard_order / sizeof keyboard_order[0]);
    return keyboard_order;
}

void define_start(og_game *g, int kind)
{
    for (int k = 0; k < 7; k++)
        g->key_binding[k] = UNDEFINED;
    og_keys_bound(g);
    g->define_kind = (uint8_t)kind;
    g->define_count = 0;
    int n;
    text_header(g, order(kind, &n)[0].text);
    g->define_released = 0;
    g->define_stale = g->last_key_cell;
    g->prompt = PROMPT_KEY_CAPTURE;
    g->key = 0xFF;
}

int og_define_keys(og_game *g)
{
    og_box_open(g, DS_KEYS_BOX);
    g->control = CONTROL_KEYBOARD;
    g->bar_drawn = 0xFF;
    // A joystick or mouse definition leaves the steering keys undefined, and an undefined key
    // reads as held: the keyboard cannot be chosen without all seven.
    int missing = 0;
    for (int k = 0; k < 7; k++)
        missing |= g->key_binding[k] == UNDEFINED;
    if (missing) {
        define_start(g, 1);
        return 5;
    }
    text_header(g, DS_REDEFINE);
    g->prompt = PROMPT_REDEFINE;
    return 2;
}

int og_joystick(og_game *g)
{
    og_box_open(g, DS_JOYSTICK_BOX);
    text_header(g, DS_CENTRE);
    g->prompt = PROMPT_CENTRE;
    return 1;
}

int og_mouse(og_game *g)
{
    og_box_open(g, DS_MOUSE_BOX);
    if (!g->mouse_present) {
        text_header(g, DS_NO_MOUSE);
        og_box_close(g);
        return 0;
    }
    g->control = CONTROL_MOUSE;
    g->bar_drawn = 0xFF;
    text_header(g, DS_MOUSE_CHOSEN);
    define_start(g, 2);
    return 5;
}

// A key is held while its state byte is 0 (released keys read 0x80).
static int any_key_held(const og_game *g)
{
    for (int i = 0; i < KEY_CELLS; i++)
        if (!(g->key_state[i] & 0x80))
            return 1;
    return 0;
}

static int capture(og_game *g)
{
    if (!g->define_released) {
        if (any_key_held(g))
            return 5;
        g->define_released = 1;
        // The key that answered or was just defined (its repeats included) is forgotten; a
        // key first pressed since is kept: it may be the press that woke this prompt.
        if (g->last_key_cell == g->define_stale)
            g->last_key_cell = NO_CELL;
    }
    int cell = g->last_key_cell;
    if (cell < KEY_STATE_CELL || cell >= KEY_STATE_CELL + KEY_CELLS)
        return 5;
    int scan = cell - KEY_STATE_CELL;
    for (int k = 0; k < 7; k++)
        if (g->key_binding[k] == scan)
            return 5;  // already given to another control
    int total;
    const definition *steps = order(g->define_kind, &total);
    // A count already at its end (no definition was started) only closes the box.
    if (g->define_count < total) {
        g->key_binding[steps[g->define_count].cell] = (int16_t)scan;
        g->define_count++;
        og_keys_bound(g);
    }
    if (g->define_count < total) {
        text_header(g, steps[g->define_count].text);
        g->define_released = 0;
        g->define_stale = (uint16_t)cell;
        return 5;
    }
    g->key = 0xFF;
    g->prompt = 0;
    g->define_kind = 0;
    og_box_close(g);
    return 0;
}

int og_define_key(og_game *g, uint8_t key)
{
    switch (g->prompt) {
    case PROMPT_REDEFINE:
        if ((key & 0xDF) == 'Y') {
            define_start(g, 1);
            return 5;
        }
        og_box_close(g);
        g->prompt = 0;
        return 0;
    case PROMPT_KEY_CAPTURE:
        return capture(g);
    case PROMPT_CENTRE:
        if (g->joy_present) {
            g->control = CONTROL_JOYSTICK;
            g->bar_drawn = 0xFF;
            g->joy_centre_x = g->joy_x;
            g->joy_centre_y = g->joy_y;
            text_header(g, DS_JOYSTICK_CHOSEN);
            define_start(g, 2);
            return 5;
        }
        g->joy_centre_x = 0;
        g->joy_centre_y = 0;
        text_header(g, DS_NO_JOYSTICK);
        g->prompt = PROMPT_NO_JOYSTICK;
        return 1;
    default:
        og_box_close(g);
        g->prompt = 0;
        return 0;
    }
}
