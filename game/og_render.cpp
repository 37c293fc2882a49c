/*
 * Restarts the frame's output lists by zeroing their counts, and appends events that record how
 * many draw entries came before them.
 */
#include "game/og_render.h"

void og_output_begin(og_game *g)
{
    g->view.draw_count = 0;
    g->view.text_used = 0;
    g->span_count = 0;
    g->event_count = 0;
}

int og_event_add(og_game *g, int kind, int value)
{
    if (g->event_count >= 0 && g->event_count < OG_EVENT_CAPACITY) {
        og_event *e = &g->events[g->event_count++];
        e->kind = (uint8_t)kind;
        e->value = (int16_t)value;
        e->at = (uint16_t)g->view.draw_count;
    }
    return g->event_count;
}
