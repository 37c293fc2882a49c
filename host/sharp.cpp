/*
 * Scales a frame through tables of taps, one for each direction, that say which source pixel or
 * neighbouring pair an output pixel draws on. sharp_scale widens the needed source rows into the
 * scratch rows with the across table, then blends those downwards with the down table; an exact
 * whole multiple needs neither table. sharp_affected searches the same tables the other way, from
 * source to output. Both functions share two static caches, so their calls must not overlap.
 */
#include "host/sharp.h"

#include <math.h>
#include <string.h>

// A weight is set only where the two enlarged pixels fall in different source pixels, so a nonzero
// weight means that a + 1 exists. With in 2, k 2 and out 3, u is about 0.17, 1.5 and 2.83, giving
// the taps (0, 0), (0, 128) and (1, 0).
void sharp_taps(sharp_tap *taps, int out, int in, int k)
{
    const int enlarged = in * k;
    for (int i = 0; i < out; i++) {
        // The centre of output pixel i in the enlarged frame's pixels, as a smoothing scaler
        // samples it, held inside the frame.
        double u = (i + 0.5) * enlarged / out - 0.5;
        if (u < 0)
            u = 0;
        if (u > enlarged - 1)
            u = enlarged - 1;
        int i0 = (int)floor(u);
        int i1 = i0 + 1 < enlarged ? i0 + 1 : i0;
        int a = i0 / k;
        int b = i1 / k;
        int weight = a == b ? 0 : (int)lround((u - i0) * 256);
        // Rounding can reach 256, which is all of b; taking b with weight 0 keeps the weight
        // within 0..255.
        if (weight >= 256) {
            a = b;
            weight = 0;
        }
        taps[i].a = (uint16_t)a;
        taps[i].weight = (uint16_t)weight;
    }
}

// The taps of one direction, made again only when its sizes change (every frame has the
// same).
struct tap_cache {
    int out, in, k;
    sharp_tap taps[SHARP_MAX];
};

static const sharp_tap *cached_taps(tap_cache *c, int out, int in, int k)
{
    // The static caches start at zero and both callers refuse sizes below 1, so the first call
    // fills them.
    if (c->out != out || c->in != in || c->k != k) {
        sharp_taps(c->taps, out, in, k);
        c->out = out;
        c->in = in;
        c->k = k;
    }
    return c->taps;
}

static tap_cache across_cache, down_cache;

static inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w)
{
    // Red and blue share one multiplication: the weights add up to 256, so blue's product stays
    // within the 16 bits below red's.
    uint32_t rb = (((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t g = (((p & 0x00FF00u) * (256 - w) + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

static sharp_part clip(const sharp_part *part, int w, int h)
{
    sharp_part p = part ? *part : sharp_part{0, 0, w, h};
    p.x0 = p.x0 < 0 ? 0 : p.x0;
    p.y0 = p.y0 < 0 ? 0 : p.y0;
    p.x1 = p.x1 > w ? w : p.x1;
    p.y1 = p.y1 > h ? h : p.y1;
    return p;
}

// The output is the enlarged frame itself: each output row a source row with every pixel
// repeated, and the rows after it in its band copies of it.
static void repeat(const uint32_t *src, int sw, int kx, int ky, uint32_t *dst, int pitch,
                   sharp_part p)
{
    const uint32_t *made = nullptr;
    for (int y = p.y0; y < p.y1; y++) {
        uint32_t *out = (uint32_t *)((uint8_t *)dst + (long)y * pitch);
        // A part may begin inside a band, so its first row is built whatever y is: with ky 3 and
        // y0 4, row 4 is built, 5 copies it and 6 is built anew.
        if (made && y % ky != 0) {
            memcpy(out + p.x0, made + p.x0, (size_t)(p.x1 - p.x0) * 4);
            continue;
        }
        const uint32_t *in = src + (long)(y / ky) * sw;
        for (int x = p.x0; x < p.x1; x++)
            out[x] = in[x / kx];
        made = out;
    }
}

int sharp_scale(const uint32_t *src, int sw, int sh, int kx, int ky, uint32_t *dst, int dw, int dh,
                int pitch, uint32_t *rows, const sharp_part *part)
{
    if (sw < 1 || sh < 1 || kx < 1 || ky < 1 || dw < 1 || dh < 1 || dw > SHARP_MAX ||
        dh > SHARP_MAX || pitch < dw * 4 || sw > 65535 || sh > 65535)
        return 0;
    sharp_part p = clip(part, dw, dh);
    if (p.x1 <= p.x0 || p.y1 <= p.y0)
        return 1;
    if (dw == sw * kx && dh == sh * ky) {
        repeat(src, sw, kx, ky, dst, pitch, p);
        return 1;
    }
    const sharp_tap *across = cached_taps(&across_cache, dw, sw, kx);
    const sharp_tap *down = cached_taps(&down_cache, dh, sh, ky);
    // Each source row the part needs, widened once over the part's columns.
    int first = down[p.y0].a;
    // Taps never step backwards, so the part's end rows bound the source rows; the row after the
    // last is needed only when it is blended in.
    int last = down[p.y1 - 1].a + (down[p.y1 - 1].weight ? 1 : 0);
    for (int y = first; y <= last; y++) {
        const uint32_t *in = src + (long)y * sw;
        uint32_t *out = rows + (long)y * dw;
        for (int x = p.x0; x < p.x1; x++) {
            const sharp_tap t = across[x];
            out[x] = t.weight ? mix(in[t.a], in[t.a + 1], t.weight) : in[t.a];
        }
    }
    const size_t span = (size_t)(p.x1 - p.x0);
    for (int y = p.y0; y < p.y1; y++) {
        uint32_t *out = (uint32_t *)((uint8_t *)dst + (long)y * pitch) + p.x0;
        const sharp_tap t = down[y];
        const uint32_t *a = rows + (long)t.a * dw + p.x0;
        if (!t.weight) {
            memcpy(out, a, span * 4);
            continue;
        }
        const uint32_t *b = a + dw;
        for (size_t x = 0; x < span; x++)
            out[x] = mix(a[x], b[x], t.weight);
    }
    return 1;
}

// The output pixels i..j-1 whose taps reach the source pixels s0..s1-1.
static void reach(const sharp_tap *taps, int out, int s0, int s1, int *i, int *j)
{
    *i = out;
    *j = 0;
    for (int k = 0; k < out; k++) {
        int lo = taps[k].a, hi = taps[k].a + (taps[k].weight ? 1 : 0);
        // With the taps (0, 0), (0, 128) and (1, 0), source pixel 1 gives outputs 1 and 2, as the
        // middle one blends it in.
        if (hi >= s0 && lo < s1) {
            if (*i == out)
                *i = k;
            *j = k + 1;
        }
    }
}

sharp_part sharp_affected(int sw, int sh, int kx, int ky, int dw, int dh, sharp_part from)
{
    sharp_part none = {0, 0, 0, 0};
    if (sw < 1 || sh < 1 || kx < 1 || ky < 1 || dw < 1 || dh < 1 || dw > SHARP_MAX ||
        dh > SHARP_MAX)
        return none;
    sharp_part p;
    reach(cached_taps(&across_cache, dw, sw, kx), dw, from.x0, from.x1, &p.x0, &p.x1);
    reach(cached_taps(&down_cache, dh, sh, ky), dh, from.y0, from.y1, &p.y0, &p.y1);
    return p.x1 > p.x0 && p.y1 > p.y0 ? p : none;
}
