// die-load: a new game saved under a name, the launch, a crash into the planet ahead, and on
// the title that commander loaded again; then the launch once more. It succeeds when the
// ship is still flying 20 s of game time after that launch.
#include "bot/scenarios.h"

#include <stdio.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/saves.h"
#include "bot/steer.h"
#include "bot/travel.h"
#include "game/screens/og_key_bar.h"
#include "host/main.h"

namespace {

enum {
    CRASH_TIME = 90,  // seconds of game time to reach the planet
    SURVIVE = 20,
};

int on_title(void) { return bot_mode() == BOT_TITLE_PROMPT || bot_mode() == BOT_TITLE; }

}  // namespace

int bot_die_load(bot_run *run)
{
    char name[16];
    snprintf(name, sizeof name, "BOT%u", (unsigned)run->seed % 100000u);
    if (!bot_new_game() || !bot_save(name, 6) || !bot_launch())
        return 0;
    // Straight on at the planet the launch points at, left alone or sped up as the seed says.
    int speed = bot_choice(2) ? 48 : 20;
    double end = bot_seconds() + CRASH_TIME;
    while (!g.player_dead && bot_mode() == BOT_FLIGHT) {
        if (bot_seconds() > end)
            return bot_fail("no crash into the planet within %d s", CRASH_TIME);
        bot_speed_towards(speed);
        if (!bot_pass())
            return bot_fail("flying at the planet: the game ended");
    }
    bot_release_all();
    if (!bot_until(on_title, 30, "the title after the crash"))
        return 0;
    if (!bot_load(name))
        return 0;
    if (!bot_launch())
        return 0;
    // Slowly on, away from nothing in particular, for 20 s.
    double launched = bot_seconds();
    while (bot_seconds() < launched + SURVIVE) {
        if (!bot_flying())
            return bot_fail("the ship was lost %.1f s after the launch that followed the load "
                            "(energy %d, shields %d/%d)",
                            bot_seconds() - launched, g.energy, g.shield, g.rear_shield);
        bot_speed_towards(4);
        if (!bot_pass())
            return bot_fail("after the load: the game ended");
    }
    return 1;
}
