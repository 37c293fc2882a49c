// Input: the PC keyboard's scan codes for SDL's keys, the event pump, the game controller
// read as a PC game port, and the mouse.
#include "host/input.h"

#include <SDL.h>

#include "game/state/og_keys.h"
#include "host/audio.h"
#include "host/host_state.h"
#include "host/present.h"
#include "host/record.h"

struct key_row {
    int32_t scancode;
    uint8_t code;      // PC scan-code set 1 press code
    uint8_t extended;  // sent after the 0xE0 prefix
};

static const key_row keys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0},
    {SDL_SCANCODE_1, 0x02, 0},
    {SDL_SCANCODE_2, 0x03, 0},
    {SDL_SCANCODE_3, 0x04, 0},
    {SDL_SCANCODE_4, 0x05, 0},
    {SDL_SCANCODE_5, 0x06, 0},
    {SDL_SCANCODE_6, 0x07, 0},
    {SDL_SCANCODE_7, 0x08, 0},
    {SDL_SCANCODE_8, 0x09, 0},
    {SDL_SCANCODE_9, 0x0A, 0},
    {SDL_SCANCODE_0, 0x0B, 0},
    {SDL_SCANCODE_MINUS, 0x0C, 0},
    {SDL_SCANCODE_EQUALS, 0x0D, 0},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0},
    {SDL_SCANCODE_TAB, 0x0F, 0},
    {SDL_SCANCODE_Q, 0x10, 0},
    {SDL_SCANCODE_W, 0x11, 0},
    {SDL_SCANCODE_E, 0x12, 0},
    {SDL_SCANCODE_R, 0x13, 0},
    {SDL_SCANCODE_T, 0x14, 0},
    {SDL_SCANCODE_Y, 0x15, 0},
    {SDL_SCANCODE_U, 0x16, 0},
    {SDL_SCANCODE_I, 0x17, 0},
    {SDL_SCANCODE_O, 0x18, 0},
    {SDL_SCANCODE_P, 0x19, 0},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0},
    {SDL_SCANCODE_RETURN, 0x1C, 0},
    {SDL_SCANCODE_LCTRL, 0x1D, 0},
    {SDL_SCANCODE_A, 0x1E, 0},
    {SDL_SCANCODE_S, 0x1F, 0},
    {SDL_SCANCODE_D, 0x20, 0},
    {SDL_SCANCODE_F, 0x21, 0},
    {SDL_SCANCODE_G, 0x22, 0},
    {SDL_SCANCODE_H, 0x23, 0},
    {SDL_SCANCODE_J, 0x24, 0},
    {SDL_SCANCODE_K, 0x25, 0},
    {SDL_SCANCODE_L, 0x26, 0},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0},
    {SDL_SCANCODE_APOSTROPHE, 0x28, 0},
    {SDL_SCANCODE_GRAVE, 0x29, 0},
    {SDL_SCANCODE_LSHIFT, 0x2A, 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0},
    {SDL_SCANCODE_Z, 0x2C, 0},
    {SDL_SCANCODE_X, 0x2D, 0},
    {SDL_SCANCODE_C, 0x2E, 0},
    {SDL_SCANCODE_V, 0x2F, 0},
    {SDL_SCANCODE_B, 0x30, 0},
    {SDL_SCANCODE_N, 0x31, 0},
    {SDL_SCANCODE_M, 0x32, 0},
    {SDL_SCANCODE_COMMA, 0x33, 0},
    {SDL_SCANCODE_PERIOD, 0x34, 0},
    {SDL_SCANCODE_SLASH, 0x35, 0},
    {SDL_SCANCODE_RSHIFT, 0x36, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0},
    {SDL_SCANCODE_LALT, 0x38, 0},
    {SDL_SCANCODE_SPACE, 0x39, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, 0},
    {SDL_SCANCODE_F1, 0x3B, 0},
    {SDL_SCANCODE_F2, 0x3C, 0},
    {SDL_SCANCODE_F3, 0x3D, 0},
    {SDL_SCANCODE_F4, 0x3E, 0},
    {SDL_SCANCODE_F5, 0x3F, 0},
    {SDL_SCANCODE_F6, 0x40, 0},
    {SDL_SCANCODE_F7, 0x41, 0},
    {SDL_SCANCODE_F8, 0x42, 0},
    {SDL_SCANCODE_F9, 0x43, 0},
    {SDL_SCANCODE_F10, 0x44, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0},
    {SDL_SCANCODE_KP_7, 0x47, 0},
    {SDL_SCANCODE_KP_8, 0x48, 0},
    {SDL_SCANCODE_KP_9, 0x49, 0},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 0},
    {SDL_SCANCODE_KP_4, 0x4B, 0},
    {SDL_SCANCODE_KP_5, 0x4C, 0},
    {SDL_SCANCODE_KP_6, 0x4D, 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0},
    {SDL_SCANCODE_KP_1, 0x4F, 0},
    {SDL_SCANCODE_KP_2, 0x50, 0},
    {SDL_SCANCODE_KP_3, 0x51, 0},
    {SDL_SCANCODE_KP_0, 0x52, 0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, 0},
    {SDL_SCANCODE_F11, 0x57, 0},
    {SDL_SCANCODE_F12, 0x58, 0},
    {SDL_SCANCODE_UP, 0x48, 1},
    {SDL_SCANCODE_DOWN, 0x50, 1},
    {SDL_SCANCODE_LEFT, 0x4B, 1},
    {SDL_SCANCODE_RIGHT, 0x4D, 1},
    {SDL_SCANCODE_INSERT, 0x52, 1},
    {SDL_SCANCODE_DELETE, 0x53, 1},
    {SDL_SCANCODE_HOME, 0x47, 1},
    {SDL_SCANCODE_END, 0x4F, 1},
    {SDL_SCANCODE_PAGEUP, 0x49, 1},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 1},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 1},
    {SDL_SCANCODE_RCTRL, 0x1D, 1},
    {SDL_SCANCODE_RALT, 0x38, 1},
};
static_assert(sizeof keys / sizeof keys[0] == 98, "the keyboard has 98 keys the game can see");

static const key_row *find_key(SDL_Scancode scancode)
{
    for (const key_row &row : keys)
        if (row.scancode == (int32_t)scancode)
            return &row;
    return NULL;
}

static int on_keypad(int32_t scancode)
{
    return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

int host_key_scancode(int code)
{
    int32_t found = 0;
    for (const key_row &row : keys)
        if (row.code == code && (!found || on_keypad(found)))
            found = row.scancode;
    return (int)found;
}

// A scan code to the game's keyboard handler, and into the recording when one is made.
static void deliver(uint8_t code)
{
    og_key_event(&g, code);
    if (record_on())
        record_key(code);
}

// The game keeps one pending key, and a second press before a pass has taken the first would
// overwrite it: a name typed quickly lost letters. Scan codes wait here, in order, while the
// game's pending key is still untaken, and go on one press at a time as the game takes them.
// A press that names no game key (Ctrl, an arrow held to steer) takes nothing pending and
// goes straight on when nothing waits before it.
enum {
    KEY_NONE = 0xFF,
    KEY_PREFIX = 0xE0,
    KEY_ESCAPE_PRESS = 0x01,
    QUEUE_BYTES = 64,  // far more than a person types between two passes
};
static uint8_t waiting[QUEUE_BYTES];
static int waiting_count;

static int is_press(uint8_t code) { return code != KEY_PREFIX && !(code & 0x80); }

static void hand_over_waiting(void)
{
    int taken = 0;
    while (taken < waiting_count) {
        uint8_t code = waiting[taken];
        if (is_press(code) && g.key != KEY_NONE)
            break;
        deliver(code);
        taken++;
    }
    waiting_count -= taken;
    for (int i = 0; i < waiting_count; i++)
        waiting[i] = waiting[i + taken];
}

static void hand_over(uint8_t code)
{
    // A full queue means the game is not taking keys at all: the oldest goes to it as it
    // would have without the queue.
    if (waiting_count == QUEUE_BYTES) {
        deliver(waiting[0]);
        waiting_count--;
        for (int i = 0; i < waiting_count; i++)
            waiting[i] = waiting[i + 1];
    }
    waiting[waiting_count++] = code;
    hand_over_waiting();
}

void input_forget_keys(void) { waiting_count = 0; }

static void key(const SDL_KeyboardEvent *e)
{
    // Alt+Enter belongs to the window; the game never sees that press (its release it does).
    if (e->type == SDL_KEYDOWN && e->keysym.scancode == SDL_SCANCODE_RETURN &&
        (e->keysym.mod & KMOD_ALT)) {
        host.fullscreen = !host.fullscreen;
        if (host.win)
            SDL_SetWindowFullscreen(host.win, host.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        host.redraw = 1;
        return;
    }
    // Print Screen belongs to the player: a screenshot of the frame, never a key for the game.
    if (e->keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
        if (e->type == SDL_KEYDOWN && !e->repeat)
            host_screenshot();
        return;
    }
    const key_row *row = find_key(e->keysym.scancode);
    if (!row)
        return;
    // A held key's repeats only go on when nothing waits: else they would pile up behind the
    // pending key and its release would come late (a steering key would go on turning).
    if (e->type == SDL_KEYDOWN && e->repeat && waiting_count > 0)
        return;
    if (row->extended)
        hand_over(0xE0);
    hand_over((uint8_t)(row->code | (e->type == SDL_KEYUP ? 0x80 : 0)));
}

static int16_t add16(int16_t a, int b) { return (int16_t)(uint16_t)((uint16_t)a + (uint16_t)b); }

static void sample_pad(void)
{
    if (host.pad && !SDL_GameControllerGetAttached(host.pad)) {
        SDL_GameControllerClose(host.pad);
        host.pad = NULL;
    }
    if (!host.pad) {
        int count = SDL_NumJoysticks();
        for (int i = 0; i < count && !host.pad; i++)
            if (SDL_IsGameController(i))
                host.pad = SDL_GameControllerOpen(i);
    }
    g.joy_present = host.pad != NULL;
    if (!host.pad)
        return;
    // A PC game port read 100..1899 with the stick centred at 1000.
    int x = SDL_GameControllerGetAxis(host.pad, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(host.pad, SDL_CONTROLLER_AXIS_LEFTY);
    g.joy_x = (int16_t)(x * 900 / 32768 + 1000);
    g.joy_y = (int16_t)(y * 900 / 32768 + 1000);
    uint8_t buttons = 0xFF;
    if (SDL_GameControllerGetButton(host.pad, SDL_CONTROLLER_BUTTON_A))
        buttons &= (uint8_t)~0x10;
    if (SDL_GameControllerGetButton(host.pad, SDL_CONTROLLER_BUTTON_B))
        buttons &= (uint8_t)~0x20;
    g.joy_buttons = buttons;
}

// Leaving the window in flight pauses the game as its pause key does (the key goes to the
// game, so a recording keeps it): the ship no longer flies on, under fire, unwatched. The
// pause waits for the player. A minimised window is not heard.
static void window_event(const SDL_WindowEvent *w)
{
    switch (w->event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (host.mode == MODE_FLIGHT && host.pause_when_left) {
            hand_over(KEY_ESCAPE_PRESS);
            hand_over(KEY_ESCAPE_PRESS | 0x80);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        audio_volume(host.volume, 1);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        audio_volume(host.volume, 0);
        break;
    default:
        break;
    }
}

void (*host_input_hook)(void);

void host_pump(void)
{
    hand_over_waiting();
    if (host_input_hook)
        host_input_hook();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            host.running = 0;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(&e.key);
            break;
        case SDL_WINDOWEVENT:
            window_event(&e.window);
            host.redraw = 1;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Resized, uncovered, restored or its renderer reset: what the window showed may
            // be gone.
            host.redraw = 1;
            break;
        case SDL_MOUSEMOTION:
            g.mouse_dx = add16(g.mouse_dx, e.motion.xrel);
            g.mouse_dy = add16(g.mouse_dy, e.motion.yrel);
            break;
        default:
            break;
        }
    }
    sample_pad();
    g.mouse_present = 1;
    uint32_t mouse = SDL_GetMouseState(NULL, NULL);
    g.mouse_buttons =
        (uint8_t)(((mouse & SDL_BUTTON_LMASK) ? 1 : 0) | ((mouse & SDL_BUTTON_RMASK) ? 2 : 0));
    int want = g.control == 2 && host.mode == MODE_FLIGHT;
    if (want != host.relative_mouse && host.win) {
        host.relative_mouse = want;
        SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    }
}

void host_pump_quit_only(void)
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT)
            host.running = 0;
}
