// The title theme over arbitrary bytes: an MP3 handed to the audio module is decoded from
// memory and mixed through SDL's dummy device held still, for 1024 output samples (a very
// short stream ends and loops in them), then restarted from its beginning; a stream that
// decodes to nothing must fall silent instead of asking the decoder again for every sample.
// (Every output sample also runs the FM chip, which costs most of an input: a longer pull
// would mostly measure the chip.)
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "host/audio.h"

enum { PULL = 1024 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = 0;
    if (!ready) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_init();
        audio_hold(1);
        if (!audio_open())
            abort();
        ready = 1;
    }
    void *bytes = malloc(size ? size : 1);
    if (!bytes)
        return 0;
    memcpy(bytes, data, size);
    if (!audio_theme_load(bytes, size)) {
        free(bytes);
        return 0;
    }
    static int16_t out[PULL];
    audio_theme(1);
    uint64_t reads = audio_theme_reads();
    audio_pull(out, PULL);
    // A block of the decoder lasts hundreds of output samples at any rate it reports, loop
    // or not; a theme that yields nothing must not be re-decoded for every output sample.
    if (audio_theme_reads() - reads > PULL / 16)
        abort();
    audio_theme(0);
    audio_theme(1);
    audio_pull(out, PULL / 4);
    audio_theme(0);
    return 0;
}
