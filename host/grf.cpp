// The picture decoder. A parse fills the staging store `fresh`; only a parse that succeeds
// replaces the installed pictures, so a bad file never leaves half a set on screen.
#include "host/grf.h"

#include <stdlib.h>
#include <string.h>

#include "game/state/og_grf.h"
#include "host/files.h"

static grf_picture images[GRF_PICTURES];
static grf_picture fresh[GRF_PICTURES];

static void free_all(grf_picture *set)
{
    for (int i = 0; i < GRF_PICTURES; i++) {
        free(set[i].pixels);
        memset(&set[i], 0, sizeof set[i]);
    }
}

// Decodes one picture's pixel codes into out (need bytes, zero-filled); 0 when the file ends
// before the picture is complete.
static int decode(og_grf_reader *r, uint8_t *out, size_t need)
{
    size_t have = 0;
    while (have < need) {
        unsigned n = og_grf_u8(r);
        if (r->error)
            return 0;
        if (n >= 0x80) {
            uint8_t v = og_grf_u8(r);
            if (r->error)
                return 0;
            size_t run = 257 - n;
            if (run > need - have)
                run = need - have;  // the rest of the run is dropped
            memset(out + have, v, run);
            have += run;
        } else {
            size_t run = n + 1;
            size_t take = run > need - have ? need - have : run;
            size_t left = r->size - r->pos;
            if (take > left) {
                memcpy(out + have, r->data + r->pos, left);
                r->pos = r->size;
                return 0;
            }
            memcpy(out + have, r->data + r->pos, take);
            r->pos += take;
            have += take;
            // The bytes of a literal run crossing the end of the picture are consumed but not
            // needed; a run cut by the end of the file must not be read past it.
            og_grf_skip(r, run - take);
        }
    }
    return 1;
}

int grf_parse(const uint8_t *bytes, size_t length, int *refused)
{
    free_all(fresh);
    og_grf_reader r;
    int count = 0;
    int left_out = 0;
    if (refused)
        *refused = 0;
    if (og_grf_open(&r, bytes, length, &count) != 0)
        return 0;
    for (int j = 0; j < count; j++) {
        og_grf_head head;
        int kind = og_grf_record(&r, &head);
        if (kind == OG_GRF_RECORD_CUT) {
            free_all(fresh);
            return 0;
        }
        // A picture we refuse is missing (a corner mark where it is drawn); the file's other
        // pictures stay. After one too large for the file no further record can be found.
        if (kind == OG_GRF_RECORD_HUGE) {
            left_out += count - j;
            break;
        }
        size_t need = (size_t)head.width * (size_t)head.height;
        if (kind == OG_GRF_RECORD_WIDE) {
            left_out++;
            if (og_grf_skip_picture(&r, need) != 0) {
                left_out += count - j - 1;
                break;
            }
            continue;
        }
        grf_picture *p = &fresh[j];
        p->width = head.width;
        p->height = head.height;
        p->transparent = head.transparent;
        // An empty picture is present and draws nothing; it holds a byte so that it is told
        // apart from a missing one.
        p->pixels = (uint8_t *)calloc(need ? need : 1, 1);
        if (p->pixels && need == 0)
            continue;
        if (!p->pixels || !decode(&r, p->pixels, need)) {
            free_all(fresh);
            return 0;
        }
    }
    free_all(images);
    memcpy(images, fresh, sizeof images);
    memset(fresh, 0, sizeof fresh);
    if (refused)
        *refused = left_out;
    return 1;
}

int grf_load(const char *path)
{
    size_t size = 0;
    uint8_t *bytes = path ? files_slurp(path, &size) : NULL;
    if (!bytes)
        return 0;
    int ok = grf_parse(bytes, size);
    free(bytes);
    return ok;
}

const grf_picture *grf_get(int index)
{
    if (index < 0 || index >= GRF_PICTURES || !images[index].pixels)
        return NULL;
    return &images[index];
}

void grf_clear(void) { free_all(images); }
