// The player's settings file: a few lines of words and numbers, read at start and written
// whenever something in it changes.
#include "host/settings.h"

#include <stdio.h>
#include <string.h>

#include "game/state/og_keys.h"
#include "host/files.h"

// Moves the player's choices between the game state, a host_settings record and a small text file.
// Loading reads the file into a buffer, checks it line by line on a copy, and replaces the
// caller's record only when the whole text is good. Saving formats the record and writes it out,
// but skips the write when it equals `kept`. That static record links the two: loading sets it and
// saving compares with it, so settings_load should come first to spare a needless write of
// unchanged settings.
enum {
    LINE_MAX = 200,
    WORDS_MAX = 10,
    PATH_MAX_BYTES = 1100,
    KEY_CODES = 128,
    KEY_LEFT_SHIFT = 0x2A,  // the game never sees it: it cannot be a control's key
    UNDEFINED_BINDING = -526,
    DEVICE_KEYBOARD = 0,
    DEVICE_JOYSTICK = 1,
    DEVICE_MOUSE = 2,
};

// Indexed by the DEVICE_ values: parsing stores the position found here and formatting looks it
// up, so the order must match.
static const char *const device_names[3] = {"keyboard", "joystick", "mouse"};

void settings_from_game(const og_game *g, int volume, int pause_when_left, host_settings *s)
{
    memset(s, 0, sizeof *s);
    for (int k = 0; k < SETTINGS_KEYS; k++) {
        int code = g->key_binding[k];
        // A code outside 0 to 127 is stored as no key, so -526 becomes SETTINGS_NO_KEY while 57
        // stays 57.
        s->keys[k] = (int16_t)(code >= 0 && code < KEY_CODES ? code : (int)SETTINGS_NO_KEY);
    }
    s->device = (uint8_t)(g->control <= DEVICE_MOUSE ? (int)g->control : (int)DEVICE_KEYBOARD);
    s->centre_x = g->joy_centre_x;
    s->centre_y = g->joy_centre_y;
    s->volume = volume;
    s->pause_when_left = pause_when_left;
}

// Volume and pause_when_left are not applied here; the caller has to hand them on itself.
void settings_to_game(const host_settings *s, og_game *g)
{
    for (int k = 0; k < SETTINGS_KEYS; k++)
        g->key_binding[k] =
            (int16_t)(s->keys[k] == SETTINGS_NO_KEY ? (int)UNDEFINED_BINDING : (int)s->keys[k]);
    og_keys_bound(g);
    g->control = s->device;
    g->joy_centre_x = s->centre_x;
    g->joy_centre_y = s->centre_y;
}

// ---- reading

static void say(char *why, size_t size, const char *what, int line)
{
    if (why && size > 0)
        snprintf(why, size, "line %d: %s", line, what);
}

// A whole number from lo to hi, every character a digit (a minus sign first allowed).
static int number(const char *word, long lo, long hi, long *out)
{
    int negative = word[0] == '-';
    const char *p = word + negative;
    if (!*p)
        return 0;
    long v = 0;
    for (; *p; p++) {
        if (*p < '0' || *p > '9')
            return 0;
        v = v * 10 + (*p - '0');
        // Stops long before v could overflow: v is at most 100000 before a digit is added, so it
        // never passes 1000009.
        if (v > 100000)
            return 0;
    }
    v = negative ? -v : v;
    if (v < lo || v > hi)
        return 0;
    *out = v;
    return 1;
}

// Splits a line in place into words; their count, or -1 when there are too many.
static int split(char *line, char **words)
{
    int n = 0;
    char *p = line;
    for (;;) {
        // Blanks become zero bytes, which end the word before them. Counting \r as a blank lets
        // lines ending in CR LF through.
        while (*p == ' ' || *p == '\t' || *p == '\r')
            *p++ = 0;
        if (!*p)
            return n;
        if (n == WORDS_MAX)
            return -1;
        words[n++] = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r')
            p++;
    }
}

// The bindings a device needs are all there and no key is given twice.
static const char *keys_fault(const host_settings *s)
{
    for (int k = 0; k < SETTINGS_KEYS; k++) {
        if (s->keys[k] == SETTINGS_NO_KEY)
            continue;
        for (int j = k + 1; j < SETTINGS_KEYS; j++)
            if (s->keys[j] == s->keys[k])
                return "a key is given to two controls";
    }
    // The keyboard needs all seven; with joystick or mouse the first two, faster and slower, are
    // enough.
    int needed = s->device == DEVICE_KEYBOARD ? SETTINGS_KEYS : 2;
    for (int k = 0; k < needed; k++)
        if (s->keys[k] == SETTINGS_NO_KEY)
            return "a control the steering device needs has no key";
    return NULL;
}

// Returns 0 for a comment, a blank line and a line whose first word is unknown, none of which
// changes anything. Of two lines for the same setting the later one counts.
static int parse_line(char *line, host_settings *s, const char **what)
{
    const char *first = line;
    while (*first == ' ' || *first == '\t')
        first++;
    // Looked at before splitting, or a comment of more than ten words would be refused.
    if (*first == '#')
        return 0;
    char *words[WORDS_MAX];
    int n = split(line, words);
    if (n < 0) {
        *what = "too many words";
        return -1;
    }
    if (n == 0)
        return 0;
    long v;
    if (strcmp(words[0], "keys") == 0) {
        if (n != 1 + SETTINGS_KEYS) {
            *what = "keys takes seven key codes";
            return -1;
        }
        for (int k = 0; k < SETTINGS_KEYS; k++) {
            if (!number(words[1 + k], SETTINGS_NO_KEY, KEY_CODES - 1, &v) || v == KEY_LEFT_SHIFT ||
                v == 0) {
                *what = "a key code is not one of a key";
                return -1;
            }
            s->keys[k] = (int16_t)v;
        }
    } else if (strcmp(words[0], "device") == 0) {
        int found = -1;
        for (int d = 0; d < 3 && n == 2; d++)
            if (strcmp(words[1], device_names[d]) == 0)
                found = d;
        if (found < 0) {
            *what = "device is keyboard, joystick or mouse";
            return -1;
        }
        s->device = (uint8_t)found;
    } else if (strcmp(words[0], "centre") == 0) {
        long y;
        if (n != 3 || !number(words[1], -32768, 32767, &v) ||
            !number(words[2], -32768, 32767, &y)) {
            *what = "centre takes two numbers";
            return -1;
        }
        s->centre_x = (int16_t)v;
        s->centre_y = (int16_t)y;
    } else if (strcmp(words[0], "volume") == 0) {
        if (n != 2 || !number(words[1], 0, SETTINGS_VOLUME_MAX, &v)) {
            *what = "volume is a number from 0 to 100";
            return -1;
        }
        s->volume = (int)v;
    } else if (strcmp(words[0], "pause-when-left") == 0) {
        if (n != 2 || (strcmp(words[1], "yes") != 0 && strcmp(words[1], "no") != 0)) {
            *what = "pause-when-left is yes or no";
            return -1;
        }
        s->pause_when_left = strcmp(words[1], "yes") == 0;
    }
    return 0;
}

int settings_parse(const uint8_t *text, size_t size, host_settings *s, char *why, size_t why_size)
{
    if (size > SETTINGS_MAX_BYTES) {
        say(why, why_size, "the file is far too large for settings", 0);
        return -1;
    }
    // Starts from the caller's values, so a setting the text leaves out keeps them; *s is
    // untouched on every failure.
    host_settings next = *s;
    size_t at = 0;
    int line_number = 0;
    while (at < size) {
        line_number++;
        size_t end = at;
        while (end < size && text[end] != '\n')
            end++;
        // A line of 200 bytes passes and 201 is refused; that keeps the copy below inside line,
        // its last byte left for the zero.
        if (end - at > LINE_MAX) {
            say(why, why_size, "the line is too long", line_number);
            return -1;
        }
        char line[LINE_MAX + 1];
        memcpy(line, text + at, end - at);
        line[end - at] = 0;
        // A zero byte would hide the rest of the line from parse_line: for a, b, zero, c strlen
        // gives 2 and not 4.
        if (strlen(line) != end - at) {
            say(why, why_size, "a zero byte in the text", line_number);
            return -1;
        }
        const char *what = NULL;
        if (parse_line(line, &next, &what) != 0) {
            say(why, why_size, what, line_number);
            return -1;
        }
        at = end < size ? end + 1 : end;
    }
    // Checked after the last line, because the device and keys lines may come in either order and
    // each bears on the other.
    const char *fault = keys_fault(&next);
    if (fault) {
        if (why && why_size > 0)
            snprintf(why, why_size, "%s", fault);
        return -1;
    }
    *s = next;
    return 0;
}

// ---- writing

size_t settings_format(const host_settings *s, char *out, size_t size)
{
    int n = snprintf(out, size,
                     "# Farfold's settings, written by the game when you define the keys, choose "
                     "a steering\n# device or change the volume. Key codes are PC scan codes "
                     "(-1: none), in the order\n# faster, slower, pitch up, pitch down, roll "
                     "left, roll right, fire.\n"
                     "keys %d %d %d %d %d %d %d\ndevice %s\ncentre %d %d\nvolume %d\n"
                     "pause-when-left %s\n",
                     s->keys[0], s->keys[1], s->keys[2], s->keys[3], s->keys[4], s->keys[5],
                     s->keys[6], device_names[s->device <= DEVICE_MOUSE ? s->device : 0],
                     s->centre_x, s->centre_y, s->volume, s->pause_when_left ? "yes" : "no");
    // snprintf returns the length the full text needs, so n >= size means it was cut short; 0
    // tells the caller not to write it.
    if (n < 0 || (size_t)n >= size)
        return 0;
    return (size_t)n;
}

int settings_path(char *out, size_t size)
{
    char folder[PATH_MAX_BYTES];
    return files_user_folder(folder, sizeof folder) &&
           files_join(out, size, folder, "settings.txt");
}

static int same(const host_settings *a, const host_settings *b)
{
    // Compared field by field, so padding bytes play no part. A setting left out here would not be
    // saved when it alone changed.
    for (int k = 0; k < SETTINGS_KEYS; k++)
        if (a->keys[k] != b->keys[k])
            return 0;
    return a->device == b->device && a->centre_x == b->centre_x && a->centre_y == b->centre_y &&
           a->volume == b->volume && a->pause_when_left == b->pause_when_left;
}

static host_settings kept;  // what the file holds, as last read or written
static int kept_known;
static int save_failed;

int settings_load(host_settings *s)
{
    // Without a usable file kept holds the values passed in, so saving them unchanged writes
    // nothing and leaves a faulty file as it is.
    kept = *s;
    kept_known = 1;
    save_failed = 0;
    char path[PATH_MAX_BYTES];
    if (!settings_path(path, sizeof path))
        return 0;
    const char *cause = NULL;
    FILE *f = files_open_read(path, &cause);
    if (!f)
        return 0;  // none yet: the first run, and the release's own keys
    // One byte more than allowed, so a file that is too large shows as such to settings_parse, not
    // as a shortened text.
    char text[SETTINGS_MAX_BYTES + 1];
    size_t size = fread(text, 1, sizeof text, f);
    int bad = ferror(f);
    fclose(f);
    char why[96] = "cannot be read";
    if (bad || settings_parse((const uint8_t *)text, size, s, why, sizeof why) != 0) {
        fprintf(stderr, "%s: %s: the release's keys and the default sound are used\n", path, why);
        return 0;
    }
    kept = *s;
    return 1;
}

int settings_save(const host_settings *s)
{
    if (kept_known && same(&kept, s))
        return 0;
    // Set before the write, so a failed write is not tried again until the settings change once
    // more.
    kept = *s;
    kept_known = 1;
    char path[PATH_MAX_BYTES], folder[PATH_MAX_BYTES], text[SETTINGS_MAX_BYTES];
    size_t n = settings_format(s, text, sizeof text);
    // The order matters: the folder has to be there before the file is written, and the first
    // failure skips the rest.
    int ok = n > 0 && settings_path(path, sizeof path) &&
             files_user_folder(folder, sizeof folder) && files_make_folders(folder) &&
             files_write_whole(path, text, (long)n) == 0;
    if (ok)
        return 0;
    if (!save_failed)
        fprintf(stderr,
                "%s: cannot be written: the keys and sound set now last for this run only\n",
                settings_path(path, sizeof path) ? path : "settings.txt");
    save_failed = 1;
    return -1;
}
