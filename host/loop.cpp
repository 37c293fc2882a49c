// The main loop's modes and the pass each runs: the title and its prompts, the docked pages,
// flight and the pause, and how the game's results move between them.
#include "host/loop.h"

#include "game/flight/og_flight.h"
#include "game/flight/og_travel.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_station.h"
#include "game/screens/og_status.h"
#include "game/screens/og_title.h"
#include "host/host_state.h"
#include "host/input.h"
#include "host/playback.h"
#include "host/present.h"
#include "host/settings.h"
#include "host/timer.h"
#include "host/wait.h"

void host_open_title(void)
{
    g.exit_request = 0;
    host.waiting = og_title_open(&g);
    host.mode = MODE_TITLE_PROMPT;
}

// Docking: the status page, which may open the arrival sequence's prompts.
static void dock(void)
{
    og_enter_station(&g);
    int s = og_status_screen(&g);
    if (s != 0) {
        host.waiting = s;
        host.after_dialog = MODE_DOCKED;
        host.mode = MODE_PROMPT;
    } else {
        host.mode = MODE_DOCKED;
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

int host_mode(void) { return host.mode; }

static void after_frame(int result)
{
    switch (result) {
    case 1:
        dock();
        break;
    case 2:
        if (g.prompt != 0) {
            host.waiting = 1;
            host.after_dialog = MODE_DOCKED;
            host.mode = MODE_PROMPT;
        } else {
            host.mode = MODE_DOCKED;
        }
        break;
    case 3:
        host_open_title();
        break;
    case 4:
        host.paused_from = MODE_FLIGHT;
        host.mode = MODE_PAUSED;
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
        host.mode = MODE_FLIGHT;
        break;
    case 2:
        if (g.prompt != 0) {
            host.waiting = 1;
            host.after_dialog = MODE_DOCKED;
            host.mode = MODE_PROMPT;
        }
        break;
    case 3:
        host.paused_from = MODE_DOCKED;
        host.mode = MODE_PAUSED;
        break;
    case 5:
        host_open_title();
        break;
    case 6:
        host.running = 0;
        break;
    default:
        break;
    }
}

static void prompt_pass(void)
{
    uint8_t k = g.key;
    int every_pass = host.waiting >= 3 && host.waiting <= 6;
    if (k == 0xFF && !every_pass)
        return;
    g.key = 0xFF;
    host.waiting = og_station_key(&g, k);
    if (host.waiting != 0)
        return;
    if (host.mode == MODE_TITLE_PROMPT) {
        host.mode = MODE_TITLE;
        return;
    }
    switch (g.exit_request) {
    case 2:
        host.running = 0;
        break;
    case 3:
        g.exit_request = 0;
        dock();
        break;
    case 1:
        host_open_title();
        break;
    default:
        host.mode = host.after_dialog;
        break;
    }
}

static void title_pass(void)
{
    int r = og_title_frame(&g);
    if (g.exit_request == 2) {
        host.running = 0;
        return;
    }
    switch (r) {
    case 1:
        host.mode = MODE_FLIGHT;
        break;
    case 2:
        if (g.prompt != 0) {
            host.waiting = 1;
            host.after_dialog = MODE_TITLE;
            host.mode = MODE_PROMPT;
        } else {
            host.mode = MODE_DOCKED;
        }
        break;
    case 3:
        host.paused_from = MODE_TITLE;
        host.mode = MODE_PAUSED;
        break;
    case 5:
        host_open_title();
        break;
    case 6:
        host.running = 0;
        break;
    case 7: {
        int hour, minute, second, hundredths;
        if (!playback_start_time(&hour, &minute, &second, &hundredths))
            break;
        int s = og_start_game(&g, hour, minute, second, hundredths);
        if (s != 0) {
            host.waiting = s;
            host.after_dialog = MODE_DOCKED;
            host.mode = MODE_PROMPT;
        } else {
            host.mode = MODE_DOCKED;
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
    host_idle();
    if (g.prompt != 0) {
        host.waiting = 2;
        host.after_dialog = MODE_PAUSED;
        host.mode = MODE_PROMPT;
    } else if (r == 4) {
        switch (g.resume_place) {
        case 1:
            host.mode = MODE_FLIGHT;
            after_frame(og_flight_resume(&g));
            break;
        case 2:
            host.mode = MODE_DOCKED;
            docked_result(og_station_resume(&g));
            break;
        default:
            host.mode = host.paused_from;
            break;
        }
    }
}

// The settings file follows the game's keys, steering device and joystick centre once a box
// that changes them has closed.
static void keep_settings(void)
{
    if (!host.settings_kept || g.prompt != 0 || g.define_kind != 0)
        return;
    host_settings s;
    settings_from_game(&g, host.volume, host.pause_when_left, &s);
    settings_save(&s);
}

void host_pass(void)
{
    // A replay that has run out (or parted from the run) stops before the pass does anything.
    if (!host_step())
        return;
    // What a prompt or docked pass drew is shown before its idle, as a flight frame is shown
    // before its wait: the player sees it 36 ms sooner (and the first frame comes that much
    // earlier after start). The idle only runs the timer and reads input, so the frame is
    // the same.
    int presented = 0;
    switch (host.mode) {
    case MODE_TITLE_PROMPT:
    case MODE_PROMPT:
        prompt_pass();
        host_present();
        presented = 1;
        host_idle();
        break;
    case MODE_TITLE:
        title_pass();
        break;
    case MODE_DOCKED:
        docked_result(og_station_idle(&g));
        host_present();
        presented = 1;
        host_idle();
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
    if (!presented)
        host_present();
    keep_settings();
    playback_pass_end();
}
