// Helpers shared by the fuzz targets.
#ifndef FARFOLD_FUZZKIT_H
#define FARFOLD_FUZZKIT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/state/og_replay.h"

// Copies a game-state record for the next input, leaving out the contents of the output
// lists, the span table, the event list and the chip writes: nothing reads them beyond their
// counts, which are copied, and they make up nearly the whole record. A target that starts
// every input from one booted record pays for a few kilobytes instead of a megabyte.
inline void fuzz_copy_record(og_game *to, const og_game *from)
{
    struct range {
        size_t from, to;
    };
    const range kept[] = {
        {0, offsetof(og_game, opl_writes)},
        {offsetof(og_game, opl_write_count),
         offsetof(og_game, view) + offsetof(og_view, draw_list)},
        {offsetof(og_game, view) + offsetof(og_view, draw_count),
         offsetof(og_game, view) + offsetof(og_view, text_pool)},
        {offsetof(og_game, view) + offsetof(og_view, text_used), offsetof(og_game, spans)},
        {offsetof(og_game, span_count), offsetof(og_game, events)},
        {offsetof(og_game, event_count), sizeof(og_game)},
    };
    for (const range &r : kept)
        memcpy((char *)to + r.from, (const char *)from + r.from, r.to - r.from);
}

inline uint32_t fuzz_le32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Makes a recording's checksums right: the header's, then each block's, block by block as
// far as the lengths lead. Random bytes almost never carry right checksums, and the items
// inside the blocks must be reached too.
inline void fuzz_seal_recording(std::vector<uint8_t> *b)
{
    if (b->size() < 12)
        return;
    size_t header = (size_t)((*b)[10] | (*b)[11] << 8);
    if (header < 4 || header > b->size())
        return;
    uint32_t sum = og_data_digest(b->data(), header - 4);
    for (int i = 0; i < 4; i++)
        (*b)[header - 4 + (size_t)i] = (uint8_t)(sum >> (8 * i));
    size_t at = header;
    for (uint32_t index = 0; at <= b->size() && b->size() - at >= OG_REPLAY_BLOCK_HEAD; index++) {
        uint32_t length = fuzz_le32(b->data() + at);
        if (length > b->size() - at - OG_REPLAY_BLOCK_HEAD)
            return;
        og_replay_put_block_head(b->data() + at, index, b->data() + at + OG_REPLAY_BLOCK_HEAD,
                                 length);
        at += OG_REPLAY_BLOCK_HEAD + length;
    }
}

#endif
