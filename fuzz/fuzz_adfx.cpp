// The effects engine over arbitrary driver data: the input's first eight bytes are effect
// ids to queue, the rest replaces the driver's memory from its variable window on (window,
// voice and operator tables, F-numbers, scripts, handler and instrument tables). The engine
// is installed and run for a few seconds of timer ticks.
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
    TICKS = 3000,
};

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
    for (int t = 0; t < TICKS; t++) {
        g.opl_write_count = 0;
        og_pit_tick(&g);
    }
    g.opl_write_count = 0;
    return 0;
}
