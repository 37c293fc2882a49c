// What the bot reads of the game: the main loop's mode, the prompts, where objects are
// relative to the ship, the safe zone, the commander's cash and kills.
#ifndef BOT_LOOK_H
#define BOT_LOOK_H

#include <stdint.h>

// The main loop's modes, as host_mode gives them.
enum {
    BOT_TITLE_PROMPT = 0,
    BOT_TITLE = 1,
    BOT_PROMPT = 2,
    BOT_DOCKED = 3,
    BOT_FLIGHT = 4,
    BOT_PAUSED = 5,
};

// Prompts of the station's prompt machine the bot answers (the save and load boxes', key
// definition's), by the numbers the game gives them.
enum {
    BOT_PROMPT_SAVE_NAME = 19,
    BOT_PROMPT_OVERWRITE = 20,
    BOT_PROMPT_SAVED = 21,
    BOT_PROMPT_LOAD_LIST = 22,
    BOT_PROMPT_NO_FILES = 23,
    BOT_PROMPT_LOADED = 26,
    BOT_PROMPT_REDEFINE = 28,
    BOT_PROMPT_KEY_CAPTURE = 29,
};

// A point or a direction: in the world's axes relative to the ship, or in the ship's own
// axes (x right, y down, z ahead), in the world's units.
struct bot_vec {
    double x, y, z;
};

int bot_mode(void);
// In flight with the view live: launched, not dying, no page up.
int bot_flying(void);
// The position of slot i relative to the player, in the world's axes.
bot_vec bot_slot_position(int slot);
// A world vector turned into the ship's own axes.
bot_vec bot_to_ship(bot_vec v);
// A vector in the ship's own axes turned back into the world's.
bot_vec bot_from_ship(bot_vec v);
double bot_length(bot_vec v);
// Whether slot i holds an object.
int bot_slot_active(int slot);
// The station's distance, or a negative number when there is no station.
double bot_station_distance(void);
// Inside the station's safe zone, as the dashboard shows it.
int bot_in_safe_zone(void);
// The commander's cash in tenths of a credit, and its kill count.
uint32_t bot_cash(void);
int bot_kills(void);
// The current system's number.
int bot_here(void);

#endif
