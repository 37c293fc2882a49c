// The stand-in release loaded into the read-only tables, and a game record booted from it,
// for tests of the game logic that need real tables.
#ifndef FARFOLD_STANDIN_RECORD_H
#define FARFOLD_STANDIN_RECORD_H

#include <stdint.h>

#include <vector>

#include "game/og_data.h"
#include "standin/standin.h"
#include "tests/testkit.h"

// Loads (again) the stand-in's tables: undoes whatever a test changed in them. The image is
// built once per test program.
inline bool sr_load_tables(void)
{
    static std::vector<uint8_t> exe;
    if (exe.empty()) {
        std::vector<uint8_t> image;
        standin_build_image(&image);
        exe = standin_pack_exe(image, 0);
    }
    return og_data_load_ex(exe.data(), exe.size(), 1, nullptr) == OG_DATA_OK;
}

// The tables, then a cold start of the record with the default commander, and the fixes the
// program runs with unless --original is given.
inline bool sr_boot(og_game *g)
{
    if (tk_boot_standin(g) != 0)
        return false;
    g->fixes = OG_FIX_HOLD | OG_FIX_DOCKING;
    return true;
}

#endif
