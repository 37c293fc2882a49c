// The effects engine over arbitrary driver data: the input's first eight bytes are effect
// ids to queue, the rest replaces the driver's memory from its variable window on (window,
// voice and operator tables, F-numbers, scripts, handler and instrument tables). The engine
// is installed and run for 25 updates (a third of a second), or until every voice has fallen
// silent. A script may run thousands of items between two stops, each writing the chip, so
// an input also stops after 1024 items or as many chip writes (an effect makes a few hundred
// of each): following a script that never stops to its 65536-item end would cost a hundred
// inputs' time. (In this build a voice yields after 256 items an update, so such a script
// still yields and resumes before it is left; its end is the effects tests' to check.)
#include <stdint.h>
#include <string.h>

#include <vector>

#include "game/sound/og_adfx.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "standin/standin.h"

static og_game g;

enum {
    IDS = 8,
    TICKS = 25 * OG_ADFX_UPDATE_TICKS,
    WRITES = 1024,
    ITEMS = 1024,
};

// Whether every voice is idle and no request waits.
static int silent(void)
{
    if (og_adfx_word(&g, OG_ADFX_QUEUE_IN) != og_adfx_word(&g, OG_ADFX_QUEUE_OUT))
        return 0;
    for (int v = 0; v < 10; v++) {
        uint16_t u = og_adfx_word(&g, (uint16_t)(OG_ADFX_VOICES + 2 * v));
        if (og_adfx_byte(&g, (uint16_t)(u + OG_FX_COUNT)))
            return 0;
    }
    return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<uint8_t> driver;
    if (driver.empty()) {
        std::vector<uint8_t> image;
        standin_build_image(&image);
        std::vector<uint8_t> exe = standin_pack_exe(image, 0);
        if (og_data_load_ex(exe.data(), exe.size(), nullptr) != OG_DATA_OK)
            return 0;
        driver.assign(og_drv_initial, og_drv_initial + OG_DRV_SIZE);
        og_boot(&g, 2, 1, 0, 0, 0);
    }
    memcpy(og_drv_initial, driver.data(), OG_DRV_SIZE);
    size_t ids = size < IDS ? size : IDS;
    size_t rest = size - ids;
    if (rest > OG_DRV_SIZE - OG_ADFX_WINDOW)
        rest = OG_DRV_SIZE - OG_ADFX_WINDOW;
    memcpy(og_drv_initial + OG_ADFX_WINDOW, data + ids, rest);
    memcpy(g.adfx_vars, og_drv_initial + OG_ADFX_WINDOW, sizeof g.adfx_vars);  // as at boot
    for (size_t i = 0; i < ids; i++)
        og_adfx_queue(&g, data[i]);  // before the install too, as title sounds may be
    og_adfx_install(&g);
    for (size_t i = 0; i < ids; i++)
        og_adfx_queue(&g, data[i]);
    long writes = 0;
    uint32_t items = g.adfx_items;
    for (int t = 0; t < TICKS && writes < WRITES && g.adfx_items - items < ITEMS; t++) {
        g.opl_write_count = 0;
        og_pit_tick(&g);
        writes += g.opl_write_count;
        if (t % OG_ADFX_UPDATE_TICKS != OG_ADFX_UPDATE_TICKS - 1)
            continue;
        if (silent())
            break;
    }
    g.opl_write_count = 0;
    return 0;
}
