// The boxes of the key bar a person fills in: saving a commander under a typed name, loading
// one from the list, and giving the seven keys again.
#include "bot/saves.h"

#include <SDL.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/travel.h"
#include "game/screens/og_key_bar.h"
#include "host/main.h"

namespace {

enum {
    TAP_MS = 90,
    NAME_MOST = 8,
};

// bot_until takes a condition without arguments, so the prompt to wait for reaches prompt_is
// through this variable. It must be set before prompt_is is polled.
int wanted_prompt;
int prompt_is(void) { return bot_mode() == BOT_PROMPT && g.prompt == wanted_prompt; }
int no_prompt(void) { return g.prompt == 0 && bot_mode() != BOT_PROMPT; }

// Waits for prompt p to be open.
int until_prompt(int p, double seconds, const char *what)
{
    wanted_prompt = p;
    return bot_until(prompt_is, seconds, what);
}

// A pause between keys as a person reads the box: 0.2 to 0.6 s.
int glance(void) { return bot_passes(6 + bot_choice(11)); }

// The text the entry holds now.
std::string entry_text(void)
{
    // A length at or beyond the array's size is cut to one less than that size, so the copy stays
    // inside entry_chars. The string is built from the length and needs no NUL in the entry.
    int n = g.entry_len < sizeof g.entry_chars ? g.entry_len : (int)sizeof g.entry_chars - 1;
    return std::string((const char *)g.entry_chars, (size_t)n);
}

// Presses a key and waits until `done` holds; 0 after bot_fail when it does not within 2 s.
int press_for(int key, int (*done)(void), const char *what)
{
    // `done` should still be false at the press: bot_until tests it before handing over a pass, so
    // a condition that already holds would return 1 at once.
    bot_tap(key, TAP_MS);
    return bot_until(done, 2, what);
}

}  // namespace

int bot_type_name(const char *name, int per_second)
{
    // The entry starts with the commander's name: rubbed out first, one key at a time.
    for (int n = 0; g.entry_len > 0 && n < 20; n++) {
        // Each press waits up to 1 s for the length to change before the next one. A press without
        // effect still uses up one of the 20 rounds.
        int before = g.entry_len;
        bot_tap(SDL_SCANCODE_BACKSPACE, TAP_MS);
        double end = bot_seconds() + 1;
        while (g.entry_len == before && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("typing: the game ended");
    }
    if (g.entry_len != 0)
        return bot_fail("the name box could not be emptied");
    // The entry is read only when no keys are pending and the typing time plus half a second has
    // gone by, so the last letter has time to arrive.
    int ms = bot_type(name, per_second);
    double end = bot_seconds() + ms / 1000.0 + 0.5;
    while (bot_keys_pending() || bot_seconds() < end)
        if (!bot_pass())
            return bot_fail("typing: the game ended");
    std::string got = entry_text();
    // The whole text is compared, so a dropped, doubled or altered letter fails here, before a
    // caller confirms the box.
    if (got != name)
        return bot_fail("\"%s\" typed at %d keys a second, the box holds \"%s\"", name, per_second,
                        got.c_str());
    return 1;
}

int bot_save(const char *name, int per_second)
{
    if (!bot_command(OG_CMD_SAVE) || !until_prompt(BOT_PROMPT_SAVE_NAME, 3, "the save box"))
        return 0;
    if (!glance() || !bot_type_name(name, per_second))
        return 0;
    bot_tap(SDL_SCANCODE_RETURN, TAP_MS);
    double end = bot_seconds() + 5;
    // Answers the boxes in whatever order they come, and waits through any other prompt. The 5 s
    // cover the whole exchange, glances included.
    while (bot_mode() == BOT_PROMPT || g.prompt != 0) {
        if (bot_seconds() > end)
            return bot_fail("the save box stayed open (prompt %d)", g.prompt);
        int p = g.prompt;
        if (p == BOT_PROMPT_OVERWRITE || p == BOT_PROMPT_SAVED) {
            if (!glance())
                return bot_fail("saving: the game ended");
            bot_tap(p == BOT_PROMPT_OVERWRITE ? SDL_SCANCODE_Y : SDL_SCANCODE_SPACE, TAP_MS);
            wanted_prompt = p;
            // Waiting for the prompt to change keeps one box from being answered twice. If it is
            // still up after 2 s, the next round presses its key again.
            double wait = bot_seconds() + 2;
            while (g.prompt == p && bot_seconds() < wait)
                if (!bot_pass())
                    return bot_fail("saving: the game ended");
            continue;
        }
        if (!bot_pass())
            return bot_fail("saving: the game ended");
    }
    // The closed box alone is not taken as success: the file must open for reading, though its
    // contents are not looked at.
    std::string file = std::string(bot_current()->saves) + "/" + name + ".CDR";
    FILE *f = fopen(file.c_str(), "rb");
    if (!f)
        return bot_fail("saved as %s, but no %s.CDR was written", name, name);
    fclose(f);
    return 1;
}

int bot_load(const char *name)
{
    // Set here rather than left to until_prompt, because the title's way in polls prompt_is
    // directly.
    wanted_prompt = BOT_PROMPT_LOAD_LIST;
    if (bot_mode() == BOT_TITLE_PROMPT || bot_mode() == BOT_TITLE) {
        if (!bot_title_command(OG_CMD_LOAD, prompt_is, "the load list from the title"))
            return 0;
    } else if (!bot_command(OG_CMD_LOAD) ||
               !until_prompt(BOT_PROMPT_LOAD_LIST, 3, "the load list")) {
        return 0;
    }
    // The row of the name in the list's texts: names one after another, each ended by a NUL.
    int row = -1, k = 0;
    // k counts the rows while `at` steps over each text and its NUL: with "AB" then "CD", row 0
    // starts at 0 and row 1 at 3. strnlen keeps the walk inside the array. The loop runs on after
    // a match, so the last matching row wins.
    for (size_t at = 0; at < sizeof g.file_list && k < g.file_count; k++) {
        const char *s = (const char *)g.file_list + at;
        size_t len = strnlen(s, sizeof g.file_list - at);
        if (strncmp(s, name, NAME_MOST) == 0 && (len == strlen(name) || s[strlen(name)] == '.'))
            row = k;
        at += len + 1;
    }
    if (row < 0)
        return bot_fail("%s is not in the load list", name);
    // The direction is worked out afresh for each press, so an overshoot is corrected. A press
    // that moves nothing within 1 s still counts towards the 40.
    for (int presses = 0; presses < 40 && g.list_sel != row; presses++) {
        int sel = g.list_sel;
        bot_tap(row > sel ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP, TAP_MS);
        double end = bot_seconds() + 1;
        while (g.list_sel == sel && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("the load list: the game ended");
    }
    if (g.list_sel != row)
        return bot_fail("the load list's highlight did not reach %s", name);
    // The wait ends on any prompt other than the list, so the check after it has to tell a loaded
    // commander from another outcome.
    if (!glance() ||
        !press_for(
            SDL_SCANCODE_RETURN, []() -> int { return g.prompt != BOT_PROMPT_LOAD_LIST; },
            "loading the commander"))
        return 0;
    if (g.prompt != BOT_PROMPT_LOADED)
        return bot_fail("%s was not loaded (prompt %d)", name, g.prompt);
    if (!glance() || !press_for(
                         SDL_SCANCODE_SPACE, []() -> int { return g.prompt != BOT_PROMPT_LOADED; },
                         "acknowledging the load"))
        return 0;
    return bot_settle_docked();
}

int bot_define_keys_again(void)
{
    // The seven keys in the order the definition asks for them: the two pitch keys, the two
    // roll keys, fire, faster and slower.
    static const int order[7] = {2, 3, 4, 5, 6, 0, 1};
    // The keys are looked up before the definition starts, since giving them again rewrites the
    // bindings they come from. An undefined cell, read as 0, ends the attempt before any box is
    // opened.
    int keys[7];
    for (int k = 0; k < 7; k++) {
        keys[k] = bot_bound_key(order[k]);
        if (!keys[k])
            return bot_fail("key cell %d is not defined before the definition", order[k]);
    }
    int16_t before[7];
    memcpy(before, g.key_binding, sizeof before);
    if (!bot_command(OG_CMD_KEYS))
        return 0;
    // Any prompt will do here: the question about new keys may come first, or the capture may
    // start directly.
    if (!bot_until([]() -> int { return bot_mode() == BOT_PROMPT && g.prompt != 0; }, 2,
                   "the key definition box"))
        return 0;
    if (g.prompt == BOT_PROMPT_REDEFINE) {
        if (!glance() ||
            !press_for(
                SDL_SCANCODE_Y, []() -> int { return g.prompt != BOT_PROMPT_REDEFINE; },
                "answering yes to new keys"))
            return 0;
    }
    for (int k = 0; k < 7; k++) {
        if (g.prompt != BOT_PROMPT_KEY_CAPTURE)
            return bot_fail("the definition ended after %d keys (prompt %d)", k, g.prompt);
        // The count before the press is the mark to compare with. A key counts as taken when the
        // count changes or the capture prompt goes away, as it may after the last key.
        int count = g.define_count;
        if (!glance())
            return bot_fail("defining keys: the game ended");
        bot_tap(keys[k], TAP_MS);
        double end = bot_seconds() + 2;
        while (g.prompt == BOT_PROMPT_KEY_CAPTURE && g.define_count == count && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("defining keys: the game ended");
        if (g.prompt == BOT_PROMPT_KEY_CAPTURE && g.define_count == count)
            return bot_fail("key %d of the definition was not taken", k + 1);
    }
    if (!bot_until(no_prompt, 2, "the key definition box closing"))
        return 0;
    // Compares the raw bytes of all seven cells, so a key that landed in the wrong cell is caught
    // even when every press was accepted.
    if (memcmp(before, g.key_binding, sizeof before) != 0)
        return bot_fail("the keys given again differ from those before");
    return 1;
}
