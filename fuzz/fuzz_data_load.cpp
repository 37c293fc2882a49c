// Fuzz target: the loader of ORVAX.EXE must return a result code for any bytes, never read
// outside them or hang. An image the loader accepts (any release) then has the data it feeds
// the game put to use: every model drawn, a system described and shown on the data page, and
// the short-range chart drawn, since they walk structures that come straight from the file;
// then ships spawn by the file's blueprints and tables and fight for a few frames, through
// every government's row and one beyond them.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <initializer_list>

#include "game/og_boot.h"
#include "game/og_chart.h"
#include "game/og_combat.h"
#include "game/og_commander.h"
#include "game/og_data.h"
#include "game/og_desc.h"
#include "game/og_model.h"
#include "game/og_render.h"
#include "game/og_ships.h"
#include "game/og_world.h"

static og_game rec;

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
    for (int k = 0; k < 8; k++) {
        og_output_begin(&rec);
        og_missile_lock(&rec);
        og_world_update(&rec);
        og_enemy_fire(&rec);
        rec.laser_fired = 1;
        rec.laser_type = (uint8_t)k;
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (og_data_load(data, size) != OG_DATA_OK)
        return 0;
    memset((void *)&rec, 0, sizeof rec);
    og_boot(&rec, 2, 2, 0, 0, 0);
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
    return 0;
}
