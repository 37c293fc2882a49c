// The docked mode: one pass of the docked pages, the prompt machine, and the page, box, list
// and text-entry helpers every page uses.
#ifndef OG_STATION_H
#define OG_STATION_H

#include <stdint.h>

#include "game/state/og_game.h"

// Hands one key (0xFF: none) to the open prompt; returns the new prompt state, 0 = closed.
int og_station_key(og_game *g, uint8_t key);
// One pass of the docked mode; returns the dispatcher's result code.
int og_station_idle(og_game *g);
// The docked pass after a pause ends over a docked page (no chart, no key bar).
int og_station_resume(og_game *g);

// Pages.
void frame_kind(og_game *g, int kind);
void chart_frame(og_game *g, uint16_t title);
// v in tenths as "1234.5" without leading zeros; returns the length (3 to 6). buf: 8 bytes.
int price_text(char *buf, uint16_t v);
void cash_line(og_game *g);

// Boxes and questions.
void og_box_open(og_game *g, uint16_t title);
void og_box_close(og_game *g);
int og_station_ask(og_game *g, uint16_t title, int kind);

// Lists. Colours: text colour in the low byte, background in the high byte. rows: the row
// count in bits 0..6, centred texts when bit 7 is set.
void og_list_open(og_game *g, uint16_t normal_colours, uint16_t selected_colours, uint8_t rows,
                  uint8_t selected, uint16_t first, uint16_t x, uint16_t y, uint16_t width);
void list_row(og_game *g, int n, uint16_t t);
// The key to act on, or 0xFFFFFFFF when the key moved the selection.
uint32_t og_list_poll(og_game *g, int redraw);
void load_scroll(og_game *g, int down);

// Text entry.
void entry_text(og_game *g);
// 0 still editing, 1 done, 0xFFFFFFFF cancelled.
uint32_t entry_key(og_game *g, uint8_t key);

#endif
