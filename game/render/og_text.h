// Game texts drawn into the view: a data-segment text at the text cursor, as a placed header,
// or centred on the screen.
#ifndef OG_TEXT_H
#define OG_TEXT_H

#include <stdint.h>

#include "game/state/og_game.h"

void text_on(og_game *g, uint16_t t);
void text_header(og_game *g, uint16_t t);
// Data-segment text t (at most `max` bytes) centred on the screen at row y.
void text_centred(og_game *g, uint16_t t, int max, int y, int colour);
// Game text bytes centred on the screen at row y.
void bytes_centred(og_game *g, const uint8_t *text, int length, int y, int colour);

#endif
