// fight: a new game, a jump to the most lawless system in reach, and there a hostile ship
// hunted down with the steering keys and shot with the keyboard's fire key. It succeeds when
// a kill is credited: the kill count and the cash both go up.
#include "bot/scenarios.h"

#include <math.h>
#include <stdlib.h>

#include "bot/chart.h"
#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/steer.h"
#include "bot/travel.h"
#include "game/ships/og_slot.h"
#include "game/state/og_data.h"
#include "host/main.h"

namespace {

enum {
    CELL_FIRE = 6,
    SYSTEMS = 64,
    WAIT_FOR_HOSTILE = 180,  // seconds of game time
    FIGHT_TIME = 120,
};

// A ship that means harm: an attacker, or one that the player's fire made hostile; never the
// station, a missile, drifting things or debris.
int hostile(int i)
{
    const uint8_t *s = og_slot(&g, i);
    if (!(s[OG_SLOT_FLAGS] & OG_ACTIVE) || og_slot_model(s) <= 1)
        return 0;
    int b = s[OG_SLOT_BEHAVIOUR];
    if (b == OG_BEHAVE_MISSILE || b == OG_BEHAVE_DRIFT || b == OG_BEHAVE_DEBRIS ||
        b == OG_BEHAVE_STATION)
        return 0;
    return b == OG_BEHAVE_ATTACKER || (s[OG_SLOT_STATUS] & OG_HOSTILE);
}

// The nearest hostile ship, or -1.
int nearest_hostile(void)
{
    int best = -1;
    double best_d = 1e18;
    for (int i = OG_FIRST_SHIP_SLOT; i < OG_FIRST_DEBRIS_SLOT; i++) {
        if (!hostile(i))
            continue;
        double d = bot_length(bot_slot_position(i));
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

// Whether the ship in slot i sits in the laser's sights, by the game's own measure: its
// picture within hit size / depth + 2 pixels of the centre either way.
int in_sights(int i, bot_vec p)
{
    if (p.z < 1)
        return 0;
    double s = og_hit_size[og_slot_model(og_slot(&g, i))] / p.z + 2;
    return fabs(p.x) * 256 / p.z < s && fabs(p.y) * 256 / p.z < s;
}

}  // namespace

int bot_fight(bot_run *run)
{
    (void)run;
    if (!bot_new_game())
        return 0;
    // The most lawless system in reach, the nearest of those.
    bot_system systems[SYSTEMS];
    int n = bot_systems_in_range(systems, SYSTEMS);
    if (n == 0)
        return bot_fail("no system in reach of a new game");
    const bot_system *where = &systems[0];
    for (int k = 1; k < n; k++)
        if (systems[k].government < where->government)
            where = &systems[k];
    bot_note("fight: to %s, government %d, %d.%d light years", where->name, where->government,
             where->distance / 10, where->distance % 10);
    // The countdown starts a moment of the seed's choosing after the launch, and the arrival
    // is followed by a turn of its choosing: each seed meets other ships.
    if (!bot_chart_select(where) || !bot_launch() || !bot_passes(bot_choice(120)) ||
        !bot_hyperspace() || !bot_turn_somewhere(0, 1024))
        return 0;

    int kills = bot_kills();
    uint32_t cash = bot_cash();
    int fired = 0, hits = 0;
    int last_target = -1, last_energy = 0;
    double end = bot_seconds() + WAIT_FOR_HOSTILE;
    while (bot_kills() == kills) {
        if (!bot_flying())
            return bot_fail("the ship was lost (%s)",
                            fired ? "the laser had fired" : "the laser never fired");
        if (bot_seconds() > end)
            return bot_fail("no kill within %d s of the arrival (%s)", WAIT_FOR_HOSTILE,
                            fired ? "the laser fired" : "the laser never fired");
        int t = nearest_hostile();
        if (t < 0) {
            // Waiting: slowly on, keys let go.
            bot_steer_stop();
            bot_speed_towards(12);
            bot_hold(bot_bound_key(CELL_FIRE), 0);
        } else {
            bot_vec p = bot_to_ship(bot_slot_position(t));
            double d = bot_length(p);
            bot_steer_towards(p);
            // Close enough to hit, not so close as to ram it.
            bot_speed_towards(d > 4000 ? 32 : d > 1500 ? 16 : 4);
            int aim = in_sights(t, p);
            bot_hold(bot_bound_key(CELL_FIRE), aim);
            if (g.laser_heat > 0)
                fired = 1;
            // A hit shows as the target's energy going down between two frames.
            int energy = og_slot(&g, t)[OG_SLOT_ENERGY];
            if (t == last_target && energy < last_energy)
                hits++;
            last_target = t;
            last_energy = energy;
        }
        if (!bot_pass())
            return bot_fail("fighting: the game ended");
    }
    bot_release_all();
    if (!hits)
        return bot_fail("a kill credited, but the laser never hit: a collision?");
    if (bot_cash() <= cash)
        return bot_fail("a kill without a bounty paid");
    bot_note("fight: kill credited, cash %u -> %u", (unsigned)cash, (unsigned)bot_cash());
    return 1;
}
