// What the entry point, the tests and the benchmarks see of the host: the process (command
// line, start-up, the main loop and its modes), the emulated timer, input and frame output.
#ifndef HOST_MAIN_H
#define HOST_MAIN_H

#include "game/state/og_game.h"
#include "host/input.h"
#include "host/loop.h"
#include "host/options.h"
#include "host/present.h"
#include "host/startup.h"
#include "host/timer.h"

// The one game-state record, for the life of the process. Only host code sees this name: the
// game logic takes the record as its parameter `g`.
extern og_game g;

#endif
