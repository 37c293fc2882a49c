// The charts and the data page: the short-range chart around the current system with its
// stars and their names, the galactic chart with every system as a dot, the fuel range and
// the cursor that picks the hyperspace target, the find commands and the search by name, and
// the page that describes the selected system.
#ifndef OG_CHART_H
#define OG_CHART_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    // The chart's item list in chart_items: a count byte, then 8-byte items from byte 3 up to
    // the label texts, which start at byte 517 and run to the end of the field.
    OG_CHART_ITEM_FIRST = 3,
    OG_CHART_ITEM_SIZE = 8,
    OG_CHART_LABELS = 517,
    OG_CHART_ITEMS_MAX = (OG_CHART_LABELS - OG_CHART_ITEM_FIRST) / OG_CHART_ITEM_SIZE,  // 64
    OG_CHART_HEIGHT = 124,  // rows of the chart area; the cursor's y stays below it
};

// The chart command: opens the short-range chart, or toggles to the other chart while one is
// up. 2 when a chart was opened; in hyperspace 0, or the view command's result over a page.
int og_chart_screen(og_game *g);
// The items of the short-range chart: a star and a label for each system near the current
// one, as many as the item list holds.
void og_chart_items(og_game *g);
// The chart's moving parts on each docked pass: the chart redrawn with its fuel range and
// cursor, and the cursor moved by the steering input.
void og_chart_idle(og_game *g);
// Selects the system nearest the cursor and shows its name and distance under the chart.
void og_chart_find(og_game *g);
// The cursor back on the current system, then og_chart_find.
void og_chart_home(og_game *g);
// Opens the search by name (prompt 16); returns 6, the prompt state of a text entry.
int og_chart_find_name(og_game *g);
// Prompt 16: one key for the name being typed. 6 while typing, 0 once the search is done.
int og_find_name_key(og_game *g, uint8_t key);

// The data page of the selected system; returns 2.
int og_data_screen(og_game *g);

#endif
