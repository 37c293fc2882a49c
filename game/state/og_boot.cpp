// Cold start of the game-state record.
#include "game/state/og_boot.h"

#include <string.h>

#include "game/sound/og_adlib.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/state/og_keys.h"
#include "game/universe/og_rng.h"

enum {
    ADFX_WINDOW_AT = 0x1390,  // driver address of the effects driver's variable window
};

uint8_t og_boot_image[65536];

static_assert(sizeof og_boot_image == OG_DS_SIZE, "the working copy holds one data segment");
static_assert(ADFX_WINDOW_AT + sizeof(((og_game *)0)->adfx_vars) <= sizeof og_drv_initial,
              "the effects driver's window lies inside its image");

void og_boot(og_game *g, int video_mode, int sound_device, int a, int b, int c)
{
    memcpy(og_boot_image, og_ds_initial, sizeof og_boot_image);

    // The host header survives the reset.
    const og_io *io = g->io;
    og_wait_fn wait_for = g->wait_for;
    uint8_t host_reserved[sizeof g->host_reserved];
    memcpy(host_reserved, g->host_reserved, sizeof host_reserved);
    uint8_t fixes = g->fixes;

    og_ds_load(g, og_boot_image);
    og_keys_bound(g);
    memcpy(g->adfx_vars, og_drv_initial + ADFX_WINDOW_AT, sizeof g->adfx_vars);

    g->io = io;
    g->wait_for = wait_for;
    memcpy(g->host_reserved, host_reserved, sizeof host_reserved);
    g->fixes = fixes;

    og_rng_set(g->rng, og_rng_init());
    og_rng_seed(g->rng, (a ^ b ^ c) & 0xff);

    g->tone_flags = 5;
    g->video_mode = (uint8_t)video_mode;
    g->sound_device = (uint8_t)sound_device;
    g->timer_divisor = 0x5555;  // about 54.6 timer ticks a second
    g->timer_handler = 0;
    memset(g->key_state, 0x80, sizeof g->key_state);  // every key released

    if (sound_device != 2) {
        g->adlib_vars[0] = sound_device == 1 ? 1 : 0;  // adlib_present
        og_adlib_init(g);                              // reads the title music through the host
    }

    memcpy(g->commander_saved, g->commander, sizeof g->commander_saved);
    g->key = 0xFF;  // no key pending
}
