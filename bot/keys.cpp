// The bot's keyboard: key events with the game moment they happen at, put into SDL's queue by
// the host's input hook when that moment comes, so that they reach the game by the pump as a
// person's keys do, between or within main-loop passes.
#include "bot/keys.h"

#include <SDL.h>
#include <string.h>

#include "bot/run.h"
#include "host/main.h"

namespace {

enum {
    QUEUE = 512,
    SCANCODES = SDL_NUM_SCANCODES,
};

struct key_event {
    uint32_t due;  // game milliseconds (host_now_ms)
    int scancode;
    int down;
};

key_event queue[QUEUE];
int queued;
uint8_t held[SCANCODES];  // the state the bot last asked for each key

void add(uint32_t due, int scancode, int down)
{
    if (queued == QUEUE || scancode <= 0 || scancode >= SCANCODES)
        return;
    // Kept in order of their moments; events of one moment keep the order they were given.
    int i = queued;
    while (i > 0 && queue[i - 1].due > due) {
        queue[i] = queue[i - 1];
        i--;
    }
    queue[i].due = due;
    queue[i].scancode = scancode;
    queue[i].down = down;
    queued++;
}

void push(int scancode, int down)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = (SDL_Scancode)scancode;
    SDL_PushEvent(&e);
}

int char_scancode(char c)
{
    if (c >= 'a' && c <= 'z')
        c = (char)(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return SDL_SCANCODE_A + (c - 'A');
    if (c >= '1' && c <= '9')
        return SDL_SCANCODE_1 + (c - '1');
    if (c == '0')
        return SDL_SCANCODE_0;
    if (c == '-')
        return SDL_SCANCODE_MINUS;
    return 0;
}

}  // namespace

void bot_keys_reset(void)
{
    queued = 0;
    memset(held, 0, sizeof held);
}

void bot_keys_hook(void)
{
    uint32_t now = host_now_ms();
    int n = 0;
    while (n < queued && queue[n].due <= now) {
        push(queue[n].scancode, queue[n].down);
        n++;
    }
    if (n > 0) {
        memmove(queue, queue + n, sizeof queue[0] * (size_t)(queued - n));
        queued -= n;
    }
}

void bot_tap(int scancode, int hold_ms)
{
    uint32_t now = host_now_ms();
    add(now, scancode, 1);
    add(now + (uint32_t)hold_ms, scancode, 0);
}

void bot_hold(int scancode, int down)
{
    if (scancode <= 0 || scancode >= SCANCODES || held[scancode] == (down ? 1 : 0))
        return;
    held[scancode] = down ? 1 : 0;
    add(host_now_ms(), scancode, down);
}

void bot_release_all(void)
{
    for (int k = 0; k < SCANCODES; k++)
        bot_hold(k, 0);
}

int bot_type(const char *text, int per_second)
{
    int mean = 1000 / per_second;
    uint32_t start = host_now_ms(), t = start;
    for (const char *p = text; *p; p++) {
        int k = char_scancode(*p);
        if (!k)
            continue;
        // A fast typist's next key comes anywhere from half to one and a half of the mean
        // gap after the last, and each key is let go only after the next went down.
        add(t, k, 1);
        add(t + (uint32_t)(mean * 3 / 2), k, 0);
        t += (uint32_t)(mean / 2 + bot_choice(mean + 1));
    }
    return (int)(t - start) + mean * 3 / 2;
}

int bot_keys_pending(void) { return queued > 0; }

int bot_command_key(int command)
{
    static const int button_keys[12] = {
        SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,     SDL_SCANCODE_4,
        SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7,     SDL_SCANCODE_8,
        SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS,
    };
    // The bar is drawn by the pass after a change: until then its buttons are not the ones
    // shown.
    if (g.bar_drawn != g.bar_layout)
        return 0;
    for (int b = 0; b < 12; b++)
        if (g.bar_commands[b] == command)
            return button_keys[b];
    return 0;
}

int bot_command_shown(int command) { return bot_command_key(command) != 0; }

int bot_command(int command)
{
    // A button not on the bar yet is waited for a moment, as a person looks for its icon.
    for (int wait = 0; wait < 30; wait++) {
        int key = bot_command_key(command);
        if (key) {
            bot_tap(key, 90);
            return 1;
        }
        if (!bot_pass())
            break;
    }
    return bot_fail("no key-bar button carries command %d (layout %d)", command, g.bar_layout);
}

int bot_bound_key(int cell)
{
    if (cell < 0 || cell >= 7)
        return 0;
    int code = g.key_binding[cell];
    return code > 0 && code < 128 ? host_key_scancode(code) : 0;
}
