// Fuzz target: the loader of ORVAX.EXE must return a result code for any bytes, never read
// outside them or hang. An image the loader accepts (any release) then has the data it feeds
// the game put to use: every model drawn, a system described and shown on the data page, and
// the short-range chart drawn, since they walk structures that come straight from the file;
// then ships spawn by the file's blueprints and tables and fight for a few frames, through
// every government's row and one beyond them. The pages a player sees first are composed as
// the host composes them (texts through the data-segment map in the file's font, widths and
// palettes, the key bar from the key table): the title's opening and parade and the docked
// market page. Every sound id plays on the speaker machine for a few ticks, and on the AdLib
// side the effects and the title music run on the driver tables the file holds.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <initializer_list>
#include <vector>

#include "fuzz/fuzzkit.h"
#include "game/flight/og_world.h"
#include "game/render/og_model.h"
#include "game/render/og_render.h"
#include "game/screens/og_chart.h"
#include "game/screens/og_market_screen.h"
#include "game/screens/og_station.h"
#include "game/screens/og_title.h"
#include "game/ships/og_combat.h"
#include "game/ships/og_ships.h"
#include "game/ships/og_slot.h"
#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_desc.h"
#include "host/screen.h"
#include "standin/sound.h"

// How long each part runs: enough for every path a file's tables lead to, short enough that
// an input costs about a millisecond under the sanitizers.
enum { FIGHT_FRAMES = 3, PARADE_FRAMES = 1, SOUND_TICKS = 3, MUSIC_TICKS = 150 };

static og_game rec;
static og_game booted;  // the record as the boot left it, for each part to start from

static void draw_models(void)
{
    // Seen head-on and turned, so that both the near faces and the culled ones are walked.
    static const uint16_t turns[2] = {0, 0x3000};
    for (int j = 0; j < 32; j++)
        for (uint16_t turn : turns) {
            int16_t m[9];
            og_mat_rot_y(turn, m);
            const int16_t origin[3] = {0, 0, 800};
            og_output_begin(&rec);
            og_draw_model(&rec.view, j, origin, m);
        }
}

// A local space over government `government` with the station hostile and the player wanted,
// so that stations launch, ships spawn, fire and launch missiles, and the player's laser hits.
static void fight(int government)
{
    rec.in_flight = 1;
    rec.ship_slot_limit = 20;
    rec.debris_slots = 16;
    rec.slot_count = 36;
    rec.energy = 30000;
    rec.flight_government = (uint8_t)government;
    rec.commander[OG_COMMANDER_HERE_GOVERNMENT] = (uint8_t)government;
    rec.commander[OG_COMMANDER_KILLS] = 9;
    rec.commander[OG_COMMANDER_LEGAL_STATUS] = 60;
    rec.jump_drive_on = 1;
    memset(rec.slots, 0, sizeof rec.slots);
    uint8_t *station = og_slot(&rec, 2);
    station[OG_SLOT_FLAGS] = 1;
    station[OG_SLOT_BEHAVIOUR] = OG_BEHAVE_STATION;
    station[OG_SLOT_STATUS] = OG_HOSTILE | OG_STURDY;
    og_slot_set_coord(station, 2, 3000);
    for (int k = 0; k < FIGHT_FRAMES; k++) {
        og_output_begin(&rec);
        og_missile_lock(&rec);
        og_world_update(&rec);
        og_enemy_fire(&rec);
        rec.laser_fired = 1;
        rec.laser_type = (uint8_t)((3 * k + government) & 7);  // all eight over the three fights
        og_laser_hits(&rec);
        og_ai_frame(&rec);
        rec.missile_lock = 1;
    }
    // Everything in view explodes into debris and canisters.
    for (int i = 3; i < 20; i++)
        if (og_slot(&rec, i)[OG_SLOT_FLAGS] & OG_ACTIVE) {
            og_slot(&rec, i)[OG_SLOT_FLAGS] |= OG_IN_VIEW;
            og_kill_reward(&rec, i);
            og_explode(&rec, i);
        }
    og_ai_frame(&rec);
}

// Composes what the game output since the last call, as a frame on the screen would be, and
// takes the colours of the palette it left. (Mapping the frame through them reads nothing of
// the file: the colour table is where the file's palettes are read.)
static void compose(void)
{
    uint32_t colours[256];
    screen_draw(&rec);
    screen_colours(colours);
    og_output_begin(&rec);
}

// The opening picture skipped by key, then a few parade frames; then the docked market page.
static void pages(void)
{
    screen_init();
    rec.key = 0xFF;
    og_title_open(&rec);
    compose();
    og_station_key(&rec, 0x39);
    og_station_key(&rec, 0x39);
    compose();
    for (int f = 0; f < PARADE_FRAMES; f++) {
        og_title_frame(&rec);
        compose();
    }
    fuzz_copy_record(&rec, &booted);
    rec.bar_layout = 1;
    og_market_screen(&rec);
    compose();
}

// Every sound id, each given a few timer ticks on the selected device.
static void sounds(void)
{
    for (int id = 0; id < 128; id++) {
        og_sound(&rec, (uint8_t)id);
        for (int t = 0; t < SOUND_TICKS; t++) {
            og_pit_tick(&rec);
            rec.opl_write_count = 0;
        }
    }
}

// The AdLib drivers over the file's tables: the effects, then our own title music.
static void adlib(void)
{
    static std::vector<uint8_t> music = standin_title_music();
    og_boot(&rec, 2, 1, 0, 0, 0);
    sounds();
    size_t n = music.size() < sizeof rec.music_file ? music.size() : sizeof rec.music_file;
    memcpy(rec.music_file, music.data(), n);
    rec.music_file_size = (uint16_t)n;
    og_adlib_music(&rec);
    for (int t = 0; t < MUSIC_TICKS; t++) {
        og_pit_tick(&rec);
        rec.opl_write_count = 0;
    }
    og_adlib_stop(&rec);
    rec.opl_write_count = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (og_data_load(data, size) != OG_DATA_OK)
        return 0;
    og_boot(&rec, 2, 2, 0, 0, 0);  // the boot clears the whole record first
    fuzz_copy_record(&booted, &rec);
    draw_models();
    og_describe_selected(&rec);
    og_output_begin(&rec);
    og_data_screen(&rec);
    og_output_begin(&rec);
    rec.bar_layout = 1;
    og_chart_screen(&rec);
    og_chart_idle(&rec);
    for (int government : {0, 7, 9})
        fight(government);
    pages();
    sounds();
    adlib();
    return 0;
}
