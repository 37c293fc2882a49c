// The settings file's reader over arbitrary bytes: it either keeps the settings it was given
// or returns settings a run can use (keys in range and given once, those the device needs
// all there, the volume within 0..100), and what it accepts reads back the same once written.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "host/settings.h"

static void check(const host_settings *s)
{
    int needed = s->device == 0 ? SETTINGS_KEYS : 2;
    for (int k = 0; k < SETTINGS_KEYS; k++) {
        if (s->keys[k] < SETTINGS_NO_KEY || s->keys[k] > 127 || s->keys[k] == 0)
            abort();
        if (k < needed && s->keys[k] == SETTINGS_NO_KEY)
            abort();
        for (int j = k + 1; j < SETTINGS_KEYS; j++)
            if (s->keys[k] != SETTINGS_NO_KEY && s->keys[j] == s->keys[k])
                abort();
    }
    if (s->device > 2 || s->volume < 0 || s->volume > SETTINGS_VOLUME_MAX)
        abort();
}

static int same(const host_settings *a, const host_settings *b)
{
    for (int k = 0; k < SETTINGS_KEYS; k++)
        if (a->keys[k] != b->keys[k])
            return 0;
    return a->device == b->device && a->centre_x == b->centre_x && a->centre_y == b->centre_y &&
           a->volume == b->volume && a->pause_when_left == b->pause_when_left;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    host_settings s = {{30, 44, 72, 80, 75, 77, 29}, 0, 1000, 1000, 100, 1};
    host_settings before = s;
    char why[96];
    if (settings_parse(data, size, &s, why, sizeof why) != 0) {
        if (!same(&s, &before))
            abort();
        return 0;
    }
    check(&s);
    char text[SETTINGS_MAX_BYTES];
    size_t n = settings_format(&s, text, sizeof text);
    host_settings again = before;
    if (n == 0 || settings_parse((const uint8_t *)text, n, &again, why, sizeof why) != 0 ||
        !same(&again, &s))
        abort();
    return 0;
}
