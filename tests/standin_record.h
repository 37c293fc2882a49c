// A game record booted from the stand-in release as the program plays it, for tests of the
// game logic that need real tables.
#ifndef FARFOLD_STANDIN_RECORD_H
#define FARFOLD_STANDIN_RECORD_H

#include <stdint.h>

#include "tests/testkit.h"

// The tables, then a cold start of the record with the default commander, and the fixes the
// program runs with unless --original is given.
inline bool sr_boot(og_game *g)
{
    if (tk_boot_standin(g) != 0)
        return false;
    g->fixes = OG_FIXES;
    return true;
}

#endif
