// The command line, the title theme's file, and how start-up failures reach the player.
#include "host/options.h"

#include <SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "host/files.h"
#include "host/host_state.h"

enum {
    FAIL_BYTES = 2400,
};

static const char *const theme_names[] = {"B8060000.MP3", "B8060010.MP3", "THEME.MP3"};

const char host_help_text[] =
    "Usage: farfold [options]\n"
    "  --data DIR      game folder holding ORVAX.EXE and ORVAX.GRF\n"
    "  --saves DIR     folder for commander (.CDR) files (default: the game folder,\n"
    "                  or your own data folder when that cannot be written)\n"
    "  --speaker       PC-speaker sound instead of AdLib\n"
    "  --theme FILE    MP3 file to play as the title theme\n"
    "  --no-theme      no MP3 theme\n"
    "  --shots DIR     write a screenshot every 25th frame into DIR\n"
    "  --scale N       open the window at N times 320 x 240 (1 to 10; default 3)\n"
    "  --renderer NAME draw with this one of SDL's renderers (software, opengl, ...)\n"
    "                  instead of the one chosen for this machine\n"
    "  --original      turn off the behaviour fixes over the DOS game\n"
    "  --record FILE   record the game into FILE, to be replayed exactly\n"
    "  --replay FILE   replay a recording in the window (closing the window ends it)\n"
    "  --timedemo FILE replay a recording as fast as it goes, without a window, and\n"
    "                  print the frames a second and a digest of the game's end state\n"
    "  --volume N      sound volume from 0 to 100 (kept for the next runs)\n"
    "  --verbose       say at start which folders, renderer and audio device are used\n"
    "  --find-game     print the game folder that would be played, and stop\n"
    "  --any-release   no longer needed: an unrecognised release runs, with a warning\n"
    "  -V, --version   print the version\n"
    "  -h, --help      print the options\n";

// Writes a start-up failure to stderr, and into a message box when no console shows stderr.
// Returns the exit status for the caller to return.
int host_fail(const char *fmt, ...)
{
    char fixed[FAIL_BYTES];
    char *text = fixed;
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    int n = vsnprintf(fixed, sizeof fixed, fmt, ap);
    va_end(ap);
    // A message naming a long path is written whole: cutting it would cut off the reason.
    if (n >= (int)sizeof fixed && (text = (char *)malloc((size_t)n + 1)) != NULL)
        vsnprintf(text, (size_t)n + 1, fmt, again);
    else if (!text)
        text = fixed;
    va_end(again);
    files_print(stderr, text);
    fflush(stderr);
    if (!host.console)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Farfold", text, NULL);
    if (text != fixed)
        free(text);
    return 1;
}

// Whether messages written to stderr reach someone: a console or a redirected stream.
void host_find_console(void)
{
#ifdef _WIN32
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h != NULL && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) {
        host.console = 1;
    } else if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        FILE *out = freopen("CONOUT$", "w", stdout);
        FILE *err = freopen("CONOUT$", "w", stderr);
        host.console = out != NULL && err != NULL;
    }
#else
    struct stat st;
    host.console = fstat(2, &st) == 0;
#endif
}

// An option that takes the next argument as its value.
static const char **value_option(host_options *o, const char *a)
{
    if (strcmp(a, "--data") == 0)
        return &o->data;
    if (strcmp(a, "--saves") == 0)
        return &o->saves;
    if (strcmp(a, "--shots") == 0)
        return &o->shots;
    if (strcmp(a, "--theme") == 0)
        return &o->theme;
    if (strcmp(a, "--renderer") == 0)
        return &o->renderer;
    if (strcmp(a, "--record") == 0)
        return &o->record;
    if (strcmp(a, "--replay") == 0)
        return &o->replay;
    if (strcmp(a, "--timedemo") == 0)
        return &o->timedemo;
    return NULL;
}

// A whole number from lo to hi, else `none` and a line saying so.
static int whole_value(const char *option, const char *text, int lo, int hi, int none)
{
    char *end = NULL;
    long n = strtol(text, &end, 10);
    if (end != text && *end == 0 && n >= lo && n <= hi)
        return (int)n;
    fprintf(stderr, "%s %s: not a whole number from %d to %d: ignored\n", option, text, lo, hi);
    return none;
}

void host_parse(int argc, char **argv, host_options *o)
{
    memset(o, 0, sizeof *o);
    o->volume = -1;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        int more = i + 1 < argc;
        if (const char **value = value_option(o, a)) {
            if (!more) {
                fprintf(stderr, "%s: needs a value after it: ignored\n", a);
                continue;
            }
            *value = argv[++i];
            // Paths the program builds from the player's and prints keep one separator.
            if (value != &o->renderer)
                files_native_separators(argv[i]);
            // Taken as given, but a value that looks like an option is most likely a
            // forgotten value followed by the next option.
            if (strncmp(*value, "--", 2) == 0)
                fprintf(stderr, "%s: \"%s\" taken as its value\n", a, *value);
        } else if (strcmp(a, "--scale") == 0 || strcmp(a, "--volume") == 0) {
            if (!more) {
                fprintf(stderr, "%s: needs a value after it: ignored\n", a);
                continue;
            }
            if (a[2] == 's')
                o->scale = whole_value(a, argv[++i], 1, HOST_SCALE_MAX, 0);
            else
                o->volume = whole_value(a, argv[++i], 0, 100, -1);
        } else if (strcmp(a, "--verbose") == 0) {
            o->verbose = 1;
        } else if (strcmp(a, "--find-game") == 0) {
            o->find_game = 1;
        } else if (strcmp(a, "--speaker") == 0) {
            o->speaker = 1;
        } else if (strcmp(a, "--no-theme") == 0) {
            o->no_theme = 1;
        } else if (strcmp(a, "--original") == 0) {
            o->original = 1;
        } else if (strcmp(a, "--any-release") == 0) {
            o->any_release = 1;
        } else if (strcmp(a, "--version") == 0 || strcmp(a, "-V") == 0) {
            o->version = 1;
            return;
        } else if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            o->help = 1;
            return;
        } else {
            fprintf(stderr, "%s: unknown argument: ignored\n", a);
        }
    }
}

const char *host_theme_file(const host_options *o, const char *game, char *out, size_t size)
{
    if (o->no_theme)
        return NULL;
    if (o->theme)
        return o->theme;
    // The speaker has its own title tune: an MP3 found lying in the folder is not forced on it.
    if (o->speaker)
        return NULL;
    for (const char *name : theme_names)
        if (files_find(game, name, out, size))
            return out;
    return NULL;
}
