// The other ships' behaviour: one pass over the slot table per flight frame. Stations launch
// ships and guard their space, missiles home, drifting objects tumble, traders, police,
// attackers and hunters fly, turn, fire and launch; then the spawning step.
//
// The behaviours are small state machines on the slot's state byte. Their distance tests use
// the 16-bit low words of the position (relative to the player) as magnitudes, and the reach
// threshold: the slot's reach byte over the working byte `ai_scratch`, which each step
// overwrites with the value it last worked with.
#include <stdlib.h>
#include <string.h>

#include "game/render/og_render.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

// Walks the slot table once per frame and hands active ships to a behaviour chosen by a byte in
// the slot. A behaviour steps the slot's angles, refreshes the velocity, and the move comes last,
// either in the behaviour itself or in og_ai_frame when it returns 1. A laser shot only leaves a
// request in the game state, which og_enemy_fire turns into beam and damage. Launches copy the
// parent's slot into a free one. The byte ai_scratch runs through all of this, so reordering steps
// shifts the distances that reach_threshold gives.
enum {
    MODEL_BOULDER = 5,  // carriers in behaviour 4: models 5, 6, 11 and 12
    MODEL_BARGE = 6,
    MODEL_VODOVOZ = 7,
    MODEL_ROCK = 11,
    MODEL_HAULER = 12,
    MODEL_MISSILE = 20,
    MODEL_VEDUZADU = 22,
    MODEL_POLICE = 28,
    OWNER_POLICE = 1,
    BLUEPRINT_MISSILE = 0,
    BLUEPRINT_STATION_DRIFTER = 7,
    BLUEPRINT_POLICE = 14,
    BLUEPRINT_CARRIED = 17,
    BLUEPRINT_VODOVOZ = 28,
    BLUEPRINT_FIRST_TRADER = 9,
    MISSILE_HIT = 800,
    MISSILE_REACH = 199,
    GIVE_UP_VODOVOZ = 10,
    ALERT_FRAMES = 20,
    MOTHER_ALERT_FRAMES = 30,
};

// ---- small helpers

static uint8_t *legal_status(og_game *g) { return g->commander + OG_COMMANDER_LEGAL_STATUS; }

static void raise_legal(og_game *g, int by)
{
    // Summed as an int so that the byte stops at 255 instead of wrapping: 250 raised by 40 gives
    // 255, not 34.
    int v = *legal_status(g) + by;
    *legal_status(g) = (uint8_t)(v > 255 ? 255 : v);
}

// The model alone is not enough: station_launch can give a ship of the police model owner 0, and
// such a ship counts as an ordinary trader here.
static int is_police(const uint8_t *s)
{
    return og_slot_model(s) == MODEL_POLICE && og_slot_get16(s + OG_SLOT_OWNER) == OWNER_POLICE;
}

static int pos16(const uint8_t *s, int axis) { return og_slot_get16(s + OG_SLOT_POS + 2 * axis); }

// Whether the slot lies within `limit` of the player on all three axes.
static int inside(const uint8_t *s, int limit)
{
    // The limit itself still counts as inside, so a limit of 799 means nearer than 800. Only low
    // words are compared, so a coordinate of 65636 would read as 100.
    for (int axis = 0; axis < 3; axis++)
        if (abs(pos16(s, axis)) > limit)
            return 0;
    return 1;
}

static int reach_threshold(const og_game *g, const uint8_t *s)
{
    // The reach byte is the high byte and ai_scratch the low one: reach 3 with a scratch of 32
    // gives 800.
    return s[OG_SLOT_REACH] << 8 | g->ai_scratch;
}

static void move(og_game *g, int i)
{
    og_ship_move(g, i);
    // Leaves the sign of the third velocity byte as 0 or 255. The next slot can pick this up as
    // the low byte of its reach threshold.
    g->ai_scratch = (int8_t)og_slot(g, i)[OG_SLOT_VELOCITY + 2] < 0 ? 255 : 0;
}

static void velocity(og_game *g, int i) { g->ai_scratch = (uint8_t)og_ship_velocity_value(g, i); }

static void add_angle(uint8_t *s, int at, int by)
{
    og_slot_put16(s + at, og_slot_get16(s + at) + by);
}

// No one fires or launches while the player is dying, gone in the capsule, or in a bomb's flash.
static int holding_fire(const og_game *g)
{
    return g->death_countdown || g->escape_capsule || g->bomb_flash;
}

// Inside the station's safe zone only police act, unless the station is under siege.
static int safe_zone_forbids(const og_game *g, const uint8_t *s)
{
    return (g->station_near & 1) && !is_police(s) && g->station_siege != 1;
}

// ---- steering

// The raw angles f (pitch) and h (yaw) that look along (u, v, w); the heading is (-f, -h).
static void aim_angles(og_game *g, int16_t u, int16_t v, int16_t w, int *f, int *h)
{
    int16_t pitch, yaw;
    og_aim(g, u, v, w, &pitch, &yaw);
    *f = -pitch;
    *h = -yaw;
}

// One step of an angle towards t: the difference of the 11-bit angles, not wrapped the short
// way, limited to the slot's turn. Returns the difference's magnitude before the step.
static int step_angle(uint8_t *s, int at, int t)
{
    int c = og_slot_get16(s + at);
    // Both angles are cut to 0..2047 first. From 100 to 2000 the difference is 1900, so the ship
    // turns upwards through the long way although 148 steps down would do.
    int d = (t & 0x7FF) - (c & 0x7FF);
    int turn = s[OG_SLOT_TURN];
    // A difference smaller than the turn is taken whole, so the angle lands on its target and
    // doesn't swing around it.
    int by = abs(d) >= turn ? (d < 0 ? -turn : turn) : d;
    og_slot_put16(s + at, c + by);
    return abs(d);
}

static void turn_to(og_game *g, uint8_t *s, int pitch, int yaw, int *pitch_err, int *yaw_err)
{
    int pe = step_angle(s, OG_SLOT_PITCH, pitch);
    int ye = step_angle(s, OG_SLOT_YAW, yaw);
    // The low byte of the wanted yaw, not of the yaw reached. Callers that refresh the velocity
    // next overwrite it.
    g->ai_scratch = (uint8_t)yaw;
    if (pitch_err)
        *pitch_err = pe;
    if (yaw_err)
        *yaw_err = ye;
}

// Turns towards the player; the errors before the turn come back for the laser.
static void aim_at_player(og_game *g, uint8_t *s, int *pitch_err, int *yaw_err)
{
    int f, h;
    // The player sits at the origin of the slot coordinates, so the direction to the player is the
    // slot's position negated.
    aim_angles(g, (int16_t)-pos16(s, 0), (int16_t)-pos16(s, 1), (int16_t)-pos16(s, 2), &f, &h);
    turn_to(g, s, -f, -h, pitch_err, yaw_err);
}

static void aim_along(og_game *g, uint8_t *s, int u, int v, int w)
{
    int f, h;
    aim_angles(g, (int16_t)u, (int16_t)v, (int16_t)w, &f, &h);
    turn_to(g, s, -f, -h, nullptr, nullptr);
}

// Turns its back on the player: along its own position.
static void turn_away(og_game *g, uint8_t *s)
{
    aim_along(g, s, pos16(s, 0), pos16(s, 1), pos16(s, 2));
}

// Keeps the sideways offsets that flee adds to its course. New offsets are drawn only when the
// counter is 0; after that the same pair changes sign again and again, first after 8 calls and
// then after every 9.
static void weave(og_game *g, uint8_t *s)
{
    uint8_t *time = s + OG_SLOT_WEAVE_TIME;
    if (*time) {
        if (--*time == 1) {
            // The counter goes back to 10 on reaching 1, so it never falls to 0 from here and the
            // offsets keep their size while the ship weaves.
            og_slot_put16(s + OG_SLOT_WEAVE_PITCH, -og_slot_get16(s + OG_SLOT_WEAVE_PITCH));
            og_slot_put16(s + OG_SLOT_WEAVE_YAW, -og_slot_get16(s + OG_SLOT_WEAVE_YAW));
            *time = 10;
        }
        return;
    }
    uint16_t r = og_flight_random(g), q = og_flight_random(g);
    // Bit 0 of the draw picks the sign and the next seven bits the size, giving a pitch offset of
    // 256..383 or -384..-511.
    int a = (r >> 1) & 127;
    og_slot_put16(s + OG_SLOT_WEAVE_PITCH, r & 1 ? -(384 + a) : 256 + a);
    uint8_t low = (uint8_t)q;
    // The low byte rotated right by one, which puts the sign bit on top. A low byte of 3 gives 129
    // and so a yaw of -385; odd draws span -384..-511 and even ones 256..383, like the pitch.
    int e = (uint8_t)(low >> 1 | low << 7);
    og_slot_put16(s + OG_SLOT_WEAVE_YAW, q & 1 ? -(256 + e) : 256 + e);
    *time = 9;
}

static void flee(og_game *g, uint8_t *s)
{
    int f, h;
    aim_angles(g, (int16_t)-pos16(s, 0), (int16_t)-pos16(s, 1), (int16_t)-pos16(s, 2), &f, &h);
    // Adding 1024, half of the 2048-step circle, to the pitch that faces the player points the
    // ship away. The weave offsets then bend that course, so weave has to run before this.
    turn_to(g, s, og_slot_get16(s + OG_SLOT_WEAVE_PITCH) - f + 1024,
            og_slot_get16(s + OG_SLOT_WEAVE_YAW) - h, nullptr, nullptr);
}

// ---- fire and launches

static void fire_laser(og_game *g, int i, int pitch_err, int yaw_err)
{
    uint8_t *s = og_slot(g, i);
    if (!(s[OG_SLOT_STATUS] & OG_ON_SCANNER))
        return;
    // The aggression is the chance out of 256 per frame: 100 fires in about 39% of the tries, and
    // 0 never fires.
    if ((og_flight_random(g) & 255) >= s[OG_SLOT_AGGRESSION])
        return;
    if (safe_zone_forbids(g, s) || holding_fire(g))
        return;
    // Each shot calms the shooter by 5 unless that would take it below 20; 8-bit arithmetic,
    // so an aggression of 1..4 wraps to 252..255 as it did in the DOS game.
    uint8_t calmer = (uint8_t)(s[OG_SLOT_AGGRESSION] - 5);
    // From 25 it drops to 20, but 24 stays 24 because 19 is under the floor. This happens before
    // the aim is checked, so a badly aimed try calms the ship too.
    if (calmer >= 20)
        s[OG_SLOT_AGGRESSION] = calmer;
    g->ai_scratch = 200;
    // The errors are those from before this frame's turn. Of 2048 steps, 200 is about 35 degrees,
    // and a shooter further off than that on either angle draws no beam.
    if (pitch_err >= 200 || yaw_err >= 200)
        return;
    // 2 asks og_enemy_fire for a beam that misses. It becomes 1, a hit, only when both errors and
    // the depth byte are under 70.
    g->enemy_laser = 2;
    g->enemy_shooter = og_slot_address(i);
    g->shooter_depth = s[OG_SLOT_DEPTH];
    g->ai_scratch = 70;
    if (pitch_err < 70 && yaw_err < 70 && s[OG_SLOT_DEPTH] < 70)
        g->enemy_laser = 1;
}

// A copy of ship i in a free slot, made over from a blueprint with the given behaviour;
// -1 when no slot is free (then nothing changes).
static int launch_copy(og_game *g, int i, int blueprint, int behaviour)
{
    int n = og_free_ship_slot(g);
    if (n < 0)
        return -1;
    uint8_t *c = og_slot(g, n);
    // The copy has to come first, since the blueprint and the two bytes below are laid over it;
    // the other way round the new ship would be its parent again.
    memcpy(c, og_slot(g, i), OG_SLOT_SIZE);
    og_ship_init(g, n, blueprint);
    c[OG_SLOT_BEHAVIOUR] = (uint8_t)behaviour;
    c[OG_SLOT_LIFETIME] = 1;
    return n;
}

// Tries to launch one missile at the player. The chance is out of 65536 per call, so 1000 means
// about 1.5%, and the draw comes after the other tests so that a ship barred from launching uses
// up no random number.
static void launch_missile(og_game *g, int i, unsigned chance)
{
    uint8_t *s = og_slot(g, i);
    g->ai_scratch = 20;
    if ((g->commander[OG_COMMANDER_KILLS] & 255) <= 2)
        return;
    if (!(s[OG_SLOT_STATUS] & OG_HOSTILE) || !s[OG_SLOT_MISSILES])
        return;
    if (safe_zone_forbids(g, s) || holding_fire(g))
        return;
    if (og_flight_random(g) >= chance)
        return;
    int n = launch_copy(g, i, BLUEPRINT_MISSILE, OG_BEHAVE_MISSILE);
    if (n < 0)
        return;
    // Target 0 stands for the player in missile(), whereas other targets are slot addresses.
    og_slot_put16(og_slot(g, n) + OG_SLOT_TARGET, 0);
    // It leaves along the launcher's own course.
    for (int k = 0; k < 3; k++)
        og_ship_move(g, n);
    // Counted only here, after the copy has succeeded, so a full slot table costs the ship
    // nothing.
    s[OG_SLOT_MISSILES]--;
}

static void launch_vodovoz(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    if (og_slot_model(s) != MODEL_VEDUZADU || !s[OG_SLOT_LAUNCHES])
        return;
    // About 0.46% per call, drawn only for a Veduzadu that still has launches left.
    if (og_flight_random(g) >= 300)
        return;
    g->ai_scratch = 7;
    int n = launch_copy(g, i, BLUEPRINT_VODOVOZ, OG_BEHAVE_ATTACKER);
    if (n < 0)
        return;
    og_ship_velocity(g, n);
    // Two moves at the new velocity carry the copy off its mother's position, where it was
    // created.
    og_ship_move(g, n);
    og_ship_move(g, n);
    // The mother's address is what orphaned() later follows to see whether she is still there.
    og_slot_put16(og_slot(g, n) + OG_SLOT_OWNER, og_slot_address(i));
    s[OG_SLOT_LAUNCHES]--;
}

// Every missile in the ship slots is destroyed by the station's jammer.
static void remove_missiles(og_game *g)
{
    int end = og_slot_limit(g->ship_slot_limit);
    for (int n = 0; n < end; n++) {
        uint8_t *s = og_slot(g, n);
        // Clearing the flag takes the missile away without an explosion and without a kill reward.
        if ((s[OG_SLOT_FLAGS] & OG_ACTIVE) && og_slot_model(s) == MODEL_MISSILE)
            s[OG_SLOT_FLAGS] &= (uint8_t)~OG_ACTIVE;
    }
}

// ---- behaviours; each returns 1 when the pass is to move the slot afterwards

static void station_launch(og_game *g, int i)
{
    uint8_t *st = og_slot(g, i);
    // The low byte of 450, the first distance outside the 449 tested below (256 + 194).
    g->ai_scratch = 194;
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = og_slot_coord(st, axis);
        // The full coordinate must fit in 16 bits, because inside() looks at low words only and
        // would take a very distant station for a near one.
        if (c < -32768 || c > 32767)
            return;
    }
    if (inside(st, 449))
        return;
    int legal = *legal_status(g);
    if (legal <= 9)
        return;
    // The chance per frame is about 0.14% for a legal status of 10 to 39 and about 3% from 40 up.
    if (og_flight_random(g) >= (legal < 40 ? 90u : 2000u) || g->ship_slot_limit <= 3)
        return;
    int n = og_free_ship_slot(g);
    if (n < 0)
        return;
    uint8_t *s = og_slot(g, n);
    // Starting from the station's slot puts the new ship at the station's position.
    memcpy(s, st, OG_SLOT_SIZE);
    uint16_t d = og_flight_random(g);
    // Of the 65536 draws about 85% give police, and the two ranges of 5000 below give a trader or
    // a drifting object at about 7.6% each.
    if (d > 9999) {
        og_ship_init(g, n, BLUEPRINT_POLICE);
        s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_TRADER;
        og_slot_put16(s + OG_SLOT_OWNER, OWNER_POLICE);
        s[OG_SLOT_AGGRESSION] = 100;
    } else if (d < 5000) {
        // Placed by the common spawn, far out; the DOS game then moved it by the station's
        // offsets below all the same.
        spawn_common(g, n, (og_flight_random(g) & 255) / 43 + BLUEPRINT_FIRST_TRADER,
                     OG_BEHAVE_TRADER);
        velocity(g, n);
        // The draw above gives 0..5, so the blueprints run from 9 to 14, and 14 is the police one.
        // Such a ship becomes real police only when the owner bit comes up 1.
        if (og_slot_model(s) == MODEL_POLICE) {
            int owner = og_flight_random(g) & 1;
            og_slot_put16(s + OG_SLOT_OWNER, owner);
            if (owner) {
                s[OG_SLOT_AGGRESSION] = (uint8_t)legal;
                // With a bounty of 0, og_kill_reward pays nothing and counts no kill.
                s[OG_SLOT_BOUNTY] = 0;
            }
        }
    } else {
        og_ship_init(g, n, BLUEPRINT_STATION_DRIFTER);
        s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_DRIFT;
    }
    og_slot_set_coord(s, 2, og_slot_coord(s, 2) + 240);
    // Half a turn from the station's yaw, with the roll negated to suit the reversed heading. The
    // velocity is refreshed last, once these angles stand.
    og_slot_put16(s + OG_SLOT_YAW, og_slot_get16(st + OG_SLOT_YAW) + 1024);
    og_slot_put16(s + OG_SLOT_ROLL, -og_slot_get16(st + OG_SLOT_ROLL));
    velocity(g, n);
}

static void station(og_game *g, int i)
{
    uint8_t *st = og_slot(g, i);
    add_angle(st, OG_SLOT_ROLL, 10);
    if (g->flight_government != 0 && (st[OG_SLOT_STATUS] & OG_HOSTILE))
        station_launch(g, i);
    // While the alert runs, the jammer works on every frame and no new missiles are looked for. A
    // siege ends the alert at once.
    if (g->police_alert) {
        if (g->station_siege == 1) {
            g->police_alert = 0;
        } else {
            g->ecm_flash = 1;
            remove_missiles(g);
            g->police_alert--;
        }
        return;
    }
    // Looks for the first active missile whose target is a slot. Every path after that returns, so
    // one call answers for one missile even when several are flying.
    int end = og_slot_limit(g->ship_slot_limit);
    for (int n = 0; n < end; n++) {
        const uint8_t *m = og_slot(g, n);
        if (!(m[OG_SLOT_FLAGS] & OG_ACTIVE) || og_slot_model(m) != MODEL_MISSILE)
            continue;
        uint16_t target = (uint16_t)og_slot_get16(m + OG_SLOT_TARGET);
        int t = og_slot_at_address(target);
        if (t < 0)
            continue;
        // A missile aimed at the station itself adds 40 to the legal status; one aimed at police
        // adds 10, and only near the station.
        if (t == i)
            raise_legal(g, 40);
        else if (is_police(og_slot(g, t)) && (g->station_near & 1))
            raise_legal(g, 10);
        if (g->cloak_on == 1)
            return;
        if (g->station_siege == 1) {
            g->police_alert = 0;  // a station under siege raises no alert
            return;
        }
        g->ecm_flash = 1;
        remove_missiles(g);
        // One less than the full count because this frame has already jammed: 1 + 19 makes 20
        // frames.
        g->police_alert = ALERT_FRAMES - 1;
        return;
    }
}

// A missile homes on its target and explodes within 199 of it on every axis.
static void missile(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    g->missile_incoming = 0;
    add_angle(s, OG_SLOT_ROLL, 40);
    uint16_t target = (uint16_t)og_slot_get16(s + OG_SLOT_TARGET);
    int t = -1;
    int v[3];
    if (target == 0) {
        g->missile_incoming = 1;
        for (int axis = 0; axis < 3; axis++)
            v[axis] = (int16_t)-pos16(s, axis);
    } else {
        t = og_slot_at_address(target);
        // A target that has gone leaves nothing to home on, so the missile blows up where it is.
        if (t < 0 || !(og_slot(g, t)[OG_SLOT_FLAGS] & OG_ACTIVE)) {
            og_explode(g, i);
            return;
        }
        for (int axis = 0; axis < 3; axis++)
            v[axis] = (int16_t)(pos16(og_slot(g, t), axis) - pos16(s, axis));
    }
    if (abs(v[0]) > MISSILE_REACH || abs(v[1]) > MISSILE_REACH || abs(v[2]) > MISSILE_REACH) {
        g->ai_scratch = 200;
        aim_along(g, s, v[0], v[1], v[2]);
        velocity(g, i);
        // Moved here after turning, because behave() returns 0 for missiles and the pass won't
        // move them.
        move(g, i);
        return;
    }
    og_explode(g, i);
    if (t < 0) {
        // No target slot means the player was hit. The 800 is more than a shield byte can hold, so
        // a good part of it reaches the energy.
        og_damage(g, MISSILE_HIT);
        return;
    }
    uint8_t *hit = og_slot(g, t);
    int model = og_slot_model(hit);
    // Models 0 and 1 are stations and are handled apart: they take missile damage only under
    // siege.
    if (model > 1) {
        og_kill_reward(g, t);
        if (!(hit[OG_SLOT_STATUS] & OG_STURDY))
            og_explode(g, t);
    } else if (g->station_siege) {
        int energy = hit[OG_SLOT_ENERGY];
        hit[OG_SLOT_ENERGY] = (uint8_t)(energy - 10);
        // Tested on the energy before the hit, since the byte has already wrapped if it was under
        // 10. A station with 25 goes 15, 5 and is destroyed by the third missile.
        if (energy <= 9) {
            og_explode(g, t);
            g->station_siege = 0;
            g->station_destroyed = 1;
        }
    } else {
        // Without a siege the station loses no energy, and the hit only worsens the legal status.
        raise_legal(g, 5);
    }
}

static int drifting(og_game *g, int i)
{
    // Moved here, before the tumbling; the 0 returned below keeps the pass from moving it twice.
    move(g, i);
    uint8_t *s = og_slot(g, i);
    switch (og_slot_model(s)) {
    case MODEL_BOULDER:
    case MODEL_ROCK:
        add_angle(s, OG_SLOT_PITCH, 55);
        add_angle(s, OG_SLOT_ROLL, -33);
        break;
    case MODEL_BARGE:
    case MODEL_HAULER:
        add_angle(s, OG_SLOT_PITCH, -33);
        add_angle(s, OG_SLOT_ROLL, 55);
        break;
    default:
        break;
    }
    return 0;
}

static void attack_player(og_game *g, int i, unsigned missile_chance)
{
    uint8_t *s = og_slot(g, i);
    int pe, ye;
    // The errors are measured before the ship turns and go on to the laser, so a ship that has
    // only now swung round is still judged by its old aim. A missile chance of 0 means the laser
    // only.
    aim_at_player(g, s, &pe, &ye);
    fire_laser(g, i, pe, ye);
    if (missile_chance)
        launch_missile(g, i, missile_chance);
}

static void trader(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    int model = og_slot_model(s);
    if (model == MODEL_BOULDER || model == MODEL_BARGE || model == MODEL_ROCK ||
        model == MODEL_HAULER) {
        add_angle(s, OG_SLOT_ROLL, 20);
        // A carrier that has been made hostile sends out one hunter. The mark is set only when a
        // slot was found, so with a full table it tries again on the next frame.
        if ((s[OG_SLOT_STATUS] & OG_HOSTILE) && !(s[OG_SLOT_STATUS] & OG_LAUNCHED)) {
            g->ai_scratch = 5;
            int n = launch_copy(g, i, BLUEPRINT_CARRIED, OG_BEHAVE_HUNTER);
            if (n >= 0) {
                og_ship_velocity(g, n);
                og_ship_move(g, n);
                og_ship_move(g, n);
                s[OG_SLOT_STATUS] |= OG_LAUNCHED;
            }
        }
        return;
    }
    int police = is_police(s);
    int legal = *legal_status(g);
    uint8_t *state = s + OG_SLOT_STATE;
    // State 1 cruises, 2 attacks, 3 flees and the default, 4, breaks off after a close pass.
    // Attack and break-off alternate until the energy runs low, and police never flee from either.
    switch (*state) {
    case 0:
        *state = 1;
        break;
    case 1:
        // Police attack on the legal status alone. Others must be hostile first, and then flee in
        // about a third of the cases (21500 of 65536).
        if (police && legal >= 5)
            *state = 2;
        else if (s[OG_SLOT_STATUS] & OG_HOSTILE)
            *state = og_flight_random(g) < 21500 ? 3 : 2;
        break;
    case 2:
        if (!police && s[OG_SLOT_ENERGY] < 8) {
            *state = 3;
            break;
        }
        g->ai_scratch = 32;
        if (inside(s, 799)) {
            *state = 4;
            break;
        }
        attack_player(g, i, 0);
        // Police hold their missiles against a legal status of 0. From 1 to 9 the chance is about
        // 0.15% per frame, and from 10 up about 4.6%.
        if (police && legal)
            launch_missile(g, i, legal < 10 ? 100 : 3000);
        velocity(g, i);
        break;
    case 3:
        if (s[OG_SLOT_ENERGY] < 3)
            launch_missile(g, i, 1000);
        weave(g, s);
        flee(g, s);
        velocity(g, i);
        // A fleeing ship calls for help in 50 of 65536 frames, which sets the station's jammer
        // going.
        if (og_flight_random(g) <= 49)
            g->police_alert = ALERT_FRAMES;
        break;
    default:
        // The scratch byte is still the one left by whatever ran before this slot, so the edge
        // varies by up to 255: a reach of 8 gives 2048 to 2303.
        if (!inside(s, reach_threshold(g, s)))
            *state = 2;
        else if (s[OG_SLOT_ENERGY] <= 4 && !police)
            *state = 3;
        else {
            turn_away(g, s);
            velocity(g, i);
        }
        break;
    }
}

// Whether a Vodovoz has lost its mother ship (gone, or off the scanner).
static int orphaned(og_game *g, const uint8_t *s)
{
    uint16_t owner = (uint16_t)og_slot_get16(s + OG_SLOT_OWNER);
    if (owner == 0)
        return 0;
    int m = og_slot_at_address(owner);
    if (m < 0)
        return 1;
    const uint8_t *mother = og_slot(g, m);
    // The model is checked as well because the slot may have been taken over by another kind of
    // ship since the launch.
    return !(mother[OG_SLOT_FLAGS] & OG_ACTIVE) || og_slot_model(mother) != MODEL_VEDUZADU ||
           !(mother[OG_SLOT_STATUS] & OG_ON_SCANNER);
}

// Aggression 9 is just under the 10 tested in state 1. State 10 has no case of its own, so a
// Vodovoz sent there lands in the default branch and stays.
static void give_up(uint8_t *s, int state)
{
    s[OG_SLOT_AGGRESSION] = 9;
    s[OG_SLOT_STATUS] &= (uint8_t)~OG_HOSTILE;
    s[OG_SLOT_STATE] = (uint8_t)state;
}

static int attacker(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    int model = og_slot_model(s);
    // The mother ship raises the alert in about 0.15% of frames. Other models draw no random
    // number here.
    if (model == MODEL_VEDUZADU && og_flight_random(g) <= 99)
        g->police_alert = MOTHER_ALERT_FRAMES;
    if (model == MODEL_VEDUZADU || model == MODEL_VODOVOZ)
        add_angle(s, OG_SLOT_ROLL, 20);
    uint8_t *state = s + OG_SLOT_STATE;
    switch (*state) {
    case 0:
        *state = 1;
        return 1;
    case 1:
        if ((s[OG_SLOT_STATUS] & OG_HOSTILE) && s[OG_SLOT_AGGRESSION] < 10)
            return 1;
        // Two bits of the draw plus 2 give 2 to 5 attack runs before it gives up.
        s[OG_SLOT_TRIES] = (uint8_t)(((og_flight_random(g) >> 8) & 3) + 2);
        *state = 2;
        return 1;
    case 2:
        g->ai_scratch = 232;
        if (inside(s, 999)) {
            *state = 3;
            return 1;
        }
        attack_player(g, i, 1000);
        launch_vodovoz(g, i);
        velocity(g, i);
        // Moved here so that the extra roll comes after the move; returning 0 prevents a second
        // one.
        move(g, i);
        add_angle(s, OG_SLOT_ROLL, 15);
        return 0;
    case 3:
        if (inside(s, reach_threshold(g, s))) {
            turn_away(g, s);
            velocity(g, i);
            launch_vodovoz(g, i);
            return 1;
        }
        // Counted once per run, when the ship has got out of reach again. With 2 tries it returns
        // for one more attack, and the next exit ends it.
        if (--s[OG_SLOT_TRIES] == 0)
            give_up(s, model == MODEL_VODOVOZ ? GIVE_UP_VODOVOZ : 1);
        else if (model == MODEL_VODOVOZ && orphaned(g, s))
            give_up(s, GIVE_UP_VODOVOZ);
        else
            *state = 2;
        return 1;
    default:
        // Given up: it coasts to a stop.
        if (s[OG_SLOT_SPEED] >= 10) {
            // From 30 the speed falls by 3 a frame to 9 and stays there; the last value is always
            // 7, 8 or 9.
            s[OG_SLOT_SPEED] = (uint8_t)(s[OG_SLOT_SPEED] - 3);
            velocity(g, i);
        }
        return 1;
    }
}

static void hunter(og_game *g, int i)
{
    uint8_t *s = og_slot(g, i);
    uint8_t *state = s + OG_SLOT_STATE;
    // State 0 looks round, 1 attacks with others, 2 flies to join another hunter, 3 flees and the
    // default, 4, attacks from further out.
    switch (*state) {
    case 0:
        if (!(s[OG_SLOT_STATUS] & OG_ON_SCANNER)) {
            aim_at_player(g, s, nullptr, nullptr);
            velocity(g, i);
        } else if (!(s[OG_SLOT_STATUS] & OG_HOSTILE)) {
            // Counts the other hunters on the scanner and keeps the last one found. With two or
            // more the group may attack, with exactly one this ship goes to join it, and with none
            // it flies on.
            int others = 0, other = -1;
            int end = og_slot_limit(g->slot_count);
            for (int n = 0; n < end; n++) {
                const uint8_t *o = og_slot(g, n);
                if (n != i && (o[OG_SLOT_FLAGS] & OG_ACTIVE) &&
                    o[OG_SLOT_BEHAVIOUR] == OG_BEHAVE_HUNTER &&
                    (o[OG_SLOT_STATUS] & OG_ON_SCANNER)) {
                    others++;
                    other = n;
                }
            }
            if (others > 1) {
                if (*legal_status(g) > 39 || og_flight_random(g) <= 49)
                    *state = 1;
            } else if (others == 1) {
                og_slot_put16(s + OG_SLOT_TARGET, og_slot_address(other));
                *state = 2;
            }
        } else {
            *state = 3;
        }
        break;
    case 1:
        g->ai_scratch = 232;
        if (inside(s, 999)) {
            *state = 3;
            break;
        }
        attack_player(g, i, 1500);
        velocity(g, i);
        add_angle(s, OG_SLOT_ROLL, 20);
        break;
    case 2: {
        g->ai_scratch = 244;
        int t = og_slot_at_address((uint16_t)og_slot_get16(s + OG_SLOT_TARGET));
        int v[3];
        for (int axis = 0; axis < 3; axis++) {
            // Quarter scale keeps the difference of two 16-bit positions within 16 bits, so the
            // 499 below is about 2000 in full units. Without a target slot the ship heads for the
            // origin, which is the player.
            int target = t < 0 ? 0 : pos16(og_slot(g, t), axis) >> 2;
            v[axis] = (int16_t)(target - (pos16(s, axis) >> 2));
        }
        if (abs(v[0]) > 499 || abs(v[1]) > 499 || abs(v[2]) > 499) {
            aim_along(g, s, v[0], v[1], v[2]);
            velocity(g, i);
        } else {
            *state = 4;
        }
        break;
    }
    case 3:
        // Once out of reach it goes back to looking round; until then it weaves away and may
        // launch missiles.
        if (!inside(s, reach_threshold(g, s))) {
            *state = 0;
            break;
        }
        weave(g, s);
        flee(g, s);
        launch_missile(g, i, 1500);
        velocity(g, i);
        break;
    default:
        // The low byte of 5000, matching the limit of 4999 below (19 * 256 + 136).
        g->ai_scratch = 136;
        if (inside(s, 4999)) {
            *state = 0;
            break;
        }
        attack_player(g, i, 2500);
        velocity(g, i);
        break;
    }
}

// Runs slot i's behaviour; 1 when the pass is to move it afterwards.
static int behave(og_game *g, int i, int behaviour)
{
    switch (behaviour) {
    case OG_BEHAVE_STATION:
        station(g, i);
        return 0;
    case OG_BEHAVE_MISSILE:
        missile(g, i);
        return 0;
    case OG_BEHAVE_DRIFT:
        return drifting(g, i);
    case OG_BEHAVE_TRADER:
        trader(g, i);
        return 1;
    case OG_BEHAVE_ATTACKER:
        return attacker(g, i);
    case OG_BEHAVE_HUNTER:
        hunter(g, i);
        return 1;
    default:
        return 0;
    }
}

void og_ai_frame(og_game *g)
{
    // The counts are built up again on each pass, so they hold this frame's ships once the loop is
    // done.
    g->ship_count = 0;
    memset(g->behaviour_count, 0, sizeof g->behaviour_count);
    g->debris_count = 0;
    // Fixed before the loop. A ship launched into a slot further on and below this end can still
    // act in the same frame.
    int end = og_slot_limit(g->slot_count);
    for (int i = 0; i < end; i++) {
        uint8_t *s = og_slot(g, i);
        if (!(s[OG_SLOT_FLAGS] & OG_ACTIVE))
            continue;
        int behaviour = s[OG_SLOT_BEHAVIOUR];
        if (behaviour == OG_BEHAVE_DEBRIS) {
            g->debris_count++;
            if (og_particle_update(g, i))
                g->ai_scratch = (int8_t)s[OG_SLOT_VELOCITY + 2] < 0 ? 255 : 0;
            continue;
        }
        g->ship_count++;
        // A behaviour beyond the known ones would index past behaviour_count, so it is logged and
        // the slot skipped.
        if (behaviour > OG_BEHAVE_DEBRIS) {
            og_event_add(g, OG_EVENT_BAD_VALUE, behaviour);
            continue;
        }
        g->behaviour_count[behaviour]++;
        // The active flag is read again after the behaviour, so a slot switched off during its own
        // step isn't moved.
        if (behave(g, i, behaviour) && (s[OG_SLOT_FLAGS] & OG_ACTIVE))
            move(g, i);
    }
    // Cleared only after the loop, so that holding_fire keeps all ships quiet through the whole
    // frame of the flash.
    g->bomb_flash = 0;
    og_spawn_step(g);
}
