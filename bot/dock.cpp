// Docking by hand, with the steering and speed keys only: out to a point in front of the
// station's slot, in along the station's axis by chasing a point on the axis a little ahead,
// and over the last stretch turning with the station so that the slot stands level.
#include "bot/dock.h"

#include <math.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/steer.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_slot.h"
#include "game/state/og_data.h"
#include "host/main.h"

namespace {

enum {
    STATION = 2,
};

const double APPROACH = 4000;  // the point in front of the slot the run-in starts from
const double CHASE = 500;      // how far ahead on the axis the chased point lies
const double FINAL = 500;      // beyond the station's crash box: turn with the station only

int running_in;      // on the run-in along the axis
double drive_again;  // game time before which the jump drive is not tried again

bot_vec add(bot_vec a, bot_vec b) { return bot_vec{a.x + b.x, a.y + b.y, a.z + b.z}; }
bot_vec scale(bot_vec a, double k) { return bot_vec{a.x * k, a.y * k, a.z * k}; }

int station_roll(void) { return og_slot_get16(og_slot(&g, STATION) + OG_SLOT_ROLL); }

int docked(void) { return bot_mode() == BOT_DOCKED || bot_mode() == BOT_PROMPT; }

// The distance from the station's centre to the path from the ship to `to` (both relative
// to the ship).
double path_miss(bot_vec s, bot_vec to)
{
    double len2 = to.x * to.x + to.y * to.y + to.z * to.z;
    double t = len2 > 0 ? (s.x * to.x + s.y * to.y + s.z * to.z) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return bot_length(add(scale(to, t), scale(s, -1)));
}

// One frame of the approach.
void approach_frame(void)
{
    bot_vec s = bot_slot_position(STATION);
    // The ship as seen from the station: along its axis (the slot faces +z) and off it.
    double along = -s.z, off_x = -s.x, off_y = -s.y;
    double off = sqrt(off_x * off_x + off_y * off_y);
    int radius = og_crash_radius[og_slot_model(og_slot(&g, STATION))];

    if (along > radius && along < radius + FINAL && off < 60) {
        // The last stretch: the heading stays, the roll follows the station's spin (10 a
        // frame) a few frames ahead, either way up.
        int roll = station_roll() + 30;
        int d = (g.player_roll - roll) & 2047;
        if (d > 512 && d < 1536)
            roll += 1024;
        bot_steer_roll_to(roll & 2047);
        bot_speed_towards(8);
        bot_note("dock final: along %.0f off %.0f pitch %d yaw %d roll %d station %d", along, off,
                 g.player_pitch, g.player_yaw, g.player_roll, station_roll());
        return;
    }
    bot_vec aim;
    int speed;
    // The run-in starts near the point in front of the slot and lasts while the ship is in
    // front of the slot and not far off the axis.
    if (!running_in && along > APPROACH - 800 && off < 400)
        running_in = 1;
    if (running_in && (along < radius || off > 0.5 * along + 400))
        running_in = 0;
    if (running_in) {
        // On the run-in: chase a point on the axis ahead, which draws the ship onto the axis.
        double ahead = along - CHASE > 0 ? along - CHASE : 0;
        aim = add(s, bot_vec{0, 0, ahead});
        speed = (int)(along / 100);
        speed = speed < 8 ? 8 : speed > 24 ? 24 : speed;
    } else {
        // Out to the point in front of the slot, round the station's side when the straight
        // way passes close by it.
        bot_vec point = add(s, bot_vec{0, 0, APPROACH});
        if (path_miss(s, point) < 2000) {
            double ux = off > 1 ? off_x / off : 1, uy = off > 1 ? off_y / off : 0;
            point = add(point, bot_vec{4000 * ux, 4000 * uy, 0});
        }
        aim = point;
        double d = bot_length(point);
        speed = d > 4000 ? 48 : (int)(d / 100) + 4;
    }
    int left = bot_steer_towards(bot_to_ship(aim));
    // The long way in on the jump drive, at full speed and on course; it stops by itself
    // near the planet, the station or other ships.
    if (!running_in && bot_length(aim) > 40000 && left < 8 && g.speed == 48 && !g.jump_drive_on &&
        bot_seconds() > drive_again && bot_command_shown(OG_CMD_JUMP_DRIVE)) {
        bot_command(OG_CMD_JUMP_DRIVE);
        drive_again = bot_seconds() + 3;
    }
    bot_note("dock%s: along %.0f off %.0f speed %d left %d pitch %d yaw %d roll %d/%d",
             running_in ? " run-in" : "", along, off, g.speed, left, g.player_pitch, g.player_yaw,
             g.player_roll, station_roll());
    // Slow while turning far off the way, as a pilot would.
    if (left > 200 && speed > 12)
        speed = 12;
    bot_speed_towards(speed);
}

}  // namespace

int bot_dock_by_hand(double seconds)
{
    double end = bot_seconds() + seconds;
    running_in = 0;
    drive_again = 0;
    while (!docked()) {
        if (bot_mode() != BOT_FLIGHT || g.player_dead)
            return bot_fail("docking by hand: the ship was lost");
        if (bot_seconds() > end)
            return bot_fail("docking by hand: not docked within %.0f s", seconds);
        if (bot_flying())
            approach_frame();
        if (!bot_pass())
            return bot_fail("docking by hand: the game ended");
    }
    bot_release_all();
    return 1;
}

int bot_close_in(double distance, double seconds)
{
    double end = bot_seconds() + seconds;
    drive_again = 0;
    while (bot_station_distance() > distance) {
        if (!bot_flying())
            return bot_fail("closing in on the station: no longer flying");
        if (bot_station_distance() < 0)
            return bot_fail("closing in: no station here");
        if (bot_seconds() > end)
            return bot_fail("closing in: still %.0f from the station after %.0f s",
                            bot_station_distance(), seconds);
        bot_vec s = bot_slot_position(STATION);
        int left = bot_steer_towards(bot_to_ship(s));
        bot_speed_towards(left > 200 ? 12 : 48);
        if (bot_station_distance() > distance + 40000 && left < 8 && g.speed == 48 &&
            !g.jump_drive_on && bot_seconds() > drive_again &&
            bot_command_shown(OG_CMD_JUMP_DRIVE)) {
            bot_command(OG_CMD_JUMP_DRIVE);
            drive_again = bot_seconds() + 3;
        }
        bot_note("closing in: %.0f from the station, speed %d, jump drive %d, left %d",
                 bot_station_distance(), g.speed, g.jump_drive_on, left);
        if (!bot_pass())
            return bot_fail("closing in: the game ended");
    }
    // The jump drive is switched off at once, as the docking computer would refuse it.
    if (g.jump_drive_on)
        bot_command(OG_CMD_JUMP_DRIVE);
    bot_steer_stop();
    return 1;
}
