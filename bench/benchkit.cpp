#include "bench/benchkit.h"

#include <vector>

#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "host/grf.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/standin.h"

bool bench_load_tables(void)
{
    // -1 means not tried yet, 0 failed, 1 loaded.
    static int loaded = -1;
    if (loaded < 0) {
        std::vector<uint8_t> image;
        standin_build_image(&image);
        std::vector<uint8_t> exe = standin_pack_exe(image, 0);
        loaded = og_data_load_ex(exe.data(), exe.size(), nullptr) == OG_DATA_OK;
    }
    return loaded == 1;
}

bool bench_boot_standin(og_game *g)
{
    static int pictures = -1;
    if (!bench_load_tables())
        return false;
    if (pictures < 0) {
        std::vector<uint8_t> grf;
        standin_grf_bytes(&grf);
        // grf_parse runs only when og_data_grf returned 0.
        pictures = og_data_grf(grf.data(), grf.size()) == 0 && grf_parse(grf.data(), grf.size());
    }
    if (pictures != 1)
        return false;
    og_boot(g, 2, 2, 0, 0, 0);
    screen_init();
    return true;
}
