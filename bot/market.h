// The market page: the highlight moved with the arrow keys, one press of buy or sell a unit.
#ifndef BOT_MARKET_H
#define BOT_MARKET_H

// Units of a good in the hold, and in the station's stock.
int bot_cargo(int good);
int bot_stock(int good);
// Opens the market page from the station's key bar.
int bot_market_open(void);
// Buys or sells up to `count` units of a good on the market page, one press of the buy or
// sell button each; returns the units that went, or -1 after bot_fail.
int bot_buy(int good, int count);
int bot_sell(int good, int count);

#endif
