// System descriptions.
#include "game/universe/og_desc.h"

#include <string.h>

#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_galaxy.h"

enum {
    WORK = 40,         // buffer the name texts are built in
    NAME_LETTERS = 9,  // a name is cut at 9 letters
    DS_DESC_START = 0x5A3D,
    TOKEN_ROWS = 39,
};

// The text proper is out[1 .. length - 1]; out[0] only serves as the previous character.
static int has_last(const og_desc_state *s)
{
    return s->length >= 1 && s->length <= OG_DESC_OUTPUT + 1;
}

static void append(og_desc_state *s, uint8_t c)
{
    if (s->length >= 0 && s->length <= OG_DESC_OUTPUT)
        s->out[s->length] = c;
    ++s->length;
}

static int is_lower_vowel(uint8_t c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// The name record's name: first letter as stored, the others in lower case, at most 9.
static int name_text(const og_desc_state *s, uint8_t *work)
{
    int n = 0;
    while (n < NAME_LETTERS && s->name[n] != 0) {
        uint8_t c = s->name[n];
        if (n > 0 && c >= 'A' && c <= 'Z')
            c = (uint8_t)(c + 32);
        work[n++] = c;
    }
    return n;
}

static void print_name(og_desc_state *s)
{
    uint8_t work[WORK];
    int n = name_text(s, work);
    work[n++] = ' ';
    work[n] = 0;
    print(s, work);
}

static void print_adjective(og_desc_state *s)
{
    uint8_t work[WORK];
    int n = name_text(s, work);
    if (n > 1 && is_lower_vowel(work[n - 1]))
        --n;
    for (int k = 0; k < 5 && og_desc_ian != nullptr && og_desc_ian[k] != 0; ++k)
        work[n++] = og_desc_ian[k];
    work[n] = 0;
    print(s, work);
}

// The invented name is built from the seed words without stepping them, so the phrase after
// it is chosen as if the name were not there.
static void print_invented(og_desc_state *s)
{
    memcpy(s->save, s->name, sizeof s->save);
    s->invent_seed[0] = s->a;
    s->invent_seed[1] = s->b;
    s->invent_seed[2] = (uint16_t)(s->a ^ s->b);
    og_planet_name(s->invent_seed, s->name);
    print_name(s);
    memcpy(s->name, s->save, sizeof s->save);
}

void print(og_desc_state *s, const uint8_t *text)
{
    // Game data could nest phrases without end, or make every phrase call several others so
    // that even a bounded depth never finishes: a depth and a count of expanded texts far
    // above any real grammar stop both.
    if (text == nullptr || s->depth >= OG_DESC_DEPTH || s->expansions >= OG_DESC_EXPANSIONS)
        return;
    ++s->depth;
    ++s->expansions;
    for (const uint8_t *p = text; *p != 0; ++p) {
        uint8_t c = *p;
        if (c >= 128) {
            uint16_t next = (uint16_t)(s->a + s->b);
            s->a = s->b;
            s->b = next;
            int choice = (next & 0xFF) / 52;
            print(s, og_desc_tokens[(c - 128) % TOKEN_ROWS][choice]);
        } else if (c == ' ') {
            if (!(has_last(s) && s->out[s->length - 1] == ' '))
                append(s, c);
        } else if (c > ' ') {
            if (s->capital == 1 && has_last(s) && s->out[s->length - 1] == ' ' && c >= 'a' &&
                c <= 'x')
                c = (uint8_t)(c - 32);
            append(s, c);
        } else if (c == 1) {
            print_name(s);
        } else if (c == 2) {
            print_adjective(s);
        } else if (c == 3) {
            print_invented(s);
        } else if (c == 4) {
            // Nothing to remove on an empty output: the starting character stays.
            if (s->length > 1)
                --s->length;
        } else if (c == 5) {
            s->capital = 1;
        } else if (c == 6) {
            s->capital = 0;
        }
    }
    --s->depth;
}

void og_describe(const og_desc_block *block)
{
    og_desc_state s;
    memset(&s, 0, sizeof s);
    s.out[0] = block->start;
    s.length = 1;
    s.a = *block->seed_a;
    s.b = *block->seed_b;
    s.capital = *block->capital;
    memcpy(s.name, block->name, sizeof s.name);
    memcpy(s.invent_seed, block->invent_seed, sizeof s.invent_seed);
    memcpy(s.save, block->save, sizeof s.save);
    print(&s, og_desc_template);
    // The text always ends with a NUL inside the buffer, a full one losing its last character.
    int n = s.length - 1;
    if (n > OG_DESC_OUTPUT - 1)
        n = OG_DESC_OUTPUT - 1;
    if (n < 0)
        n = 0;
    memcpy(block->output, s.out + 1, (size_t)n);
    block->output[n] = 0;
    *block->seed_a = s.a;
    *block->seed_b = s.b;
    *block->capital = s.capital;
    memcpy(block->invent_seed, s.invent_seed, sizeof s.invent_seed);
    memcpy(block->save, s.save, sizeof s.save);
}

static uint16_t get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

static void put16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

void og_describe_selected(og_game *g)
{
    // og_system bytes 14..17 are selected_data bytes 12..15.
    uint8_t *seeds = g->commander + OG_COMMANDER_SELECTED_DATA + 12;
    uint16_t a = get16(seeds), b = get16(seeds + 2);
    og_desc_block block;
    block.output = g->desc_text;
    block.start = (uint8_t)og_ds_byte(g, DS_DESC_START);
    block.seed_a = &a;
    block.seed_b = &b;
    block.name = g->commander + OG_COMMANDER_SELECTED_NAME;
    block.invent_seed = g->selected_seed;
    block.capital = &g->desc_capital;
    block.save = g->desc_save;
    og_describe(&block);
    put16(seeds, a);
    put16(seeds + 2, b);
}
