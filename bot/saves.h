// The key bar's boxes a person fills in: saving a commander under a typed name, loading one
// from the list, giving the seven keys again.
#ifndef BOT_SAVES_H
#define BOT_SAVES_H

// Empties the open text entry and types `name` at `per_second` keys a second: 1 when the
// entry then holds the name whole.
int bot_type_name(const char *name, int per_second);
// Saves the commander under `name` from the station's key bar, typed at `per_second` keys a
// second: 1 once the file is written.
int bot_save(const char *name, int per_second);
// Loads the commander `name` from the load list (on the title or docked): 1 once docked with
// it.
int bot_load(const char *name);
// Gives the seven keys again, the same ones, through the define-keys button: 1 when the
// definition took all seven and the keys are as before.
int bot_define_keys_again(void);

#endif
