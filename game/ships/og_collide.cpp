// Collisions of the player with everything in space, docking contact with the station, and
// damage to the player's shields and energy.
#include "game/ships/og_combat.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

// Compares active ship slots with the player's position at the origin and settles what a touch
// means. Stations go to station_contact, which docks, scrapes or wrecks; other objects are
// destroyed and hurt the player. Damage goes through og_damage, which uses up the shield before
// the energy and sets player_dead. The contact bit in a station's slot links one frame to the
// next.
enum {
    STATION = 2,
    SOUND_CRASH = 18,
    MSG_LOCK_LOST = 0xB21B,
    LOCK_LOST_FRAMES = 35,
    CRASH_DAMAGE = 450,
    SCRAPE_DAMAGE = 400,
    BUMP_DAMAGE = 30,
    WRECK_DAMAGE = 1500,
};

static int signed11(int a)
{
    // Folds an angle into -1024..1023, so 2000 becomes -48 and counts as close to 0.
    a &= 0x7FF;
    return a >= 1024 ? a - 2048 : a;
}

static int near(int angle, int c)
{
    int a = signed11(angle);
    return (a < 0 ? -a : a) < c;
}

int lined_up(og_game *g, int slot, int tolerance)
{
    const uint8_t *s = og_slot(g, slot);
    int pitch = g->player_pitch, yaw = g->player_yaw;
    // Level flight with the yaw at half a turn and half a turn of pitch with the yaw at 0 point
    // the same way, so both are accepted.
    int along = (near(pitch, tolerance) && near(yaw + 1024, tolerance)) ||
                (near(pitch + 1024, tolerance) && near(yaw, tolerance));
    int d = g->player_roll - (int16_t)(s[OG_SLOT_ROLL] | s[OG_SLOT_ROLL + 1] << 8);
    // The station's slot looks the same after half a turn, so either roll fits.
    return along && (near(d, tolerance) || near(d - 1024, tolerance));
}

void og_damage(og_game *g, int amount)
{
    if (g->escape_capsule)
        return;
    int d = amount;
    // No shield byte can absorb 256 or more. A hit of 450 on a shield of 200 takes 250 from the
    // energy.
    if (d >= 256) {
        d -= g->shield;
    } else if (g->shield >= d) {
        g->shield = (uint8_t)(g->shield - d);
        return;
    } else {
        d -= g->shield;
    }
    g->shield = 0;
    if (d < 0)
        d = 0;
    // Energy exactly equal to the damage falls to 0 and the player survives.
    if (g->energy < d) {
        g->player_dead = 1;
        og_sound_marked(g, SOUND_CRASH);
        g->energy = 0;
    } else {
        g->energy = (uint16_t)(g->energy - d);
    }
}

static void crash(og_game *g, int amount)
{
    og_sound_marked(g, SOUND_CRASH);
    og_damage(g, amount);
}

// The player's missile loses its target when the target is gone.
static void drop_lock(og_game *g, int slot)
{
    if (g->missile_lock == 2 && g->missile_target == OG_SLOT_TABLE_AT + OG_SLOT_SIZE * slot) {
        g->message = MSG_LOCK_LOST;
        g->message_time = LOCK_LOST_FRAMES;
        g->missile_lock = 0;
    }
}

static int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

// Flying into the station: through the slot when lined up, else scraping or wrecking it.
static void station_contact(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    int32_t x = abs32(og_slot_coord(s, 0)), y = abs32(og_slot_coord(s, 1));
    // Only the first frame of a contact may dock or scrape. If the bit is still set on the next
    // one, the contact ends in a wreck.
    int first = !(s[OG_SLOT_CONTACT] & 1);
    s[OG_SLOT_CONTACT] |= 1;
    if (first && (s[OG_SLOT_FLAGS] & OG_IN_VIEW)) {
        if (lined_up(g, i, 100) && !g->station_siege && x < 90 && y < 90 &&
            !(s[OG_SLOT_STATUS] & OG_HOSTILE)) {
            g->dock_now = 1;
            g->docking_computer_on = 0;
            g->steer_rates = 0;
            g->controls_locked = 0;
            return;
        }
        if (lined_up(g, i, 250)) {
            // A bump close to the axis clears the bit, so the next frame counts as a first contact
            // again.
            if (x < 110 && y < 110)
                s[OG_SLOT_CONTACT] &= 0xFE;
            og_kill_reward(g, i);
            drop_lock(g, i);
            crash(g, x < 110 && y < 110 ? BUMP_DAMAGE : SCRAPE_DAMAGE);
            return;
        }
    }
    og_kill_reward(g, i);
    s[OG_SLOT_FLAGS] &= 0xFE;
    drop_lock(g, i);
    crash(g, WRECK_DAMAGE);
}

void og_collisions(og_game *g)
{
    int n = og_slot_limit(g->ship_slot_limit);
    for (int i = 0; i < n; i++) {
        uint8_t *s = og_slot(g, i);
        if (!(s[OG_SLOT_FLAGS] & 1))
            continue;
        int model = s[OG_SLOT_FLAGS] >> 1 & 31;
        int32_t r = og_crash_radius[model];
        int touching = 1;
        // A box test: all three distances must be under the model's radius.
        for (int axis = 0; axis < 3; axis++)
            if (abs32(og_slot_coord(s, axis)) >= r)
                touching = 0;
        int station = model == 0 || model == 1;
        if (!touching) {
            if (station)
                s[OG_SLOT_CONTACT] &= 0xFE;
            continue;
        }
        if (station) {
            station_contact(g, i);
            continue;
        }
        og_kill_reward(g, i);
        s[OG_SLOT_FLAGS] &= 0xFE;
        drop_lock(g, i);
        crash(g, CRASH_DAMAGE);
    }
}
