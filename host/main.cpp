// The process: start-up, the main loop and its modes, input, the emulated timer and frame
// output. Everything here runs on the main thread.
#include "host/main.h"

#include <SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "game/og_boot.h"
#include "game/og_commands.h"
#include "game/og_data.h"
#include "game/og_flight.h"
#include "game/og_game.h"
#include "game/og_grf.h"
#include "game/og_keys.h"
#include "game/og_render.h"
#include "game/og_sound.h"
#include "game/og_travel.h"
#include "game/og_status.h"
#include "game/og_station.h"
#include "game/og_title.h"
#include "host/audio.h"
#include "host/files.h"
#include "host/grf.h"
#include "host/screen.h"

// Runs the whole process on one thread: host_run starts everything up, then repeats pass until
// running is cleared. A pass takes in input, brings the emulated timer up to real time, runs one
// step of the current mode and shows the frame. These parts meet in g: input and timer write to
// it, the og_ calls work on it, and their result numbers are turned into mode changes here. When
// the game has to wait inside a call it comes back through wait_for, which keeps input and timer
// going because the main loop is then standing still.
og_game g;

// When set, called before each pass with the pass number, counted from 0. It runs ahead of
// host_pump, so SDL events it queues are handled in that same pass.
void (*host_pass_hook)(int pass);

enum {
    PIT_HZ = 1193182,
    // About 0.55 seconds at PIT_HZ. A divisor of 0 counts as 65536, and of those only nine whole
    // periods fit.
    CATCH_UP_CLOCKS = 655350,  // 10 periods of the longest programmable divisor
    FAIL_BYTES = 2400,
    PATH_BYTES = 1100,
    FOLDER_BYTES = 1024,
    IDLE_MS = 36,
    SHOT_EVERY = 25,
    WAIT_LIMIT = 99999,  // a wait target this far ahead (or stale) is not waited for
};

// Main-loop modes.
enum {
    // Both prompt modes run prompt_pass; they differ in what follows, the title for this one and
    // exit_request or after_dialog for MODE_PROMPT. host_mode hands these numbers out, so its list
    // in the header must stay in step.
    MODE_TITLE_PROMPT = 0,
    MODE_TITLE = 1,
    MODE_PROMPT = 2,
    MODE_DOCKED = 3,
    MODE_FLIGHT = 4,
    MODE_PAUSED = 5,
};

// Cleared to end the process. Every loop that can last (host_run, wait_for, idle) tests it, so a
// quit is not held up by a wait.
static int running = 1;
static int console;
static int mode;
// The state of the open prompt, replaced by what og_station_key returns; 0 means the prompt is
// finished.
static int waiting;
// The mode to enter when a MODE_PROMPT prompt finishes without an exit request. Set it together
// with waiting and mode.
static int after_dialog;
// The mode to go back to after a pause when g.resume_place is neither 1 nor 2.
static int paused_from;
static SDL_GameController *pad;
static int fullscreen;
// The mouse mode last asked of SDL, kept so that host_pump calls SDL only on a change.
static int relative_mouse;
static SDL_Window *win;
static SDL_Renderer *ren;
static SDL_Texture *tex;
static uint64_t t0;
// How far the emulated timer has run, in PIT clocks since t0. It moves by whole periods, except
// when host_advance_to skips over a long delay.
static uint64_t clocks_done;
static int theme_loaded;
// Counts frames only while screenshots are on.
static int presents;
static const char *shots;
// One frame with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Both shot and the
// ARGB8888 texture depend on this layout.
static uint32_t rgba[SCREEN_W * SCREEN_H];

// Ties an SDL key position to the bytes a PC keyboard sends for it.
struct key_row {
    int32_t scancode;
    uint8_t code;      // PC scan-code set 1 press code
    uint8_t extended;  // sent after the 0xE0 prefix
};

// Some codes appear twice and only the prefix tells them apart: keypad 8 and the Up arrow are both
// 0x48, but Up is sent after 0xE0.
static const key_row keys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0},
    {SDL_SCANCODE_1, 0x02, 0},
    {SDL_SCANCODE_2, 0x03, 0},
    {SDL_SCANCODE_3, 0x04, 0},
    {SDL_SCANCODE_4, 0x05, 0},
    {SDL_SCANCODE_5, 0x06, 0},
    {SDL_SCANCODE_6, 0x07, 0},
    {SDL_SCANCODE_7, 0x08, 0},
    {SDL_SCANCODE_8, 0x09, 0},
    {SDL_SCANCODE_9, 0x0A, 0},
    {SDL_SCANCODE_0, 0x0B, 0},
    {SDL_SCANCODE_MINUS, 0x0C, 0},
    {SDL_SCANCODE_EQUALS, 0x0D, 0},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0},
    {SDL_SCANCODE_TAB, 0x0F, 0},
    {SDL_SCANCODE_Q, 0x10, 0},
    {SDL_SCANCODE_W, 0x11, 0},
    {SDL_SCANCODE_E, 0x12, 0},
    {SDL_SCANCODE_R, 0x13, 0},
    {SDL_SCANCODE_T, 0x14, 0},
    {SDL_SCANCODE_Y, 0x15, 0},
    {SDL_SCANCODE_U, 0x16, 0},
    {SDL_SCANCODE_I, 0x17, 0},
    {SDL_SCANCODE_O, 0x18, 0},
    {SDL_SCANCODE_P, 0x19, 0},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0},
    {SDL_SCANCODE_RETURN, 0x1C, 0},
    {SDL_SCANCODE_LCTRL, 0x1D, 0},
    {SDL_SCANCODE_A, 0x1E, 0},
    {SDL_SCANCODE_S, 0x1F, 0},
    {SDL_SCANCODE_D, 0x20, 0},
    {SDL_SCANCODE_F, 0x21, 0},
    {SDL_SCANCODE_G, 0x22, 0},
    {SDL_SCANCODE_H, 0x23, 0},
    {SDL_SCANCODE_J, 0x24, 0},
    {SDL_SCANCODE_K, 0x25, 0},
    {SDL_SCANCODE_L, 0x26, 0},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0},
    {SDL_SCANCODE_APOSTROPHE, 0x28, 0},
    {SDL_SCANCODE_GRAVE, 0x29, 0},
    {SDL_SCANCODE_LSHIFT, 0x2A, 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0},
    {SDL_SCANCODE_Z, 0x2C, 0},
    {SDL_SCANCODE_X, 0x2D, 0},
    {SDL_SCANCODE_C, 0x2E, 0},
    {SDL_SCANCODE_V, 0x2F, 0},
    {SDL_SCANCODE_B, 0x30, 0},
    {SDL_SCANCODE_N, 0x31, 0},
    {SDL_SCANCODE_M, 0x32, 0},
    {SDL_SCANCODE_COMMA, 0x33, 0},
    {SDL_SCANCODE_PERIOD, 0x34, 0},
    {SDL_SCANCODE_SLASH, 0x35, 0},
    {SDL_SCANCODE_RSHIFT, 0x36, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0},
    {SDL_SCANCODE_LALT, 0x38, 0},
    {SDL_SCANCODE_SPACE, 0x39, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, 0},
    {SDL_SCANCODE_F1, 0x3B, 0},
    {SDL_SCANCODE_F2, 0x3C, 0},
    {SDL_SCANCODE_F3, 0x3D, 0},
    {SDL_SCANCODE_F4, 0x3E, 0},
    {SDL_SCANCODE_F5, 0x3F, 0},
    {SDL_SCANCODE_F6, 0x40, 0},
    {SDL_SCANCODE_F7, 0x41, 0},
    {SDL_SCANCODE_F8, 0x42, 0},
    {SDL_SCANCODE_F9, 0x43, 0},
    {SDL_SCANCODE_F10, 0x44, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0},
    {SDL_SCANCODE_KP_7, 0x47, 0},
    {SDL_SCANCODE_KP_8, 0x48, 0},
    {SDL_SCANCODE_KP_9, 0x49, 0},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 0},
    {SDL_SCANCODE_KP_4, 0x4B, 0},
    {SDL_SCANCODE_KP_5, 0x4C, 0},
    {SDL_SCANCODE_KP_6, 0x4D, 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0},
    {SDL_SCANCODE_KP_1, 0x4F, 0},
    {SDL_SCANCODE_KP_2, 0x50, 0},
    {SDL_SCANCODE_KP_3, 0x51, 0},
    {SDL_SCANCODE_KP_0, 0x52, 0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, 0},
    {SDL_SCANCODE_F11, 0x57, 0},
    {SDL_SCANCODE_F12, 0x58, 0},
    {SDL_SCANCODE_UP, 0x48, 1},
    {SDL_SCANCODE_DOWN, 0x50, 1},
    {SDL_SCANCODE_LEFT, 0x4B, 1},
    {SDL_SCANCODE_RIGHT, 0x4D, 1},
    {SDL_SCANCODE_INSERT, 0x52, 1},
    {SDL_SCANCODE_DELETE, 0x53, 1},
    {SDL_SCANCODE_HOME, 0x47, 1},
    {SDL_SCANCODE_END, 0x4F, 1},
    {SDL_SCANCODE_PAGEUP, 0x49, 1},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 1},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 1},
    {SDL_SCANCODE_RCTRL, 0x1D, 1},
    {SDL_SCANCODE_RALT, 0x38, 1},
};
static_assert(sizeof keys / sizeof keys[0] == 98, "the keyboard has 98 keys the game can see");

// In order of preference: the first name found in the game folder is played.
static const char *const theme_names[] = {"B8060000.MP3", "B8060010.MP3", "THEME.MP3"};

static const char help_text[] =
    "Usage: farfold [options]\n"
    "  --data DIR      game folder holding ORVAX.EXE and ORVAX.GRF\n"
    "  --saves DIR     folder for commander (.CDR) files (default: the game folder,\n"
    "                  or your own data folder when that cannot be written)\n"
    "  --speaker       PC-speaker sound instead of AdLib\n"
    "  --theme FILE    MP3 file to play as the title theme\n"
    "  --no-theme      no MP3 theme\n"
    "  --shots DIR     write a screenshot every 25th frame into DIR\n"
    "  --original      turn off the behaviour fixes over the DOS game\n"
    "  --any-release   no longer needed: an unrecognised release runs, with a warning\n"
    "  --version       print the version\n"
    "  --help          print the options\n";

// ---- messages

// Writes a start-up failure to stderr, and into a message box when no console shows stderr.
// Returns the exit status for the caller to return.
#if defined(__GNUC__)
static int fail(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
#endif
static int fail(const char *fmt, ...)
{
    char text[FAIL_BYTES];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    fputs(text, stderr);
    fflush(stderr);
    if (!console)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Farfold", text, NULL);
    return 1;
}

// Whether messages written to stderr reach someone: a console or a redirected stream.
static void find_console(void)
{
#ifdef _WIN32
    // A stderr handle of a known type is already a console or a redirected stream and is left as
    // it is. Only without one is the parent's console tried.
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h != NULL && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) {
        console = 1;
    } else if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Attaching a console does not connect the C streams to it, so both are reopened on it. If
        // either fails, console stays 0 and fail shows a message box.
        FILE *out = freopen("CONOUT$", "w", stdout);
        FILE *err = freopen("CONOUT$", "w", stderr);
        console = out != NULL && err != NULL;
    }
#else
    struct stat st;
    // fstat fails when descriptor 2 is closed; any open one counts as reaching someone.
    console = fstat(2, &st) == 0;
#endif
}

// ---- command line

// An option that takes the next argument as its value.
static const char **value_option(host_options *o, const char *a)
{
    // Returns the address of the field to fill, so that host_parse stores the value in one place.
    // NULL means the argument is a flag or unknown.
    if (strcmp(a, "--data") == 0)
        return &o->data;
    if (strcmp(a, "--saves") == 0)
        return &o->saves;
    if (strcmp(a, "--shots") == 0)
        return &o->shots;
    if (strcmp(a, "--theme") == 0)
        return &o->theme;
    return NULL;
}

// Fills o from the arguments. The strings are not copied, so argv must outlive o. A repeated
// option keeps its last value, and bad arguments are reported and skipped rather than stopping the
// start.
void host_parse(int argc, char **argv, host_options *o)
{
    memset(o, 0, sizeof *o);
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        int more = i + 1 < argc;
        if (const char **value = value_option(o, a)) {
            // A value option in last place leaves its field as it was.
            if (!more) {
                fprintf(stderr, "%s: needs a value after it: ignored\n", a);
                continue;
            }
            *value = argv[++i];
            // Taken as given, but a value that looks like an option is most likely a
            // forgotten value followed by the next option.
            if (strncmp(*value, "--", 2) == 0)
                fprintf(stderr, "%s: \"%s\" taken as its value\n", a, *value);
        } else if (strcmp(a, "--speaker") == 0) {
            o->speaker = 1;
        } else if (strcmp(a, "--no-theme") == 0) {
            o->no_theme = 1;
        } else if (strcmp(a, "--original") == 0) {
            o->original = 1;
        } else if (strcmp(a, "--any-release") == 0) {
            o->any_release = 1;
        } else if (strcmp(a, "--version") == 0) {
            // Parsing stops here, as it does at --help, so whichever of the two comes first wins
            // and later arguments are not looked at.
            o->version = 1;
            return;
        } else if (strcmp(a, "--help") == 0) {
            o->help = 1;
            return;
        } else {
            fprintf(stderr, "%s: unknown argument: ignored\n", a);
        }
    }
}

// Returns the theme's path or NULL for none. --no-theme beats --theme, and --theme beats
// --speaker. The result is either o->theme or out, so it lives only as long as the one it points
// to.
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

// ---- frame output

host_rect host_letterbox(int w, int h)
{
    host_rect r;
    // Compares w/h with 4/3 without dividing. 1920x1080 gives 5760 > 4320, so the picture is 1440
    // wide with 240 free on each side. 800x800 gives 2400 < 3200, so it is 600 high with 100 free
    // above and below.
    if (3 * w > 4 * h) {
        r.w = 4 * h / 3;
        r.h = h;
        r.x = (w - r.w) / 2;
        r.y = 0;
    } else {
        r.w = w;
        r.h = 3 * w / 4;
        r.x = 0;
        r.y = (h - r.h) / 2;
    }
    return r;
}

// Returns 1 only when the whole name fits, so that a caller never opens a cut-off path. Number 26
// becomes 000026.ppm.
int host_shot_name(char *out, size_t size, const char *folder, int number)
{
    if (size == 0)
        return 0;
    int n = snprintf(out, size, "%s/%06d.ppm", folder, number);
    return n >= 0 && (size_t)n < size;
}

// Writes the current frame as a binary PPM. A name that does not fit or a file that cannot be
// opened just skips this picture; the game goes on.
static void shot(void)
{
    char path[PATH_BYTES];
    if (!host_shot_name(path, sizeof path, shots, presents))
        return;
    FILE *f = files_open(path, "wb");
    if (!f)
        return;
    // Static, so that a whole frame of bytes does not sit on the stack.
    static uint8_t pixels[SCREEN_W * SCREEN_H * 3];
    for (int i = 0; i < SCREEN_W * SCREEN_H; i++) {
        pixels[i * 3] = (uint8_t)(rgba[i] >> 16);
        pixels[i * 3 + 1] = (uint8_t)(rgba[i] >> 8);
        pixels[i * 3 + 2] = (uint8_t)rgba[i];
    }
    fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
    fwrite(pixels, 1, sizeof pixels, f);
    fclose(f);
}

static void present(void)
{
    screen_draw(&g);
    og_output_begin(&g);
    screen_rgba(rgba);
    if (shots) {
        int before = presents;
        presents++;
        // The test uses the count before this frame and the file name the count after it, so the
        // pictures are numbered 1, 26, 51 and so on.
        if (before % SHOT_EVERY == 0)
            shot();
    }
    // Tested after the screenshot, which therefore is written even when no window is open.
    if (!ren || !tex)
        return;
    SDL_UpdateTexture(tex, NULL, rgba, SCREEN_W * 4);
    int w = 0, h = 0;
    // On a high-DPI display the output has more pixels than the window's size says, so the
    // renderer is asked first and the window size is only the fallback.
    if (SDL_GetRendererOutputSize(ren, &w, &h) != 0)
        SDL_GetWindowSize(win, &w, &h);
    host_rect r = host_letterbox(w, h);
    SDL_Rect dst = {r.x, r.y, r.w, r.h};
    // Clearing to black is what paints the bars beside or above and below the picture.
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, NULL, &dst);
    SDL_RenderPresent(ren);
}

// ---- input

static const key_row *find_key(SDL_Scancode scancode)
{
    for (const key_row &row : keys)
        if (row.scancode == (int32_t)scancode)
            return &row;
    return NULL;
}

// Turns an SDL key event into the bytes of a PC keyboard and feeds them to the game one at a time.
// Keys without a row in the table are dropped.
static void key(const SDL_KeyboardEvent *e)
{
    // Alt+Enter belongs to the window; the game never sees that press (its release it does).
    if (e->type == SDL_KEYDOWN && e->keysym.scancode == SDL_SCANCODE_RETURN &&
        (e->keysym.mod & KMOD_ALT)) {
        fullscreen = !fullscreen;
        if (win)
            SDL_SetWindowFullscreen(win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    const key_row *row = find_key(e->keysym.scancode);
    if (!row)
        return;
    if (row->extended)
        og_key_event(&g, 0xE0);
    // Bit 7 marks a release: Up sends 0xE0 0x48 when pressed and 0xE0 0xC8 when let go.
    og_key_event(&g, (uint8_t)(row->code | (e->type == SDL_KEYUP ? 0x80 : 0)));
}

// Adds modulo 65536, so a sum past the range wraps as a 16-bit register does: 32767 + 2 gives
// -32767.
static int16_t add16(int16_t a, int b)
{
    return (int16_t)(uint16_t)((uint16_t)a + (uint16_t)b);
}

// Uses the first controller that opens and stays with it until it is unplugged. Without one, only
// joy_present changes; the stick and button fields keep their last values.
static void sample_pad(void)
{
    // The unplugged controller is dropped before the search below, so another one can take over in
    // the same call.
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = NULL;
    }
    if (!pad) {
        int count = SDL_NumJoysticks();
        for (int i = 0; i < count && !pad; i++)
            if (SDL_IsGameController(i))
                pad = SDL_GameControllerOpen(i);
    }
    g.joy_present = pad != NULL;
    if (!pad)
        return;
    // A PC game port read 100..1899 with the stick centred at 1000.
    int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // Maps SDL's -32768..32767 onto that range: -32768 gives 100, 0 gives 1000 and 32767 gives
    // 1899.
    g.joy_x = (int16_t)(x * 900 / 32768 + 1000);
    g.joy_y = (int16_t)(y * 900 / 32768 + 1000);
    // The bits work the other way round, as on the game port: set means up, and a pressed button
    // clears its bit.
    uint8_t buttons = 0xFF;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A))
        buttons &= (uint8_t)~0x10;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B))
        buttons &= (uint8_t)~0x20;
    g.joy_buttons = buttons;
}

// Empties the SDL event queue into g, then samples what is read as a state rather than as events.
// It is called from pass, wait_for and idle, so it can run many times within one pass.
void host_pump(void)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Only sets the flag: the rest of the queue is still handled, and the loops stop at
            // their next test.
            running = 0;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(&e.key);
            break;
        case SDL_MOUSEMOTION:
            // Motion is added up, so several events between two reads by the game all count.
            g.mouse_dx = add16(g.mouse_dx, e.motion.xrel);
            g.mouse_dy = add16(g.mouse_dy, e.motion.yrel);
            break;
        default:
            break;
        }
    }
    sample_pad();
    g.mouse_present = 1;
    uint32_t mouse = SDL_GetMouseState(NULL, NULL);
    // Bit 0 is left and bit 1 is right; SDL's own mask has the right button at bit 2, hence the
    // rebuilding.
    g.mouse_buttons = (uint8_t)(((mouse & SDL_BUTTON_LMASK) ? 1 : 0) | ((mouse & SDL_BUTTON_RMASK) ? 2 : 0));
    // The pointer is captured only in flight with this control setting, so a pause, a prompt or a
    // docked page gives it back.
    int want = g.control == 2 && mode == MODE_FLIGHT;
    if (want != relative_mouse && win) {
        relative_mouse = want;
        SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    }
}

// ---- timer

int host_advance_to(uint64_t target)
{
    // After a long stall the excess time is dropped rather than run in one burst. With clocks_done
    // at 0 and a target of 2000000, it jumps to 1344650 and at most the last 655350 clocks are
    // run.
    if (clocks_done + CATCH_UP_CLOCKS < target)
        clocks_done = target - CATCH_UP_CLOCKS;
    int periods = 0;
    for (;;) {
        // Read anew each round, so a divisor changed during a tick counts from the next period. As
        // on the PC's timer chip, 0 stands for 65536.
        uint64_t period = g.timer_divisor ? g.timer_divisor : 65536;
        // Only whole periods run. The remainder is not lost, because clocks_done stays at the end
        // of the last period until a later target covers the next one.
        if (target < clocks_done + period)
            break;
        clocks_done += period;
        periods++;
        og_pit_tick(&g);
        // The MP3 takes the place of both speaker and AdLib output, but only while the game itself
        // wants music and sound is on.
        int theme = theme_loaded && g.music_on && !g.sound_off;
        if (theme) {
            audio_theme(1);
            audio_speaker(0, 0);
        } else {
            audio_theme(0);
            // With sound off the speaker machine stands still: its gate is not heard.
            audio_speaker(g.speaker_divisor, g.speaker_on != 0 && !g.sound_off);
        }
        if (g.opl_write_count != 0) {
            // A count beyond the buffer would read past it; only what the buffer holds goes out.
            int count = g.opl_write_count;
            if (count > OG_OPL_CAPACITY)
                count = OG_OPL_CAPACITY;
            // The last argument is how many seconds before the target this tick lies. With two
            // periods of 11932 clocks due, the first tick's value is 0.01 larger than the
            // second's, which keeps them apart in time.
            if (!theme && count > 0)
                audio_opl(g.opl_writes, count, (double)(target - clocks_done) / PIT_HZ);
            // Cleared even when the writes were not played, so that those made under the theme do
            // not come out later.
            g.opl_write_count = 0;
        }
    }
    return periods;
}

uint64_t host_clocks_done(void)
{
    return clocks_done;
}

// Works from the time since t0 on each call instead of adding up small steps, so rounding errors
// do not build up.
static void advance(void)
{
    double seconds = (double)(SDL_GetPerformanceCounter() - t0) / (double)SDL_GetPerformanceFrequency();
    host_advance_to((uint64_t)(seconds * PIT_HZ));
}

// Installed as g.wait_for, so the game can block in the middle of a call. No pass runs meanwhile,
// so this loop must pump input and advance the timer itself or ticks would never reach the target.
static void wait_for(og_game *gg, uint32_t target, int present_first)
{
    if (present_first)
        present();
    while (running) {
        // Leaves at once when the target is reached, is out of range or the clock is held. With
        // ticks at 1000 and a target of 200000 the gap of 199000 exceeds WAIT_LIMIT, so there is
        // no wait.
        if (gg->ticks >= target || target - gg->ticks > WAIT_LIMIT || gg->clock_hold)
            break;
        host_pump();
        advance();
        // Tested again because advance may just have reached the target; sleeping then would only
        // add delay.
        if (gg->ticks < target)
            SDL_Delay(1);
    }
}

// Spends about 36 ms with input and timer still running, which holds prompts, docked pages and
// pauses to some 27 passes a second. The unsigned subtraction stays right when SDL_GetTicks wraps
// around.
static void idle(void)
{
    uint32_t start = SDL_GetTicks();
    while (running && SDL_GetTicks() - start < IDLE_MS) {
        host_pump();
        advance();
        SDL_Delay(1);
    }
}

// ---- modes

static void local_time(struct tm *out)
{
    memset(out, 0, sizeof *out);
    time_t now = time(NULL);
#ifdef _WIN32
    // The two platforms take the same arguments in opposite order.
    localtime_s(out, &now);
#else
    localtime_r(&now, out);
#endif
}

// Gives 0 to 99 from SDL's running millisecond count, not from the wall clock: 12345 ms gives 34.
// It is not in step with the seconds from local_time.
static int hundredths(void)
{
    return (int)((SDL_GetTicks() / 10) % 100);
}

static void open_title(void)
{
    // Cleared first, so that a request already acted on is not found again by the title or a later
    // prompt.
    g.exit_request = 0;
    waiting = og_title_open(&g);
    mode = MODE_TITLE_PROMPT;
}

// Docking: the status page, which may open the arrival sequence's prompts.
static void dock(void)
{
    // The station is entered before its status page is drawn; a non-zero result from the page is
    // the first state of the prompts it opened.
    og_enter_station(&g);
    int s = og_status_screen(&g);
    if (s != 0) {
        waiting = s;
        after_dialog = MODE_DOCKED;
        mode = MODE_PROMPT;
    } else {
        mode = MODE_DOCKED;
    }
}

void host_dock(void)
{
    // The title's opening picture is still up as its prompt: leave it as starting a game
    // would, so that keys reach the docked pages.
    g.prompt = 0;
    g.title_phase = 0;
    dock();
}

int host_mode(void)
{
    return mode;
}

// Acts on the result of a flight frame or of resuming flight; a number without a case keeps the
// mode. The numbers are not those of docked_result: 3 means the title here but a pause there.
static void after_frame(int result)
{
    switch (result) {
    case 1:
        dock();
        break;
    case 2:
        if (g.prompt != 0) {
            waiting = 1;
            after_dialog = MODE_DOCKED;
            mode = MODE_PROMPT;
        } else {
            mode = MODE_DOCKED;
        }
        break;
    case 3:
        open_title();
        break;
    case 4:
        paused_from = MODE_FLIGHT;
        mode = MODE_PAUSED;
        break;
    default:
        break;
    }
}

// Results of a docked pass (and of resuming the docked pages after a pause).
static void docked_result(int r)
{
    switch (r) {
    case 1:
        mode = MODE_FLIGHT;
        break;
    case 2:
        if (g.prompt != 0) {
            // Without a prompt nothing needs setting, since both callers are already in
            // MODE_DOCKED.
            waiting = 1;
            after_dialog = MODE_DOCKED;
            mode = MODE_PROMPT;
        }
        break;
    case 3:
        paused_from = MODE_DOCKED;
        mode = MODE_PAUSED;
        break;
    case 5:
        open_title();
        break;
    case 6:
        running = 0;
        break;
    default:
        break;
    }
}

// Gives the open prompt one key, or one step without a key, and picks the next mode once it is
// finished.
static void prompt_pass(void)
{
    uint8_t k = g.key;
    // States 3 to 6 move on by themselves and are called every pass, with 0xFF when no key came.
    // The other states wait for a key.
    int every_pass = waiting >= 3 && waiting <= 6;
    if (k == 0xFF && !every_pass)
        return;
    // Emptied before the call, so one press is delivered once and a key set during the call is
    // kept for the next pass.
    g.key = 0xFF;
    waiting = og_station_key(&g, k);
    if (waiting != 0)
        return;
    if (mode == MODE_TITLE_PROMPT) {
        mode = MODE_TITLE;
        return;
    }
    // A finished prompt may have asked for more than closing: 2 ends the process, 3 docks and 1
    // reopens the title. Requests 3 and 1 are cleared on the way, by the line below and by
    // open_title, or they would be repeated after the next prompt.
    switch (g.exit_request) {
    case 2:
        running = 0;
        break;
    case 3:
        g.exit_request = 0;
        dock();
        break;
    case 1:
        open_title();
        break;
    default:
        mode = after_dialog;
        break;
    }
}

static void title_pass(void)
{
    int r = og_title_frame(&g);
    // Tested before the frame's result, so a request to quit wins over any mode change.
    if (g.exit_request == 2) {
        running = 0;
        return;
    }
    switch (r) {
    case 1:
        mode = MODE_FLIGHT;
        break;
    case 2:
        if (g.prompt != 0) {
            waiting = 1;
            after_dialog = MODE_TITLE;
            mode = MODE_PROMPT;
        } else {
            mode = MODE_DOCKED;
        }
        break;
    case 3:
        paused_from = MODE_TITLE;
        mode = MODE_PAUSED;
        break;
    case 5:
        open_title();
        break;
    case 6:
        running = 0;
        break;
    case 7: {
        struct tm tm;
        local_time(&tm);
        // Starts a game with the time of day. As in dock, a non-zero result is the state of a
        // prompt that must finish before the docked pages run.
        int s = og_start_game(&g, tm.tm_hour, tm.tm_min, tm.tm_sec, hundredths());
        if (s != 0) {
            waiting = s;
            after_dialog = MODE_DOCKED;
            mode = MODE_PROMPT;
        } else {
            mode = MODE_DOCKED;
        }
        break;
    }
    default:
        break;
    }
}

static void paused_pass(void)
{
    int r = og_pause_idle(&g);
    idle();
    // A prompt opened during the pause goes first, even if this pass also asked to resume;
    // afterwards the mode is MODE_PAUSED again.
    if (g.prompt != 0) {
        waiting = 2;
        after_dialog = MODE_PAUSED;
        mode = MODE_PROMPT;
    } else if (r == 4) {
        switch (g.resume_place) {
        case 1:
            // The mode is set before the resume result is applied, because after_frame leaves it
            // alone for an ordinary result and would otherwise leave the game paused. The docked
            // case below works the same way.
            mode = MODE_FLIGHT;
            after_frame(og_flight_resume(&g));
            break;
        case 2:
            mode = MODE_DOCKED;
            docked_result(og_station_resume(&g));
            break;
        default:
            mode = paused_from;
            break;
        }
    }
}

// Input and timer come first, so the mode's code works with fresh keys and ticks, and the frame is
// shown last. Title and flight passes do not idle here; the other modes do.
static void pass(void)
{
    host_pump();
    advance();
    switch (mode) {
    case MODE_TITLE_PROMPT:
    case MODE_PROMPT:
        prompt_pass();
        idle();
        break;
    case MODE_TITLE:
        title_pass();
        break;
    case MODE_DOCKED:
        docked_result(og_station_idle(&g));
        idle();
        break;
    case MODE_FLIGHT:
        after_frame(og_flight_frame(&g));
        break;
    case MODE_PAUSED:
        paused_pass();
        break;
    default:
        break;
    }
    present();
}

// ---- start-up and shut-down

static void reset_state(void)
{
    // Lets host_run be called again in the same process. The pointers are only set to null, not
    // released, so shut_down must have run after an earlier start.
    running = 1;
    console = 0;
    mode = MODE_TITLE_PROMPT;
    waiting = 0;
    after_dialog = 0;
    paused_from = 0;
    pad = NULL;
    fullscreen = 0;
    relative_mouse = 0;
    win = NULL;
    ren = NULL;
    tex = NULL;
    t0 = 0;
    clocks_done = 0;
    theme_loaded = 0;
    presents = 0;
    shots = NULL;
}

// Also runs after a start that stopped half-way, hence the null tests; audio_quit is then called
// even if audio_init was not. Texture, renderer and window go in the reverse order of their
// making, and SDL_Quit comes after all of them.
static void shut_down(void)
{
    audio_quit();
    if (pad)
        SDL_GameControllerClose(pad);
    if (tex)
        SDL_DestroyTexture(tex);
    if (ren)
        SDL_DestroyRenderer(ren);
    if (win)
        SDL_DestroyWindow(win);
    pad = NULL;
    tex = NULL;
    ren = NULL;
    win = NULL;
    SDL_Quit();
}

#define NOT_FOUND                                                                      \
    "Farfold needs your copy of Orvax Plus: ORVAX.EXE was not found in %s.\n"             \
    "Put this program in the game's folder, or give it with --data DIR.\n"                \
    "No copy at hand? scripts/play.sh plays the free stand-in release (see README.md).\n"

// The game folder: --data, else the program's folder, ".", or "original".
static int find_game(const host_options *o, const char **game, char *exe, size_t size)
{
    // Static because game may point into it long after this function returns.
    static char own[FOLDER_BYTES] = ".";
    if (o->data) {
        *game = o->data;
        // A folder given with --data is the only one tried; there is no falling back to the
        // others.
        if (files_find(o->data, "ORVAX.EXE", exe, size))
            return 0;
        // A folder that is there but cannot be looked into is not a missing game.
        const char *cause = files_folder_cause(o->data);
        if (cause && strcmp(cause, "not found") != 0)
            return fail("%s: the game folder cannot be read: %s\n", o->data, cause);
        return fail(NOT_FOUND, o->data);
    }
    // Set again on each call, since an earlier run may have left a path here. It also remains the
    // value when SDL gives no path or one that does not fit.
    memcpy(own, ".", 2);
    char *path = SDL_GetBasePath();
    if (path) {
        if (strlen(path) < sizeof own)
            memcpy(own, path, strlen(path) + 1);
        SDL_free(path);
    }
    const char *candidates[] = {own, ".", "original"};
    for (const char *c : candidates) {
        if (files_find(c, "ORVAX.EXE", exe, size)) {
            *game = c;
            return 0;
        }
    }
    return fail(NOT_FOUND, "this program's folder, the current one or original/");
}

static int load_game(const char *exe)
{
    size_t size = 0;
    const char *cause = NULL;
    uint8_t *bytes = files_slurp(exe, &size, &cause);
    if (!bytes)
        return fail("%s: cannot be read: %s\n", exe, cause);
    uint32_t digest = 0;
    int r = og_data_load_ex(bytes, size, &digest);
    // Freed whatever the result, so og_data_load_ex must not keep pointers into these bytes.
    free(bytes);
    if (r != 0)
        return fail("%s: %s\n", exe, og_data_error(r));
    // A copy that passes every check plays; its digest is named so that it can be added to
    // the releases the program recognises.
    if (!og_data_release_known(digest))
        fprintf(stderr, "%s: unrecognised release (digest %08X)\n", exe, (unsigned)digest);
    return 0;
}

// The pictures are optional: without them the game runs with corner marks in their place.
static void load_pictures(const char *game)
{
    char path[PATH_BYTES];
    files_find(game, "ORVAX.GRF", path, sizeof path);
    size_t size = 0;
    const char *cause = "not found";
    uint8_t *bytes = path[0] ? files_slurp(path, &size, &cause) : NULL;
    // A file that is there but cannot be read gets its real cause in the message; a missing one
    // goes on to the general message below.
    if (!bytes && path[0] && strcmp(cause, "not found") != 0) {
        memset(og_sprite_width, 0, sizeof og_sprite_width);
        fprintf(stderr, "%s: cannot be read: %s: the pictures are left out\n", path, cause);
        return;
    }
    // The game logic places pictures by their widths, taken from the same bytes the host's
    // decoder reads; if either refuses the file, no picture has a width.
    int ok = bytes != NULL && og_data_grf(bytes, size) == 0 && grf_parse(bytes, size);
    free(bytes);
    if (!ok) {
        memset(og_sprite_width, 0, sizeof og_sprite_width);
        fprintf(stderr, "no %s: the pictures are left out (see --data)\n", path[0] ? path : "ORVAX.GRF");
    }
}

// Returns 0 or the exit status from fail. What was made before a failure stays in the static
// pointers for shut_down to release.
static int open_window(void)
{
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON", "1");
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON_SMALL", "1");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        return fail("SDL_Init: %s\n", SDL_GetError());
    // Selects nearest-pixel scaling, which keeps pixel edges sharp. SDL applies the hint when a
    // texture is created, so it must be set before then.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // 960x720 is exactly 4:3, so the window opens without bars.
    win = SDL_CreateWindow("Farfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win)
        return fail("SDL: %s\n", SDL_GetError());
    ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to whatever renderer SDL can offer when there is no accelerated one with vsync.
    if (!ren)
        ren = SDL_CreateRenderer(win, -1, 0);
    if (!ren)
        return fail("SDL: %s\n", SDL_GetError());
    tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
    if (!tex)
        return fail("SDL: %s\n", SDL_GetError());
    return 0;
}

// Each failure here only leaves theme_loaded at 0, so the start goes on with the game's own music.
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
    // On success the bytes are not freed here, because they now belong to the audio side; when
    // refused they are still ours and are freed below.
    if (audio_theme_load(bytes, size)) {
        theme_loaded = 1;
        return;
    }
    free(bytes);
    fprintf(stderr, "%s: not an MP3 that plays: the title's own music instead\n", file);
}

// Where commanders are saved: --saves, else the game folder, else (a game folder that cannot
// be written, as where the game is installed for every user) the user's own data folder.
// Saving anywhere but where the player asked is said once.
static const char *saves_folder(const host_options *o, const char *game, char *out, size_t size)
{
    if (o->saves) {
        // The folder is used whatever the check finds, so the player's choice is never replaced by
        // another one.
        files_check_saves(o->saves);
        return o->saves;
    }
    if (files_writable(game))
        return game;
    char *pref = SDL_GetPrefPath("Farfold", "saves");
    // Room for the ending zero is counted, so a path of exactly size characters is refused.
    // SDL_free accepts the null pointer.
    if (!pref || strlen(pref) >= size) {
        SDL_free(pref);
        fprintf(stderr, "%s: this folder cannot be written: saving commanders will fail (see --saves)\n", game);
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
    return out;
}

// Returns 0 to go on, 1 for a failure already reported and -1 when --version or --help has printed
// its text and nothing else is to run.
static int start(int argc, char **argv)
{
    host_options o;
    host_parse(argc, argv, &o);
    if (o.version) {
        printf("Farfold %s\n", FARFOLD_VERSION);
        return -1;
    }
    if (o.help) {
        fputs(help_text, stdout);
        return -1;
    }
    const char *game = NULL;
    char exe[PATH_BYTES];
    // Finding and checking the game's files comes before the window opens, so a wrong folder is
    // reported without a window flashing up.
    if (find_game(&o, &game, exe, sizeof exe) != 0)
        return 1;
    char saves_buffer[PATH_BYTES];
    const char *saves = saves_folder(&o, game, saves_buffer, sizeof saves_buffer);
    if (load_game(exe) != 0)
        return 1;
    load_pictures(game);
    if (files_init(saves, game) != 0)
        return fail("%s: the folder's name is too long\n", strlen(saves) < strlen(game) ? game : saves);
    if (open_window() != 0)
        return 1;
    audio_init();
    load_theme(&o, game);
    screen_init();

    struct tm tm;
    local_time(&tm);
    // The file and wait functions are in place before og_boot, which may then already use them.
    g.io = &files_io;
    g.wait_for = wait_for;
    g.fixes = o.original ? 0 : OG_FIX_HOLD | OG_FIX_DOCKING;
    og_boot(&g, 2, o.speaker ? 2 : 1, tm.tm_min, tm.tm_sec, hundredths());
    shots = o.shots;
    // Taken after the loading, so the time spent on that does not count as timer periods. It
    // precedes open_title because a wait in there would advance the timer from it.
    t0 = SDL_GetPerformanceCounter();
    open_title();
    return 0;
}

// Returns the process's exit status: 0 after a normal end or after --version and --help, 1 when
// the start failed.
int host_run(int argc, char **argv)
{
    // Must come before find_console, whose answer it would otherwise wipe out.
    reset_state();
    find_console();
    int status = start(argc, argv);
    if (status != 0) {
        shut_down();
        return status < 0 ? 0 : status;
    }
    for (int n = 0; running; n++) {
        if (host_pass_hook)
            host_pass_hook(n);
        pass();
    }
    shut_down();
    return 0;
}
