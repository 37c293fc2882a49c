// dock: a new game, the launch, a turn of the seed's choosing, out of the safe zone at full
// speed, then back and in through the station's slot by hand, with the steering and speed
// keys only. It succeeds when the ship is docked.
#include "bot/scenarios.h"

#include "bot/dock.h"
#include "bot/run.h"
#include "bot/travel.h"

int bot_dock(bot_run *run)
{
    (void)run;
    if (!bot_new_game() || !bot_launch() || !bot_turn_somewhere(0, 700) ||
        !bot_leave_safe_zone(500))
        return 0;
    return bot_dock_by_hand(180);
}
