// The command dispatcher: the pending key picks a key-bar button and its command runs. Also
// the pause, the cockpit and the view command.
#include "game/screens/og_commands.h"

#include <string.h>

#include "game/flight/og_systems.h"
#include "game/flight/og_travel.h"
#include "game/render/og_dust.h"
#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_chart.h"
#include "game/screens/og_equipment.h"
#include "game/screens/og_flight_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/screens/og_market_screen.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_station.h"
#include "game/screens/og_status.h"
#include "game/sound/og_sound.h"
#include "game/state/og_game.h"

enum {
    KEY_NONE = 0xFF,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_F1 = 151,
    KEY_F12 = 162,
    BUTTONS = 12,
    SOUND_CLICK = 4,
    DS_PAUSE_LINE = 2396,
    DS_ASK_BACK_TO_TITLE = 1105,
    DS_ASK_QUIT = 1093,
    VIEW_FRONT = 0,
    VIEW_REAR = 4,  // high byte of view_angle
    VIEW_LEFT = 6,
    VIEW_RIGHT = 2,
};

// The button (0..11) a key picks, or -1.
static int button_of(uint8_t key)
{
    if (key >= '1' && key <= '9')
        return key - '1';
    if (key == '0')
        return 9;
    if (key == '-')
        return 10;
    if (key == '=')
        return 11;
    if (key >= KEY_F1 && key <= KEY_F12)
        return key - KEY_F1;
    return -1;
}

int og_view_command(og_game *g)
{
    if (g->page_shown) {
        og_cockpit(g);
        g->view_angle = 0;
        // The roll word goes back to 0 with it, as the DOS game clears it on this way back.
        g->player_roll = 0;
        og_dust_reset(g);
        // The DOS game stores the word 0xFF00 over the velocity flag and the byte after it.
        g->velocity_dirty = 0x00;
        g->dock_target_roll = (int16_t)((g->dock_target_roll & 0xFF00) | 0xFF);
        return 1;
    }
    if (g->jump_countdown)
        return 0;
    int view = g->view_angle >> 8;
    int low = g->view_angle & 0xFF;
    if (view == VIEW_FRONT)
        view = VIEW_REAR;
    else if (view == VIEW_REAR)
        view = VIEW_RIGHT;
    else if (view == VIEW_RIGHT)
        view = VIEW_LEFT;
    else
        view = VIEW_FRONT;
    g->view_angle = (uint16_t)(view << 8 | low);
    og_dust_reset(g);
    return 0;
}

int og_pause_open(og_game *g)
{
    if (g->bar_layout > OG_LAYOUT_PAGES)
        return 0;
    g->paused_layout = g->bar_layout;
    g->bar_layout = g->bar_layout == OG_LAYOUT_FLIGHT ? OG_LAYOUT_PAUSE_FLIGHT : OG_LAYOUT_PAUSE;
    og_sound(g, SOUND_CLICK);
    og_event_add(g, OG_EVENT_SAVE, 2);
    og_render_sprite(&g->view, 108, 0, 0);
    text_centred(g, DS_PAUSE_LINE, -1, 0, 15);
    g->key = KEY_NONE;
    return 3;
}

int og_pause_idle(og_game *g)
{
    og_key_bar(g);
    g->start_pressed = 0;
    int r = og_commands(g);
    if (r)
        return r;
    if (!g->start_pressed)
        return 0;
    og_event_add(g, OG_EVENT_RESTORE, 2);
    g->trigger_latch = 1;  // the key that ends the pause does not fire the laser
    g->bar_layout = g->paused_layout;
    og_key_bar(g);
    return 4;
}

// Launch from the station (docked), back to the cockpit (a page seen from flight), or the
// docking computer (in flight).
static int launch_command(og_game *g)
{
    if (g->bar_layout == OG_LAYOUT_DOCKED) {
        g->energy = 1023;
        g->view_angle = 0;
        g->player_pitch = 0;
        g->player_yaw = 0;
        g->player_roll = 0;
        g->steer_rates = 0;
        g->roll_rate = 0;
        g->pitch_rate = 0;
        g->missile_lock = 0;
        g->missile_target = 0;
        g->missile_jammed = 0;
        g->ecm_flash = 0;
        og_launch(g);
        return 1;
    }
    if (g->page_shown)
        return og_view_command(g);
    if (!g->player_dead && !g->escape_capsule && !g->jump_countdown)
        docking_computer(g);
    return 1;
}

static void toggle(og_game *g, uint8_t *option)
{
    *option = *option ? 0 : 1;
    g->bar_drawn = 0xFF;
}

static int run(og_game *g, int command)
{
    switch (command) {
    case OG_CMD_LAUNCH:
        return launch_command(g);
    case OG_CMD_MARKET:
        og_market_screen(g);
        return 2;
    case OG_CMD_STATUS:
        og_status_screen(g);
        return 2;
    case OG_CMD_CHART:
        return og_chart_screen(g);
    case OG_CMD_VIEW:
        return og_view_command(g);
    case OG_CMD_BUY:
        return og_market_buy(g);
    case OG_CMD_DATA:
        og_data_screen(g);
        return 2;
    case OG_CMD_FIND:
        og_chart_find(g);
        return 0;
    case OG_CMD_FIND_NAME:
        // The search reports its prompt's state; to the docked pass it is a prompt opened.
        return og_chart_find_name(g) ? 2 : 0;
    case OG_CMD_HOME:
        og_chart_home(g);
        return 0;
    case OG_CMD_EQUIPMENT:
        og_equipment_screen(g);
        return 2;
    case OG_CMD_SAVE:
        og_save_screen(g);
        return 2;
    case OG_CMD_LOAD:
        og_load_screen(g);
        return 2;
    case OG_CMD_KEYS:
        og_define_keys(g);
        return g->prompt ? 2 : 0;
    case OG_CMD_JOYSTICK:
        og_joystick(g);
        return g->prompt ? 2 : 0;
    case OG_CMD_MOUSE:
        og_mouse(g);
        return g->prompt ? 2 : 0;
    case OG_CMD_STOP_ON_REVERSE:
        toggle(g, &g->steer_stop_on_reverse);
        return 0;
    case OG_CMD_SELF_CENTRE:
        toggle(g, &g->steer_self_centre);
        return 0;
    case OG_CMD_INVERT_PITCH:
        toggle(g, &g->invert_pitch);
        return 0;
    case OG_CMD_INVERT_STEERING:
        toggle(g, &g->invert_steering);
        return 0;
    case OG_CMD_SOUND:
        g->sound_off = g->sound_off ? 0 : 1;
        og_music_switch(g, g->sound_off);
        // The speaker's sound is discarded, its gate with it: a note left sounding would go
        // on as a steady tone while the machine is idle. The next sound opens the gate again.
        g->tone_flags = OG_TONE_IDLE | OG_TONE_GATE;
        g->speaker_on = 0;
        g->bar_drawn = 0xFF;
        return 0;
    case OG_CMD_BACK_TO_TITLE:
        return og_station_ask(g, DS_ASK_BACK_TO_TITLE, 1);
    case OG_CMD_QUIT:
        return og_station_ask(g, DS_ASK_QUIT, 2);
    case OG_CMD_SELL:
        return og_market_sell(g);
    case OG_CMD_EQUIPMENT_BUY:
        return og_equipment_buy(g) ? 2 : 0;
    case OG_CMD_EQUIPMENT_SELL:
        return og_equipment_sell(g) ? 2 : 0;
    case OG_CMD_ECM:
    case OG_CMD_TARGET:
    case OG_CMD_FIRE:
    case OG_CMD_BOMB:
    case OG_CMD_CAPSULE:
    case OG_CMD_JUMP_DRIVE:
    case OG_CMD_HYPERSPACE:
    case OG_CMD_GALACTIC:
    case OG_CMD_MISSION_DEVICE:
    case OG_CMD_CLOAK:
        return og_flight_command(g, command);
    default:
        // A command number the program does not know: noted in the event list, and treated
        // as a page opened.
        og_event_add(g, OG_EVENT_BAD_VALUE, command);
        return 2;
    }
}

int og_commands(og_game *g)
{
    uint8_t key = g->key;
    if (key == KEY_NONE)
        return 0;
    g->key = KEY_NONE;
    g->list_key = key;
    if (key == KEY_ESCAPE && og_pause_open(g))
        return 3;
    if (key == KEY_SPACE) {
        g->start_pressed = 1;
        return 0;
    }
    int button = button_of(key);
    if (button < 0)
        return 0;
    int command = g->bar_commands[button];
    if (command == 0)
        return 0;
    og_sound(g, SOUND_CLICK);
    return run(g, command);
}
