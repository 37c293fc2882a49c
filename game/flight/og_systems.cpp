// The ship's systems that tick once a flight frame: the message line and its warnings, the
// fuel leak, the cloak's drain, the laser trigger and heat, the escape capsule's flight,
// the mass lock and the jump drive.
#include "game/flight/og_systems.h"

#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    // Warnings, tried in this order after the last one shown.
    WARN_MISSILE = 0,
    WARN_ALTITUDE = 1,
    WARN_TEMPERATURE = 2,
    WARN_ENERGY = 3,
    WARNINGS = 4,
    WARNING_FRAMES = 20,
    SOUND_WARNING = 11,
    SOUND_JUMP_DRIVE = 12,

    MESSAGE_DRAWN = 0xFF00,  // high byte of message_time once the message is on the line
    MESSAGE_MAX = 128,
    MESSAGE_Y = 0,
    MESSAGE_COLOUR = 15,
    SPRITE_MESSAGE_LINE = 108,

    MSG_FUEL_LEAK = 0x85FA,
    LEAK_FRAMES = 51,
    LEAK_PER_FRAME = 5,
    MSG_JUMP_ENGAGED = 0xB01D,
    MSG_JUMP_REFUSED = 0xB030,
    MSG_JUMP_SLOW = 0xB04A,
    JUMP_FRAMES = 25,
    FULL_SPEED = 48,

    HOT_LASER = 240,  // from this heat the laser does not fire
    HEAT_PER_SHOT = 5,
    KEY_STATE_CELL = 0x020D,  // data-segment address of key_state[0]
    CONTROL_JOYSTICK = 1,
    CONTROL_MOUSE = 2,
    JOY_FIRE_BUTTONS = 0x30,  // bits 4 and 5, 0 while a button is held
    // Models that never mass-lock: rocks, cargo and fragments.
    MODEL_BOULDER = 5,
    MODEL_BARGE = 6,
    MODEL_FRAGMENT = 11,
    MODEL_CANISTER = 17,
};

static const uint16_t warning_texts[WARNINGS] = {0x81FE, 0x8212, 0x8222, 0x8236};
// View names by view_angle / 512: front, 512, rear, 1536.
static const uint16_t view_names[4] = {0x802C, 0x8041, 0x8037, 0x804B};
// View number (the laser mount's bit) of view_angle / 512, plus one.
static const uint8_t view_shift[4] = {1, 4, 2, 3};

static int in_death(const og_game *g) { return g->player_dead != 0; }

static int view_number(const og_game *g) { return view_shift[(g->view_angle >> 9) & 3] - 1; }

// ---- message line

static int warning_applies(og_game *g, int w)
{
    switch (w) {
    case WARN_MISSILE:
        if (g->missile_incoming != 1)
            return 0;
        g->missile_incoming = 0;
        return 1;
    case WARN_ALTITUDE:
        return g->altitude < 50;
    case WARN_TEMPERATURE:
        return g->sun_size > 224;
    default:
        return g->energy < 256;
    }
}

// Starts the first warning that applies after the last one shown; 1 when one did.
static int start_warning(og_game *g)
{
    for (int k = 1; k <= WARNINGS; k++) {
        int w = (g->warning_index + k) % WARNINGS;
        if (!warning_applies(g, w))
            continue;
        g->warning_text = warning_texts[w];
        g->warning_time = WARNING_FRAMES;
        // An incoming missile makes no sound of its own. The DOS game left the turn where it
        // was, so that while a missile homed the next turn began with it again and no other
        // warning was ever shown; with the fix it takes its place like the others.
        if (w != WARN_MISSILE)
            og_sound(g, SOUND_WARNING);
        if (w != WARN_MISSILE || (g->fixes & OG_FIX_WARNINGS))
            g->warning_index = (uint8_t)w;
        return 1;
    }
    return 0;
}

static void show(og_game *g, uint16_t text)
{
    if (text == g->message_drawn)
        return;
    g->message_drawn = text;
    og_render_sprite(&g->view, SPRITE_MESSAGE_LINE, 0, 0);
    text_centred(g, text, MESSAGE_MAX, MESSAGE_Y, MESSAGE_COLOUR);
}

void og_message_tick(og_game *g)
{
    if (!in_death(g) && (g->warning_time != 0 || start_warning(g))) {
        g->warning_time--;
        show(g, g->warning_text);
        return;
    }
    uint16_t text = g->message;
    if ((g->message_time & 0xFF00) == 0) {
        g->message_time = (uint16_t)(MESSAGE_DRAWN | (g->message_time & 0xFF));
    } else {
        if (g->message_time & 0xFF)
            g->message_time--;
        if ((g->message_time & 0xFF) == 0)
            text = 0;
    }
    if (text == 0)
        text = view_names[(g->view_angle >> 9) & 3];
    show(g, text);
}

// ---- fuel, energy

void og_fuel_leak(og_game *g)
{
    if (g->leak_delay != 0 && --g->leak_delay == 0)
        g->leak_time = LEAK_FRAMES;
    if (g->leak_time == 0)
        return;
    g->leak_time--;
    og_flight_message(g, MSG_FUEL_LEAK, g->leak_time);
    uint8_t *fuel = &g->commander[OG_COMMANDER_FUEL];
    *fuel = *fuel > LEAK_PER_FRAME ? (uint8_t)(*fuel - LEAK_PER_FRAME) : 0;
}

void og_energy_drain(og_game *g)
{
    if (g->cloak_on == 1)
        g->energy = g->energy > 2 ? (uint16_t)(g->energy - 2) : 0;
}

// ---- lasers

int og_view_laser(og_game *g)
{
    int v = view_number(g);
    if (!(g->commander[OG_COMMANDER_LASER_MOUNTS] >> v & 1))
        return -1;
    return g->commander[OG_COMMANDER_LASER_TYPES] >> (2 * v) & 3;
}

// A key code past the per-key table reads the data segment just after it.
static int key_held(const og_game *g, unsigned code)
{
    if (code < sizeof g->key_state)
        return g->key_state[code] == 0;
    return (og_ds_byte(g, (uint16_t)(KEY_STATE_CELL + code)) & 0xFF) == 0;
}

static int trigger_held(const og_game *g)
{
    switch (g->control) {
    case CONTROL_JOYSTICK:
        return g->joy_present && (g->joy_buttons & JOY_FIRE_BUTTONS) != JOY_FIRE_BUTTONS;
    case CONTROL_MOUSE:
        return g->mouse_buttons != 0;
    default:
        return key_held(g, g->fire_key);
    }
}

void og_laser_fire(og_game *g)
{
    if (in_death(g) || g->escape_capsule)
        return;
    int type = og_view_laser(g);
    if (!trigger_held(g) || type < 0) {
        g->trigger_latch = 0;
        return;
    }
    if (g->laser_heat >= HOT_LASER || g->trigger_latch)
        return;
    g->laser_heat = (uint8_t)(g->laser_heat + HEAT_PER_SHOT);
    // The pulse laser fires on every other frame of a held trigger; it heats up on each.
    if (type == 0) {
        g->pulse_phase ^= 1;
        if (!g->pulse_phase)
            return;
    }
    g->laser_type = (uint8_t)type;
    g->laser_fired = 1;
}

// ---- escape capsule, mass lock, jump drive

int og_tunnel_tick(og_game *g)
{
    if (g->escape_capsule == 0 || --g->escape_capsule != 0)
        return 0;
    // Of a swarm of tribbles, one comes through the capsule's flight.
    if (g->tribbles)
        g->tribbles = 1;
    return 1;
}

static int within_16bit(const uint8_t *s)
{
    for (int axis = 0; axis < 3; axis++) {
        int32_t c = og_slot_coord(s, axis);
        if (c < -32768 || c > 32767)
            return 0;
    }
    return 1;
}

int og_mass_locked(og_game *g)
{
    if (g->station_near & 1)
        return 1;
    // The sun and the planet (absent in hyperspace, their slots then empty).
    for (int i = 0; i < 2; i++) {
        const uint8_t *s = og_slot(g, i);
        if ((s[OG_SLOT_FLAGS] & 1) && within_16bit(s))
            return 1;
    }
    if (g->slot_count < 3)
        return 1;
    if (g->slot_count < 4 || g->slot_count > 130)
        return 0;
    int end = og_slot_limit(g->slot_count);
    for (int i = OG_FIRST_SHIP_SLOT; i < end; i++) {
        const uint8_t *s = og_slot(g, i);
        int model = s[OG_SLOT_FLAGS] >> 1 & 31;
        if (!(s[OG_SLOT_FLAGS] & 1) || !(s[OG_SLOT_STATUS] & 2))
            continue;
        if (model != MODEL_BOULDER && model != MODEL_BARGE && model != MODEL_FRAGMENT &&
            model != MODEL_CANISTER)
            return 1;
    }
    return 0;
}

void og_jump_drive(og_game *g)
{
    if (!g->jump_drive_on)
        return;
    uint16_t text;
    if (g->docking_computer_on) {
        g->jump_drive_on = 0;
        text = MSG_JUMP_REFUSED;
    } else if (g->speed != FULL_SPEED) {
        g->jump_drive_on = 0;
        text = MSG_JUMP_SLOW;
    } else if (og_mass_locked(g)) {
        g->jump_drive_on = 0;
        text = MSG_JUMP_REFUSED;
    } else {
        text = MSG_JUMP_ENGAGED;
        if (g->jump_drive_sound) {
            g->jump_drive_sound = 0;
            og_sound(g, SOUND_JUMP_DRIVE);
        }
    }
    og_flight_message(g, text, JUMP_FRAMES);
    g->velocity_dirty = 1;
}

void og_flight_message(og_game *g, uint16_t text, uint16_t time)
{
    g->message = text;
    g->message_time = time;
}
