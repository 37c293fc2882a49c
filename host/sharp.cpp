#include "host/sharp.h"

#include <math.h>
#include <string.h>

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
        if (weight >= 256) {
            a = b;
            weight = 0;
        }
        taps[i].a = (uint16_t)a;
        taps[i].weight = (uint16_t)weight;
    }
}

static inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = (((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t g = (((p & 0x00FF00u) * (256 - w) + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

int sharp_scale(const uint32_t *src, int sw, int sh, int kx, int ky, uint32_t *dst, int dw, int dh,
                int pitch, uint32_t *rows)
{
    static sharp_tap across[SHARP_MAX];
    static sharp_tap down[SHARP_MAX];
    if (sw < 1 || sh < 1 || kx < 1 || ky < 1 || dw < 1 || dh < 1 || dw > SHARP_MAX ||
        dh > SHARP_MAX || pitch < dw * 4 || sw > 65535 || sh > 65535)
        return 0;
    sharp_taps(across, dw, sw, kx);
    sharp_taps(down, dh, sh, ky);
    // Each source row widened once.
    for (int y = 0; y < sh; y++) {
        const uint32_t *in = src + (long)y * sw;
        uint32_t *out = rows + (long)y * dw;
        for (int x = 0; x < dw; x++) {
            const sharp_tap t = across[x];
            out[x] = t.weight ? mix(in[t.a], in[t.a + 1], t.weight) : in[t.a];
        }
    }
    for (int y = 0; y < dh; y++) {
        uint32_t *out = (uint32_t *)((uint8_t *)dst + (long)y * pitch);
        const sharp_tap t = down[y];
        const uint32_t *a = rows + (long)t.a * dw;
        if (!t.weight) {
            memcpy(out, a, (size_t)dw * 4);
            continue;
        }
        const uint32_t *b = a + dw;
        for (int x = 0; x < dw; x++)
            out[x] = mix(a[x], b[x], t.weight);
    }
    return 1;
}
