// autodock: a new game, a jump to a system of the seed's choosing, and there the docking
// computer switched on from the key bar outside the safe zone: on odd seeds at once after the
// arrival, where the station lies 190,000 to 360,000 away, far beyond its 16-bit reach; on
// even seeds after the way in towards the station (on the jump drive where it runs) to a
// distance of the seed's choosing, from just outside the safe zone to 100,000. It succeeds
// when the ship docks within 3 minutes of game time of switching it on, or, from further than
// the docking computer flies in 2 minutes, within a minute more than that flight: it flies at
// speed 48 at most, about 1,300 a second, and the jump drive is refused while it flies.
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
};

const double LIMIT = 180;  // seconds of game time the docking computer is given
const double SPARE = 60;   // and from far, the seconds it is given over its straight flight
// Its top speed in the world's units a second of game time: 48 a frame, about 27 frames a
// second.
const double TOP_SPEED = 1300;

int docked(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }

}  // namespace

int bot_autodock(bot_run *run)
{
    if (!bot_new_game())
        return 0;
    bot_system systems[SYSTEMS];
    int n = bot_systems_in_range(systems, SYSTEMS);
    if (n == 0)
        return bot_fail("no system in reach of a new game");
    const bot_system *to = &systems[bot_choice(n)];
    // Switched on at the arrival, or from 15000 (just outside the safe zone) to 100000 away.
    int at_arrival = run->seed & 1;
    double distance = 15000 + bot_choice(85001);
    if (!bot_chart_select(to) || !bot_launch() || !bot_passes(bot_choice(120)) || !bot_hyperspace())
        return 0;
    if (at_arrival) {
        // The dashboard's safe-zone lamp, lit since the launch, goes out on the arrival's
        // first frames; a player waits for it, then a moment more.
        if (!bot_until([]() -> int { return !bot_in_safe_zone(); }, 5,
                       "the safe-zone lamp out after the arrival") ||
            !bot_passes(8 + bot_choice(17)))
            return 0;
    } else if (!bot_close_in(distance, 400)) {
        return 0;
    }
    if (bot_in_safe_zone())
        return bot_fail("in the safe zone before the docking computer");
    bot_vec s = bot_slot_position(2);
    int far = fabs(s.x) > 32767 || fabs(s.y) > 32767 || fabs(s.z) > 32767;
    double limit = bot_length(s) / TOP_SPEED + SPARE;
    limit = limit > LIMIT ? limit : LIMIT;
    bot_note("autodock: on at %.0f from the station (%.0f %.0f %.0f)%s%s, given %.0f s",
             bot_length(s), s.x, s.y, s.z, far ? ", beyond 16 bits" : "",
             at_arrival ? ", at the arrival" : "", limit);
    if (!bot_command(OG_CMD_LAUNCH) || !bot_passes(3))
        return 0;
    if (!g.docking_computer_on)
        return bot_fail("the docking computer did not come on (message %u)", (unsigned)g.message);
    bot_release_all();
    double on = bot_seconds(), end = on + limit;
    while (!docked()) {
        if (bot_mode() != BOT_FLIGHT || g.player_dead)
            return bot_fail("the ship was lost on the docking computer (stage %d)", g.dock_stage);
        if (bot_seconds() > end)
            return bot_fail("not docked %.0f s after the docking computer came on %.0f away%s%s "
                            "(stage %d, %.0f from the station)",
                            limit, bot_length(s), far ? ", beyond 16 bits" : "",
                            at_arrival ? " at the arrival" : "", g.dock_stage,
                            bot_station_distance());
        if (!bot_pass())
            return bot_fail("docking computer: the game ended");
    }
    bot_note("autodock: docked %.1f s after the docking computer came on", bot_seconds() - on);
    return 1;
}
