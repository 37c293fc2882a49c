// Fuzz target: recordings. Any input is read through to its end, every item's bytes touched,
// twice: as it stands, and sealed (the header's and each block's checksum made right, block
// by block as far as the lengths lead), because random bytes almost never carry right
// checksums and the items inside the blocks must be reached too. Nothing may read out of
// bounds, and the read must end.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "fuzz/fuzzkit.h"
#include "game/state/og_data.h"
#include "game/state/og_replay.h"

static volatile uint32_t sink;

static void read_through(const uint8_t *data, size_t size)
{
    og_replay_reader r;
    og_replay_header h;
    if (og_replay_open(&r, data, size, &h) != OG_REPLAY_OK)
        return;
    og_replay_item item;
    uint32_t sum = (uint32_t)strlen(h.version);
    while (og_replay_next(&r, &item)) {
        for (uint32_t i = 0; i < item.key_count; i++)
            sum += item.keys[i];
        for (uint32_t i = 0; i < item.length; i++)
            sum += item.bytes[i];
        sum += item.periods + (uint32_t)item.kind;
    }
    sink = sum + (uint32_t)r.damage;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    read_through(data, size);
    std::vector<uint8_t> sealed(data, data + size);
    fuzz_seal_recording(&sealed);
    read_through(sealed.data(), sealed.size());
    return 0;
}
