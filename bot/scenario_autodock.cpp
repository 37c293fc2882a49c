// autodock: a new game, a jump to a system of the seed's choosing, there the way in towards
// the station (on the jump drive where it runs) to a distance of the seed's choosing, most
// often beyond the station's 16-bit reach and always outside the safe zone; then the docking
// computer switched on from the key bar. It succeeds when the ship docks within 3 minutes of
// game time of switching it on.
#include "bot/scenarios.h"

#include <math.h>

#include "bot/chart.h"
#include "bot/dock.h"
#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/travel.h"
#include "game/screens/og_key_bar.h"
#include "host/main.h"

namespace {

enum {
    SYSTEMS = 64,
    LIMIT = 180,  // seconds of game time the docking computer is given
};

int docked(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }

}  // namespace

int bot_autodock(bot_run *run)
{
    (void)run;
    if (!bot_new_game())
        return 0;
    bot_system systems[SYSTEMS];
    int n = bot_systems_in_range(systems, SYSTEMS);
    if (n == 0)
        return bot_fail("no system in reach of a new game");
    const bot_system *to = &systems[bot_choice(n)];
    // Switched on from 15000 (just outside the safe zone) to 100000 away.
    double distance = 15000 + bot_choice(85001);
    if (!bot_chart_select(to) || !bot_launch() || !bot_passes(bot_choice(120)) ||
        !bot_hyperspace() || !bot_close_in(distance, 400))
        return 0;
    if (bot_in_safe_zone())
        return bot_fail("in the safe zone before the docking computer");
    bot_vec s = bot_slot_position(2);
    int far = fabs(s.x) > 32767 || fabs(s.y) > 32767 || fabs(s.z) > 32767;
    bot_note("autodock: on at %.0f from the station (%.0f %.0f %.0f)%s", bot_length(s), s.x, s.y,
             s.z, far ? ", beyond 16 bits" : "");
    if (!bot_command(OG_CMD_LAUNCH) || !bot_passes(3))
        return 0;
    if (!g.docking_computer_on)
        return bot_fail("the docking computer did not come on (message %u)", (unsigned)g.message);
    bot_release_all();
    double on = bot_seconds(), end = on + LIMIT;
    while (!docked()) {
        if (bot_mode() != BOT_FLIGHT || g.player_dead)
            return bot_fail("the ship was lost on the docking computer (stage %d)", g.dock_stage);
        if (bot_seconds() > end)
            return bot_fail("not docked %d s after the docking computer came on %.0f away%s "
                            "(stage %d, %.0f from the station)",
                            LIMIT, bot_length(s), far ? ", beyond 16 bits" : "", g.dock_stage,
                            bot_station_distance());
        if (!bot_pass())
            return bot_fail("docking computer: the game ended");
    }
    bot_note("autodock: docked %.1f s after the docking computer came on", bot_seconds() - on);
    return 1;
}
