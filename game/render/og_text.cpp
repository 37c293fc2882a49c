// Game texts drawn into the view: at the text cursor, as a placed header, or centred.
#include "game/render/og_text.h"

#include <string.h>

#include "game/render/og_render.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"

enum {
    TEXT_BUFFER = 256,
    HEADER_BUFFER = 512,
    SCREEN_CENTRE = 160,
};

void text_on(og_game *g, uint16_t t)
{
    uint8_t buf[TEXT_BUFFER];
    int n = og_ds_text(g, t, buf, sizeof buf);
    if (n > 0)
        og_text(&g->view, buf, n - 1, 0);
}

void text_header(og_game *g, uint16_t t)
{
    uint8_t buf[HEADER_BUFFER];
    int n = og_ds_header_text(g, t, buf, sizeof buf);
    if (n > 0)
        og_text_header(&g->view, buf, n - 1, 0);
}

// Bytes of a game text up to its terminator: a code's parameters (colour 1, position 4) are
// part of the text even when they are 0.
static int text_extent(const uint8_t *text, int length)
{
    int i = 0;
    while (i < length && text[i] != 0)
        i += text[i] == 1 ? 2 : text[i] == 2 ? 5 : 1;
    return i < length ? i : length;
}

void bytes_centred(og_game *g, const uint8_t *text, int length, int y, int colour)
{
    // Zero bytes after the text: a colour code at its end still finds a parameter and then a
    // terminator when the text is measured.
    uint8_t buf[TEXT_BUFFER] = {0};
    if (length < 0)
        length = 0;
    if (length > TEXT_BUFFER - 2)
        length = TEXT_BUFFER - 2;
    memcpy(buf, text, (size_t)length);
    int n = text_extent(buf, length);
    // The middle of the screen less half the width (rounded down), as the game places them.
    int x = SCREEN_CENTRE - og_text_width(buf) / 2;
    og_render_text(&g->view, colour, x, y, buf, n, 0);
}

void text_centred(og_game *g, uint16_t t, int max, int y, int colour)
{
    uint8_t buf[TEXT_BUFFER];
    int n = og_ds_text(g, t, buf, sizeof buf);
    if (n > 0)
        n--;
    if (max >= 0 && n > max)
        n = max;
    bytes_centred(g, buf, n, y, colour);
}
