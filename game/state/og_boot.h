// Cold start of the game-state record.
#ifndef OG_BOOT_H
#define OG_BOOT_H

#include <stdint.h>

#include "game/state/og_game.h"

// The working copy of the 64 KB data-segment image that og_boot loads the record from.
extern uint8_t og_boot_image[65536];

// video_mode: 2 (MCGA); sound_device: 1 AdLib, 2 PC speaker; a, b, c: three bytes of entropy.
void og_boot(og_game *g, int video_mode, int sound_device, int a, int b, int c);

#endif
