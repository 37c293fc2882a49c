// title: from the start, the keys a player presses on the title, each pressed once, short, at
// a person's pace: one to leave the opening picture and space on the text page, which starts
// a game; then back to the title from the pause, and there the opening left again, the load
// button pressed on the text page (its box closed again), the define-keys button on the
// parade (the same seven keys given again) and space to start a game; docked, a commander's
// name typed into the save box at 20 keys a second. It succeeds when every press did what it
// is for and the name arrived whole.
#include "bot/scenarios.h"

#include <SDL.h>
#include <stdio.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/saves.h"
#include "bot/travel.h"
#include "game/screens/og_key_bar.h"
#include "host/main.h"

namespace {

enum {
    TAP_MS = 80,  // a short press
    TYPING_SPEED = 20,
};

// A person's pause between seeing something and pressing the next key: 0.3 to 1.5 s.
int react(void) { return bot_passes(8 + bot_choice(34)); }

// One short press of `key` (of the button that carries `command`, when key is 0), after a
// person's pause, that must lead to `next` within 1.5 s.
int press(int key, int command, int (*next)(void), const char *what)
{
    if (!react())
        return bot_fail("%s: the game ended", what);
    if (!key)
        key = bot_command_key(command);
    if (!key)
        return bot_fail("no button carries the command %s", what);
    bot_tap(key, TAP_MS);
    double end = bot_seconds() + 1.5;
    while (!next()) {
        if (bot_seconds() > end)
            return bot_fail("the press %s was lost", what);
        if (!bot_pass())
            return bot_fail("%s: the game ended", what);
    }
    return 1;
}

int one_press(int key, int (*next)(void), const char *what) { return press(key, 0, next, what); }
int one_command(int command, int (*next)(void), const char *what)
{
    return press(0, command, next, what);
}

int text_page(void) { return bot_mode() == BOT_TITLE_PROMPT && g.title_phase == 2; }
int parade(void) { return bot_mode() == BOT_TITLE && g.prompt == 0; }
int in_game(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }
int docked(void) { return bot_mode() == BOT_DOCKED && g.prompt == 0; }
int paused(void) { return bot_mode() == BOT_PAUSED; }
int asked(void) { return bot_mode() == BOT_PROMPT && g.prompt != 0; }
int opening(void) { return bot_mode() == BOT_TITLE_PROMPT && g.title_phase == 1; }
int load_box(void)
{
    return bot_mode() == BOT_PROMPT &&
           (g.prompt == BOT_PROMPT_LOAD_LIST || g.prompt == BOT_PROMPT_NO_FILES);
}

}  // namespace

int bot_title(bot_run *run)
{
    // The opening picture, then space on the text page that says space flies.
    if (!one_press(SDL_SCANCODE_SPACE, text_page, "that leaves the opening picture") ||
        !one_press(SDL_SCANCODE_SPACE, in_game, "of space on the text page") ||
        !bot_settle_docked())
        return 0;
    // Back to the title from the pause's key bar.
    if (!bot_until(docked, 2, "docked") ||
        !one_press(SDL_SCANCODE_ESCAPE, paused, "of Escape that pauses") ||
        !one_command(OG_CMD_BACK_TO_TITLE, asked, "back to the title") ||
        !one_press(SDL_SCANCODE_Y, opening, "of Y that answers the question"))
        return 0;
    // The load button on the text page: the box opens; Escape (a list) or space (nothing to
    // list) closes it, and the parade runs.
    if (!one_press(SDL_SCANCODE_SPACE, text_page, "that leaves the opening picture again") ||
        !one_command(OG_CMD_LOAD, load_box, "of the load button on the text page"))
        return 0;
    int close = g.prompt == BOT_PROMPT_LOAD_LIST ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_SPACE;
    if (!one_press(close, parade, "that closes the load box"))
        return 0;
    if (!react() || !bot_define_keys_again())
        return 0;
    if (!bot_until(parade, 1.5, "the parade after the key definition") ||
        !one_press(SDL_SCANCODE_SPACE, in_game, "of space on the parade") || !bot_settle_docked())
        return 0;
    char name[16];
    snprintf(name, sizeof name, "FAST%u", (unsigned)run->seed % 10000u);
    return bot_save(name, TYPING_SPEED);
}
