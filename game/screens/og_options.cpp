// The steering-device boxes: redefining the keys, choosing and centring a joystick, choosing
// the mouse. A key is taken from the keyboard handler's last pressed key once every key has
// been let go, and never the key that answered the question or defined the previous control,
// however long it was held.
#include <string.h>

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_station.h"
#include "game/state/og_dsmap.h"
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

// ---- what the box tells (with the player's fixes): the DOS box never showed which key a
// control had, took a key without showing it and refused one already given without a word.

enum {
    BOX_INSIDE_X = 25,
    BOX_INSIDE_Y = 24,
    BOX_INSIDE_W = 270,
    BOX_INSIDE_H = 102,
    BOX_COLOUR = 4,
    NAME_COLOUR = 15,
    REFUSED_COLOUR = 12,
    NAME_ROOM = 72,  // the widest name and its note
    ROW_BYTES = 96,
    CODE_COLOUR = 1,
    CODE_POSITION = 2,
};

static int telling(const og_game *g) { return (g->fixes & OG_FIX_PLAYER) != 0; }

// Where a control's row stands: the last line of its placed text (a first line may be the
// box's heading), its bytes and its colour.
struct row_line {
    int x, y, colour;
    uint8_t text[ROW_BYTES];
    int length;
};

static void row_of(og_game *g, uint16_t text, row_line *r)
{
    uint8_t buf[ROW_BYTES + 5];
    int n = og_ds_header_text(g, text, buf, (int)sizeof buf);
    memset(r, 0, sizeof *r);
    if (n < 5)
        return;
    r->x = buf[0] | buf[1] << 8;
    r->y = buf[2] | buf[3] << 8;
    r->colour = buf[4];
    int start = 5;
    for (int i = 5; i < n && buf[i] != 0;) {
        if (buf[i] == CODE_POSITION && i + 4 < n) {
            r->x = buf[i + 1] | buf[i + 2] << 8;
            r->y = buf[i + 3] | buf[i + 4] << 8;
            i += 5;
            start = i;
        } else if (buf[i] == CODE_COLOUR && i + 1 < n) {
            if (start == i)
                r->colour = buf[i + 1];
            i += 2;
        } else {
            i++;
        }
    }
    int end = start;
    while (end < n && buf[end] != 0)
        end++;
    r->length = end - start;
    memcpy(r->text, buf + start, (size_t)r->length);
    r->text[r->length] = 0;
}

// The column the key names go in: right of the longest row.
static int name_column(og_game *g, int kind)
{
    int count, x = 0;
    const definition *steps = order(kind, &count);
    for (int k = 0; k < count; k++) {
        row_line r;
        row_of(g, steps[k].text, &r);
        int right = r.x + og_text_width(r.text);
        if (right > x)
            x = right;
    }
    return x + 8;
}

static void name_at(og_game *g, int x, int y, int colour, const char *a, const char *b)
{
    char text[32];
    int n = 0;
    for (const char *p = a; *p && n < 16; p++)
        text[n++] = *p;
    for (const char *p = b; *p && n < 30; p++)
        text[n++] = *p;
    text[n] = 0;
    og_render_rect(&g->view, BOX_COLOUR, x, y, NAME_ROOM, 8);
    og_render_text(&g->view, colour, x, y, (const uint8_t *)text, n, 0);
}

static const char *binding_name(const og_game *g, int cell)
{
    int scan = g->key_binding[cell];
    return scan >= 0 && scan < KEY_CELLS ? og_key_name(scan) : "-";
}

// The question's box also lists every control with the key it has now.
static void show_current_keys(og_game *g)
{
    int count;
    const definition *steps = order(1, &count);
    int column = name_column(g, 1);
    for (int k = 0; k < count; k++) {
        row_line r;
        row_of(g, steps[k].text, &r);
        og_render_text(&g->view, r.colour, r.x, r.y, r.text, r.length, 0);
        name_at(g, column, r.y, NAME_COLOUR, binding_name(g, steps[k].cell), "");
    }
}

// The key just taken for the row being defined, or why it was not.
static void show_taken(og_game *g, int step, const char *name, int refused)
{
    int count;
    const definition *steps = order(g->define_kind, &count);
    if (step >= count)
        return;
    row_line r;
    row_of(g, steps[step].text, &r);
    name_at(g, name_column(g, g->define_kind), r.y, refused ? REFUSED_COLOUR : NAME_COLOUR, name,
            refused ? " is taken" : "");
}

void define_start(og_game *g, int kind)
{
    for (int k = 0; k < 7; k++)
        g->key_binding[k] = UNDEFINED;
    og_keys_bound(g);
    g->define_kind = (uint8_t)kind;
    g->define_count = 0;
    // The question and the keys listed with it go before the first key is asked for.
    if (telling(g))
        og_render_rect(&g->view, BOX_COLOUR, BOX_INSIDE_X, BOX_INSIDE_Y, BOX_INSIDE_W,
                       BOX_INSIDE_H);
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
    // The keys first: their names' backgrounds would cut into the question.
    if (telling(g))
        show_current_keys(g);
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
    for (int k = 0; k < 7; k++) {
        if (g->key_binding[k] != scan)
            continue;
        // Already given to another control: said once, then forgotten like any key taken.
        if (telling(g)) {
            show_taken(g, g->define_count, og_key_name(scan), 1);
            g->define_released = 0;
            g->define_stale = (uint16_t)cell;
        }
        return 5;
    }
    int total;
    const definition *steps = order(g->define_kind, &total);
    // A count already at its end (no definition was started) only closes the box.
    if (g->define_count < total) {
        g->key_binding[steps[g->define_count].cell] = (int16_t)scan;
        if (telling(g))
            show_taken(g, g->define_count, og_key_name(scan), 0);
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
