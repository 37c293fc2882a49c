// The stand-in release loaded into the read-only tables, and a game record booted from it,
// for tests of the game logic that need real tables.
#ifndef FARFOLD_STANDIN_RECORD_H
#define FARFOLD_STANDIN_RECORD_H

#include <stdint.h>
#include <string.h>

#include <vector>

#include "game/og_boot.h"
#include "game/og_data.h"
#include "game/og_dsmap.h"
#include "standin/standin.h"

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

// The tables, then a cold start of the record (PC speaker: no music file is read), with the
// default commander as a new game has it and the usual fixes.
inline bool sr_boot(og_game *g)
{
    if (!sr_load_tables())
        return false;
    og_boot(g, 2, 2, 0, 0, 0);
    memcpy(g->commander, g->commander_saved, sizeof g->commander);
    og_sync_from_commander(g);
    g->fixes = OG_FIX_HOLD | OG_FIX_DOCKING;
    return true;
}

#endif
