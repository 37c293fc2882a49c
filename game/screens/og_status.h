// The status page and the arrival sequence: the commander's position, fuel, cash, condition,
// legal status and rating over a picture of the ship with what is fitted to it; and, before
// that page comes up after docking, the promotions, the top-rating picture, the paid offer
// and the missions, one full page each, stepped through by the prompt machine.
#ifndef OG_STATUS_H
#define OG_STATUS_H

#include <stdint.h>

#include "game/state/og_game.h"

// Prompts of the arrival sequence.
enum {
    OG_PROMPT_PROMOTION = 1,
    OG_PROMPT_TOP_RATING = 2,
    OG_PROMPT_OFFER = 3,
    OG_PROMPT_CARGO_OFFER = 4,
    OG_PROMPT_CARGO_DECLINED = 5,
    OG_PROMPT_CARGO_TAKEN = 6,
    OG_PROMPT_HUNT_BRIEFING = 7,
    OG_PROMPT_SIEGE_BRIEFING = 8,
    OG_PROMPT_ERRAND_BRIEFING = 9,
    OG_PROMPT_CARGO_DELIVERED = 10,
    OG_PROMPT_HUNT_DONE = 11,
    OG_PROMPT_SIEGE_DONE = 12,
    OG_PROMPT_ERRAND_DONE = 13,
};

// Entered on docking, on entering the station and by the status command: runs the arrival
// sequence. 0 when the status page is up, 1 or 2 when one of its prompts is open.
int og_status_screen(og_game *g);
// The arrival sequence's prompts (1..13 and 32 and above); the result of the prompt machine.
int og_arrival_key(og_game *g, uint8_t key);
// The arrival sequence from the step the open prompt stands at.
int arrival(og_game *g);
// The status page itself.
void og_status_view(og_game *g);
// The ship with every fitted item, in the strip below the page.
void og_status_picture(og_game *g);
// Data-segment offset of the rating text for a kill count: the first rating whose threshold
// the count is below, the last rating at or above the last threshold.
uint16_t og_rating_text(const og_game *g, uint16_t kills);

#endif
