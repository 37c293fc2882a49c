// The game-state record: every variable of the game logic, in one static instance.
//
// The record mirrors the DOS game's 64 KB data segment. Most fields are bound to the
// data-segment offset their value had in the DOS game (the offset is noted as "DS 0x...."),
// so texts, tables and links that the game data holds as data-segment offsets can be
// followed into the live record (see og_dsmap). A bound field has exactly the width of its
// data-segment bytes; integers are stored as host integers of that width, byte arrays and
// the packed sub-records below as byte-for-byte copies.
//
// Regions, in order: host header, commander records, slot table, player/orientation/rng,
// sound state, drawing output (`view`), game variables, span table, event list.
#ifndef OG_GAME_H
#define OG_GAME_H

#include <stddef.h>
#include <stdint.h>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
// clang-format off
#error "byte arrays bound to the data segment are copied as they stand: a little-endian host is required"
// clang-format on
#endif

struct og_game;

// Host file operations offered to the game logic (implemented in host/files). Each takes
// the table's context pointer first; failures return -1 (or 0 for exists and list).
struct og_io {
    void *context;
    int (*exists)(void *context, const char *name);
    long (*read_file)(void *context, const char *name, void *buffer, long capacity);
    long (*write_file)(void *context, const char *name, const void *bytes, long length);
    int (*list)(void *context, char (*names)[13], int max);
    // Where the file a listed name stands for lies, for the load box to say: 0 when the list
    // covers one folder, else OG_FROM_SAVES or OG_FROM_GAME.
    int (*origin)(void *context, const char *name);
};

enum {
    OG_FROM_SAVES = 1,  // the folder commanders are saved in
    OG_FROM_GAME = 2,   // the game's own folder, listed beside it
};

// Host callback: wait until `ticks` reaches target, presenting the frame first if asked.
typedef void (*og_wait_fn)(og_game *g, uint32_t target, int present_first);

enum {
    OG_COMMANDER_SIZE = 226,
    OG_SLOT_COUNT = 36,
    OG_SLOT_SIZE = 64,
    OG_DRAW_CAPACITY = 32768,
    OG_TEXT_CAPACITY = 32768,
    OG_SPAN_CAPACITY = 49152,
    OG_EVENT_CAPACITY = 4096,
    OG_OPL_CAPACITY = 8192,
    OG_VERTEX_BYTES = 640,
};

// Behaviour fixes over the DOS game (`fixes`).
enum {
    OG_FIX_HOLD = 1,       // good 16 counts in the hold and the hold is recounted on load
    OG_FIX_DOCKING = 2,    // the docking computer takes a detour round the station and aims
                           // at far points without wrapping
    OG_FIX_PLAYER = 4,     // what a player tripped over: the flight's key bar comes back after a
                           // page, the docking computer says when it switches, key definition
                           // shows the keys, the chart's cursor stays off the chart's border,
                           // the jump countdown keeps a space after any destination's name,
                           // the jump and capsule countdowns show each number
    OG_FIX_FUEL = 8,       // a jump never leaves the tank below empty (a leak during the
                           // countdown can take it below the jump's cost)
    OG_FIX_WARNINGS = 16,  // an incoming missile's warning takes its turn with the others
                           // instead of keeping them off the message line while it lasts
    OG_FIX_LOAD = 32,      // a damaged commander file is refused before anything of the
                           // commander in play is replaced, and that game goes on
    // All of them: the normal run.
    OG_FIXES =
        OG_FIX_HOLD | OG_FIX_DOCKING | OG_FIX_PLAYER | OG_FIX_FUEL | OG_FIX_WARNINGS | OG_FIX_LOAD,
};

#pragma pack(push, 1)
// One stardust particle as the data segment holds it (7 bytes).
struct og_dust {
    int16_t x;
    int16_t y;
    uint8_t life;
    uint8_t fresh;
    uint8_t colour;
};

// One tribble sprite as the data segment holds it (8 bytes).
struct og_tribble {
    int16_t x;
    uint8_t y;
    uint8_t zero;
    int16_t dx;
    uint8_t spare[2];
};
#pragma pack(pop)

struct og_price {
    uint16_t buy;
    uint16_t sell;
};

struct og_opl_write {
    uint8_t reg;
    uint8_t value;
};

// Display-list entry: kind, colour, then eight 16-bit fields whose meaning belongs to the kind.
// Kinds: 0 triangle, 2 quadrilateral, 4 line, 6 line, 8 pixel, 10 picture, 12 text,
// 14 rectangle, 16 spans, 18 scanner blip, 20 dust.
struct og_entry {
    uint8_t kind;
    uint8_t colour;
    int16_t f1, f2, f3, f4, f5, f6, f7, f8;
};

// Output event, stamped with the display-list position (`at`) it happens at.
struct og_event {
    uint8_t kind;
    int16_t value;
    uint16_t at;
};

struct og_span {
    int16_t x;
    int16_t len;
    int16_t y;
};

struct og_circle_row {
    int16_t left;
    int16_t width;
};

// Drawing output state, passed by address to every drawing primitive.
struct og_view {
    uint8_t vertices[OG_VERTEX_BYTES];  // DS 0x28E6: vertex scratch of the model drawer, 64 records
                                        // of 10 bytes
    og_entry draw_list[OG_DRAW_CAPACITY];
    int32_t draw_count;
    uint8_t text_pool[OG_TEXT_CAPACITY];
    int32_t text_used;
    int16_t pen_x, pen_y;  // text pen position (screen pixels)
    uint8_t pen_colour;    // index into the host's text colour table
    uint8_t last_cell;     // a byte left behind by picture and text drawing
};

// The fields mirror the data segment one by one, each with its offset: kept as a table.
// clang-format off
struct og_game {
    // ---- 1. host header: kept by og_boot across its reset
    const og_io *io;
    og_wait_fn wait_for;
    uint8_t host_reserved[8];
    uint8_t fixes;  // OG_FIX_* bits: OG_FIXES normally, 0 with --original

    // ---- 2..5. commander records, slots, orientation, random state, sound state
    uint8_t       commander[226];  // DS 0x82DB: live commander record
    uint8_t       commander_saved[226];  // DS 0x83BE: copy of the commander record as last saved/loaded/started
    uint8_t       slots[2304];  // DS 0x76DE: the object slot table: 36 slots of 64 bytes (slot 0 sun, 1 planet, 2 station, 3.. ships, 20.. debris)
    uint8_t       slot_count;  // DS 0x76B5: number of ship slots in use (slot table at data-segment 0x76DE, 64 bytes a slot)
    int16_t       player_pitch;  // DS 0x76D8: player orientation angle about the x axis (2048 units a turn)
    int16_t       player_yaw;  // DS 0x76DA: player orientation angle about the y axis (2048 units a turn)
    int16_t       player_roll;  // DS 0x76DC: player orientation angle about the z axis (2048 units a turn)
    uint16_t      view_angle;  // DS 0xB0DE: direction of the current view: 0 front, 512, 1024 rear, 1536 (view numbers 1,4,2,3)
    uint8_t       in_flight;  // DS 0xAF18: 1 while the space view is live (scanner blips computed, compass drawn); 0 after death and while docked
    uint8_t       ship_slot_limit;  // DS 0x7FDE: slots 3..limit-1 may hold ships (20 in flight)
    uint8_t       debris_slots;  // DS 0x7FDF: number of debris slots from slot 20 on (16 in flight)
    int16_t       rot_pitch[2];  // DS 0x76BE: sine and cosine of player_pitch (sine first)
    int16_t       rot_yaw[2];  // DS 0x76C2: sine and cosine of player_yaw
    int16_t       rot_roll[2];  // DS 0x76C6: sine and cosine of player_roll
    int16_t       rot_work_a[2];  // DS 0x76CA: scratch sine/cosine pair
    int16_t       rot_work_b[2];  // DS 0x76CE: scratch sine/cosine pair
    int16_t       rot_work_c[2];  // DS 0x76D2: scratch sine/cosine pair
    uint8_t       blip_pending;  // set by og_object_rotate when the object just rotated has a scanner blip to draw; cleared at the start of each og_object_rotate
    uint8_t       blip_type;  // model type of that object (blip colour index)
    int16_t       blip_x;  // blip screen x (0..255)
    int16_t       blip_y;  // blip screen y of the stick base (0..255)
    int8_t        blip_len;  // blip stick length (signed; 3/16 of the object height in units of 256)
    uint16_t      rng[4];  // DS 0x0205: the game's random generator state (og_rng: w0..w3)
    uint16_t      selected_seed[3];  // DS 0x5503: seed triple of the selected system
    uint16_t      market_seed[3];  // DS 0x92E0: seed triple from which station stock quantities are drawn (one twist per good)
    uint8_t       distance_digits[5];  // DS 0x5562: the selected system's distance as digits, used inside texts
    uint32_t      ticks;  // DS 0x45E0: game timer tick counter (incremented per game timer tick)
    uint32_t      frame_tick;  // DS 0x267C: tick count at the end of the last flight frame
    uint16_t      speaker_divisor;  // PIT channel-2 divisor of the PC-speaker tone (1193182/divisor Hz); host field read by the main loop
    uint16_t      timer_divisor;  // PIT channel-0 divisor: one timer tick every timer_divisor clocks (0 = 65536); host field
    uint8_t       timer_handler;  // which routine serves the timer tick: 0 og_timer_tick, 1 og_adlib_tick (music driver), 2 og_adfx_tick (effects driver)
    uint8_t       adlib_vars[1817];  // DS 0xB5B7: AdLib driver variable area (data segment 0xB5B7..0xBCCF); first byte adlib_present (1 when the AdLib device is selected)
    uint16_t      music_delta;  // ticks left until the music driver reads the next MIDI event (1 = next tick)
    uint16_t      music_divisor;  // timer divisor set by the music driver from the song tempo
    uint16_t      music_clocks;  // timer clocks accumulated toward the next game tick while the music driver owns the timer
    uint8_t       note_block;  // block bits (block x 4) of the last note frequency written by the music driver
    uint8_t       music_file[10832];  // DS 0xBE40: buffer holding the MIDI file of the title music, read at boot
    uint16_t      music_file_size;  // bytes of music_file the title music file filled; the track never reads past them; host field
    uint8_t       adfx_vars[768];  // variable window of the AdLib effects driver: driver addresses 0x1390-0x168F, copied from og_drv_initial+0x1390 at boot
    uint8_t       adfx_yields[10];  // per effect voice: updates in a row its script ran out of items without a stop (a script's own writes cannot reach it); host field
    uint32_t      adfx_items;  // script items the effects engine has run, counted on and wrapping: the work it has done, which the fuzz target bounds; host field
    og_opl_write  opl_writes[8192];  // OPL register writes produced during the current timer tick, flushed to audio output after each tick
    int32_t       opl_write_count;  // number of entries in opl_writes
    uint8_t       speaker_on;  // PC-speaker gate (nonzero = tone audible); host field

    // ---- 6. drawing output
    og_view view;

    // ---- 7. game variables
    uint8_t       in_hyperspace;  // DS 0x83A4: non-zero (100) while stranded in hyperspace between systems (no sun, planet or station)
    uint16_t      nova_countdown;  // DS 0x83AE: 0 normal sun; >1 frames until the sun starts to grow; 1 sun growing
    uint8_t       nova_size;  // DS 0x83AD: sun size during the nova growth
    uint8_t       sun_size;  // DS 0x54C1: last apparent size of the sun
    uint8_t       altitude;  // DS 0x54C3: altitude above the planet: 2 x (255 - apparent size) when size >= 128, else 254
    uint16_t      tribbles_visible;  // DS 0x0AA4: 1 once tribbles swarm over the view (684 or more); their squeal may then sound near the sun
    uint16_t      tribble_sprites;  // DS 0x0AA6: number of tribble sprites on the view, 0..64
    og_tribble    tribble_table[64];  // DS 0x0AA8: tribble sprites: x (i16), y (u8), 0, dx (i16), 2 spare
    uint16_t      tribbles;  // DS 0x83B5: number of tribbles aboard (0 none); shown on the status screen
    uint16_t      message;  // DS 0x8058: data-segment offset of the on-screen flight message text; 0 none
    uint16_t      message_time;  // DS 0x805A: frames the flight message stays
    uint8_t       player_dead;  // DS 0x76BD: 1 once the player ship is destroyed
    uint8_t       escape_capsule;  // DS 0xAE23: non-zero (100) once the escape capsule is launched: no death by collision, planet or sun; enemies hold fire
    uint16_t      message_drawn;  // DS 0x8056: text offset of the message last drawn
    uint8_t       leak_delay;  // DS 0x83A5: frames until a fuel leak starts (50 on some arrivals)
    uint8_t       leak_time;  // DS 0x83A6: frames of fuel leak left
    uint16_t      energy;  // DS 0x54C8: player energy; 0 with damage left over kills
    uint8_t       cloak_on;  // DS 0xB139: 1 while the cloaking device is on: energy drains by 2 a frame and the station raises no alert
    uint8_t       laser_heat;  // DS 0x54C2: laser temperature 0..255; +5 a shot, -2 a frame
    uint8_t       trigger_latch;  // DS 0xB3D3: non-zero: the laser does not fire until the trigger is released
    uint8_t       pulse_phase;  // DS 0xB125: pulse laser fires on every other frame of a held trigger
    uint8_t       laser_type;  // DS 0xB0E3: type 0..3 of the laser that fired this frame
    uint8_t       laser_fired;  // DS 0xB0E4: 1 when the player laser fired this frame
    uint8_t       warning_time;  // DS 0x81F4: frames the current warning stays
    uint8_t       warning_index;  // DS 0x81F5: index 0..3 of the last warning shown
    uint16_t      warning_text;  // DS 0x81F2: text offset of the current warning
    uint8_t       missile_incoming;  // DS 0x8892: set to 1 during the AI pass while a missile homes on the player
    uint16_t      speed;  // DS 0xAF56: player speed (20 after launch, 8 in the death sequence)
    uint8_t       velocity_dirty;  // DS 0xAF58: 1 = player velocity must be recomputed from speed and view (og_player_velocity)
    uint8_t       jump_drive_sound;  // DS 0xAE20: 1 = the jump drive sound is still to be started
    uint8_t       docking_computer_on;  // DS 0xAF14: 1 while the docking computer flies the ship
    uint16_t      autopilot_rates;  // DS 0xAF15: turn rates chosen by the docking computer: low byte roll, high byte pitch
    int8_t        roll_rate;  // DS 0x09D1: keyboard steering roll rate -23..23
    int8_t        pitch_rate;  // DS 0x09D2: keyboard steering pitch rate -23..23
    int8_t        last_roll_input;  // DS 0x09D3: roll key input of the previous frame (-1, 0, 1)
    int8_t        last_pitch_input;  // DS 0x09D4: pitch key input of the previous frame
    int8_t        roll_accel;  // DS 0x09D5: roll acceleration accumulator -23..23
    int8_t        pitch_accel;  // DS 0x09D6: pitch acceleration accumulator -23..23
    uint16_t      steer_rates;  // DS 0x09D7: last steering result: low byte roll rate, high byte pitch rate
    uint8_t       steer_stop_on_reverse;  // DS 0xB134: option: 1 = a rate is zeroed at once when steering against it
    uint8_t       steer_self_centre;  // DS 0xB135: option: 1 = rates return towards 0 by 3 a frame with no key held
    uint8_t       invert_pitch;  // DS 0xB136: option: 1 = pitch sense inverted
    uint8_t       invert_steering;  // DS 0xB137: option: 1 = both steering senses flipped relative to the default
    int16_t       turn_pitch;  // DS 0xAF4C: pitch turn of the player controls: the new pitch angle, stored negated; `player_pitch` is then set to its negation
    int16_t       turn_yaw;  // DS 0xAF4E: pitch turn of the player controls: the new yaw angle, stored negated; `player_yaw` is then set to its negation
    int16_t       player_vx;  // DS 0xAF50: player velocity x
    int16_t       player_vy;  // DS 0xAF52: player velocity y
    int16_t       player_vz;  // DS 0xAF54: player velocity z
    uint8_t       jump_drive_on;  // DS 0xB0DD: 1 while the jump drive multiplies the player speed by 32
    uint8_t       mission;  // DS 0x83A0: mission state byte (arrival offers,
    uint8_t       mission_step;  // DS 0x83A2: sub-state of the current mission
    uint8_t       station_siege;  // DS 0x83AA: mission: 1 while the station is under siege and can be destroyed
    uint8_t       station_destroyed;  // DS 0x83AB: mission: 1 once the besieged station was destroyed
    uint8_t       mining_hit;  // DS 0xAE22: 1 when a type-2 laser hit a model-5 object this frame (its fragments become valuables)
    uint8_t       missile_lock;  // DS 0x54CA: player missile: 0 idle, 1 armed and seeking a target, 2 locked
    uint16_t      missile_target;  // DS 0xB0E1: data-segment address of the slot the player missile is locked on
    uint8_t       beam_side;  // DS 0x54B9: alternating side of the single-beam laser drawing
    uint8_t       beam_flicker;  // DS 0x54BA: colour toggle of the four-beam laser drawing
    uint8_t       beam_colour;  // DS 0x54BB: cycling colour step 1..3 of the laser beams
    uint8_t       station_near;  // DS 0x7680: bit 0 set while the station mass-locks the ship (safe zone), set by the dashboard tick
    uint8_t       controls_locked;  // DS 0xB0E0: 1 = the player cannot steer (escape capsule, death)
    uint8_t       bounty_text[16];  // DS 0x805C: text of the bounty message; when a bounty is paid its bytes 7 and 8 become spaces and bytes 9..12 (`bounty_digits`) take the amount
    uint8_t       dock_now;  // DS 0x7613: set to 1 by the collision test when the player docks
    uint8_t       enemy_laser;  // DS 0x7612: enemy laser this frame: 0 none, 2 fired and missed, 1 hit
    uint16_t      enemy_shooter;  // DS 0x7610: data-segment address of the ship that fired at the player
    uint8_t       shooter_depth;  // DS 0x7681: depth byte of that ship
    uint8_t       shield;  // DS 0x54C4: shield charge absorbing damage before energy
    og_dust       dust[30];  // DS 0x5314: stardust particles
    og_dust       dust_prev[30];  // DS 0x53E6: stardust positions of the previous frame, for the jump-drive streaks
    uint8_t       dust_shift;  // DS 0x54B8: perspective shift count of the stardust motion, recomputed every front/rear-view frame
    uint8_t       condition;  // DS 0x54CB: condition shown: 0 flashing danger, 1 green, 2 yellow, 3 other
    uint8_t       ecm_flash;  // DS 0x54C0: set to 1 when an ECM blast (player command or station alert) destroys missiles; dashboard ECM lamp shows it one frame and clears it
    uint8_t       ship_count;  // DS 0x8730: active non-debris objects counted by the last AI pass
    uint8_t       behaviour_count[7];  // active objects of each behaviour 0..6 counted by the last AI pass
    uint8_t       debris_count;  // active debris particles counted by the last AI pass
    char          lock_text[40];  // DS 0x8081: buffer after the fixed prefix of the missile-lock message (text at data-segment 0x806D)
    uint8_t       sound_device;  // DS 0x4801: selected sound device: 1 AdLib, 2 PC speaker (0 none)
    uint8_t       jump_countdown;  // DS 0xAE60: hyperspace countdown (seconds shown 10..0); 0 = no jump pending
    uint8_t       jump_tick_down;  // DS 0xAE61: frames left in the current step of the hyperspace countdown, 10 frames a step
    uint8_t       missile_jammed;  // DS 0xB1F8: 1 once the missile launcher has jammed; cleared at each launch into flight
    uint8_t       frame_phase;  // DS 0x1B3E: flight frame counter cycling 0..5
    int16_t       circle_mode;  // DS 0x108F: jitter mask that the hyperspace rings give to og_draw_circle; cleared after each sun or planet disc
    uint8_t       ring_table[30];  // DS 0x85DC: ten hyperspace rings of 3 bytes: delay, radius, colour
    uint8_t       galactic_jump;  // DS 0xAE24: 1 while the pending jump is a galactic jump
    uint8_t       force_intercept;  // DS 0x8610: 1 = the next jump ends in hyperspace
    uint8_t       jump_target[25];  // DS 0x8611: copy of commander bytes 93..117 (name record, number, distance and data of the selected system) taken when a jump starts; the arrival copies it to commander bytes 68..92
    uint8_t       jump_distance;  // DS 0x82D6: fuel used by the pending jump
    char          galaxy_digit;  // DS 0x829B: digit character of the galaxy number shown in messages
    uint8_t       page_shown;  // DS 0x8711: non-zero while a full-screen page (docked screen, chart, title text) covers the space view
    uint8_t       bar_layout;  // DS 0x02F9: key bar layout to show (0..5)
    uint8_t       bar_drawn;  // DS 0x02FA: key bar layout last drawn; 0xff forces a redraw
    uint8_t       bar_y;  // DS 0x02FE: screen y at which key-bar icon events (event kind 4) draw their pictures
    uint8_t       bar_changed;  // DS 0x0300: key bar: set when a button changed and the bar must be redrawn
    uint8_t       bar_shown[12];  // DS 0x0301: key bar: command number last drawn on each of the 12 buttons, 0xFF forces a redraw
    uint8_t       bar_commands[12];  // DS 0x030D: key bar: command number wanted on each of the 12 buttons
    uint8_t       start_pressed;  // DS 0x0319: set when the space key is read by og_commands; the title then starts a game
    uint8_t       chart_up;  // DS 0x031D: set when a chart page opens and cleared by the other docked pages; while set the key bar offers the chart commands and leaving the chart keeps its cursor
    uint8_t       bar_flags;  // DS 0x031E: key bar button state for docked pages (market: bit 0 can buy, bit 1 can sell)
    uint8_t       launched;  // DS 0xAE25: set by launching, cleared when docking, entering the station or starting a game; while set the status page runs no arrival messages
    char          jump_digits[2];  // DS 0xAE5D: the hyperspace countdown number as two characters (a space before a single digit), shown by the countdown message
    uint8_t       jump_name[15];  // DS 0xAE4B: inside the jump countdown message: the destination's name, then zero-width colour codes (1, 15) filling the rest
    uint8_t       capsule_countdown;  // DS 0xB3D5: escape-capsule countdown, 40 steps from the command; 0 = none running
    uint8_t       capsule_digit;  // DS 0xB0C1: character shown by the capsule countdown message: digit 1 + remaining steps / 8
    uint8_t       dock_stage;  // DS 0xAF17: docking computer stage 0..11
    int16_t       death_point[3];  // DS 0x76B7: world vector (x,y,z) 40 units ahead of the dying player, centre of the death debris
    int16_t       dock_target_roll;  // DS 0xAF59: roll angle the docking computer turns to
    uint8_t       dock_passes;  // DS 0xAF5B: alignment passes done in the current docking phase (0 or 1)
    uint8_t       dock_offset_on;  // 1 while the docking computer aims at the detour point dock_offset instead of the point 2000 ahead of the station
    int16_t       dock_offset[3];  // detour offset x, y, z added to the station position
    uint8_t       sound_off;  // DS 0x45E7: nonzero = all sound silenced (no effects, no music, no theme)
    uint8_t       flight_bar;  // DS 0xAE21: 1 from launch until docking (flight key bar)
    uint8_t       fuel_text[30];  // DS 0x8E14: status-screen fuel text; the light-year digits are written into it
    uint8_t       tribble_text[15];  // DS 0x8DE6: status-screen tribble text: five digits, then the plural ending
    uint8_t       re_arrival;  // DS 0x88E0: set when a commander is saved; a resumed status page then re-runs the arrival sequence
    uint8_t       reward_digit;  // DS 0x9972: digit of the mission reward text, set to 0 or 4 before it is shown
    uint8_t       prompt;  // open prompt/dialog state: 0 none, 1..31 docked prompts (arrival offers, lists, save/load, key definition, questions), 240 title sequence; non-zero means a prompt is open (main loop routes keys to og_station_key)
    uint8_t       top_rating_due;  // set when a promotion reaches the last rating; the arrival sequence then shows picture 138
    uint8_t       list_rows;  // DS 0x0980: list machinery: number of rows (list state data segment 2432..2448)
    uint8_t       list_sel;  // selected row
    uint16_t      list_first;  // data-segment offset of the first row's text
    uint16_t      list_sel_text;  // data-segment offset of the selected row's text
    uint16_t      list_x;  // left edge of the rows
    uint16_t      list_y;  // top of the first row
    uint16_t      list_width;  // row width in pixels
    uint8_t       list_colours[4];  // text and background colour of normal rows, then of the selected row
    uint8_t       list_centred;  // 1 = row texts centred
    uint8_t       list_key;  // DS 0x03F1: key handed to the list
    og_price      market_prices[17];  // DS 0x8D0A: buy and sell price of each good at the current station, tenths of credits
    uint8_t       list_text[1008];  // DS 0xA410: row texts built for the market and equipment lists (addressed by data-segment offset 0xA410)
    uint8_t       selected_good;  // DS 0xAD2B: good selected in the market list; 255 = none
    uint8_t       message_shown;  // DS 0xAD2D: a trade message covers the cash line
    uint16_t      countdown;  // DS 0x45E4: general countdown, decremented by one per game timer tick while the timer runs
    uint8_t       clock_hold;  // DS 0x45E6: non-zero: `ticks` and `countdown` stand still
    uint8_t       docked_page;  // docked page shown: 1 status, 2 data or market (browse), 3 market with the trade list, 4 equipment, 5 short-range chart, 6 galactic chart
    uint8_t       mount_item;  // DS 0xAD2C: equipment item whose laser mount is being chosen
    uint8_t       laser_choice;  // DS 0x92F9: laser type being fitted or sold while the mount list is open
    uint8_t       list_shape;  // DS 0xACB0: row count (bits 0..6) and centred flag (bit 7) of the equipment list; 0 after the market rows are built
    uint8_t       chart_items[1031];  // DS 0x5604: item list of the chart on show: a count byte, 8-byte items, then their label texts
    uint8_t       chart_galactic;  // DS 0x6404: 0xff while the galactic chart is up, 0 for the short-range chart
    uint8_t       chart_galaxy_digit;  // DS 0x55E6: galaxy digit in the galactic chart title: digit 1 + galaxy
    uint8_t       distance_text[18];  // DS 0x5550: text of the chart distance line; the distance digits are written into its bytes 0..4
    uint8_t       data_text[768];  // DS 0x8900: texts of the data screen, filled in before they are printed
    uint8_t       desc_text[256];  // DS 0x5A3E: output buffer of the system description shown on the data screen
    uint8_t       species_picture;  // DS 0xAE1B: inhabitants shown on the data screen: picture 121 + this value, 8 for humans
    uint8_t       desc_save[8];  // DS 0x5A2B: save area of the description generator
    uint8_t       desc_capital;  // DS 0x5A34: capitalise flag of the description generator
    uint8_t       entry_max;  // DS 0x09A2: text entry: maximum length (entry state data segment 2466..2508)
    uint8_t       entry_len;  // text entry: current length; the characters follow it, NUL-terminated
    uint16_t      entry_x;  // text entry: left edge
    uint16_t      entry_y;  // text entry: top
    uint16_t      entry_cursor_x;  // text entry: cursor position
    uint8_t       entry_colour;  // text entry: text colour
    uint8_t       entry_bg;  // text entry: background colour
    uint8_t       entry_blink;  // text entry: cursor phase last drawn
    uint8_t       entry_chars[32];  // DS 0x09A4: text entry: the characters typed, NUL-terminated (at most 31)
    uint16_t      find_range[2];  // DS 0x5567: data-segment addresses of the first character of the typed system name and of its end (0x09A4 and 0x09A4 + its length), set by the system search
    uint8_t       tone_flags;  // DS 0x45EA: PC-speaker sound machine flags; 5 at boot
    uint8_t       paused_layout;  // key bar layout saved when the pause opens, restored when it closes
    uint8_t       resume_place;  // where play resumes after a pause: 1 flight, 2 docked, 0 neither
    uint8_t       exit_request;  // request to the main loop when a prompt closes: 0 none, 1 back to the title, 2 quit the program, 3 enter the station (docked)
    uint8_t       title_running;  // DS 0xB3D4: non-zero while the title parade is set up (hides key bar icons)
    uint8_t       list_saved[17];  // DS 0x0991: copy of the list state restored when the load list closes
    uint8_t       file_list[365];  // DS 0x0088: list of commander file names (NUL-separated texts) shown by the load list
    uint8_t       file_count;  // DS 0x01F5: number of names in file_list
    uint8_t       file_scroll;  // DS 0x01F6: first name shown in the load list
    uint8_t       title_ship;  // DS 0xB1BB: ship type currently shown in the title parade
    uint16_t      title_hold;  // DS 0xB25F: parade frame counter: 0 while the ship approaches, then counts frames held/receding
    uint16_t      title_list_pos;  // DS 0xB261: data-segment offset of the current entry of the parade's ship list
    uint8_t       title_phase;  // title sequence phase: 0 off, 1 opening picture, 2 parade page shown
    uint32_t      title_deadline;  // tick value after which the opening picture gives way (ticks at open + 1000)
    uint8_t       scoop_text[13];  // DS 0x2C51: text of the scooped-goods message; filled with the name of the good scooped
    uint16_t      tone_random;  // DS 0x45DC: warble generator state of the speaker machine
    uint16_t      timer_ticks;  // DS 0x45DE: 16-bit count of timer ticks (always incremented)
    uint16_t      tone_start;  // DS 0x45EB: data-segment address of the next segment header of the speaker sound
    uint16_t      tone_pc;  // DS 0x45ED: data-segment address of the next speaker opcode
    uint8_t       tone_note;  // DS 0x45EF: current note index of the speaker machine
    uint8_t       tone_length;  // DS 0x45F0: ticks left in the current speaker segment
    uint8_t       tone_delay;  // DS 0x45F1: ticks left in a silent pause of the speaker machine
    uint16_t      tone_sp;  // DS 0x45F2: loop stack pointer of the speaker machine, a data-segment address
    uint8_t       tone_stack[12];  // DS 0x45F4: four loop entries {address u16, count u8} of the speaker machine
    uint8_t       tone_wait;  // DS 0x4600: ticks left of a rest of the speaker machine
    uint8_t       sound_priority;  // DS 0x4FE0: set when a marked sound starts; keeps speaker laser sounds from cutting it off
    uint8_t       music_on;  // DS 0x4802: title music wanted (set by og_music_start, cleared by og_music_stop)
    uint8_t       surface_pitch;  // DS 0x4F74: live byte inside the speaker surface sound: pitch set by og_surface_sound
    uint8_t       dash_cache[22];  // DS 0x54CC: last drawn state of each dashboard element (0x80 forces a redraw)
    uint8_t       missile_blink;  // DS 0x6405: frame count of the armed-missile icon blink, an eight-frame cycle; restarts when `missile_lock` changes
    uint8_t       list_repeat;  // DS 0x0CA8: joystick repeat delay of the lists: counts down once per tick, 9 after each step
    uint16_t      list_repeat_tick;  // DS 0x0CA9: low 16 bits of `ticks` when `list_repeat` last counted down
    int16_t       list_mouse_sum;  // DS 0x0CAB: accumulated vertical mouse motion of the lists
    uint8_t       police_alert;  // DS 0x8891: frames of police alert after an offence near the station
    uint8_t       ai_scratch;  // working byte of the AI pass; its last value is the low byte of the reach thresholds
    uint8_t       bomb_flash;  // DS 0xB138: frames of the energy bomb flash; no enemy fires while set; cleared at the end of each AI pass
    uint8_t       flight_government;  // DS 0x76B6: government of the system at launch/arrival (0 in hyperspace); row of the spawn tables
    uint16_t      chance_row;  // DS 0x8897: flight_government x 8 (byte offset of the spawn-chance row)
    uint16_t      limit_row;  // DS 0x888F: flight_government x 4 (offset of the spawn-limit row)
    uint16_t      target_leader;  // DS 0x8893: data-segment address of the mission target leader slot
    uint8_t       station_blast;  // DS 0x8896: 1 when the object just exploded was a station
    uint8_t       targets_left;  // DS 0x83A9: mission: number of marked target ships still to destroy
    uint8_t       target_leader_dead;  // DS 0x83A7: mission: 1 once the target leader is destroyed
    uint8_t       target_jumps;  // DS 0x83B3: mission: jumps left until the targets appear (1 = they appear now)
    uint8_t       siege_arrived;  // DS 0x83B1: set on arrival in a system; with station_siege it lets Veduzadus appear round the station
    uint8_t       mission_system;  // DS 0x83A3: system number where the current mission encounter happens
    uint8_t       mission_stage;  // DS 0x83B0: stage of the current mission: 0 intro not shown, 1 shown/under way (mission 5: Veduzadu scouts may appear), 2 cargo delivered
    uint8_t       jump_count;  // DS 0x839E: number of hyperspace jumps made, stops at 255
    uint8_t       veduzadu_ready;  // DS 0x839F: 1 = a Veduzadu encounter may be rolled this frame
    uint8_t       rear_shield;  // DS 0x54C5: rear shield charge (shield is the front one)
    uint8_t       death_countdown;  // DS 0xB126: frames left before the title after death (60); 0 otherwise
    uint8_t       video_mode;  // DS 0x10BC: display adapter mode; og_boot always sets 2 (MCGA 256 colours): palette events, picture variants and disc drawing depend on it being 2
    uint8_t       key_state[128];  // DS 0x020D: one byte per keyboard scan code: 0 while held, 0x80 once released
    int16_t       key_binding[7];  // the seven redefinable keys as scan codes; the data segment holds each as the address of its key_state byte (scan code + 0x20D), 0xFFFF = not defined
    uint8_t       define_kind;  // key definition under way: 1 the seven keyboard keys, 2 the two keys of a joystick or mouse, 0 none
    uint8_t       define_count;  // keys defined so far in the definition under way
    uint8_t       define_released;  // 1 once every key was up after the last definition (a held key is not taken twice)
    uint16_t      define_stale;  // last_key_cell when the current key was asked for: that key (the answer that opened the definition, or the key just defined) is not taken
    uint16_t      steer_keys[4];  // key codes of the four steering keys k0..k3 (k0/k1 pitch, k2/k3 roll)
    uint16_t      fire_key;  // key code of the fire key (key_state index)
    uint8_t       key;  // DS 0x0D2F: pending key code; 0xff = none (host input stores it, game code consumes it)
    uint8_t       control;  // DS 0x8F2C: steering device: 0 keyboard, 1 joystick, 2 mouse (mouse: relative mouse mode in flight)
    uint16_t      last_key_cell;  // DS 0x0D2D: data-segment address of the last pressed key's key_state byte (0x020D + scan code)
    uint8_t       key_extended;  // DS 0x0D30: toggled (bitwise not) by each 0xE0 prefix code
    uint8_t       num_lock;  // DS 0x0D31: toggled (bitwise not) by each press of scan code 0x45
    int16_t       joy_centre_x;  // DS 0x09CD: joystick centre x: joy_x taken when the joystick is chosen as the steering device
    int16_t       joy_centre_y;  // DS 0x09CF: joystick centre y: joy_y taken at the same time
    uint8_t       joy_present;  // 1 while a game controller is open (written by pump)
    int16_t       joy_x;  // emulated game-port x reading 100..1899, centre 1000 (written by pump)
    int16_t       joy_y;  // emulated game-port y reading 100..1899, centre 1000 (written by pump)
    uint8_t       joy_buttons;  // emulated game-port button byte: 0xFF with bit 4 cleared while button A held, bit 5 while button B held (written by pump)
    uint8_t       mouse_present;  // set to 1 by pump on every call
    int16_t       mouse_dx;  // accumulated relative mouse motion x, wraps at 16 bits (added by pump, consumed by steering)
    int16_t       mouse_dy;  // accumulated relative mouse motion y
    uint8_t       mouse_buttons;  // bit 0 left button, bit 1 right button (written by pump)

    // ---- 8, 9. span table and events
    og_span       spans[49152];  // horizontal span table referenced by span entries of draw_list
    int32_t       span_count;  // entries used in spans; reset by og_output_begin
    og_circle_row circle_rows[992];  // scratch row table of og_draw_circle, between span_count and events
    og_event      events[4096];  // output event list (palette, key-bar sprite, save/restore of screen regions, flip, sound notes) keyed to draw_count
    int32_t       event_count;  // entries used in events; reset by og_output_begin
};
// clang-format on

static_assert(sizeof(og_dust) == 7, "stardust particle is 7 data-segment bytes");
static_assert(sizeof(og_tribble) == 8, "tribble sprite is 8 data-segment bytes");
static_assert(sizeof(og_entry) == 18, "display entry is 18 bytes");
static_assert(sizeof(og_price) == 4, "price pair is 4 bytes");
static_assert(sizeof(((og_game *)0)->commander) == OG_COMMANDER_SIZE, "commander record");
static_assert(sizeof(((og_game *)0)->commander_saved) == OG_COMMANDER_SIZE,
              "saved commander record");
static_assert(sizeof(((og_game *)0)->slots) == OG_SLOT_COUNT * OG_SLOT_SIZE,
              "slot table is 2304 bytes");
static_assert(sizeof(((og_game *)0)->view.vertices) == 640, "vertex scratch is 640 bytes");
static_assert(sizeof(((og_game *)0)->view.draw_list) / sizeof(og_entry) == 32768,
              "display list capacity");
static_assert(sizeof(((og_game *)0)->view.text_pool) == 32768, "text pool capacity");
static_assert(sizeof(((og_game *)0)->spans) / sizeof(og_span) == 49152, "span capacity");
static_assert(sizeof(((og_game *)0)->events) / sizeof(og_event) == 4096, "event capacity");
static_assert(offsetof(og_game, fixes) < offsetof(og_game, commander), "host header comes first");

// The one game-state record is the global `g` of the host's main module; the host declares
// it in its own header. It is not declared here: every game function takes the record as its
// parameter `g`, which would shadow a global of that name (-Wshadow is an error).

#endif
