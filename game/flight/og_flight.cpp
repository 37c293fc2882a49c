// The flight frame and the death sequence.
#include "game/flight/og_flight.h"

#include "game/flight/og_controls.h"
#include "game/flight/og_geometry.h"
#include "game/flight/og_systems.h"
#include "game/flight/og_travel.h"
#include "game/flight/og_world.h"
#include "game/render/og_dust.h"
#include "game/render/og_render.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_flight_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_game.h"
#include "game/universe/og_rng.h"

enum {
    MSG_DEAD = 0xB127,
    DEAD_FRAMES = 60,
    DEBRIS_PIECES = 6,
    BLUEPRINT_CANISTER = 3,
    DEBRIS_TYPE = 11,  // the model a death debris particle is drawn with
    DEBRIS_LIFE = 50,
};

// This counter runs 0 to 5 and back to 0, so it repeats each sixth frame. The dashboard reads
// energy and shields here, before this frame's fire and drain.
void og_frame_before_ai(og_game *g)
{
    g->frame_phase = (uint8_t)(g->frame_phase >= 5 ? 0 : g->frame_phase + 1);
    og_missile_lock(g);
    og_view_clear(g);
    og_dashboard_tick(g);
    og_dust_frame(g);
    og_world_update(g);
    og_enemy_fire(g);
    og_laser_hits(g);
    og_fuel_leak(g);
    og_message_tick(g);
    // A negative result means there is no sight to draw; otherwise the sprite number is the result
    // plus one, so 0 draws sprite 1.
    int laser = og_view_laser(g);
    if (laser >= 0)
        og_render_sprite(&g->view, laser + 1, 152, 63);  // the sight in the middle of the view
}

// Steps 10 on of a frame: commands, drives and countdowns, the escape tunnel, energy, death.
static int after_commands(og_game *g)
{
    // The commands decide whether the rest of the frame runs. Results 1, 2 and 3 leave here, so
    // drives, countdowns, the energy drain and the death check all wait.
    int r = og_commands(g);
    if (r == 2)
        return OG_FLIGHT_PAGE;
    if (r == 3) {
        // og_flight_resume clears this mark and enters this function again, so og_commands runs a
        // second time for the same frame, while the drawing and the ships' moves do not.
        g->resume_place = 1;
        return OG_FLIGHT_PAUSE;
    }
    if (r == 1)
        return OG_FLIGHT_ON;
    og_jump_drive(g);
    og_countdowns(g);
    if (og_tunnel_tick(g)) {
        og_enter_station(g);
        return OG_FLIGHT_DOCKED;
    }
    og_energy_drain(g);
    if (g->player_dead != 1)
        return OG_FLIGHT_ON;
    g->jump_countdown = 0;
    // Zero means the wreck has not been made yet. The first dead frame calls og_death and sets 60;
    // the next 60 frames that get this far count it down, and the last of them ends the game.
    if (g->death_countdown == 0) {
        og_death(g);
        g->death_countdown = DEAD_FRAMES;
        g->message = MSG_DEAD;
        g->message_time = DEAD_FRAMES;
        return OG_FLIGHT_ON;
    }
    if (--g->death_countdown == 0) {
        g->in_flight = 0;
        return OG_FLIGHT_OVER;
    }
    return OG_FLIGHT_ON;
}

int og_flight_frame(og_game *g)
{
    og_key_bar(g);
    og_frame_before_ai(g);
    og_ai_frame(g);
    og_controls(g);
    og_collisions(g);
    og_tribbles_tick(g);
    og_view_flip(g);
    // Docking ends the frame before the laser and the commands, so the death check in
    // after_commands is skipped as well.
    if (g->dock_now == 1) {
        og_dock(g);
        return OG_FLIGHT_DOCKED;
    }
    og_laser_fire(g);
    return after_commands(g);
}

int og_flight_resume(og_game *g)
{
    g->resume_place = 0;
    return after_commands(g);
}

void og_flight_clear(og_game *g)
{
    g->missile_lock = 0;
    g->missile_target = 0;
    g->jump_countdown = 0;
    g->jump_tick_down = 0;
    g->jump_drive_on = 0;
    g->galactic_jump = 0;
    g->capsule_countdown = 0;
    // This matches FULL_ENERGY in the dashboard: four banks of 256, less one.
    g->energy = 1023;
    g->altitude = 255;
    g->message = 0;
    g->message_time = 0;
    g->player_dead = 0;
    // It must be cleared along with player_dead: with a count left over, the next death would skip
    // og_death and its message and carry on from the old value.
    g->death_countdown = 0;
    g->escape_capsule = 0;
    g->docking_computer_on = 0;
    g->controls_locked = 0;
    g->cloak_on = 0;
    g->dock_now = 0;
    g->launched = 0;
}

// ---- death

// The world point 40 units ahead of the player along the view that was on.
static void find_death_point(og_game *g)
{
    // og_object_rotate turns a point by pitch, yaw, roll and then the view. Here the point starts
    // in front of the camera, so the turns are applied in the opposite order: view, roll, yaw,
    // pitch.
    og_rot_set(g->rot_work_c, og_rot_from_angle(-g->view_angle));
    og_rot_set(g->rot_work_b, og_rot_from_angle(-g->player_pitch - 1024));
    og_rot_set(g->rot_work_a, og_rot_from_angle(g->player_yaw + 1024));
    int16_t x = 0, z = 40, vertical = 0;
    if (g->view_angle != 0)
        og_rotate_pair(g->rot_work_c, &x, &z);
    int16_t roll[2];
    og_rot_set(roll, og_rot_from_angle(-g->player_roll));
    og_rotate_pair(roll, &x, &vertical);
    og_rotate_pair(g->rot_work_a, &x, &z);
    og_rotate_pair(g->rot_work_b, &vertical, &z);
    g->death_point[0] = x;
    g->death_point[1] = vertical;
    g->death_point[2] = z;
}

static void debris(og_game *g)
{
    for (int k = 0; k < DEBRIS_PIECES; k++) {
        // With no slot free the wreck just gets fewer pieces.
        int n = og_debris_slot(g);
        if (n < 0)
            return;
        uint8_t *s = og_slot(g, n);
        for (int b = 0; b < OG_SLOT_SIZE; b++)
            s[b] = 0;
        og_slot_put16(s + OG_SLOT_SPIN_ROLL, og_flight_random(g));
        uint16_t r = og_flight_random(g);
        // The cleared slot puts the piece at the player's own position, and its velocity is the
        // death point plus -15 to 16 on each axis. The point lies 40 units out, so the sums stay
        // within a signed byte.
        s[OG_SLOT_VELOCITY] = (uint8_t)((r & 31) + g->death_point[0] - 15);
        s[OG_SLOT_VELOCITY + 1] = (uint8_t)(((r >> 8) & 31) + g->death_point[1] - 15);
        s[OG_SLOT_VELOCITY + 2] = (uint8_t)(((r >> 2) & 31) + g->death_point[2] - 15);
        s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_DEBRIS;
        s[OG_SLOT_LIFE] = DEBRIS_LIFE;  // frames left, counted down by the particle step
        s[OG_SLOT_FLAGS] = DEBRIS_TYPE << 1 | 1;
        og_particle_update(g, n);
    }
}

static int hold_empty(og_game *g) { return g->commander[OG_COMMANDER_CARGO_USED] == 0; }

// The cargo goes out in one canister that drifts away from the wreck.
static void cargo_canister(og_game *g)
{
    int n = og_claim_slot(g);
    uint8_t *s = og_slot(g, n);
    for (int b = 0; b < OG_SLOT_SIZE; b++)
        s[b] = 0;
    int32_t pos[3];
    int8_t vel[3];
    for (int axis = 0; axis < 3; axis++) {
        int p = g->death_point[axis];
        uint16_t r = og_flight_random(g);
        // For a death point of 40 on an axis the velocity comes to 8 to 12 and the position to
        // 160, so the canister starts beyond the point and moves further out.
        vel[axis] = (int8_t)((p + (r & 15) - 7) >> 2);
        pos[axis] = og_sign24(4 * p);
    }
    og_ship_init(g, n, BLUEPRINT_CANISTER);
    s[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_DRIFT;
    // Position and velocity are stored after og_ship_init, so that nothing it sets up in the slot
    // can replace them.
    for (int axis = 0; axis < 3; axis++) {
        s[OG_SLOT_VELOCITY + axis] = (uint8_t)vel[axis];
        og_slot_set_coord(s, axis, pos[axis]);
    }
    int16_t pitch, yaw;
    og_aim(g, pos[0], pos[1], pos[2], &pitch, &yaw);
    og_slot_put16(s + OG_SLOT_PITCH, pitch);
    og_slot_put16(s + OG_SLOT_YAW, yaw);
    // One shift of -31 to 32 goes to both x and y. It comes after og_aim, so the angles belong to
    // the unshifted position.
    int d = (og_flight_random(g) & 63) - 31;
    og_slot_set_coord(s, 0, og_sign24(og_slot_coord(s, 0) + d));
    og_slot_set_coord(s, 1, og_sign24(og_slot_coord(s, 1) + d));
}

void og_death(og_game *g)
{
    // This comes first because debris and cargo_canister both read death_point.
    find_death_point(g);
    g->player_vx = 0;
    g->player_vy = 0;
    g->player_vz = 0;
    g->speed = 8;
    // The zero velocity above is temporary: the mark makes og_player_velocity work it out again
    // from the speed of 8.
    g->velocity_dirty = 1;
    g->controls_locked = 1;
    debris(g);
    if (!hold_empty(g))
        cargo_canister(g);
}
