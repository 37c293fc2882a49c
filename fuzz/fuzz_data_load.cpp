// Fuzz target: the loader of ORVAX.EXE must return a result code for any bytes, never read
// outside them or hang. An image the loader accepts (any release) then has the data it feeds
// the game put to use: every model drawn, a system described and shown on the data page, and
// the short-range chart drawn, since they walk structures that come straight from the file.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "game/og_boot.h"
#include "game/og_chart.h"
#include "game/og_data.h"
#include "game/og_desc.h"
#include "game/og_model.h"
#include "game/og_render.h"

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
    return 0;
}
