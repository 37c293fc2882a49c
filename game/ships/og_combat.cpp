// Combat: what the player's laser hits and how its beams look,
// enemy laser hits on the shields, the missile lock and the rewards for a kill.
#include "game/ships/og_combat.h"

#include <string.h>

#include "game/flight/og_systems.h"
#include "game/render/og_render.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"
#include "game/universe/og_trade.h"

// Settles shots in both directions and what a kill brings. og_laser_target finds the object in the
// sights for both the laser and the missile lock. og_laser_hits takes the damage from its energy
// and, on a kill, calls og_kill_reward before og_explode. og_enemy_fire uses up the request that
// the other ships' behaviours leave in enemy_laser. Kills, legal status and cash are kept in the
// saved commander's bytes.
enum {
    MODEL_BOULDER = 5,
    MODEL_BARGE = 6,
    MODEL_VODOVOZ = 7,
    MODEL_ROCK = 11,
    MODEL_HAULER = 12,
    MODEL_VEDUZADU = 22,
    MODEL_POLICE = 28,
    OWNER_POLICE = 1,
    MINING_LASER = 2,
    SOUND_HIT = 15,
    SOUND_LOCK = 4,
    SOUND_LOCK_SPEAKER = 136,
    SOUND_SHIELD = 25,
    SOUND_ENERGY = 1,
    SPEAKER = 2,
    MSG_BOUNTY = 0x805C,
    MSG_NO_BOUNTY = 0xAF97,
    MSG_MISSION_TARGET = 0xAED8,
    MSG_FORCE_BEATEN = 0xAEC1,
    MSG_TARGET_LOST = 0xB21B,
    MSG_LOCKED = 0x806D,
    MSG_FRAMES = 35,
    LOCK_FRAMES = 40,
    BOUNTY_DIGITS = 9,  // the amount's four characters start here in the bounty text
    SHIP_TEXT_MODELS = 64,
    ENEMY_BEAM = 14,
    BEAM_COLOUR = 170,
    SHOT = 15,        // an enemy laser hit
    LEGAL_SHOT = 40,  // shooting at a station
};

static uint8_t *legal_status(og_game *g) { return g->commander + OG_COMMANDER_LEGAL_STATUS; }

static void raise_legal(og_game *g, int by)
{
    int v = *legal_status(g) + by;
    *legal_status(g) = (uint8_t)(v > 255 ? 255 : v);
}

static void add_kill(og_game *g)
{
    uint8_t *k = g->commander + OG_COMMANDER_KILLS;
    // The count wraps at 65536 as the DOS game's word did; saved commanders hold it so.
    uint16_t v = (uint16_t)((k[0] | k[1] << 8) + 1);
    k[0] = (uint8_t)v;
    k[1] = (uint8_t)(v >> 8);
}

static int is_police(const uint8_t *s)
{
    return og_slot_model(s) == MODEL_POLICE && og_slot_get16(s + OG_SLOT_OWNER) == OWNER_POLICE;
}

static int is_station(const uint8_t *s) { return og_slot_model(s) <= 1; }

// ---- the sights

int og_laser_target(og_game *g)
{
    // The search starts at slot 2, so a limit of 2 leaves nothing to aim at.
    if (g->ship_slot_limit == 2)
        return -1;
    int best = -1;
    uint32_t best_z = 0;
    int end = og_slot_limit(g->ship_slot_limit);
    for (int i = 2; i < end; i++) {
        const uint8_t *s = og_slot(g, i);
        // A target must be both active and in view, and either of the blink bits rules it out.
        if ((s[OG_SLOT_FLAGS] & (OG_ACTIVE | OG_IN_VIEW)) != (OG_ACTIVE | OG_IN_VIEW) ||
            (s[OG_SLOT_STATUS] & (OG_BLINKING | OG_BLINK_SHOWN)))
            continue;
        // A depth of 0 has to be skipped before the divisions below.
        uint32_t z = (uint16_t)og_slot_get16(s + OG_SLOT_VIEW + 4);
        if (z == 0)
            continue;
        // The sights widen as the object nears, and the 2 keeps distant ones hittable. Hit size
        // 8000 at depth 100 gives 82, so an x of 20, projected to 51, is a hit.
        uint32_t size = (uint16_t)og_hit_size[og_slot_model(s)] / z + 2;
        int x = og_slot_get16(s + OG_SLOT_VIEW), y = og_slot_get16(s + OG_SLOT_VIEW + 2);
        uint32_t px = (uint32_t)(x < 0 ? -x : x) * 256 / z;
        uint32_t py = (uint32_t)(y < 0 ? -y : y) * 256 / z;
        if (px > 65535 || py > 65535 || px >= size || py >= size)
            continue;
        // The nearest object wins, and at equal depth the lower slot keeps the target.
        if (best < 0 || z < best_z) {
            best = i;
            best_z = z;
        }
    }
    return best;
}

// ---- the player's laser

static int beam_step_colour(int step)
{
    // Colours 171 to 173 come out, because a step of 0 or 4 is drawn as step 1.
    step &= 3;
    return BEAM_COLOUR + (step ? step : 1);
}

static void beam_line(og_game *g, int colour, int x, int y, int to_x, int to_y)
{
    og_render_line(&g->view, colour, to_x, to_y, x, y);
}

void og_beam(og_game *g)
{
    uint16_t r = og_flight_random(g);
    // The beams meet at a slightly shaking point, x 150..153 and y 60..63, since 60 has its two
    // low bits clear.
    int ax = (r & 3) + 150, ay = ((r >> 8) & 3) | 60;
    int type = g->laser_type;
    // Bit 0 of the type fires both sides at once. Without it the sides take turns from shot to
    // shot, each with two beams.
    if (type & 1) {
        int step;
        if (type & 2) {
            int old = g->beam_flicker;
            // The inner pair uses the value before the flip and the outer pair the one after, so
            // the two differ in colour.
            g->beam_flicker ^= 2;
            beam_line(g, BEAM_COLOUR + old, 70, 123, ax, ay);
            beam_line(g, BEAM_COLOUR + old, 233, 123, ax, ay);
            step = g->beam_flicker;
        } else {
            g->beam_colour = (uint8_t)(g->beam_colour % 3 + 1);
            step = g->beam_colour;
        }
        beam_line(g, beam_step_colour(step), 50, 123, ax, ay);
        beam_line(g, beam_step_colour(step), 253, 123, ax, ay);
        return;
    }
    // Bit 1 decides the direction of the colour cycle: 1, 2, 3, 1 with it and 3, 2, 1, 3 without
    // it.
    int c = g->beam_colour;
    if (type & 2)
        c = c >= 3 ? 1 : c + 1;
    else
        c = c <= 1 ? 3 : c - 1;
    g->beam_colour = (uint8_t)c;
    int old_side = g->beam_side;
    g->beam_side ^= 1;
    int colour = beam_step_colour(c);
    if (old_side == 1) {
        beam_line(g, colour, 253, 123, ax, ay);
        beam_line(g, colour, 233, 123, ax, ay);
    } else {
        beam_line(g, colour, 50, 123, ax, ay);
        beam_line(g, colour, 70, 123, ax, ay);
    }
}

static void docking_computer_off(og_game *g)
{
    // The controls are released only if the computer was on, so a lock set for another reason
    // stays.
    if (g->docking_computer_on) {
        g->docking_computer_on = 0;
        g->controls_locked = 0;
    }
}

// The locked missile loses its target when that is destroyed another way.
static void drop_lock_on(og_game *g, int slot)
{
    if (g->missile_lock == 2 && g->missile_target == og_slot_address(slot)) {
        og_flight_message(g, MSG_TARGET_LOST, MSG_FRAMES);
        g->missile_lock = 0;
    }
}

void og_laser_hits(og_game *g)
{
    if (g->laser_fired != 1)
        return;
    int t = og_laser_target(g);
    int destroyed = 0;
    if (t >= 0) {
        uint8_t *s = og_slot(g, t);
        s[OG_SLOT_STATUS] |= OG_HOSTILE;
        og_sound_marked(g, SOUND_HIT);
        if (g->laser_type == MINING_LASER && og_slot_model(s) == MODEL_BOULDER)
            g->mining_hit = 1;
        // Types 0 to 3 do 1 to 4 points of damage. Against a besieged station the type is halved
        // first, so type 3 does 2.
        int damage = g->laser_type + 1;
        if (is_station(s)) {
            docking_computer_off(g);
            if (g->station_siege)
                damage = (g->laser_type >> 1) + 1;
            else
                raise_legal(g, LEGAL_SHOT);
        }
        int aggression = s[OG_SLOT_AGGRESSION] + damage;
        s[OG_SLOT_AGGRESSION] = (uint8_t)(aggression > 255 ? 255 : aggression);
        int energy = s[OG_SLOT_ENERGY];
        // Energy equal to the damage leaves 0 and the object alive; it takes one more hit to
        // destroy it.
        if (energy >= damage) {
            s[OG_SLOT_ENERGY] = (uint8_t)(energy - damage);
        } else if (!(s[OG_SLOT_STATUS] & OG_STURDY)) {
            destroyed = 1;
        } else {
            // A sturdy object can't be shot down. The exception is a station under siege, whose
            // fall also ends the siege.
            s[OG_SLOT_ENERGY] = 0;
            if (is_station(s) && g->station_siege) {
                destroyed = 1;
                g->station_siege = 0;
                g->station_destroyed = 1;
            } else {
                raise_legal(g, LEGAL_SHOT);
                if (*legal_status(g) == 255)
                    docking_computer_off(g);
            }
        }
        if (destroyed) {
            // Reward and lock are settled while the slot still describes the victim, before
            // og_explode gets it.
            og_kill_reward(g, t);
            drop_lock_on(g, t);
            og_explode(g, t);
        }
    }
    og_beam(g);
    // The beam is drawn even on a miss, but the laser sound is left out when the target blows up.
    if (!destroyed)
        og_sound_laser(g, g->laser_type);
    g->mining_hit = 0;
    g->laser_fired = 0;
}

// ---- enemy fire

// The point on the view where an object's projection lies, or the view's centre.
static void projection(const uint8_t *s, int *px, int *py)
{
    *px = 152;
    *py = 62;
    // With a depth of 0 there is nothing to divide by, so the view's centre set above stands.
    uint32_t z = (uint16_t)og_slot_get16(s + OG_SLOT_VIEW + 4);
    if (z == 0)
        return;
    int x = og_slot_get16(s + OG_SLOT_VIEW), y = og_slot_get16(s + OG_SLOT_VIEW + 2);
    uint32_t ax = (uint32_t)(x < 0 ? -x : x), ay = (uint32_t)(y < 0 ? -y : y);
    // The height is drawn at seven eighths. An object at x 50, y -40 and depth 200 is 64 right and
    // 44 up, at 216, 18.
    uint32_t ox = ax * 256 / z, oy = (ay - ay / 8) * 256 / z;
    if (ox > 65535 || oy > 65535)
        return;
    *px = 152 + (x < 0 ? -(int)ox : (int)ox);
    *py = 62 + (y < 0 ? -(int)oy : (int)oy);
}

void og_enemy_fire(og_game *g)
{
    if (g->enemy_laser == 0)
        return;
    og_sound_under_fire(g);
    int shooter = og_slot_at_address(g->enemy_shooter);
    // The beam needs a shooter in view, but the damage below doesn't depend on it.
    if (shooter >= 0 && (og_slot(g, shooter)[OG_SLOT_FLAGS] & OG_IN_VIEW)) {
        int ex, ey;
        projection(og_slot(g, shooter), &ex, &ey);
        uint16_t r = og_flight_random(g);
        int sx, sy;
        // One draw picks both the edge and the point on it: top and bottom about a third each,
        // left and right about a sixth each.
        if (r < 21500) {
            sx = r & 255;
            sy = 0;
        } else if (r < 43000) {
            sx = r & 255;
            sy = 127;
        } else if (r <= 53999) {
            sx = 0;
            sy = r & 127;
        } else {
            sx = 255;
            sy = r & 127;
        }
        og_render_clipped_line(&g->view, ENEMY_BEAM, sx, sy, ex, ey);
    }
    // Read before the request is cleared, and cleared so that one shot counts only once.
    int hit = g->enemy_laser == 1;
    g->enemy_laser = 0;
    if (!hit)
        return;
    // The top bit of the depth byte saved with the shot decides which shield takes it.
    uint8_t *shield = g->shooter_depth & 0x80 ? &g->rear_shield : &g->shield;
    if (*shield > 14) {
        *shield = (uint8_t)(*shield - SHOT);
        og_sound(g, SOUND_SHIELD);
        return;
    }
    // What the shield can't cover comes off the energy: with a shield of 10, 5 of the 15 get
    // through.
    int loss = SHOT - *shield;
    *shield = 0;
    og_sound(g, SOUND_ENERGY);
    if (g->energy < loss) {
        g->energy = 0;
        g->player_dead = 1;
    } else {
        g->energy = (uint16_t)(g->energy - loss);
    }
}

// ---- missile lock

// String k of a block of zero-terminated strings from `from` on, or "" past the end.
static const char *nth_string(int from, int k, int *length)
{
    int at = from;
    // Passing the terminator of string k - 1 leaves the index on the first character of string k.
    for (int n = 0; n < k && at < (int)sizeof og_ship_text; at++)
        if (og_ship_text[at] == 0)
            n++;
    int end = at;
    while (end < (int)sizeof og_ship_text && og_ship_text[end])
        end++;
    *length = end - at;
    // Past the end the length is 0 and the pointer falls back to the start of the block, so
    // callers have to go by the length.
    return (const char *)og_ship_text + (at < (int)sizeof og_ship_text ? at : 0);
}

// The kind the lock message names, or -1 for none.
static int lock_kind(const uint8_t *s)
{
    int behaviour = s[OG_SLOT_BEHAVIOUR], model = og_slot_model(s);
    // The result is an index into the first strings of the ship text. Police and the carrier
    // models get their own, and the rest use the behaviour number as it is.
    if (model == MODEL_POLICE && behaviour != OG_BEHAVE_ATTACKER)
        return 10;
    if (behaviour == OG_BEHAVE_NONE)
        return -1;
    if (behaviour == OG_BEHAVE_DRIFT)
        return model == MODEL_BOULDER || model == MODEL_BARGE || model == MODEL_ROCK ||
                       model == MODEL_HAULER
                   ? 3
                   : -1;
    if (model == MODEL_BOULDER && behaviour == OG_BEHAVE_TRADER)
        return 9;
    return behaviour;
}

static int append(char *out, int at, const char *s, int n)
{
    // A text too long for the buffer is cut off at its end.
    for (int k = 0; k < n && at < (int)sizeof(((og_game *)0)->lock_text); k++)
        out[at++] = s[k];
    return at;
}

void og_missile_lock(og_game *g)
{
    if (g->missile_lock != 1)
        return;
    int t = og_laser_target(g);
    // The lock stays at 1 here, so the search goes on with the next call.
    if (t < 0)
        return;
    const uint8_t *s = og_slot(g, t);
    if (s[OG_SLOT_STATUS] & OG_BLINKING)
        return;
    g->missile_lock = 2;
    g->missile_target = og_slot_address(t);
    char *out = g->lock_text;
    memset(out, 0, sizeof g->lock_text);
    int n;
    const char *name = nth_string(SHIP_TEXT_MODELS, og_slot_model(s), &n);
    int at = append(out, 0, name, n);
    int kind = lock_kind(s);
    if (kind >= 0) {
        const char *kind_name = nth_string(0, kind, &n);
        at = append(out, at, " (", 2);
        at = append(out, at, kind_name, n);
        append(out, at, ")", 1);
    }
    og_flight_message(g, MSG_LOCKED, LOCK_FRAMES);
    og_sound(g, g->sound_device == SPEAKER ? SOUND_LOCK_SPEAKER : SOUND_LOCK);
}

// ---- rewards

static void pay_bounty(og_game *g, int amount)
{
    uint8_t *t = g->bounty_text;
    t[BOUNTY_DIGITS - 2] = ' ';
    t[BOUNTY_DIGITS - 1] = ' ';
    // Amounts are in tenths: 500 prints as 50.0, and 45 as 4.5 with a blank for the missing
    // hundreds digit.
    int hundreds = amount / 100 % 10;
    t[BOUNTY_DIGITS] = hundreds ? (uint8_t)('0' + hundreds) : ' ';
    t[BOUNTY_DIGITS + 1] = (uint8_t)('0' + amount / 10 % 10);
    t[BOUNTY_DIGITS + 2] = '.';
    t[BOUNTY_DIGITS + 3] = (uint8_t)('0' + amount % 10);
    og_flight_message(g, MSG_BOUNTY, MSG_FRAMES);
    // Cash wraps at 2^32 tenths like the DOS game's double word.
    og_commander_set_cash(g->commander, og_commander_cash(g->commander) + (uint32_t)amount);
    og_cash_text(g->commander);
}

void og_kill_reward(og_game *g, int slot)
{
    const uint8_t *s = og_slot(g, slot);
    int model = og_slot_model(s), mark = s[OG_SLOT_MARK];
    // The mission's target counts as a kill and advances the step, but it pays no bounty.
    if (g->mission == 4 && g->mission_step == 2 && mark == 1) {
        add_kill(g);
        g->mission_step = 3;
        og_flight_message(g, MSG_MISSION_TARGET, MSG_FRAMES);
        return;
    }
    // The step goes down by one for each marked ship and never below 1.
    if (g->mission == 6 && g->mission_step > 1 && mark == 2)
        g->mission_step--;
    int bounty = s[OG_SLOT_BOUNTY];
    if (bounty == 0) {
        // An object without a bounty is no kill either, and its message gives way to one still
        // showing.
        if (g->message_time == 0)
            og_flight_message(g, MSG_NO_BOUNTY, MSG_FRAMES);
        return;
    }
    add_kill(g);
    if (bounty == 255) {
        // 255 is a mark, not an amount. For other ships the kill is counted without pay, and
        // police shot near the station add 4 and 2 to the legal status.
        if (model != MODEL_VEDUZADU) {
            if (is_police(s))
                raise_legal(g, 4);
            if (g->station_near & 1)
                raise_legal(g, 2);
            return;
        }
        // 500 tenths, an amount the bounty byte couldn't hold.
        bounty = 500;
    }
    pay_bounty(g, bounty);
    if (g->in_hyperspace && (model == MODEL_VODOVOZ || model == MODEL_VEDUZADU)) {
        // Lowered as a signed value: a force of 3 less 5 is beaten, not 254 strong.
        int left = g->in_hyperspace - (model == MODEL_VODOVOZ ? 5 : 35);
        // The force never falls below 1, because 0 would read as not being in hyperspace. A force
        // of 40 less a Veduzadu's 35 leaves 5, and one Vodovoz more beats it.
        if (left <= 1) {
            left = 1;
            og_flight_message(g, MSG_FORCE_BEATEN, MSG_FRAMES);
        }
        g->in_hyperspace = (uint8_t)left;
    }
}
