// Fuzz target: both readers of the picture file must accept or refuse any bytes without
// reading outside them, allocating on a crafted header's word, or hanging; and a file the
// host decodes must yield pictures whose pixels are all inside their buffers.
#include <stddef.h>
#include <stdint.h>

#include "game/state/og_grf.h"
#include "host/grf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    og_data_grf(data, size);
    if (grf_parse(data, size)) {
        unsigned sum = 0;
        for (int i = 0; i < GRF_PICTURES; i++) {
            const grf_picture *p = grf_get(i);
            if (p && p->width > 0 && p->height > 0)
                sum += p->pixels[(size_t)p->width * (size_t)p->height - 1];
        }
        (void)sum;
    }
    grf_clear();
    return 0;
}
