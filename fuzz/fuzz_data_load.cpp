// Fuzz target: the loader of ORVAX.EXE must return a result code for any bytes, never read
// outside them or hang.
#include <stddef.h>
#include <stdint.h>

#include "game/og_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    og_data_load(data, size);
    uint32_t digest = 0;
    og_data_load_ex(data, size, 1, &digest);
    return 0;
}
