// Sequences every scenario shares, played as a person plays them: through the title to a new
// game, the arrival's questions, the launch, a turn, leaving the safe zone, a hyperspace jump.
#include "bot/travel.h"

#include <SDL.h>
#include <math.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/steer.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_status.h"
#include "game/state/og_commander.h"
#include "host/main.h"

namespace {

enum {
    TAP_MS = 90,
    SAFE_ZONE = 13000,
};

int in_game(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }
int docked(void) { return bot_mode() == BOT_DOCKED && g.prompt == 0; }
int flying(void) { return bot_flying(); }

// A person's pause between seeing something and pressing the next key: 0.3 to 0.9 s.
int react(void) { return bot_passes(8 + bot_choice(17)); }

// Presses `key` until `changed` holds, as a person presses again a key that seemed lost;
// each press is given `patience` seconds.
int press_until(int key, int (*changed)(void), double patience, const char *what)
{
    for (int tries = 0; tries < 4; tries++) {
        bot_tap(key, TAP_MS);
        double end = bot_seconds() + patience;
        while (!changed() && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("%s: the game ended", what);
        if (changed())
            return 1;
        bot_current()->lost_keys++;
    }
    return bot_fail("%s: four presses did nothing", what);
}

}  // namespace

int bot_settle_docked(void)
{
    for (int n = 0; n < 20 && bot_mode() == BOT_PROMPT; n++) {
        if (!react())
            return bot_fail("the arrival: the game ended");
        int prompt = g.prompt;
        // Offers are declined; pages that wait are acknowledged with the space key.
        int key = prompt == OG_PROMPT_OFFER || prompt == OG_PROMPT_CARGO_OFFER ? SDL_SCANCODE_N
                                                                               : SDL_SCANCODE_SPACE;
        bot_tap(key, TAP_MS);
        double end = bot_seconds() + 3;
        while (bot_mode() == BOT_PROMPT && g.prompt == prompt && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("the arrival: the game ended");
    }
    return bot_until(docked, 5, "the docked pages after the arrival");
}

int bot_past_opening(void)
{
    if (!bot_until(
            []() -> int { return bot_mode() == BOT_TITLE_PROMPT || bot_mode() == BOT_TITLE; }, 30,
            "the title"))
        return 0;
    if (!react())
        return bot_fail("the title: the game ended");
    if (bot_mode() == BOT_TITLE_PROMPT && g.title_phase == 1 &&
        !press_until(
            SDL_SCANCODE_SPACE, []() -> int { return g.title_phase != 1; }, 2,
            "leaving the opening picture"))
        return 0;
    return 1;
}

int bot_title_command(int command, int (*done)(void), const char *what)
{
    if (!bot_past_opening() || !react())
        return 0;
    // On the text page the button's key goes on to the parade's key bar, as the page's own
    // bar shows it; a key that seemed lost is pressed again.
    for (int tries = 0; tries < 3; tries++) {
        int key = bot_command_key(command);
        if (!key && !bot_until([]() -> int { return bot_mode() == BOT_TITLE; }, 2, what))
            return 0;
        key = key ? key : bot_command_key(command);
        if (!key)
            return bot_fail("%s: no button of the title carries command %d", what, command);
        bot_tap(key, TAP_MS);
        double end = bot_seconds() + 2;
        while (!done() && bot_seconds() < end)
            if (!bot_pass())
                return bot_fail("%s: the game ended", what);
        if (done())
            return 1;
        bot_current()->lost_keys++;
    }
    return bot_fail("%s: three presses did nothing", what);
}

int bot_new_game(void)
{
    // Space on the text page or the parade starts a game; a space the text page swallows
    // only leaves it, and space goes again.
    if (!bot_past_opening() || !react() ||
        !press_until(SDL_SCANCODE_SPACE, in_game, 2, "starting a game"))
        return 0;
    return bot_settle_docked();
}

int bot_launch(void)
{
    if (!bot_until(docked, 5, "docked before the launch"))
        return 0;
    if (!react() || !bot_command(OG_CMD_LAUNCH))
        return 0;
    double end = bot_seconds() + 5;
    while (!flying()) {
        if (bot_seconds() > end)
            return bot_fail("the launch: not flying 5 s after the button (%s)",
                            g.player_dead              ? "the ship was lost"
                            : bot_mode() == BOT_FLIGHT ? "in flight, a page up"
                                                       : "not in flight");
        if (!bot_pass())
            return bot_fail("the launch: the game ended");
    }
    return 1;
}

int bot_turn_somewhere(int least, int most)
{
    // A heading drawn from the seed: the point straight ahead turned up by `pitch` after the
    // picture was turned by `roll`.
    double pi = 3.14159265358979323846;
    double roll = bot_choice(2048) * 2 * pi / 2048;
    double pitch = (least + bot_choice(most - least + 1)) * 2 * pi / 2048;
    bot_vec d = {sin(pitch) * sin(roll), -sin(pitch) * cos(roll), cos(pitch)};
    // Fixed in the world: the direction in the ship's axes, taken back by the ship's turn now.
    bot_vec world = bot_from_ship(d);
    double end = bot_seconds() + 20;
    while (bot_seconds() < end) {
        if (!bot_flying())
            return bot_fail("turning: no longer flying");
        if (bot_steer_towards(bot_to_ship(world)) < 4 && g.roll_rate == 0 && g.pitch_rate == 0)
            break;
        if (!bot_pass())
            return bot_fail("turning: the game ended");
    }
    bot_steer_stop();
    return 1;
}

int bot_leave_safe_zone(double margin)
{
    // Straight on at full speed, the way the launch points.
    double end = bot_seconds() + 90;
    while (bot_in_safe_zone() || bot_station_distance() < SAFE_ZONE + margin) {
        if (bot_station_distance() < 0 && !bot_in_safe_zone())
            break;
        if (!bot_flying())
            return bot_fail("leaving the safe zone: no longer flying");
        if (bot_seconds() > end)
            return bot_fail("still in the safe zone after 90 s");
        bot_steer_stop();
        bot_speed_towards(48);
        if (!bot_pass())
            return bot_fail("leaving the safe zone: the game ended");
    }
    return 1;
}

int bot_hyperspace(void)
{
    int target = g.commander[OG_COMMANDER_SELECTED_SYSTEM];
    if (!bot_flying())
        return bot_fail("hyperspace: not flying");
    if (!bot_command(OG_CMD_HYPERSPACE))
        return 0;
    if (!bot_passes(3))
        return bot_fail("hyperspace: the game ended");
    if (g.jump_countdown == 0)
        return bot_fail("hyperspace: no countdown after the button");
    double end = bot_seconds() + 30;
    while (!(bot_here() == target && g.jump_countdown == 0 && bot_flying())) {
        if (bot_seconds() > end)
            return bot_fail("hyperspace: no arrival within 30 s");
        if (bot_mode() != BOT_FLIGHT || g.player_dead)
            return bot_fail("hyperspace: the ship was lost in the countdown");
        bot_steer_stop();
        if (!bot_pass())
            return bot_fail("hyperspace: the game ended");
    }
    if (g.in_hyperspace)
        return bot_fail("hyperspace: stranded between systems");
    bot_note("hyperspace: arrived in system %d", bot_here());
    return 1;
}
