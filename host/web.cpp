// The browser page's side of host/web.h.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "host/web.h"

// The page writes the storage out one flush at a time (a flush asked for meanwhile follows),
// and shows a failure; without a page (a run under node) there is nothing to write out.
void web_flush(void)
{
    EM_ASM({
        if (Module.flushStorage)
            Module.flushStorage();
    });
}
#endif
