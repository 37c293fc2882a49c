// Start-up and shut-down: finding and loading the player's copy of the game, the pictures and
// the title theme, choosing the saves folder, and the whole run.
#include "host/startup.h"

#include <SDL.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"
#include "game/state/og_grf.h"
#include "host/audio.h"
#include "host/files.h"
#include "host/grf.h"
#include "host/host_state.h"
#include "host/input.h"
#include "host/loop.h"
#include "host/options.h"
#include "host/playback.h"
#include "host/present.h"
#include "host/screen.h"
#include "host/settings.h"
#include "host/timer.h"
#include "host/wait.h"
#include "host/web.h"

void (*host_pass_hook)(int pass);

enum {
    FOLDER_BYTES = 1024,
};

static void reset_state(void)
{
    host = host_state();
    host.running = 1;
    host.mode = MODE_TITLE_PROMPT;
    host.redraw = 1;
    input_forget_keys();
}

static void host_shut_down(void)
{
    audio_quit();
    if (host.pad)
        SDL_GameControllerClose(host.pad);
    if (host.scaled)
        SDL_DestroyTexture(host.scaled);
    free(host.rows);
    if (host.sharp)
        SDL_DestroyTexture(host.sharp);
    if (host.tex)
        SDL_DestroyTexture(host.tex);
    if (host.ren)
        SDL_DestroyRenderer(host.ren);
    if (host.win)
        SDL_DestroyWindow(host.win);
    host.pad = NULL;
    host.scaled = NULL;
    host.rows = NULL;
    host.sharp = NULL;
    host.tex = NULL;
    host.ren = NULL;
    host.win = NULL;
    SDL_Quit();
}

#define NOT_FOUND_FIRST "Farfold needs your copy of Orvax Plus: ORVAX.EXE was not found in %s.\n"
#ifdef WEB_NOT_FOUND_REST
#define NOT_FOUND_REST WEB_NOT_FOUND_REST
#elif defined(_WIN32)
// A Windows player has the programs alone: the stand-in is made by its generator.
#define NOT_FOUND_REST                                                                             \
    "Put this program in the game's folder, or give it with --data DIR.\n"                         \
    "No copy at hand? Run farfold-standin.exe: it writes the free stand-in release into your "     \
    "own data folder, where this program finds it.\n"
#else
#define NOT_FOUND_REST                                                                             \
    "Put this program in the game's folder, or give it with --data DIR.\n"                         \
    "No copy at hand? scripts/play.sh plays the free stand-in release (see README.md).\n"
#endif

// The game folder: --data, else the program's folder, ".", "original", or the per-user data
// folder, the first that holds ORVAX.EXE.
static int find_game(const host_options *o, const char **game, char *exe, size_t size)
{
    static char own[FOLDER_BYTES] = ".";
    static char user[FOLDER_BYTES];
    if (o->data) {
        *game = o->data;
        if (strlen(o->data) >= FOLDER_BYTES)
            return host_fail("%s: the game folder's name is too long (%d bytes at most)\n", o->data,
                             FOLDER_BYTES - 1);
        if (files_find(o->data, "ORVAX.EXE", exe, size))
            return 0;
        // A folder that is there but cannot be looked into is not a missing game.
        const char *cause = files_folder_cause(o->data);
        if (cause && strcmp(cause, "not found") != 0)
            return host_fail("%s: the game folder cannot be read: %s\n", o->data, cause);
        return host_fail(NOT_FOUND_FIRST NOT_FOUND_REST, o->data);
    }
    memcpy(own, ".", 2);
    char *path = SDL_GetBasePath();
    if (path) {
        if (strlen(path) < sizeof own)
            memcpy(own, path, strlen(path) + 1);
        SDL_free(path);
    }
    const char *candidates[] = {own, ".", "original", user};
    int has_user = files_user_folder(user, sizeof user);
    int count = has_user ? 4 : 3;
    for (int i = 0; i < count; i++) {
        if (files_find(candidates[i], "ORVAX.EXE", exe, size)) {
            *game = candidates[i];
            return 0;
        }
    }
    // Each place once: in words, and by its path where the words do not give it.
    char places[3 * FOLDER_BYTES];
    if (has_user)
        snprintf(places, sizeof places,
                 "this program's folder (%s), the current one, original%c or your own data "
                 "folder (%s)",
                 own, FILES_SEPARATOR, user);
    else
        snprintf(places, sizeof places, "this program's folder (%s), the current one or original%c",
                 own, FILES_SEPARATOR);
    return host_fail(NOT_FOUND_FIRST NOT_FOUND_REST, places);
}

static int load_game(const char *exe, uint32_t *exe_digest)
{
    size_t size = 0;
    const char *cause = NULL;
    uint8_t *bytes = files_slurp(exe, &size, &cause);
    if (!bytes)
        return host_fail("%s: cannot be read: %s\n", exe, cause);
    uint32_t digest = 0;
    int r = og_data_load_ex(bytes, size, &digest);
    free(bytes);
    if (r != 0)
        return host_fail("%s: %s\n", exe, og_data_error(r));
    // A copy that passes every check plays; its digest is named so that it can be added to
    // the releases the program recognises.
    if (!og_data_release_known(digest))
        fprintf(stderr, "%s: unrecognised release (digest %08X)\n", exe, (unsigned)digest);
    *exe_digest = digest;
    return 0;
}

// The pictures are optional: without them the game runs with corner marks in their place.
// *grf_digest is the digest of the file taken, or 0 without pictures.
static void load_pictures(const char *game, uint32_t *grf_digest)
{
    *grf_digest = 0;
    char path[PATH_BYTES];
    files_find(game, "ORVAX.GRF", path, sizeof path);
    size_t size = 0;
    const char *cause = "not found";
    uint8_t *bytes = path[0] ? files_slurp(path, &size, &cause) : NULL;
    if (!bytes && path[0] && strcmp(cause, "not found") != 0) {
        memset(og_sprite_width, 0, sizeof og_sprite_width);
        fprintf(stderr, "%s: cannot be read: %s: the pictures are left out\n", path, cause);
        return;
    }
    // The game logic places pictures by their widths, taken from the same bytes the host's
    // decoder reads; if either refuses the file, no picture has a width. A file that is there
    // but cut or damaged is said to be so, whether none of its pictures or only some are lost.
    int refused = 0;
    int read = bytes != NULL;
    int ok = read && og_data_grf(bytes, size) == 0 && grf_parse(bytes, size, &refused);
    if (ok)
        *grf_digest = og_data_digest(bytes, size);
    free(bytes);
    if (!ok)
        memset(og_sprite_width, 0, sizeof og_sprite_width);
    if (!read)
        fprintf(stderr, "no %s: the pictures are left out (see --data)\n",
                path[0] ? path : "ORVAX.GRF");
    else if (!ok)
        fprintf(stderr, "%s: damaged: the pictures are left out\n", path);
    else if (refused)
        fprintf(stderr, "%s: damaged: %d of its pictures are left out\n", path, refused);
}

// Mappings for controllers SDL does not know, from the community's database file when the
// player has put one in the per-user data folder.
static void load_controller_mappings(void)
{
    char folder[FOLDER_BYTES];
    char path[PATH_BYTES];
    if (!files_user_folder(folder, sizeof folder) ||
        !files_find(folder, "gamecontrollerdb.txt", path, sizeof path))
        return;
    if (SDL_GameControllerAddMappingsFromFile(path) < 0)
        fprintf(stderr, "%s: controller mappings not read: %s\n", path, SDL_GetError());
}

static void load_theme(const host_options *o, const char *game)
{
    char found[PATH_BYTES];
    const char *file = host_theme_file(o, game, found, sizeof found);
    if (!file)
        return;
    size_t size = 0;
    const char *cause = NULL;
    uint8_t *bytes = files_slurp(file, &size, &cause);
    if (!bytes) {
        fprintf(stderr, "%s: cannot be read: %s: the title's own music instead\n", file, cause);
        return;
    }
    if (audio_theme_load(bytes, size)) {
        host.theme_loaded = 1;
        return;
    }
    free(bytes);
    fprintf(stderr, "%s: not an MP3 that plays: the title's own music instead\n", file);
}

// Where commanders are saved: --saves, else the game folder, else (a game folder that cannot
// be written, as where the game is installed for every user) the user's own data folder.
// Saving anywhere but where the player asked is said once.
static const char *saves_folder(const host_options *o, const char *game, char *out, size_t size,
                                int *moved)
{
    *moved = 0;
    if (o->saves) {
        if (strlen(o->saves) >= FOLDER_BYTES)
            fprintf(stderr,
                    "%s: the saves folder cannot be used (its name is too long): saving "
                    "commanders will fail\n",
                    o->saves);
        else
            files_check_saves(o->saves);
        return o->saves;
    }
    if (files_writable(game))
        return game;
    char *pref = SDL_GetPrefPath("Farfold", "saves");
    if (!pref || strlen(pref) >= size) {
        SDL_free(pref);
        fprintf(stderr,
                "%s: this folder cannot be written: saving commanders will fail (see --saves)\n",
                game);
        return game;
    }
    size_t n = strlen(pref);
    // files_init adds its own separator.
    while (n > 1 && (pref[n - 1] == '/' || pref[n - 1] == '\\'))
        n--;
    memcpy(out, pref, n);
    out[n] = 0;
    SDL_free(pref);
    fprintf(stderr, "%s: this folder cannot be written: commanders are saved in %s\n", game, out);
    *moved = 1;
    return out;
}

// The player's keys, steering device and sound from the settings file. A recording and a
// replay keep to the release's own keys, so that a recording plays the same game anywhere;
// the sound's volume and the pause on leaving the window are the host's own and always apply.
static void apply_settings(const host_options *o)
{
    host_settings release, s;
    settings_from_game(&g, SETTINGS_VOLUME_MAX, 1, &release);
    s = release;
    int read = !o->timedemo && settings_load(&s);
    host.settings_kept = !o->record && !o->replay && !o->timedemo;
    if (host.settings_kept) {
        settings_to_game(&s, &g);
    } else if (o->record && read &&
               (memcmp(s.keys, release.keys, sizeof s.keys) != 0 || s.device != release.device)) {
        fprintf(stderr, "your keys and steering device are not used while recording: the "
                        "recording has the release's own, so that it replays the same anywhere\n");
    }
    if (o->volume >= 0)
        s.volume = o->volume;
    host.volume = s.volume;
    host.pause_when_left = s.pause_when_left;
    audio_volume(host.volume, 0);
}

// --verbose: what a player or a bug report needs first, once at start.
static void say_where(const char *game, const char *saves)
{
    char path[PATH_BYTES];
    fprintf(stderr, "game folder: %s\n", game);
    fprintf(stderr, "saves folder: %s\n", saves);
    fprintf(stderr, "settings file: %s\n", settings_path(path, sizeof path) ? path : "none");
    SDL_RendererInfo info;
    if (host.direct)
        fprintf(stderr, "renderer: none, the frame scaled on the processor into the window\n");
    else if (host.ren && SDL_GetRendererInfo(host.ren, &info) == 0)
        fprintf(stderr, "renderer: %s%s\n", info.name,
                host.on_processor ? ", the frame scaled on the processor" : "");
    else
        fprintf(stderr, "renderer: none\n");
    const char *driver = SDL_GetCurrentAudioDriver();
    fprintf(stderr, "audio: %s%s\n", driver ? driver : "none",
            audio_open() ? "" : " (no device open: silent)");
}

// Screenshots that cannot be written are skipped without a word each time, so a folder that
// cannot take them is said once at start.
static void check_shots_folder(const char *folder)
{
    if (!folder)
        return;
    char probe[PATH_BYTES];
    const char *cause = NULL;
    if (!host_shot_name(probe, sizeof probe, folder, 1))
        cause = "its name is too long";
    else if (!(cause = files_folder_cause(folder)) && !files_writable(folder))
        cause = "cannot be written";
    if (cause)
        fprintf(stderr, "%s: the screenshot folder cannot be used (%s): no screenshots are taken\n",
                folder, cause);
}

static int host_start(int argc, char **argv)
{
    host_options o;
    host_parse(argc, argv, &o);
    if (o.version) {
        printf("Farfold %s\n", FARFOLD_VERSION);
        return -1;
    }
    if (o.help) {
        fputs(host_help_text, stdout);
        return -1;
    }
    const char *game = NULL;
    char exe[PATH_BYTES];
    if (find_game(&o, &game, exe, sizeof exe) != 0)
        return 1;
    if (o.find_game) {
        printf("%s\n", game);
        return -1;
    }
    char saves_buffer[PATH_BYTES];
    int moved = 0;
    const char *saves = saves_folder(&o, game, saves_buffer, sizeof saves_buffer, &moved);
    uint32_t exe_digest = 0, grf_digest = 0;
    if (load_game(exe, &exe_digest) != 0)
        return 1;
    load_pictures(game, &grf_digest);
    // A saves folder with too long a name was said above; the game folder's was found.
    if (files_init(saves, game) < 0)
        return host_fail("%s: the folder's name is too long\n", game);
    // The commanders saved beside the game before the saves had to move stay in reach.
    if (moved)
        files_list_game_folder();
    files_join(host.screenshots, sizeof host.screenshots, saves, "screenshots");

    struct tm tm;
    host_local_time(&tm);
    playback_boot boot = {o.speaker ? 2 : 1, o.original ? 0 : OG_FIXES, tm.tm_min, tm.tm_sec,
                          host_hundredths()};
    g.io = &files_io;
    if (playback_open(&o, exe_digest, grf_digest, &boot) != 0)
        return 1;
    // A timedemo only composes its frames: no window, no sound.
    host.headless = playback_headless();
    // The window's own explanation of its renderer joins in.
    if (o.verbose)
        SDL_setenv("FARFOLD_VERBOSE", "1", 1);
    if (!host.headless) {
        if (host_open_window(o.renderer, o.scale ? o.scale : HOST_SCALE_DEFAULT) != 0)
            return 1;
        load_controller_mappings();
        audio_init();
        load_theme(&o, game);
    }
    screen_init();

    g.wait_for = host_wait_for;
    g.fixes = (uint8_t)boot.fixes;
    og_boot(&g, 2, boot.sound_device, boot.minute, boot.second, boot.hundredths);
    apply_settings(&o);
    if (o.verbose)
        say_where(game, saves);
    host.shots = o.shots;
    check_shots_folder(o.shots);
    host.t0 = SDL_GetPerformanceCounter();
    host_open_title();
    return 0;
}

int host_run(int argc, char **argv)
{
#ifdef SIGXFSZ
    // Under a file-size limit (ulimit -f) a write past it would kill the program; with the
    // signal ignored the write fails instead, as on a full disk, and is reported the same way.
    signal(SIGXFSZ, SIG_IGN);
#endif
    reset_state();
    host_find_console();
    int status = host_start(argc, argv);
    if (status != 0) {
        playback_finish();
        host_shut_down();
        return status < 0 ? 0 : status;
    }
    for (int n = 0; host.running; n++) {
        if (host_pass_hook)
            host_pass_hook(n);
        host_pass();
    }
    playback_finish();
    host_shut_down();
    return 0;
}
