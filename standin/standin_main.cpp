// farfold-standin [DIR] [--unpacked]: writes the stand-in release (ORVAX.EXE, ORVAX.GRF and
// the title music) into DIR, or with no DIR into the per-user data folder, where the game
// looks for it (the way to get it by a double click on Windows).
// farfold-standin --seeds DIR: writes the fuzz seed inputs into DIR/fuzz_data_load/.
#include <stdio.h>
#include <string.h>

#include <string>

#ifdef _WIN32
#include <conio.h>
#include <windows.h>
#endif

#include "host/files.h"
#include "standin/standin.h"

static int usage(void)
{
    fputs("usage: farfold-standin [DIR] [--unpacked]\n"
          "       farfold-standin --seeds DIR\n",
          stderr);
    return 2;
}

// Started with no folder from a console of its own (a double click on Windows), the window
// would close with the program before its line could be read: it waits for a key then.
static void wait_in_own_console(void)
{
#ifdef _WIN32
    DWORD ids[2];
    DWORD mode = 0;
    if (GetConsoleProcessList(ids, 2) == 1 &&
        GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) {
        files_print(stdout, "Press a key to close this window.\n");
        fflush(stdout);
        _getwch();
    }
#endif
}

int main(int argc, char **argv)
{
#ifdef _WIN32
    // Windows hands main its arguments in the ANSI code page, where a folder named with other
    // letters comes out as different characters: the wide ones are taken instead.
    int wide_count = 0;
    if (char **utf8 = files_utf8_arguments(&wide_count)) {
        argc = wide_count;
        argv = utf8;
    }
#endif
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
    if (seeds)
        return dir ? (standin_write_seeds(dir) == 0 ? 0 : 1) : usage();
    if (dir)
        return standin_write_release(dir, packed) == 0 ? 0 : 1;

    char user[1100];
    int r = 1;
    if (!files_user_folder(user, sizeof user)) {
        standin_error("no folder given, and no per-user data folder to write into: give one");
    } else if (standin_write_release(user, packed) == 0) {
        std::string said =
            std::string("The stand-in release is in ") + user + ", where Farfold finds it.\n";
        files_print(stdout, said.c_str());
        r = 0;
    }
    fflush(stdout);
    fflush(stderr);
    wait_in_own_console();
    return r;
}
