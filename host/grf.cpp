// PLACEHOLDER for the picture file: no picture is ever loaded, so start-up reports the
// pictures as left out and runs on.
#include "host/grf.h"

int grf_load(const char *path)
{
    (void)path;
    return 0;
}
