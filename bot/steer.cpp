// Steering with the keys a person uses: the two roll keys, the two pitch keys, faster and
// slower. A held key turns faster and faster and a let-go one slows down by itself, so each
// frame the bot looks a few frames ahead by the game's own rule for a keyboard axis and holds
// whichever key (or none) leaves the least angle to go once the turn has run out.
#include "bot/steer.h"

#include <SDL.h>
#include <math.h>

#include "bot/keys.h"
#include "bot/look.h"
#include "game/state/og_commander.h"
#include "host/main.h"

namespace {

enum {
    RATE_LIMIT = 23,
    CELL_FASTER = 0,
    CELL_SLOWER = 1,
    CELL_PITCH = 2,  // cells 2, 3: the pitch keys k0, k1
    CELL_ROLL = 4,   // cells 4, 5: the roll keys k2, k3
    HOLD_FRAMES = 4,
    COAST_FRAMES = 60,
};

const double TURN = 2048.0;
const double PI = 3.14159265358979323846;

// One keyboard axis as the game keeps it.
struct axis {
    int last, accel, rate;
};

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The game's rule for one frame of a keyboard axis with input -1, 0 or +1.
void axis_step(axis *a, int input, int pitch)
{
    int step = 0;
    if (input != a->last) {
        a->accel = 0;
    } else {
        int x = input + a->accel;
        if (x >= -RATE_LIMIT && x <= RATE_LIMIT)
            a->accel = x;
        step = a->accel;
    }
    a->last = input;
    int r = a->rate;
    if (step != 0) {
        int against = pitch ? (step > 0) == (r > 0) : (step > 0) != (r > 0);
        if (g.steer_stop_on_reverse == 1 && r != 0 && against)
            r = 0;
        else
            r = clamp(pitch ? r - step : r + step, -RATE_LIMIT, RATE_LIMIT);
    } else if (g.steer_self_centre == 1) {
        r = (r <= 3 && r >= -3) ? 0 : r > 0 ? r - 3 : r + 3;
    }
    a->rate = r;
}

// The input that brings an axis's rate towards 0 once its key is let go: none when the rate
// centres by itself, else the key against it.
int coast_input(const axis *a, int pitch)
{
    if (g.steer_self_centre == 1 || a->rate == 0)
        return 0;
    int up = pitch ? -1 : 1;  // the input that raises the rate
    return a->rate > 0 ? -up : up;
}

// What one frame at a rate moves: an angle (gain x rate) in flight, a chart cursor step
// (the rate limited to 4 either way) on a chart.
struct mover {
    double gain;
    int step_limit;  // 0: no limit
};

double moved(const mover *m, int rate)
{
    int r = rate;
    if (m->step_limit && r > m->step_limit)
        r = m->step_limit;
    if (m->step_limit && r < -m->step_limit)
        r = -m->step_limit;
    return m->gain * r;
}

// How far an axis moves when `input` is held for `frames` frames and then let go.
double run_out(axis a, int input, int frames, int pitch, const mover *m)
{
    double total = 0;
    for (int k = 0; k < frames; k++) {
        axis_step(&a, input, pitch);
        total += moved(m, a.rate);
    }
    for (int k = 0; k < COAST_FRAMES && a.rate != 0; k++) {
        int before = a.rate;
        axis_step(&a, coast_input(&a, pitch), pitch);
        total += moved(m, a.rate);
        if ((before > 0) != (a.rate > 0) && a.rate != 0)
            break;
    }
    return total;
}

// The input of this frame that leaves the least of `want` once the move has run out; with a
// near tie, none.
int plan_move(axis now, double want, int pitch, const mover *m)
{
    int best = 0;
    double best_left = fabs(want - run_out(now, 0, 1, pitch, m));
    for (int input = -1; input <= 1; input += 2)
        for (int frames = 1; frames <= HOLD_FRAMES; frames++) {
            double left = fabs(want - run_out(now, input, frames, pitch, m));
            if (left + 0.5 < best_left) {
                best_left = left;
                best = input;
            }
        }
    return best;
}

int plan(axis now, double want, int pitch, double gain)
{
    mover m = {gain, 0};
    return plan_move(now, want, pitch, &m);
}

// Holds the key of cell `low` for input -1, of `low + 1` for +1, neither for 0.
void hold_pair(int low, int input)
{
    bot_hold(bot_bound_key(low), input < 0);
    bot_hold(bot_bound_key(low + 1), input > 0);
}

// Angle units of the game (2048 a turn), wrapped into -1024..1023.
double wrap(double a)
{
    while (a >= TURN / 2)
        a -= TURN;
    while (a < -TURN / 2)
        a += TURN;
    return a;
}

double angle(double y, double x) { return atan2(y, x) * TURN / (2 * PI); }

// What one unit of the roll rate turns the picture by in a frame (clockwise positive), and
// one unit of the pitch rate the height of what is ahead (up positive).
double roll_gain(void) { return g.invert_steering == 1 ? 2.0 : -2.0; }
double pitch_gain(void)
{
    double k = 2.0;
    if (g.invert_pitch == 1)
        k = -k;
    if (g.invert_steering == 1)
        k = -k;
    return k;
}

axis roll_axis(void) { return axis{g.last_roll_input, g.roll_accel, g.roll_rate}; }
axis pitch_axis(void) { return axis{g.last_pitch_input, g.pitch_accel, g.pitch_rate}; }

}  // namespace

int bot_steer_towards(bot_vec d)
{
    double side = sqrt(d.x * d.x + d.y * d.y);
    double off = angle(side, d.z);  // 0 dead ahead, 1024 right behind
    // Roll the point onto the pitch keys' line, above or below the centre, whichever is
    // nearer; near the centre a small sideways error is left to the pitch's own correction
    // unless it is the larger part.
    int roll = 0;
    if (off > 2.0 && fabs(d.x) > 0.25 * fabs(d.y)) {
        double clock = angle(d.x, -d.y);  // 0 straight up, clockwise positive
        double goal = fabs(wrap(clock)) <= 512 ? 0 : 1024;
        roll = plan(roll_axis(), wrap(goal - clock), 0, roll_gain());
    }
    double height = angle(-d.y, d.z);  // above the centre positive, up to 1024 behind
    if (d.z < 0 && fabs(d.x) < 1e-9 && fabs(d.y) < 1e-9)
        height = 1024;  // right behind: either way round
    int pitch = plan(pitch_axis(), -wrap(height), 1, pitch_gain());
    hold_pair(CELL_ROLL, roll);
    hold_pair(CELL_PITCH, pitch);
    return (int)off;
}

int bot_steer_roll_to(int roll)
{
    // A frame of roll rate r turns the ship's roll angle as it turns the picture.
    double want = wrap((double)roll - g.player_roll);
    int input = plan(roll_axis(), want, 0, roll_gain());
    hold_pair(CELL_ROLL, input);
    hold_pair(CELL_PITCH, 0);
    return (int)fabs(want);
}

void bot_steer_stop(void)
{
    hold_pair(CELL_ROLL, 0);
    hold_pair(CELL_PITCH, 0);
}

int bot_steer_cursor(int dx, int dy)
{
    // The roll keys move the chart's cursor right (its rate, at most 4 a pass), the pitch keys
    // down (against the pitch rate).
    mover across = {1.0, 4}, down = {-1.0, 4};
    int x = dx != 0 ? plan_move(roll_axis(), dx, 0, &across) : 0;
    int y = dy != 0 ? plan_move(pitch_axis(), dy, 1, &down) : 0;
    hold_pair(CELL_ROLL, x);
    hold_pair(CELL_PITCH, y);
    return x != 0 || y != 0;
}

void bot_speed_towards(int speed)
{
    bot_hold(bot_bound_key(CELL_FASTER), (int)g.speed < speed);
    bot_hold(bot_bound_key(CELL_SLOWER), (int)g.speed > speed + 3);
}
