// PLACEHOLDERS for game parts not written yet, and the few small entry points of other
// modules built here for real until their modules arrive; see og_pending.h.
#include "game/og_pending.h"

#include <string.h>

#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_combat.h"
#include "game/og_geometry.h"
#include "game/og_ships.h"
#include "game/og_systems.h"

int og_status_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_arrival_key(og_game *g, uint8_t key)
{
    (void)key;
    // Clearing the prompt on any key is what closes it; otherwise it would stay open.
    g->prompt = 0;
    return 0;
}

int og_enter_station(og_game *g)
{
    g->bar_layout = 1;
    g->bar_drawn = 0xFF;
    g->flight_bar = 0;
    return 0;
}

void og_launch(og_game *g) { (void)g; }

void og_arrive(og_game *g) { (void)g; }

void og_rings_start(og_game *g)
{
    // The size comes from the destination, so og_ring_start must hold at least as many bytes as
    // ring_table.
    memcpy(g->ring_table, og_ring_start, sizeof g->ring_table);
}

void og_dust_reset(og_game *g) { (void)g; }

void og_player_move(og_game *g)
{
    const int16_t v[3] = {g->player_vx, g->player_vy, g->player_vz};
    int n = og_slot_limit(g->slot_count);
    for (int i = 0; i < n; i++) {
        uint8_t *s = og_slot(g, i);
        for (int axis = 0; axis < 3; axis++) {
            // Going through uint32_t makes the result wrap: coordinate 0 with velocity 1 gives
            // 0xFFFFFFFF, stored below as the 24-bit value 0xFFFFFF.
            uint32_t c = (uint32_t)(og_slot_coord(s, axis) - v[axis]);
            // Bits 16 to 23 sit in a separate byte per axis; the lower 16 bits go into the
            // position words, low byte first.
            s[OG_SLOT_POS_HI + axis] = (uint8_t)(c >> 16);
            s[OG_SLOT_POS + 2 * axis] = (uint8_t)c;
            s[OG_SLOT_POS + 2 * axis + 1] = (uint8_t)(c >> 8);
        }
    }
}

// One axis of the stick: its deviation from the centre scaled to 256 at full travel.
// Returns -1 when the scaling is off (no centre, or a deviation beyond the 16-bit range).
static long stick_scale(int reading, int centre, int *d_out)
{
    // The magnitude is handed out even when the scaling fails, because the caller then builds its
    // result from it. The direction is lost here, so the caller compares reading and centre again.
    int d = reading > centre ? reading - centre : centre - reading;
    *d_out = d;
    if (centre == 0)
        return -1;
    // A centre of 100 and a reading of 150 give 256 * 50 / 100 = 128, half travel. A centre of 1
    // and a reading of 300 give 76544, which is refused.
    long q = 256L * d / centre;
    return q > 65535 ? -1 : q;
}

uint16_t og_joystick_steering(og_game *g)
{
    int x = g->joy_present ? g->joy_x : 0;
    int y = g->joy_present ? g->joy_y : 0;
    int d;
    long q = stick_scale(x, g->joy_centre_x, &d);
    // Without scaling the roll byte is 0 and the low byte of the raw deviation fills the pitch
    // byte; a reading and centre of 0 both give the neutral word 0.
    if (q < 0)
        return (uint16_t)(d << 8);
    // Steps of 16 map 64..255 to 0..11, and full travel or more stays at 11. Half travel, 128,
    // gives 8 - 4 = 4. Anything below 80 ends as 0 after the clamp, a dead zone around the centre.
    int roll = q >= 256 ? 11 : (int)(q >> 4) - 4;
    if (roll < 0)
        roll = 0;
    if (x < g->joy_centre_x)
        roll = -roll;
    q = stick_scale(y, g->joy_centre_y, &d);
    if (q < 0)
        return (uint16_t)(d << 8);
    // Same curve as for roll, with the dead zone tested first instead of clamped afterwards.
    int pitch = q >= 256 ? 11 : q < 64 ? 0 : (int)(q >> 4) - 4;
    // The sign runs opposite to roll: a reading above the centre gives negative pitch. At the
    // centre itself pitch is 0, so the equality does no harm.
    if (y >= g->joy_centre_y)
        pitch = -pitch;
    // Both values are packed as two's complement bytes: roll -4 and pitch 11 give 0x0BFC.
    return (uint16_t)((roll & 0xFF) | (pitch & 0xFF) << 8);
}

// ---- Ships and combat: PLACEHOLDERS (og_ships.h, og_combat.h)

int og_claim_slot(og_game *g) { return og_claim_slot_how(g, nullptr); }

int og_claim_slot_how(og_game *g, int *displaced)
{
    (void)g;
    // og_claim_slot passes null here, so the pointer is tested before the write.
    if (displaced)
        *displaced = 0;
    // Repeated claims get the same slot, so a caller that fills it overwrites what the previous
    // claim put there.
    return 3;
}

int og_free_ship_slot(og_game *g)
{
    (void)g;
    return -1;
}

void og_ship_init(og_game *g, int slot, int blueprint)
{
    (void)g;
    (void)slot;
    (void)blueprint;
}

// Both outputs are written whatever the vector, so callers never read an unset heading.
void og_aim(og_game *g, int32_t x, int32_t y, int32_t z, int16_t *pitch, int16_t *yaw)
{
    (void)g;
    (void)x;
    (void)y;
    (void)z;
    *pitch = 0;
    *yaw = 0;
}

void og_ship_velocity(og_game *g, int slot)
{
    (void)g;
    (void)slot;
}

void og_ship_move(og_game *g, int slot)
{
    (void)g;
    (void)slot;
}

void og_ai_frame(og_game *g) { (void)g; }

void og_laser_hits(og_game *g) { g->laser_fired = 0; }

void og_enemy_fire(og_game *g) { g->enemy_laser = 0; }

void og_missile_lock(og_game *g) { (void)g; }

void og_collisions(og_game *g) { (void)g; }

void og_damage(og_game *g, int amount)
{
    (void)g;
    (void)amount;
}

void og_kill_reward(og_game *g, int slot)
{
    (void)g;
    (void)slot;
}

void og_explode(og_game *g, int slot)
{
    // The range test also turns away the -1 that the slot searches return for "none". Only bit 0
    // of the slot's first byte is cleared, so 0x2F becomes 0x2E and the other bits survive.
    if (slot >= 0 && slot < OG_SLOT_COUNT)
        g->slots[slot * OG_SLOT_SIZE] &= 0xFE;
}

int og_debris_slot(og_game *g)
{
    (void)g;
    return -1;
}

int og_particle_update(og_game *g, int slot)
{
    (void)g;
    (void)slot;
    return 0;
}

// ---- Ship systems and dashboard: PLACEHOLDERS (og_systems.h)

void og_dashboard_tick(og_game *g) { (void)g; }

void og_message_tick(og_game *g) { (void)g; }

void og_fuel_leak(og_game *g) { (void)g; }

void og_energy_drain(og_game *g) { (void)g; }

int og_view_laser(og_game *g)
{
    (void)g;
    return -1;
}

void og_laser_fire(og_game *g) { (void)g; }

int og_tunnel_tick(og_game *g)
{
    (void)g;
    return 0;
}

int og_mass_locked(og_game *g)
{
    (void)g;
    return 0;
}

void og_jump_drive(og_game *g) { (void)g; }

void og_tribbles_tick(og_game *g) { (void)g; }

// ---- Charts and data page: PLACEHOLDERS

int og_chart_screen(og_game *g)
{
    (void)g;
    return 0;
}

void og_chart_find(og_game *g) { (void)g; }

int og_chart_find_name(og_game *g)
{
    (void)g;
    return 0;
}

void og_chart_home(og_game *g) { (void)g; }

void og_chart_idle(og_game *g) { (void)g; }

int og_find_name_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}

int og_data_screen(og_game *g)
{
    (void)g;
    return 2;
}

int og_equipment_screen(og_game *g)
{
    (void)g;
    return 2;
}

int og_equipment_buy(og_game *g)
{
    (void)g;
    return 0;
}

int og_equipment_sell(og_game *g)
{
    (void)g;
    return 0;
}

void equipment_tail(og_game *g) { (void)g; }

int og_mount_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}
