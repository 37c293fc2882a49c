// farfold-standin DIR [--unpacked]: writes the stand-in release's ORVAX.EXE into DIR.
// farfold-standin --seeds DIR: writes the fuzz seed inputs into DIR/fuzz_data_load/.
#include <stdio.h>
#include <string.h>

#include <string>

#include "standin/standin.h"

static int usage(void)
{
    fputs("usage: farfold-standin DIR [--unpacked]\n"
          "       farfold-standin --seeds DIR\n",
          stderr);
    return 2;
}

int main(int argc, char **argv)
{
    const char *dir = NULL;
    int seeds = 0, packed = 1;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--unpacked") == 0)
            packed = 0;
        else if (strcmp(argv[i], "--seeds") == 0)
            seeds = 1;
        else if (argv[i][0] == '-' && argv[i][1] == '-')
            return usage();
        else if (!dir)
            dir = argv[i];
        else
            return usage();
    }
    if (!dir)
        return usage();
    int r = seeds ? standin_write_seeds(dir) : standin_write_release(dir, packed);
    return r == 0 ? 0 : 1;
}
