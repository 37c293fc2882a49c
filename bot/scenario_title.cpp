// title: from the start, the keys a player presses on the title, each pressed once, short, at
// a person's pace: one to leave the opening picture, one for the text page, the load button
// (its box closed again), the define-keys button (the same seven keys given again), and the
// space key that starts a game; then, docked, a commander's name typed into the save box at
// 20 keys a second. It succeeds when every press did what it is for and the name arrived whole.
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

// One short press of `key` that must lead to `next` within 1.5 s.
int one_press(int key, int (*next)(void), const char *what)
{
    if (!react())
        return bot_fail("%s: the game ended", what);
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

int text_page(void) { return bot_mode() == BOT_TITLE_PROMPT && g.title_phase == 2; }
int parade(void) { return bot_mode() == BOT_TITLE && g.prompt == 0; }
int in_game(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }
int load_box(void)
{
    return bot_mode() == BOT_PROMPT &&
           (g.prompt == BOT_PROMPT_LOAD_LIST || g.prompt == BOT_PROMPT_NO_FILES);
}

}  // namespace

int bot_title(bot_run *run)
{
    if (!one_press(SDL_SCANCODE_SPACE, text_page, "that leaves the opening picture") ||
        !one_press(SDL_SCANCODE_SPACE, parade, "that leaves the text page"))
        return 0;
    // The load button: the box opens; Escape (a list) or space (nothing to list) closes it.
    if (!react() || !bot_command(OG_CMD_LOAD))
        return bot_fail("the load button: the game ended");
    if (!bot_until(load_box, 1.5, "the load box after its button"))
        return 0;
    int close = g.prompt == BOT_PROMPT_LOAD_LIST ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_SPACE;
    if (!one_press(close, parade, "that closes the load box"))
        return 0;
    if (!react() || !bot_define_keys_again())
        return 0;
    if (!bot_until(parade, 1.5, "the parade after the key definition") ||
        !one_press(SDL_SCANCODE_SPACE, in_game, "of space that starts a game") ||
        !bot_settle_docked())
        return 0;
    char name[16];
    snprintf(name, sizeof name, "FAST%u", (unsigned)run->seed % 10000u);
    return bot_save(name, TYPING_SPEED);
}
