// The main loop's modes and the pass each runs.
#ifndef HOST_LOOP_H
#define HOST_LOOP_H

// Opens the title (its opening picture, as a prompt).
void host_open_title(void);
// One pass of the main loop in the current mode.
void host_pass(void);

// Enters the docked mode as a docking does (the station's key bar, then the status page and
// its prompts). For tests that start docked without a game started from the title.
void host_dock(void);

// The main loop's mode: 0 title prompt, 1 title, 2 prompt, 3 docked, 4 flight, 5 paused.
int host_mode(void);

#endif
