// What every benchmark needs first: the stand-in release's tables loaded (and its pictures,
// for those that draw), built in memory once per program.
#ifndef BENCHKIT_H
#define BENCHKIT_H

#include "game/state/og_game.h"

// The stand-in's tables loaded; false when they did not load. Built and loaded once.
bool bench_load_tables(void);

// The tables and the pictures loaded, g booted (speaker, clock 0:00.00) and the screen ready.
bool bench_boot_standin(og_game *g);

#endif
