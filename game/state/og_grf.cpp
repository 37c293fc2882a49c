// The picture file's record rules and the walk that takes the picture widths.
#include "game/state/og_grf.h"

#include <string.h>

#include "game/state/og_game.h"

uint8_t og_sprite_width[OG_GRF_PICTURES];

uint8_t og_grf_u8(og_grf_reader *r)
{
    if (r->pos >= r->size) {
        r->error = 1;
        return 0;
    }
    return r->data[r->pos++];
}

void og_grf_skip(og_grf_reader *r, size_t n)
{
    if (r->pos > r->size)
        r->pos = r->size;
    r->pos += n > r->size - r->pos ? r->size - r->pos : n;
}

static uint32_t read_u32le(og_grf_reader *r)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++)
        v |= (uint32_t)og_grf_u8(r) << (8 * i);
    return v;
}

int og_grf_open(og_grf_reader *r, const uint8_t *bytes, size_t length, int *count)
{
    r->data = bytes;
    r->size = bytes ? length : 0;
    r->pos = 10;
    r->error = 0;
    *count = 0;
    if (r->size < OG_GRF_MIN_SIZE)
        return 1;
    uint32_t first = read_u32le(r);
    unsigned n = og_grf_u8(r);
    n |= (unsigned)og_grf_u8(r) << 8;
    if (r->error || n == 0 || first >= r->size)
        return 1;
    r->pos = first;
    *count = n < OG_GRF_PICTURES ? (int)n : OG_GRF_PICTURES;
    return 0;
}

int og_grf_record(og_grf_reader *r, og_grf_head *head)
{
    unsigned w = og_grf_u8(r);
    w |= (unsigned)og_grf_u8(r) << 8;
    unsigned h = og_grf_u8(r);
    if (r->error)
        return OG_GRF_RECORD_CUT;
    head->width = (int)(w & 0x7FFF);
    head->height = (int)h;
    head->transparent = (w & 0x8000) != 0;
    // A crafted header could ask for a 32767 x 255 picture: nothing is allocated for what no
    // screen row holds or what the rest of the file could not code even in runs of the longest
    // kind (two bytes for 129 pixels). Such a record is one missing picture, not a bad file.
    uint64_t pixels = (uint64_t)head->width * (uint64_t)head->height;
    uint64_t room = (uint64_t)((r->size - r->pos) / 2) * OG_GRF_LONGEST_RUN;
    if (pixels > room)
        return OG_GRF_RECORD_HUGE;
    return head->width > OG_GRF_MAX_WIDTH ? OG_GRF_RECORD_WIDE : OG_GRF_RECORD_OK;
}

int og_grf_skip_picture(og_grf_reader *r, uint64_t pixels)
{
    uint64_t have = 0;
    while (have < pixels) {
        unsigned n = og_grf_u8(r);
        if (r->error)
            return 1;
        if (n >= 0x80) {
            og_grf_skip(r, 1);
            have += 257 - n;
        } else {
            og_grf_skip(r, n + 1);
            have += n + 1;
        }
    }
    return 0;
}

int og_data_grf(const uint8_t *bytes, size_t length)
{
    og_grf_reader r;
    int count = 0;
    if (og_grf_open(&r, bytes, length, &count) != 0)
        return 1;
    uint8_t widths[OG_GRF_PICTURES] = {0};
    for (int j = 0; j < count; j++) {
        og_grf_head head;
        int kind = og_grf_record(&r, &head);
        if (kind == OG_GRF_RECORD_CUT)
            return 1;
        if (kind == OG_GRF_RECORD_HUGE)
            break;  // this picture and every one after it are missing
        if (kind == OG_GRF_RECORD_OK)
            widths[j] = (uint8_t)head.width;
        uint64_t need = (uint64_t)head.width * (uint64_t)head.height;
        if (og_grf_skip_picture(&r, need) != 0)
            return kind == OG_GRF_RECORD_OK ? 1 : 0;
    }
    memcpy(og_sprite_width, widths, (size_t)count);
    return 0;
}
