// The command line, the help text, and the one way a failed start is reported.
#ifndef HOST_OPTIONS_H
#define HOST_OPTIONS_H

#include <stddef.h>

// --scale: the window opens at this many times 320 x 240.
enum {
    HOST_SCALE_DEFAULT = 3,
    HOST_SCALE_MAX = 10,
};

// What the command line asked for. Strings point into argv.
struct host_options {
    const char *data;      // --data DIR, or none: the game folder is searched
    const char *saves;     // --saves DIR, or none: the game folder
    const char *shots;     // --shots DIR, or none: no screenshots
    const char *theme;     // --theme FILE, or none
    const char *renderer;  // --renderer NAME (one of SDL's render drivers), or none: chosen
    int scale;             // --scale N: the window opens at N times 320 x 240; 0: the default
    const char *record;    // --record FILE, or none
    const char *replay;    // --replay FILE, or none
    const char *timedemo;  // --timedemo FILE, or none
    int speaker;           // --speaker
    int no_theme;          // --no-theme
    int original;          // --original: behaviour fixes off
    int any_release;  // --any-release: kept for old scripts; an unrecognised release runs anyway
    int volume;       // --volume N: 0..100 of full, kept in the settings; -1: not given
    int verbose;      // --verbose: the folders, renderer and audio device used, said at start
    int find_game;    // --find-game: print the game folder that would be played, and stop
    int version;      // --version seen (scanning stopped there)
    int help;         // --help seen (scanning stopped there)
};

// Scans the arguments left to right. Unknown arguments are ignored, and so is an option that
// needs a value when it is the last argument; each says so in one line on standard error, as
// does a value that starts with "--". --version and --help end the scan.
void host_parse(int argc, char **argv, host_options *o);

// The MP3 to try as the title theme: --theme's file, else (unless --speaker) the first of the
// default names found in the game folder (its path written into out), else none.
const char *host_theme_file(const host_options *o, const char *game, char *out, size_t size);

extern const char host_help_text[];
void host_find_console(void);
#if defined(__GNUC__)
int host_fail(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
#else
int host_fail(const char *fmt, ...);
#endif

#endif
