// The equipment page: what this system's tech level sells, with buy prices and, for what the
// ship carries, sell prices; lasers go to one of four mounts, picked from a list when more
// than one qualifies. Below the list: the ship as the status page draws it, and the cash.
#ifndef OG_EQUIPMENT_H
#define OG_EQUIPMENT_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_PROMPT_MOUNT_FIT = 14,
    OG_PROMPT_MOUNT_REMOVE = 15,
};

// Opens the page; returns 255.
int og_equipment_screen(og_game *g);
// Prices (market_prices pair k = buy, sell of item k) and the row texts in list_text; the row
// count goes to list_shape. Returns the number of rows.
int og_equipment_rows(og_game *g);
// The selected item bought or sold: 3 when a mount list was opened, else 0.
int og_equipment_buy(og_game *g);
int og_equipment_sell(og_game *g);
// This page's share of a docked pass: the list, the buttons, and the picture and cash coming
// back after a message.
void equipment_tail(og_game *g);
// The mount list in its box; opens `prompt` (fit or remove).
void ask_mount(og_game *g, int rows, uint16_t title, int prompt);
// Prompts 14 and 15: the key goes to the mount list; Enter fits or removes. 3 while open.
int og_mount_key(og_game *g, uint8_t key);

#endif
