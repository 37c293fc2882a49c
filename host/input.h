// Input: SDL's events turned into the PC's scan codes, game-port and mouse values.
#ifndef HOST_INPUT_H
#define HOST_INPUT_H

// Drains pending SDL events into the game's input fields.
void host_pump(void);
void host_pump_quit_only(void);  // the window's events only: the game's input stays as it is

// Drops the key presses still waiting for the game to take the one before (a new run starts).
void input_forget_keys(void);

// The SDL scancode of a key that gives the PC scan code `code` (1..127): the arrow keys
// rather than the keypad's for the codes they share. 0 when no key gives it.
int host_key_scancode(int code);

// When set, called at the start of every host_pump: a program that plays the game (the bot)
// puts its key and controller events into SDL's queue here, at the moment they happen, so
// that they take the path a person's do.
extern void (*host_input_hook)(void);

#endif
