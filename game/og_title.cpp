// The title sequence. Only its opening is real so far: the opening picture with its palette
// and the title music. The parade page, the key handling and starting a game are
// PLACEHOLDERS until the title screen is written; they draw nothing and return 0.
#include "game/og_title.h"

#include <string.h>

#include "game/og_render.h"
#include "game/og_sound.h"

int og_title_open(og_game *g)
{
    int used = g->slot_count < (int)OG_SLOT_COUNT ? (int)g->slot_count : (int)OG_SLOT_COUNT;
    memset(g->slots, 0, (size_t)used * OG_SLOT_SIZE);
    og_music_start(g);
    if (g->video_mode == 2)
        og_event_add(g, OG_EVENT_PALETTE, 5188);
    og_render_sprite(&g->view, 137, 0, 0);
    g->title_phase = 1;
    g->title_deadline = g->ticks + 1000;
    // PLACEHOLDER: the real sequence opens the title prompt (240) and returns 4 so that the
    // opening phases run through the prompt machine; until then the title mode takes over.
    return 0;
}

int og_title_key(og_game *g, uint8_t key)
{
    // PLACEHOLDER until the title screen is written: the opening ends at once.
    (void)g;
    (void)key;
    return 0;
}

int og_title_frame(og_game *g)
{
    og_music_again(g);
    // The title paces itself through the host's wait, as every animated frame does; without
    // it the title mode would spin flat out until the real title screen arrives.
    if (g->wait_for)
        g->wait_for(g, g->ticks + 2, 0);
    return 0;
}

int og_start_game(og_game *g, int hour, int minute, int second, int hundredths)
{
    // PLACEHOLDER until the title screen is written.
    (void)g;
    (void)hour;
    (void)minute;
    (void)second;
    (void)hundredths;
    return 0;
}
