// Input: SDL's events turned into the PC's scan codes, game-port and mouse values.
#ifndef HOST_INPUT_H
#define HOST_INPUT_H

// Drains pending SDL events into the game's input fields.
void host_pump(void);
void host_pump_quit_only(void);  // the window's events only: the game's input stays as it is

// Drops the key presses still waiting for the game to take the one before (a new run starts).
void input_forget_keys(void);

#endif
