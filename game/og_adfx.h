// The AdLib sound-effect engine.
// PLACEHOLDER: the engine itself comes later. These entry points exist so that the sound
// triggers and the music driver can hand effects and the timer to it already; until the
// engine lands, effects are not heard and the timer stays at the game's own rate.
#ifndef OG_ADFX_H
#define OG_ADFX_H

#include <stdint.h>

#include "game/og_game.h"

// Queues effect `id` for the engine's next update. Placeholder: drops it.
void og_adfx_queue(og_game *g, uint8_t id);
// Takes the timer and the chip for effects. Placeholder: leaves the timer with the game
// (`timer_handler` 0 at 54.6 ticks a second), so the game clock keeps its rate.
void og_adfx_install(og_game *g);
// Silences the effect voices and resets the engine. Placeholder: does nothing.
void og_adfx_init(og_game *g);
// The timer tick while the engine owns the timer. Placeholder: one game tick.
void og_adfx_tick(og_game *g);

#endif
