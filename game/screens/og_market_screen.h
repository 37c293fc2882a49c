// The market page: the 17 goods with prices, the station's stock and the hold; docked a
// trade list bought from and sold to one unit at a time, from flight a page for reading.
#ifndef OG_MARKET_SCREEN_H
#define OG_MARKET_SCREEN_H

#include "game/state/og_game.h"

// Opens the page: 3 with the trade list (docked), 2 for reading (from flight).
int og_market_screen(og_game *g);
// Prices of every good, and the row texts in list_text; the first showing after an arrival
// draws the station's stock.
void og_market_rows(og_game *g);
// One unit of the selected good; the page shows the outcome. Return 0.
int og_market_buy(og_game *g);
int og_market_sell(og_game *g);

#endif
