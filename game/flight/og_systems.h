// Ship systems and the dashboard: gauges and lamps, flight messages, fuel leaks, energy,
// laser heat and fire, the jump drive, the tunnel ticks and tribbles.
#ifndef OG_SYSTEMS_H
#define OG_SYSTEMS_H

#include <stdint.h>

#include "game/state/og_game.h"

// Draws the cockpit round the view when a page covered it, and marks every dashboard element
// and the message line to be drawn afresh.
void og_cockpit(og_game *g);

// Redraws the dashboard elements whose state changed.
void og_dashboard_tick(og_game *g);
// Shows a flight message for `time` frames.
void og_flight_message(og_game *g, uint16_t text, uint16_t time);

// Shows the current flight message and counts its time down.
void og_message_tick(og_game *g);
void og_fuel_leak(og_game *g);
void og_energy_drain(og_game *g);
// The laser type mounted on the current view, or -1.
int og_view_laser(og_game *g);
void og_laser_fire(og_game *g);
// 1 when the escape capsule's tunnel ends (the player arrives at the station), else 0.
int og_tunnel_tick(og_game *g);
// 1 while an object nearby locks the jump drive.
int og_mass_locked(og_game *g);
void og_jump_drive(og_game *g);
void og_tribbles_tick(og_game *g);

#endif
