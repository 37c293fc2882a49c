// Start-up and shut-down, and the whole run.
#ifndef HOST_STARTUP_H
#define HOST_STARTUP_H

#include <stddef.h>

// The whole program: start-up, main loop, shut-down; returns the exit status.
int host_run(int argc, char **argv);

// When set, called at the start of every main-loop pass with the pass number (from 0).
extern void (*host_pass_hook)(int pass);

#endif
