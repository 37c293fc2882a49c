// The bot's keyboard: key events stamped with the game moment they happen at, put into SDL's
// queue by the host's input hook when that moment comes.
#ifndef BOT_KEYS_H
#define BOT_KEYS_H

// Forgets every key of an earlier run.
void bot_keys_reset(void);
// The host's input hook: the events whose moment has come go into SDL's queue.
void bot_keys_hook(void);

// Presses and releases a key (an SDL scancode) as a person's short press: down now, up
// `hold_ms` of game time later.
void bot_tap(int scancode, int hold_ms);
// Holds a key down or lets it go from the next pass on (nothing when it already is so).
void bot_hold(int scancode, int down);
// Lets go of every key the bot holds.
void bot_release_all(void);
// Types `text` (letters, digits, '-') at `per_second` keys a second, each interval drawn
// from the seed around that mean and each key held a little longer than the gap, as fast
// typing overlaps its keys; returns the game milliseconds the typing takes.
int bot_type(const char *text, int per_second);
// 1 while keys typed or tapped are still to go in.
int bot_keys_pending(void);
// Presses the key-bar button that carries `command` (waiting a moment for the bar to show
// it); 0 after bot_fail when none does.
int bot_command(int command);
// Whether a button of the bar on show carries `command`.
int bot_command_shown(int command);
// The key of the button of the bar on show that carries `command`, or 0.
int bot_command_key(int command);
// The SDL scancode of the key the game's key definition gives cell `cell` (0 faster,
// 1 slower, 2 and 3 pitch, 4 and 5 roll, 6 fire), or 0 when it is not defined.
int bot_bound_key(int cell);

#endif
