// What the bot reads of the game: the main loop's mode, where objects are relative to the
// ship, the safe zone, the commander's cash and kills. Nothing here writes the record.
#include "bot/look.h"

#include <math.h>

#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "host/main.h"

namespace {

const double TURN = 2048.0;
const double PI = 3.14159265358979323846;

// (p, q) turned by angle a (the game's units), as the game's rotation pairs turn them.
void turn(double *p, double *q, int a)
{
    double r = a * 2.0 * PI / TURN;
    double s = sin(r), c = cos(r);
    double np = *p * c - *q * s, nq = *q * c + *p * s;
    *p = np;
    *q = nq;
}

uint32_t u32_at(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

}  // namespace

int bot_mode(void) { return host_mode(); }

int bot_flying(void)
{
    return bot_mode() == BOT_FLIGHT && !g.player_dead && g.death_countdown == 0 &&
           g.page_shown == 0;
}

int bot_slot_active(int slot) { return (og_slot(&g, slot)[OG_SLOT_FLAGS] & OG_ACTIVE) != 0; }

bot_vec bot_slot_position(int slot)
{
    const uint8_t *s = og_slot(&g, slot);
    bot_vec v = {(double)og_slot_coord(s, 0), (double)og_slot_coord(s, 1),
                 (double)og_slot_coord(s, 2)};
    return v;
}

bot_vec bot_to_ship(bot_vec v)
{
    // As the world update brings a point into the ship's frame: (y, z) by the pitch, (x, z)
    // by the yaw, (x, y) by the roll, then the view's own turn.
    turn(&v.y, &v.z, g.player_pitch);
    turn(&v.x, &v.z, g.player_yaw);
    turn(&v.x, &v.y, g.player_roll);
    if (g.view_angle != 0)
        turn(&v.x, &v.z, -(int)g.view_angle);
    return v;
}

bot_vec bot_from_ship(bot_vec v)
{
    if (g.view_angle != 0)
        turn(&v.x, &v.z, (int)g.view_angle);
    turn(&v.x, &v.y, -g.player_roll);
    turn(&v.x, &v.z, -g.player_yaw);
    turn(&v.y, &v.z, -g.player_pitch);
    return v;
}

double bot_length(bot_vec v) { return sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double bot_station_distance(void)
{
    const uint8_t *s = og_slot(&g, 2);
    int model = og_slot_model(s);
    if (!(s[OG_SLOT_FLAGS] & OG_ACTIVE) || model > 1)
        return -1;
    return bot_length(bot_slot_position(2));
}

int bot_in_safe_zone(void) { return g.station_near & 1; }

uint32_t bot_cash(void) { return u32_at(g.commander + OG_COMMANDER_CASH); }

int bot_kills(void)
{
    return g.commander[OG_COMMANDER_KILLS] | g.commander[OG_COMMANDER_KILLS + 1] << 8;
}

int bot_here(void) { return g.commander[OG_COMMANDER_HERE_SYSTEM]; }
