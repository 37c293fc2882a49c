// Player controls, steering and the docking computer.
#include "game/flight/og_controls.h"

#include "game/flight/og_geometry.h"
#include "game/render/og_dust.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_sound.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    RATE_LIMIT = 23,
    TOP_SPEED = 48,
    LOW_SPEED = 4,
    SPEED_STEP = 4,
    KEY_STATE_CELL = 0x020D,
    // Key cells: faster, slower, pitch k0/k1, roll k2/k3 (cell 6 fires).
    CELL_FASTER = 0,
    CELL_SLOWER = 1,
    CELL_PITCH = 2,
    CELL_ROLL = 4,
    APPROACH_DISTANCE = 2000,
    DETOUR_CLEARANCE = 639999,  // the path must pass farther than 800 units from the station
    AIM_LIMIT = 8192,  // a point with every coordinate below this stays below 16384 when turned
    STATION = 2,
    SOUND_VIEW = 4,
};

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// An angle difference read by its 11 bits, as -1024..1023.
static int signed11(int a)
{
    a &= 0x7FF;
    return a >= 1024 ? a - 2048 : a;
}

static int abs_int(int v) { return v < 0 ? -v : v; }

static int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void og_player_move(og_game *g)
{
    const int16_t v[3] = {g->player_vx, g->player_vy, g->player_vz};
    int n = og_slot_limit(g->slot_count);
    for (int i = 0; i < n; i++) {
        uint8_t *s = og_slot(g, i);
        for (int axis = 0; axis < 3; axis++) {
            uint32_t c = (uint32_t)(og_slot_coord(s, axis) - v[axis]);
            s[OG_SLOT_POS_HI + axis] = (uint8_t)(c >> 16);
            s[OG_SLOT_POS + 2 * axis] = (uint8_t)c;
            s[OG_SLOT_POS + 2 * axis + 1] = (uint8_t)(c >> 8);
        }
    }
}

static void set_velocity(og_game *g)
{
    g->velocity_dirty = 0;
    og_rot_set(g->rot_work_b, og_rot_from_angle(-g->player_pitch - 1024));
    og_rot_set(g->rot_work_a, og_rot_from_angle(g->player_yaw + 1024));
    int16_t x = 0, y = 0;
    int16_t z = (int16_t)(g->jump_drive_on ? 32 * g->speed : g->speed);
    og_rotate_pair(g->rot_work_a, &x, &z);
    g->player_vx = x;
    og_rotate_pair(g->rot_work_b, &y, &z);
    g->player_vy = y;
    g->player_vz = z;
}

void og_player_velocity(og_game *g)
{
    if (g->velocity_dirty == 1)
        set_velocity(g);
}

// ---- steering devices

// Whether the key of binding cell k is held. A code past the key table reads the data-segment
// bytes beyond it, as the DOS game's key cells do.
static int held(og_game *g, int cell)
{
    int code = g->key_binding[cell];
    if (code >= 0 && code < 128)
        return g->key_state[code] == 0;
    return og_ds_byte(g, (uint16_t)(KEY_STATE_CELL + code)) == 0;
}

// -1, 0 or +1 from a pair of opposing keys; both held count as neither.
static int key_pair(og_game *g, int cell)
{
    int minus = held(g, cell), plus = held(g, cell + 1);
    return plus && !minus ? 1 : minus && !plus ? -1 : 0;
}

// One keyboard axis: a held key turns faster and faster, by one more each frame.
static int8_t key_axis(og_game *g, int input, int8_t *last, int8_t *accel, int8_t rate, int pitch)
{
    int step = 0;
    if (input != *last) {
        *accel = 0;
    } else {
        int a = input + *accel;
        if (a >= -RATE_LIMIT && a <= RATE_LIMIT)
            *accel = (int8_t)a;
        step = *accel;
    }
    *last = (int8_t)input;
    int r = rate;
    if (step != 0) {
        // Pitch keys count against the rate, so the same sign pulls the other way.
        int against = pitch ? (step > 0) == (r > 0) : (step > 0) != (r > 0);
        if (g->steer_stop_on_reverse == 1 && r != 0 && against)
            r = 0;
        else
            r = clamp(pitch ? r - step : r + step, -RATE_LIMIT, RATE_LIMIT);
    } else if (g->steer_self_centre == 1) {
        r = abs_int(r) <= 3 ? 0 : r > 0 ? r - 3 : r + 3;
    }
    return (int8_t)r;
}

static uint16_t rates(int roll, int pitch)
{
    return (uint16_t)((roll & 0xFF) | (pitch & 0xFF) << 8);
}

static uint16_t keyboard_steering(og_game *g)
{
    int pitch_in = key_pair(g, CELL_PITCH);
    int roll_in = key_pair(g, CELL_ROLL);
    g->roll_rate = key_axis(g, roll_in, &g->last_roll_input, &g->roll_accel, g->roll_rate, 0);
    g->pitch_rate = key_axis(g, pitch_in, &g->last_pitch_input, &g->pitch_accel, g->pitch_rate, 1);
    return rates(g->roll_rate, g->pitch_rate);
}

// One axis of the stick: its deviation from the centre scaled to 256 at full travel.
// Returns -1 when the scaling is off (no centre, or a deviation beyond the 16-bit range).
static long stick_scale(int reading, int centre, int *d_out)
{
    int d = reading > centre ? reading - centre : centre - reading;
    *d_out = d;
    if (centre == 0)
        return -1;
    long q = 256L * d / centre;
    return q > 65535 ? -1 : q;
}

uint16_t og_joystick_steering(og_game *g)
{
    int x = g->joy_present ? g->joy_x : 0;
    int y = g->joy_present ? g->joy_y : 0;
    int d;
    long q = stick_scale(x, g->joy_centre_x, &d);
    if (q < 0)
        return (uint16_t)(d << 8);
    int roll = q >= 256 ? 11 : (int)(q >> 4) - 4;
    if (roll < 0)
        roll = 0;
    if (x < g->joy_centre_x)
        roll = -roll;
    q = stick_scale(y, g->joy_centre_y, &d);
    if (q < 0)
        return (uint16_t)(d << 8);
    int pitch = q >= 256 ? 11 : q < 64 ? 0 : (int)(q >> 4) - 4;
    if (y >= g->joy_centre_y)
        pitch = -pitch;
    return rates(roll, pitch);
}

// A mouse motion divided by 8 as a magnitude and limited to 63 either way.
static int mouse_step(int d)
{
    int m = abs_int(d) / 8;
    if (m > 63)
        m = 63;
    return d < 0 ? -m : m;
}

// The mouse adds to the rates of the last frame, so they build up and persist.
static int mouse_rate(int step, int old)
{
    int r = clamp((step >> 1) + old, -RATE_LIMIT, RATE_LIMIT);
    return r == 1 || r == -1 ? 0 : r;
}

static uint16_t mouse_steering(og_game *g)
{
    int mx = mouse_step(g->mouse_dx), my = -mouse_step(g->mouse_dy);
    g->mouse_dx = 0;
    g->mouse_dy = 0;
    int pitch = mouse_rate(my, (int8_t)(g->steer_rates >> 8));
    int roll = mouse_rate(mx, (int8_t)g->steer_rates);
    return rates(roll, pitch);
}

uint16_t og_steering(og_game *g)
{
    if (g->control == 0)
        return keyboard_steering(g);
    if (g->control == 1)
        return og_joystick_steering(g);
    return mouse_steering(g);
}

// ---- attitude

static void pair_of(int16_t pair[2], int angle) { og_rot_set(pair, og_rot_from_angle(angle)); }

// The inverse attitude turn: rotations by the negated player angles in reverse order, after
// the pitch turn itself.
static void turn_vector(og_game *g, int16_t v[3])
{
    og_rotate_pair(g->rot_work_a, &v[1], &v[2]);
    og_rotate_pair(g->rot_roll, &v[0], &v[1]);
    og_rotate_pair(g->rot_yaw, &v[0], &v[2]);
    og_rotate_pair(g->rot_pitch, &v[1], &v[2]);
}

// A pitch is a turn about the ship's own sideways axis: the nose and the up vector are turned
// back into the world, and the three angles read off them afresh.
static void apply_pitch(og_game *g, int p)
{
    pair_of(g->rot_work_a, -2 * p);
    pair_of(g->rot_roll, -g->player_roll);
    pair_of(g->rot_yaw, -g->player_yaw);
    pair_of(g->rot_pitch, -g->player_pitch);
    int16_t nose[3] = {0, 0, 10000};
    turn_vector(g, nose);
    int h = og_atan2(nose[1], nose[2]);
    int16_t pair[2];
    pair_of(pair, h);
    og_rotate_pair(pair, &nose[1], &nose[2]);
    int i = og_atan2(nose[0], nose[2]);
    int16_t up[3] = {0, -10000, 0};
    turn_vector(g, up);
    pair_of(pair, h - 1024);
    og_rotate_pair(pair, &up[1], &up[2]);
    pair_of(pair, 1024 - i);
    og_rotate_pair(pair, &up[0], &up[2]);
    int k = og_atan2(up[0], up[1]);
    g->player_pitch = (int16_t)h;
    g->player_yaw = (int16_t)i;
    g->player_roll = (int16_t)k;
    g->velocity_dirty = 1;
}

static void apply_roll(og_game *g, int r)
{
    r = clamp(r, -RATE_LIMIT, RATE_LIMIT);
    g->player_roll = (int16_t)((g->player_roll + 2 * r) & 0x7FF);
}

// ---- docking computer

static int16_t word_at(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

// The station's position as the docking computer reads it. The DOS game took the low words
// of its coordinates; after a hyperspace arrival the station is 131072 or more away, the low
// words name another point, and the computer circled for ever without closing in. With the
// fix it takes the whole 24-bit position.
static void station_point(og_game *g, int32_t v[3])
{
    const uint8_t *s = og_slot(g, STATION);
    for (int axis = 0; axis < 3; axis++)
        v[axis] = (g->fixes & OG_FIX_DOCKING) ? og_slot_coord(s, axis)
                                              : word_at(s + OG_SLOT_POS + 2 * axis);
}

// The point the docking computer flies to before its final run: 2000 beyond the station on z,
// or the detour point beside it. Without the fix it wraps in 16 bits, as the DOS game's did.
static void approach_point(og_game *g, int32_t v[3])
{
    station_point(g, v);
    if (g->dock_offset_on) {
        for (int axis = 0; axis < 3; axis++)
            v[axis] += g->dock_offset[axis];
    } else {
        v[2] += APPROACH_DISTANCE;
    }
    if (!(g->fixes & OG_FIX_DOCKING))
        for (int axis = 0; axis < 3; axis++)
            v[axis] = (int16_t)v[axis];
}

// A point in 16 bits for the aiming and the flight there: halved, all three coordinates
// alike, until it fits. Only its direction matters while it is far; near, it fits whole.
static void fit16(const int32_t in[3], int16_t out[3])
{
    int32_t v[3] = {in[0], in[1], in[2]};
    while (abs_int(v[0]) > INT16_MAX || abs_int(v[1]) > INT16_MAX || abs_int(v[2]) > INT16_MAX)
        for (int axis = 0; axis < 3; axis++)
            v[axis] /= 2;
    for (int axis = 0; axis < 3; axis++)
        out[axis] = (int16_t)v[axis];
}

static void station_target(og_game *g, int16_t out[3])
{
    int32_t v[3];
    station_point(g, v);
    fit16(v, out);
}

static void approach_target(og_game *g, int16_t out[3])
{
    int32_t v[3];
    approach_point(g, v);
    fit16(v, out);
}

static void refresh_pairs(og_game *g)
{
    pair_of(g->rot_pitch, g->player_pitch);
    pair_of(g->rot_yaw, g->player_yaw);
    pair_of(g->rot_roll, g->player_roll);
}

static void set_roll_byte(og_game *g, int roll)
{
    g->autopilot_rates = (uint16_t)((g->autopilot_rates & 0xFF00) | (roll & 0xFF));
    g->steer_rates = (uint16_t)((g->steer_rates & 0xFF00) | (roll & 0xFF));
}

static void set_pitch_byte(og_game *g, int pitch)
{
    g->autopilot_rates = (uint16_t)((pitch & 0xFF) << 8);
    g->steer_rates = (uint16_t)((pitch & 0xFF) << 8);
}

// The turns double each coordinate in 16 bits, so a point farther than 16383 on the way
// through them comes out wrapped: just outside the safe zone the approach point often is, and
// the computer then pitches back and forth for ever. Only the direction matters for aiming, so
// the point is halved until it fits; nearer points are untouched.
static void aim_vector_fit(og_game *g, int16_t v[3])
{
    if (!(g->fixes & OG_FIX_DOCKING))
        return;
    while (abs_int(v[0]) >= AIM_LIMIT || abs_int(v[1]) >= AIM_LIMIT || abs_int(v[2]) >= AIM_LIMIT)
        for (int axis = 0; axis < 3; axis++)
            v[axis] = (int16_t)(v[axis] / 2);
}

// The roll that puts the target straight above or below the nose.
static void ap_choose_roll(og_game *g, const int16_t target[3])
{
    refresh_pairs(g);
    int16_t v[3] = {target[0], target[1], target[2]};
    aim_vector_fit(g, v);
    og_rotate_by_player(g, v);
    int e = signed11(og_atan2((int16_t)(v[0] >> 2), (int16_t)(v[1] >> 2)));
    if (abs_int(e) >= 512)
        e += 1024;
    g->dock_target_roll = (int16_t)((e + g->player_roll) & 0x7FF);
}

// Pitches towards the target; 1 once it lies within `window` of the nose. *p gets the rate.
static int ap_pitch_to(og_game *g, const int16_t target[3], int window, int rate, int *p)
{
    int16_t v[3] = {target[0], target[1], target[2]};
    aim_vector_fit(g, v);
    og_rotate_by_player(g, v);
    int f = signed11(og_atan2((int16_t)(v[1] >> 2), (int16_t)(v[2] >> 2)));
    int aligned = abs_int(f) < window;
    *p = aligned ? f >> 1 : f < 0 ? -rate : rate;
    set_pitch_byte(g, *p);
    return aligned;
}

// Turns the roll 18 a frame towards the target; 1 once within 18 of it.
static int roll_towards(og_game *g)
{
    int d = signed11(g->player_roll - g->dock_target_roll);
    if (abs_int(d) <= 18)
        return 1;
    if ((g->dock_target_roll - g->player_roll) & 0x400) {
        g->player_roll = (int16_t)((g->player_roll - 18) & 0x7FF);
        set_roll_byte(g, 9);
    } else {
        g->player_roll = (int16_t)((g->player_roll + 18) & 0x7FF);
        set_roll_byte(g, -9);
    }
    return 0;
}

// When the straight path to the approach point would pass within 800 units of the station,
// the computer first flies to a point 2000 out to the side of it. The sums are taken in 64
// bits: station coordinates near the 16-bit limit square past 32 bits.
static void detour_test(og_game *g)
{
    int32_t st[3];
    station_point(g, st);
    int64_t u = st[0], v = st[1], e = st[2], f = e + APPROACH_DISTANCE;
    int64_t w = u * u + v * v;
    int64_t big_g = w + f * f;
    if (big_g == 0)
        return;
    int64_t h = clamp64(w + e * f, 0, big_g);
    int64_t cx = u - u * h / big_g, cy = v - v * h / big_g, cz = e - f * h / big_g;
    if (cx * cx + cy * cy + cz * cz > DETOUR_CLEARANCE)
        return;
    int64_t r = og_isqrt((uint64_t)w);
    if (r == 0) {
        g->dock_offset[0] = APPROACH_DISTANCE;
        g->dock_offset[1] = 0;
    } else {
        g->dock_offset[0] = (int16_t)(-APPROACH_DISTANCE * u / r);
        g->dock_offset[1] = (int16_t)(-APPROACH_DISTANCE * v / r);
    }
    g->dock_offset[2] = 0;
    g->dock_offset_on = 1;
}

// Length of a 16-bit vector; the sum of squares is scaled down before the root when large.
static uint32_t length3(const int16_t v[3])
{
    uint32_t sum = 0;
    for (int axis = 0; axis < 3; axis++)
        sum += (uint32_t)((int32_t)v[axis] * v[axis]);
    if (sum >= 1u << 24)
        return og_isqrt(sum >> 16) << 8;
    if (sum >= 1u << 16)
        return og_isqrt(sum >> 8) << 4;
    return og_isqrt(sum);
}

static void fly_to_approach(og_game *g)
{
    int16_t v[3];
    approach_target(g, v);
    uint32_t d = length3(v);
    uint32_t f;
    if (d > 349) {
        g->speed =
            (uint16_t)(g->speed + SPEED_STEP > TOP_SPEED ? TOP_SPEED : g->speed + SPEED_STEP);
        f = d / g->speed;
    } else {
        if (g->speed > SPEED_STEP)
            g->speed = (uint16_t)(g->speed - SPEED_STEP);
        f = d / (g->speed > SPEED_STEP ? (uint32_t)g->speed : (uint32_t)SPEED_STEP);
        // Closer than one frame's move counts as there too: taking the whole vector in one
        // step and then waiting for a distance of exactly one step would never end.
        if (f <= 1) {
            g->speed = 0;
            g->velocity_dirty = 1;
            g->player_vx = v[0];
            g->player_vy = v[1];
            g->player_vz = v[2];
            og_player_move(g);
            g->dock_passes = 0;
            if (g->dock_offset_on) {
                g->dock_offset_on = 0;
                g->dock_stage = 1;
            } else {
                g->dock_stage = 5;
            }
            return;
        }
    }
    if (f == 0)
        f = 1;
    g->player_vx = (int16_t)(v[0] / (int32_t)f);
    g->player_vy = (int16_t)(v[1] / (int32_t)f);
    g->player_vz = (int16_t)(v[2] / (int32_t)f);
    og_player_move(g);
}

static void final_run(og_game *g)
{
    int32_t st[3];
    station_point(g, st);
    int32_t z = st[2];
    if (z >= -649 && z <= 0) {
        g->dock_stage = 9;
        if ((g->view_angle & 0xFF00) != 0) {
            g->view_angle &= 0x00FF;
            og_sound(g, SOUND_VIEW);
        }
        og_dust_reset(g);
        g->controls_locked = 1;
        return;
    }
    if (z >= -999 && z <= -650)
        g->speed = (uint16_t)(g->speed > 2 * SPEED_STEP ? g->speed - SPEED_STEP : LOW_SPEED);
    else
        g->speed =
            (uint16_t)(g->speed + SPEED_STEP > TOP_SPEED ? TOP_SPEED : g->speed + SPEED_STEP);
    g->player_vx = 0;
    g->player_vy = 0;
    g->player_vz = (int16_t)-g->speed;
    og_player_move(g);
}

static int station_spin(og_game *g) { return word_at(og_slot(g, STATION) + OG_SLOT_ROLL); }

// Turns with the station's spin so that the slot stays level while the ship flies in.
static void turn_with_station(og_game *g, int half_turn)
{
    og_player_move(g);
    int t = signed11(station_spin(g) + (half_turn ? 1024 : 0) - g->player_roll);
    int u = t >> 1;
    set_roll_byte(g, -u);
    if (u != 0)
        apply_roll(g, u);
}

// One frame of the docking computer; *p gets a pitch rate to apply, or 0.
static void docking_stage(og_game *g, int *p)
{
    int16_t target[3];
    switch (g->dock_stage) {
    case 0:
        if (g->speed != 0) {
            g->speed = (uint16_t)(g->speed > SPEED_STEP ? g->speed - SPEED_STEP : 0);
            g->velocity_dirty = 1;
            break;
        }
        g->dock_stage = 1;
        g->dock_passes = 0;
        g->dock_offset_on = 0;
        if (g->fixes & OG_FIX_DOCKING)
            detour_test(g);
        break;
    case 1:
        approach_target(g, target);
        ap_choose_roll(g, target);
        g->dock_stage = 2;
        break;
    case 2:
        if (roll_towards(g)) {
            g->player_roll = g->dock_target_roll;
            g->dock_stage = 3;
        }
        break;
    case 3:
        approach_target(g, target);
        if (ap_pitch_to(g, target, 15, 6, p)) {
            if (g->dock_passes == 1) {
                g->dock_stage = 4;
                g->speed = LOW_SPEED;
                g->velocity_dirty = 1;
            } else {
                g->dock_passes++;
                g->dock_stage = 1;
            }
        }
        break;
    case 4:
        fly_to_approach(g);
        break;
    case 5:
        station_target(g, target);
        ap_choose_roll(g, target);
        g->dock_stage = 6;
        break;
    case 6:
        if (roll_towards(g))
            g->dock_stage = 7;
        break;
    case 7:
        station_target(g, target);
        refresh_pairs(g);
        if (ap_pitch_to(g, target, 9, 3, p)) {
            if (g->dock_passes == 1) {
                g->dock_stage = 8;
                g->speed = LOW_SPEED;
                g->velocity_dirty = 1;
            } else {
                g->dock_passes++;
                g->dock_stage = 5;
            }
        }
        break;
    case 8:
        final_run(g);
        break;
    case 9: {
        og_player_move(g);
        int a = station_spin(g);
        if (abs_int(signed11(a - g->player_roll)) <= 10)
            g->dock_stage = 10;
        else if (abs_int(signed11(a - g->player_roll - 1024)) <= 10)
            g->dock_stage = 11;
        break;
    }
    case 10:
    case 11:
        turn_with_station(g, g->dock_stage == 11);
        break;
    default:
        break;
    }
}

void og_controls(og_game *g)
{
    if (g->death_countdown != 0 && g->death_countdown != 60)
        return;
    if (g->escape_capsule) {
        og_player_move(g);
        return;
    }
    int p = 0, r = 0;
    if (g->docking_computer_on) {
        g->autopilot_rates = 0;
        g->steer_rates = 0;
        docking_stage(g, &p);
    } else {
        if (held(g, CELL_FASTER)) {
            g->speed =
                (uint16_t)(g->speed + SPEED_STEP > TOP_SPEED ? TOP_SPEED : g->speed + SPEED_STEP);
            g->velocity_dirty = 1;
        }
        if (held(g, CELL_SLOWER)) {
            g->speed = (uint16_t)(g->speed > 2 * SPEED_STEP ? g->speed - SPEED_STEP : LOW_SPEED);
            g->velocity_dirty = 1;
        }
        uint16_t s = og_steering(g);
        g->steer_rates = s;
        p = (int8_t)(s >> 8);
        r = (int8_t)s;
        if (g->invert_pitch == 1)
            p = -p;
        if (g->invert_steering == 1)
            p = -p;
        else
            r = -r;
    }
    if (r != 0)
        apply_roll(g, r);
    if (p != 0)
        apply_pitch(g, p);
    if (g->docking_computer_on)
        return;
    og_player_velocity(g);
    og_player_move(g);
}
