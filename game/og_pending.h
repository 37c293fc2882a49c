// Entry points of game parts not written yet. Each is a PLACEHOLDER that does as little as
// keeps the program running, and is replaced, declaration and all, by the module that builds
// it (named on each group). The few marked "built here" are real and move with their module.
#ifndef OG_PENDING_H
#define OG_PENDING_H

#include <stdint.h>

#include "game/og_game.h"

// ---- Status page and arrival sequence (replaced by the status page module)
// PLACEHOLDER: returns 0 (the status page is up, no prompt).
int og_status_screen(og_game *g);
// PLACEHOLDER for the arrival prompts 1..13 and 32 and above: closes the prompt, returns 0.
int og_arrival_key(og_game *g, uint8_t key);

// ---- Docking and launch (replaced by the launch, docking and hyperspace module)
// Built here: key bar layout 1 with a forced redraw, flight bar off.
int og_enter_station(og_game *g);
// PLACEHOLDER for the launch from the station: does nothing.
void og_launch(og_game *g);
// PLACEHOLDER for the end of a hyperspace jump: does nothing.
void og_arrive(og_game *g);
// Built here: the ten hyperspace rings from their start values.
void og_rings_start(og_game *g);

// ---- Player controls (replaced by the player controls module)
// Built here: every slot below slot_count (at most 36), active or not, moves by minus the
// player's velocity in 24-bit arithmetic.
void og_player_move(og_game *g);

// ---- Stardust (replaced by the stardust module)
// PLACEHOLDER: does nothing.
void og_dust_reset(og_game *g);

// ---- Steering (replaced by the player controls module)
// Built here: the joystick's steering word, roll in the low byte, pitch in the high byte.
uint16_t og_joystick_steering(og_game *g);

// ---- Ship slots, spawning, behaviour, combat and explosions (og_ships.h, og_combat.h):
// PLACEHOLDERS in og_pending.cpp until the ships and combat modules replace them. The slot
// claim always gives slot 3; the debris search finds none; the AI pass, fire, collisions and
// locks do nothing; an explosion frees the slot.

// ---- Ship systems and dashboard (og_systems.h): PLACEHOLDERS in og_pending.cpp until the
// ship systems module replaces them; each does nothing, og_view_laser gives -1 and
// og_tunnel_tick and og_mass_locked give 0.

// ---- Charts and data page (replaced by the chart module)
// PLACEHOLDER: returns 0 (refused).
int og_chart_screen(og_game *g);
// PLACEHOLDER: does nothing.
void og_chart_find(og_game *g);
// PLACEHOLDER: returns 0 (no search opened).
int og_chart_find_name(og_game *g);
// PLACEHOLDER: does nothing.
void og_chart_home(og_game *g);
// PLACEHOLDER for the chart's moving parts on each docked pass: does nothing.
void og_chart_idle(og_game *g);
// PLACEHOLDER for the name-search prompt 16: closes the prompt, returns 0.
int og_find_name_key(og_game *g, uint8_t key);
// PLACEHOLDER: returns 2.
int og_data_screen(og_game *g);

// ---- Equipment page (replaced by the equipment module)
// PLACEHOLDER: returns 2.
int og_equipment_screen(og_game *g);
// PLACEHOLDER: returns 0.
int og_equipment_buy(og_game *g);
// PLACEHOLDER: returns 0.
int og_equipment_sell(og_game *g);
// PLACEHOLDER: does nothing.
void equipment_tail(og_game *g);
// PLACEHOLDER for the laser mount lists, prompts 14 and 15: closes the prompt, returns 0.
int og_mount_key(og_game *g, uint8_t key);

#endif
