// The host's state and the game-state record, each one instance for the life of the process.
#include "host/host_state.h"

og_game g;

host_state host;
