// The MIDI reader of the music driver over arbitrary music files: the song is started and
// played for a few thousand driver ticks, with the stand-in driver tables in melodic or
// rhythm mode.
#include <stdint.h>
#include <string.h>

#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "standin/sound.h"

static og_game g;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = 0;
    if (!ready) {
        standin_image img;
        standin_image_init(&img);
        standin_sound(&img);
        memcpy(og_ds_initial, img.bytes.data() + OG_DS_IMAGE, OG_DS_USED);
        og_boot(&g, 2, 1, 0, 0, 0);
        ready = 1;
    }
    // The last byte's low bit picks rhythm mode, so both voice layouts are reached.
    og_ds_initial[OG_ADLIB_SONG_RHYTHM] = size ? (data[size - 1] & 1) : 0;
    memcpy(g.adlib_vars, og_ds_initial + OG_ADLIB_VARS, sizeof g.adlib_vars);
    g.adlib_vars[0] = 1;
    memset(g.music_file, 0, sizeof g.music_file);
    g.music_file_size = (uint16_t)(size < sizeof g.music_file ? size : sizeof g.music_file);
    memcpy(g.music_file, data, g.music_file_size);
    og_adlib_music(&g);
    for (int t = 0; t < 3000; t++) {
        g.opl_write_count = 0;
        og_pit_tick(&g);
    }
    og_adlib_stop(&g);
    g.opl_write_count = 0;
    return 0;
}
