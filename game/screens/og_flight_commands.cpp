// The short flight commands: ECM, missiles, energy bomb, escape capsule, jump drive,
// hyperspace and galactic jump, docking computer, mission device and cloak; and the
// countdowns they start.
#include "game/screens/og_flight_commands.h"

#include <string.h>

#include "game/flight/og_controls.h"
#include "game/flight/og_systems.h"
#include "game/flight/og_travel.h"
#include "game/render/og_dust.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"
#include "game/universe/og_search.h"
#include "game/universe/og_trade.h"

enum {
    ITEM_MISSILES = 1,
    ITEM_ECM = 3,
    ITEM_CAPSULE = 7,
    ITEM_BOMB = 8,
    ITEM_DOCKING_COMPUTER = 10,
    ITEM_GALACTIC = 11,
    SPEAKER = 2,
    SOUND_ECM = 3,
    SOUND_CLICK = 4,
    SOUND_MISSION_DEVICE = 5,
    SOUND_CLOAK = 6,
    SOUND_BOMB = 13,
    SOUND_MISSILE = 14,
    SOUND_BLAST = 18,
    SOUND_CAPSULE = 24,
    SOUND_JUMP = 26,
    SOUND_GALACTIC_JUMP = 27,
    SOUND_SPEAKER_BEEP = 136,
    MSG_ECM = 44933,
    MSG_DISARMED = 45192,
    MSG_ARMED = 45177,
    MSG_JAMMED = 45561,
    MSG_FIRED = 45160,
    MSG_MISSION_RULE = 44786,
    MSG_NO_TARGET = 44675,
    MSG_TOO_FAR = 44642,
    MSG_NO_FUEL = 44707,
    MSG_COUNTDOWN = 44611,
    MSG_GALACTIC = 44582,
    MSG_CLOAK_ON = 44892,
    MSG_CLOAK_OFF = 44911,
    MSG_DOCKING_OFF = 44961,
    MSG_DOCKING_ON = 44989,
    MSG_NO_DOCKING = 45016,
    MSG_DOCKING_UNPAID = 45047,
    MSG_SAFE_ZONE = 45620,
    MSG_CAPSULE_COUNT = 45208,
    MSG_CAPSULE = 45251,
    MSG_TIME = 25,
    MISSILE_MODEL = 20,  // kind bits (flags & 0x3E) of a missile: model 20
    MAX_RANGE = 70,      // tenths of a light year
    CAPSULE_STEPS = 40,
    CAPSULE_AT_ONCE = 768,  // below this energy the capsule leaves at once
    CAPSULE_ENERGY = 766,   // at or below this a running countdown ends at once
    DOCKING_FEE = 500,      // 50.0 credits
    BLUEPRINT_MISSILE = 0,
    BLUEPRINT_CAPSULE = 9,
};

// Slot record bytes used here.
static int fitted(const og_game *g, int item)
{
    return g->commander[OG_COMMANDER_EQUIPMENT + item] != 0;
}

// Ship slots the flight code scans: 3 up to the slot limit, never past the table.
static int ship_slots_end(const og_game *g) { return og_slot_limit(g->ship_slot_limit); }

static void lose_energy(og_game *g, int amount)
{
    if (g->energy < amount) {
        g->energy = 0;
        g->player_dead = 1;
    } else {
        g->energy = (uint16_t)(g->energy - amount);
    }
}

static void ecm(og_game *g)
{
    if (!fitted(g, ITEM_ECM))
        return;
    g->ecm_flash = 1;
    og_flight_message(g, MSG_ECM, MSG_TIME);
    og_sound(g, SOUND_ECM);
    for (int n = OG_FIRST_SHIP_SLOT; n < OG_SLOT_COUNT; n++) {
        uint8_t *s = og_slot(g, n);
        if ((s[OG_SLOT_FLAGS] & 0x3E) == MISSILE_MODEL << 1)
            s[OG_SLOT_FLAGS] &= 0xFE;
    }
    lose_energy(g, 20);
}

static void target(og_game *g)
{
    if (g->missile_lock == 2) {
        g->missile_lock = 0;
        og_flight_message(g, MSG_DISARMED, MSG_TIME);
    } else if (g->missile_lock == 0 && g->commander[OG_COMMANDER_MISSILES] && !g->jump_countdown) {
        g->missile_lock = 1;
        og_flight_message(g, MSG_ARMED, MSG_TIME);
    }
}

static void fire(og_game *g)
{
    if (g->missile_lock != 2 || g->missile_jammed)
        return;
    // The jam is decided before a missile leaves the rack.
    if (og_flight_random(g) <= 499) {
        g->missile_jammed = 1;
        og_flight_message(g, MSG_JAMMED, MSG_TIME);
        return;
    }
    if (g->commander[OG_COMMANDER_MISSILES])
        g->commander[OG_COMMANDER_MISSILES]--;
    g->missile_lock = 0;
    og_flight_message(g, MSG_FIRED, MSG_TIME);
    og_launch_missile(g);
    og_sound(g, SOUND_MISSILE);
}

// A fresh slot made from a blueprint: its model and the blueprint's speed, turn, bounty,
// missiles, cargo, debris, energy, spare byte and reach; state, status, aggression and mark 0,
// lifetime 1; everything else 0.
static void from_blueprint(uint8_t *s, int blueprint)
{
    // Slot bytes taking blueprint bytes 1..9, in blueprint order.
    static const uint8_t to[9] = {24, 29, 49, 50, 44, 45, 43, 63, 28};
    const uint8_t *bp = og_spawn + 10 * blueprint;
    memset(s, 0, OG_SLOT_SIZE);
    s[OG_SLOT_FLAGS] = (uint8_t)(1 | (bp[0] & 31) << 1);
    for (int i = 0; i < 9; i++)
        s[to[i]] = bp[1 + i];
    s[OG_SLOT_LIFETIME] = 1;
}

void og_launch_missile(og_game *g)
{
    int n = og_claim_slot(g);
    if (n < 0 || n >= OG_SLOT_COUNT)
        return;
    uint8_t *s = og_slot(g, n);
    from_blueprint(s, BLUEPRINT_MISSILE);
    s[OG_SLOT_BEHAVIOUR] = 2;
    // Along the view: the missile's yaw is the view's, and it starts 100 units out that way.
    s[OG_SLOT_YAW] = (uint8_t)g->view_angle;
    s[OG_SLOT_YAW + 1] = (uint8_t)(g->view_angle >> 8);
    // 100 units along the heading the yaw gives its velocity: +z at yaw 0, -x at a quarter
    // turn (512), -z at 1024, +x at 1536.
    int x = 0, z = 0;
    switch (g->view_angle >> 8) {
    case 2:
        x = -100;
        break;
    case 4:
        z = -100;
        break;
    case 6:
        x = 100;
        break;
    default:
        z = 100;
        break;
    }
    s[OG_SLOT_POS] = (uint8_t)x;
    s[OG_SLOT_POS + 1] = (uint8_t)((unsigned)x >> 8);
    s[1] = x < 0 ? 0xFF : 0;
    s[OG_SLOT_POS_Z] = (uint8_t)z;
    s[OG_SLOT_POS_Z + 1] = (uint8_t)((unsigned)z >> 8);
    s[3] = z < 0 ? 0xFF : 0;
    s[OG_SLOT_TARGET] = (uint8_t)g->missile_target;
    s[OG_SLOT_TARGET + 1] = (uint8_t)(g->missile_target >> 8);
    og_ship_velocity(g, n);
    og_ship_move(g, n);
    og_ship_move(g, n);
}

void og_energy_bomb(og_game *g)
{
    if (!fitted(g, ITEM_BOMB))
        return;
    g->commander[OG_COMMANDER_EQUIPMENT + ITEM_BOMB] = 0;
    og_sound(g, SOUND_BOMB);
    og_sound(g, SOUND_BLAST);
    if (g->station_near & 1) {
        int legal = g->commander[OG_COMMANDER_LEGAL_STATUS] + 40;
        g->commander[OG_COMMANDER_LEGAL_STATUS] = (uint8_t)(legal > 255 ? 255 : legal);
    }
    // Ships, missiles and drifting objects go; stations and debris stay.
    for (int n = OG_FIRST_SHIP_SLOT; n < ship_slots_end(g); n++) {
        const uint8_t *s = og_slot(g, n);
        int behaviour = s[OG_SLOT_BEHAVIOUR];
        if ((s[OG_SLOT_FLAGS] & 1) && behaviour >= 2 && behaviour <= 6)
            og_explode(g, n);
    }
}

void og_escape_capsule(og_game *g)
{
    g->jump_countdown = 0;
    g->escape_capsule = 100;
    int n = og_claim_slot(g);
    if (n >= 0 && n < OG_SLOT_COUNT) {
        uint8_t *s = og_slot(g, n);
        from_blueprint(s, BLUEPRINT_CAPSULE);
        s[OG_SLOT_BEHAVIOUR] = 0;
    }
    g->view_angle = (uint16_t)((g->view_angle + 1024) & 0x7FF);
    // The capsule is clear of the ship before the player looks back at it.
    for (int i = 0; i < 12; i++)
        og_player_move(g);
    for (int k = 0; k < OG_GOODS; k++)
        g->commander[OG_COMMANDER_CARGO + OG_COMMANDER_GOODS_STRIDE * k] = 0;
    g->commander[OG_COMMANDER_CARGO_USED] = 0;
    g->commander[OG_COMMANDER_LEGAL_STATUS] = 0;
    g->commander[OG_COMMANDER_EQUIPMENT + ITEM_CAPSULE] = 0;
}

static void capsule(og_game *g)
{
    if (!fitted(g, ITEM_CAPSULE) || g->escape_capsule)
        return;
    if (g->capsule_countdown)
        g->capsule_countdown = 0;
    else if (g->energy < CAPSULE_AT_ONCE)
        og_escape_capsule(g);
    else
        g->capsule_countdown = CAPSULE_STEPS;
}

static void beep(og_game *g)
{
    og_sound(g, g->sound_device == SPEAKER ? SOUND_SPEAKER_BEEP : SOUND_CLICK);
}

// A countdown shows each number with the same message, its digits changed in place; the line
// is drawn only when the message differs from the one drawn, so the DOS game showed the first
// number until the end. Mended, the line is drawn again with the new digits.
static void redraw_digits(og_game *g)
{
    if (g->fixes & OG_FIX_PLAYER)
        g->message_drawn = 0;
}

static void show_count(og_game *g)
{
    int n = g->jump_countdown;
    g->jump_digits[0] = n >= 10 ? (char)('0' + n / 10 % 10) : ' ';
    g->jump_digits[1] = (char)('0' + n % 10);
    og_flight_message(g, MSG_COUNTDOWN, 10);
    redraw_digits(g);
}

// What a hyperspace start and a galactic jump share: the rings, the missile, the system under
// the cursor selected and its block kept for the arrival.
static void jump_setup(og_game *g)
{
    og_rings_start(g);
    g->missile_lock = 0;
    og_select_system(g);
    memcpy(g->jump_target, g->commander + OG_COMMANDER_SELECTED_NAME, sizeof g->jump_target);
    g->commander[OG_COMMANDER_JUMP_SYSTEM] = g->commander[OG_COMMANDER_SELECTED_SYSTEM];
}

static int siege_rule(const og_game *g)
{
    return g->station_siege && g->siege_arrived && !g->station_destroyed;
}

static int leave_page(og_game *g)
{
    og_cockpit(g);
    og_dust_reset(g);
    return 1;
}

static int hyperspace(og_game *g)
{
    if (g->docking_computer_on || g->jump_countdown)
        return 0;
    if (siege_rule(g)) {
        og_flight_message(g, MSG_MISSION_RULE, 35);
        return leave_page(g);
    }
    // The range is checked against the distance stored with the selected system, before
    // jump_setup selects the system under the cursor afresh, as the DOS game does.
    int d = g->commander[OG_COMMANDER_SELECTED_DISTANCE] |
            g->commander[OG_COMMANDER_SELECTED_DISTANCE + 1] << 8;
    int range = (uint8_t)(g->commander[OG_COMMANDER_FUEL] * 5 / 18);
    if (d == 0)
        og_flight_message(g, MSG_NO_TARGET, 35);
    else if (d > MAX_RANGE)
        og_flight_message(g, MSG_TOO_FAR, 35);
    else if (range < d)
        og_flight_message(g, MSG_NO_FUEL, 35);
    else {
        g->jump_countdown = 10;
        g->jump_tick_down = 10;
        uint8_t fuel = (uint8_t)((uint64_t)d * 1887444u >> 19);
        g->jump_distance = fuel ? fuel : 1;
        beep(g);
        show_count(g);
        jump_setup(g);
        og_jump_name(g);
    }
    return leave_page(g);
}

static int galactic(og_game *g)
{
    if (!fitted(g, ITEM_GALACTIC) || g->docking_computer_on || g->jump_countdown || g->launched)
        return 0;
    if (siege_rule(g)) {
        og_flight_message(g, MSG_MISSION_RULE, 35);
        return leave_page(g);
    }
    g->galactic_jump = 1;
    g->jump_countdown = 11;
    g->jump_tick_down = 10;
    og_flight_message(g, MSG_GALACTIC, 40);
    g->launched = 40;
    jump_setup(g);
    return leave_page(g);
}

void docking_computer(og_game *g)
{
    if (g->docking_computer_on) {
        g->docking_computer_on = 0;
        og_flight_message(g, MSG_DOCKING_OFF, MSG_TIME);
    } else if (!fitted(g, ITEM_DOCKING_COMPUTER)) {
        og_flight_message(g, MSG_NO_DOCKING, MSG_TIME);
    } else if (g->station_near & 1) {
        og_flight_message(g, MSG_SAFE_ZONE, MSG_TIME);
    } else if (g->commander[OG_COMMANDER_EQUIPMENT + ITEM_DOCKING_COMPUTER] == 1 ||
               og_pay(g, DOCKING_FEE)) {
        // An autopilot bought outright flies free; any other kind charges each time.
        g->docking_computer_on = 1;
        g->dock_stage = 0;  // it always begins by stopping the ship
        og_sound(g, SOUND_CLICK);
        og_flight_message(g, MSG_DOCKING_ON, MSG_TIME);
    } else {
        og_flight_message(g, MSG_DOCKING_UNPAID, 40);
    }
}

static void mission_device(og_game *g)
{
    g->energy = g->energy > 120 ? (uint16_t)(g->energy - 120) : 0;
    g->bomb_flash = 9;
    og_sound(g, SOUND_MISSION_DEVICE);
    for (int n = OG_FIRST_SHIP_SLOT; n < ship_slots_end(g); n++) {
        uint8_t *s = og_slot(g, n);
        if (!(s[OG_SLOT_FLAGS] & 1))
            continue;
        s[OG_SLOT_STATUS] &= 0xFE;
        s[OG_SLOT_STATE] = 0;
        s[OG_SLOT_AGGRESSION] =
            s[OG_SLOT_AGGRESSION] > 8 ? (uint8_t)(s[OG_SLOT_AGGRESSION] - 8) : 0;
    }
}

static void cloak(og_game *g)
{
    g->cloak_on = g->cloak_on ? 0 : 1;
    if (g->cloak_on) {
        og_flight_message(g, MSG_CLOAK_ON, MSG_TIME);
        og_sound(g, SOUND_CLOAK);
    } else {
        og_flight_message(g, MSG_CLOAK_OFF, MSG_TIME);
    }
}

int og_flight_command(og_game *g, int command)
{
    switch (command) {
    case OG_CMD_ECM:
        ecm(g);
        return 0;
    case OG_CMD_TARGET:
        target(g);
        return 0;
    case OG_CMD_FIRE:
        fire(g);
        return 0;
    case OG_CMD_BOMB:
        og_energy_bomb(g);
        return 0;
    case OG_CMD_CAPSULE:
        capsule(g);
        return 0;
    case OG_CMD_JUMP_DRIVE:
        g->jump_drive_on = g->jump_drive_on ? 0 : 1;
        g->velocity_dirty = 1;
        return 0;
    case OG_CMD_HYPERSPACE:
        return hyperspace(g);
    case OG_CMD_GALACTIC:
        return galactic(g);
    case OG_CMD_MISSION_DEVICE:
        mission_device(g);
        return 0;
    case OG_CMD_CLOAK:
        cloak(g);
        return 0;
    default:
        return 0;
    }
}

static void launch_capsule(og_game *g)
{
    g->capsule_countdown = 0;
    og_escape_capsule(g);
    og_flight_message(g, MSG_CAPSULE, 45);
    og_sound(g, SOUND_CAPSULE);
}

void og_countdowns(og_game *g)
{
    if (g->launched)
        g->launched--;
    if (g->jump_countdown) {
        if (g->jump_tick_down)
            g->jump_tick_down--;
        if (g->jump_tick_down == 0) {
            g->jump_tick_down = 10;
            g->jump_countdown--;
            if (g->jump_countdown) {
                beep(g);
                show_count(g);
            } else {
                og_sound(g, g->galactic_jump ? SOUND_GALACTIC_JUMP : SOUND_JUMP);
                og_arrive(g);
            }
        }
    }
    if (g->capsule_countdown) {
        if (g->energy <= CAPSULE_ENERGY) {
            launch_capsule(g);
        } else {
            g->capsule_countdown--;
            if (g->capsule_countdown == 0) {
                launch_capsule(g);
            } else if ((g->capsule_countdown & 7) == 0) {
                g->capsule_digit = (uint8_t)('1' + g->capsule_countdown / 8);
                og_flight_message(g, MSG_CAPSULE_COUNT, 8);
                redraw_digits(g);
            }
        }
    }
}
