// PLACEHOLDERS for game parts not written yet, and the few small entry points of other
// modules built here for real until their modules arrive; see og_pending.h.
#include "game/og_pending.h"

#include <string.h>

#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_combat.h"
#include "game/og_geometry.h"
#include "game/og_ships.h"

// ---- Ships and combat: PLACEHOLDERS (og_ships.h, og_combat.h)

int og_claim_slot(og_game *g) { return og_claim_slot_how(g, nullptr); }

int og_claim_slot_how(og_game *g, int *displaced)
{
    (void)g;
    if (displaced)
        *displaced = 0;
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

// PLACEHOLDER for the other ships' behaviour: only the stations turn (roll += 10 a frame), so
// that the docking computer, which waits for the slot to come level, can dock meanwhile.
void og_ai_frame(og_game *g)
{
    int n = og_slot_limit(g->ship_slot_limit);
    for (int i = 0; i < n; i++) {
        uint8_t *s = og_slot(g, i);
        if ((s[0] & 1) && s[51] == 1) {
            int roll = ((s[14] | s[15] << 8) + 10) & 0x7FF;
            s[14] = (uint8_t)roll;
            s[15] = (uint8_t)(roll >> 8);
        }
    }
}

void og_laser_hits(og_game *g) { g->laser_fired = 0; }

void og_enemy_fire(og_game *g) { g->enemy_laser = 0; }

void og_missile_lock(og_game *g) { (void)g; }

void og_kill_reward(og_game *g, int slot)
{
    (void)g;
    (void)slot;
}

void og_explode(og_game *g, int slot)
{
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

int og_save_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_load_screen(og_game *g)
{
    (void)g;
    return 0;
}

int og_define_keys(og_game *g)
{
    (void)g;
    return 0;
}

int og_joystick(og_game *g)
{
    (void)g;
    return 0;
}

int og_mouse(og_game *g)
{
    (void)g;
    return 0;
}

int og_save_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}

int og_load_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}

int og_define_key(og_game *g, uint8_t key)
{
    (void)key;
    g->prompt = 0;
    return 0;
}
