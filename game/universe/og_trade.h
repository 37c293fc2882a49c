// Prices, stock and single-unit trading at the current station, and the commander's cash.
//
// Money is counted in tenths of a credit: prices are u16, the cash a u32 (commander bytes
// 140..143) whose text (bytes 32..42) is rewritten whenever it changes. Trades return 0 on
// success, 1 when there is nothing to do, or a refusal: a negative value whose low 16 bits
// are the data-segment offset of the message text.
#ifndef OG_TRADE_H
#define OG_TRADE_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_GOOD_LAST_IN_TONNES = 12,  // goods 0..12 fill the hold
    OG_GOOD_RELICS = 16,          // never sold by stations; in the hold only with OG_FIX_HOLD
    OG_HOLD_SMALL = 20,
    OG_HOLD_LARGE = 35,
    OG_HELD_LIMIT = 250,  // a good outside the hold is not bought past this many
};

// Messages of the refusals (data-segment offsets).
enum {
    OG_MSG_HOLD_FULL = 44334,
    OG_MSG_STOCK_LIMIT = 44350,
    OG_MSG_NO_CASH = 44368,
    OG_MSG_FOUR_MISSILES = 44388,
    OG_MSG_TANK_ABOVE_250 = 44458,
    OG_MSG_TANK_FILLED = 44483,
    OG_MSG_MISSION_FUEL = 36269,
    OG_MSG_FITTED = 36186,
    OG_MSG_NO_MOUNT = 37606,
    OG_MSG_NEEDS_SCOOPS = 36218,
};

// The result code of a refusal with message `offset`.
int og_refusal(uint16_t offset);

// Buy price of good i under a government, economy and tech level (0 for a bad index).
uint16_t og_goods_price(int i, uint8_t government, uint8_t economy, uint8_t tech);
// Buy price of good i at the commander's current system.
uint16_t og_goods_buy_price(const uint8_t *commander, int i);
// What a station pays for something whose buy price is `price`.
uint16_t og_sell_price(uint16_t price);
// Units of a good a station offers; twists the seed once.
uint8_t og_goods_quantity(uint16_t *seed);
// market_prices of all 17 goods at the current system.
void og_market_prices(og_game *g);
// Prices of the equipment items on sale (owned: the 14 equipment bytes); returns their count.
int og_equipment_prices(uint8_t government, uint8_t economy, uint8_t tech, const uint8_t *owned,
                        uint16_t *buy, uint16_t *sell);

// The cash text of the commander record: ten digits with a point before the last, leading
// zeros as spaces up to the digit before the point.
void og_cash_text(uint8_t *commander);
// Pays amount: 1 and the cash reduced when there is enough, else 0 and nothing changed.
int og_pay(og_game *g, uint32_t amount);

int og_goods_in_tonnes(const og_game *g, int i);
int og_hold_capacity(const og_game *g);
int og_trade_buy(og_game *g, int i);
int og_trade_sell(og_game *g, int i);
// cargo_used from the cargo bytes (with OG_FIX_HOLD and no mission cargo aboard).
void og_hold_recount(og_game *g);

// Mask of the four laser mounts without a laser.
int og_free_mounts(const og_game *g);
// Puts a laser of `type` on the n-th free mount (counted from 0); nothing when there is none.
void og_fit_laser(og_game *g, int type, int n);

#endif
