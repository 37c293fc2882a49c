// System descriptions: one sentence or two made up from a template, a table of phrase
// choices and two seed words of the system.
//
// Phrase texts are game texts of the data segment with codes of their own: bytes 128..255
// choose one of five phrases of a row of og_desc_tokens, 1 prints the system's name, 2 its
// adjective, 3 an invented name, 4 removes the last character, 5 and 6 switch capitals on
// and off after spaces.
#ifndef OG_DESC_H
#define OG_DESC_H

#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_DESC_OUTPUT = 256,       // the caller's output buffer
    OG_DESC_DEPTH = 16,         // phrases nested deeper than this print nothing
    OG_DESC_EXPANSIONS = 4096,  // texts expanded per description; later ones print nothing
};

// The generator's working state. out[0] is the starting character (only ever the previous
// character of the first one); the text proper starts at out[1]. length is the next write
// position and keeps counting past the end, where characters are dropped.
struct og_desc_state {
    uint8_t out[OG_DESC_OUTPUT + 2];
    int length;
    uint16_t a, b;
    uint8_t capital;
    uint8_t name[10];
    uint16_t invent_seed[3];
    uint8_t save[8];
    int depth;
    int expansions;  // texts expanded so far (phrases, names, adjectives)
};

// What og_describe works on. The state is taken from these places and written back to them.
struct og_desc_block {
    uint8_t *output;   // OG_DESC_OUTPUT bytes: the text, always NUL-terminated
    uint8_t start;     // the starting character
    uint16_t *seed_a;  // the two seed words, stepped by every phrase choice
    uint16_t *seed_b;
    const uint8_t *name;    // the system's name record (10 bytes)
    uint16_t *invent_seed;  // seed triple the invented names are built in
    uint8_t *capital;       // capitalise flag
    uint8_t *save;          // 8 bytes: the system's name while an invented name is printed
};

// Expands the template (og_desc_template) into block->output.
void og_describe(const og_desc_block *block);

// Expands one text into the state (recursive through the phrase tokens).
void print(og_desc_state *s, const uint8_t *text);

// The description of the selected system as the data page makes it: into desc_text, with the
// selected system's seeds and name from the commander block (both seed words are consumed:
// select the system again afterwards to see them as they were).
void og_describe_selected(og_game *g);

#endif
