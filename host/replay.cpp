// Replaying: the recording is read whole, checked once through to its end (so a damaged file
// is named before the replay starts), then handed out item by item with one item of
// look-ahead.
#include "host/replay.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/state/og_keys.h"
#include "host/files.h"

// Plays a recorded run back from one set of static variables, so one recording is open at a time.
// Opening checks the header, walks a copy of the reader to count whole passes, then loads the
// first item into `next`. From there a call looks at the kind of `next`, uses its values and has
// take bring in the following one. A call that demands one kind and meets another goes through
// out_of_step, which ends the replay; queries and optional items answer 0 and leave the item in
// place.
enum { PATH_BYTES = 1100 };

static uint8_t *bytes;
static og_replay_reader reader;
static og_replay_item next;
static int has_next;
static int done;
static int passes;
static char path_copy[PATH_BYTES];
static char version[OG_REPLAY_VERSION_TEXT];

// Fills `next` only when it is empty, so calling it twice loses nothing. The END item is never
// handed out: it is turned into done, just like having no further item.
static void look_ahead(void)
{
    if (!has_next && !done) {
        has_next = og_replay_next(&reader, &next);
        if (has_next && next.kind == OG_REPLAY_END)
            has_next = 0;
        if (!has_next)
            done = 1;
    }
}

// Overwrites `next`, so a caller must have copied what it needs, also through a pointer got from
// expect, before calling this.
static void take(void)
{
    has_next = 0;
    look_ahead();
}

// Where the replay parted from the run: said once, and nothing more is handed out.
static void out_of_step(void)
{
    if (done)
        return;
    done = 1;
    has_next = 0;
    // passes counts finished passes, so the one under way is passes + 1: after 4 whole passes the
    // line says pass 5.
    fprintf(stderr,
            "%s: the replay went out of step at pass %d (recorded by Farfold %s): it stops there\n",
            path_copy, passes + 1, version);
}

// Can be called with nothing open: free accepts NULL. done becomes 1, so later calls are given
// nothing.
void replay_close(void)
{
    free(bytes);
    bytes = NULL;
    memset(&reader, 0, sizeof reader);
    has_next = 0;
    done = 1;
    passes = 0;
}

int replay_open(const char *path, uint32_t exe_digest, uint32_t grf_digest, og_replay_header *h,
                char *why, size_t why_size)
{
    replay_close();
    size_t size = 0;
    const char *cause = NULL;
    uint8_t *data = files_slurp(path, &size, &cause);
    if (!data) {
        snprintf(why, why_size, "%s: cannot be read: %s: nothing to replay\n", path, cause);
        return -1;
    }
    return replay_open_bytes(data, size, path, exe_digest, grf_digest, h, why, why_size);
}

int replay_open_bytes(uint8_t *data, size_t size, const char *path, uint32_t exe_digest,
                      uint32_t grf_digest, og_replay_header *h, char *why, size_t why_size)
{
    // Frees the previous recording, so data must be a buffer of its own and not the one already
    // being replayed.
    replay_close();
    int r = og_replay_open(&reader, data, size, h);
    if (r != OG_REPLAY_OK) {
        snprintf(why, why_size, "%s: %s: nothing to replay\n", path, og_replay_error(r));
        free(data);
        return -1;
    }
    // The program is compared first, so when both digests differ the message names ORVAX.EXE.
    const char *other = h->exe_digest != exe_digest   ? "ORVAX.EXE"
                        : h->grf_digest != grf_digest ? "ORVAX.GRF"
                                                      : NULL;
    if (other) {
        snprintf(why, why_size, "%s: recorded on another %s than this one: not replayed\n", path,
                 other);
        free(data);
        return -1;
    }
    // One walk to the end names a damaged or cut-off file now, with how far it replays.
    og_replay_reader scan = reader;
    og_replay_item item;
    // The walk moves the copy, leaving reader at the first item for look_ahead below.
    int whole_passes = 0;
    while (og_replay_next(&scan, &item))
        if (item.kind == OG_REPLAY_PASS_END)
            whole_passes++;
    const char *broken = scan.damage == OG_REPLAY_DAMAGED ? "damaged" : "cut off";
    if (whole_passes == 0) {
        // Not even the boot's pass is whole: there is no game to replay.
        snprintf(why, why_size, "%s: %s inside its first pass: nothing to replay\n", path,
                 scan.damage || !scan.ended ? broken : "ended");
        free(data);
        return -1;
    }
    if (scan.damage || !scan.ended)
        fprintf(stderr, "%s: %s after pass %d: replayed up to there\n", path, broken, whole_passes);
    bytes = data;
    snprintf(path_copy, sizeof path_copy, "%s", path);
    memcpy(version, h->version, sizeof version);
    // Must come before look_ahead: replay_close left done at 1, and with that nothing would be
    // read.
    done = 0;
    look_ahead();
    return 0;
}

// Stays 1 after the items have run out or gone out of step, until replay_close; replay_done tells
// those cases.
int replay_on(void) { return bytes != NULL; }

int replay_step_next(void) { return has_next && next.kind == OG_REPLAY_STEP; }

int replay_step(og_game *g, uint32_t *periods, int *quit)
{
    *periods = 0;
    *quit = 0;
    if (!replay_step_next())
        return 0;
    for (uint32_t i = 0; i < next.key_count; i++)
        og_key_event(g, next.keys[i]);
    // Only fields whose bit is set are stored; the others keep the value g already has.
    uint8_t f = next.fields;
    if (f & OG_REPLAY_MOUSE_PRESENT)
        g->mouse_present = next.mouse_present;
    if (f & OG_REPLAY_MOUSE_BUTTONS)
        g->mouse_buttons = next.mouse_buttons;
    if (f & OG_REPLAY_JOY_PRESENT)
        g->joy_present = next.joy_present;
    if (f & OG_REPLAY_JOY_X)
        g->joy_x = next.joy_x;
    if (f & OG_REPLAY_JOY_Y)
        g->joy_y = next.joy_y;
    if (f & OG_REPLAY_JOY_BUTTONS)
        g->joy_buttons = next.joy_buttons;
    // Motion is added to what g holds, unlike the fields above, which replace it. The sum is made
    // unsigned and wraps at 16 bits: 32767 + 2 gives -32767.
    if (f & OG_REPLAY_MOUSE_DX)
        g->mouse_dx = (int16_t)(uint16_t)((uint16_t)g->mouse_dx + (uint16_t)next.mouse_dx);
    if (f & OG_REPLAY_MOUSE_DY)
        g->mouse_dy = (int16_t)(uint16_t)((uint16_t)g->mouse_dy + (uint16_t)next.mouse_dy);
    *periods = next.periods;
    *quit = next.quit;
    take();
    return 1;
}

int replay_pass_end(void)
{
    if (has_next && next.kind == OG_REPLAY_PASS_END) {
        passes++;
        take();
        return 1;
    }
    // Running out here is the quiet end; only a different item still waiting counts as out of
    // step.
    if (has_next)
        out_of_step();
    return 0;
}

int replay_idle_end(void)
{
    // Another kind is no error here: the item stays for the next call that wants it.
    if (!has_next || next.kind != OG_REPLAY_IDLE_END)
        return 0;
    take();
    return 1;
}

// The next item when it is of the kind asked for; else the replay is out of step.
static const og_replay_item *expect(int kind)
{
    if (has_next && next.kind == kind)
        return &next;
    out_of_step();
    return NULL;
}

int replay_start(int *hour, int *minute, int *second, int *hundredths)
{
    const og_replay_item *item = expect(OG_REPLAY_START);
    if (!item)
        return 0;
    *hour = item->hour;
    *minute = item->minute;
    *second = item->second;
    *hundredths = item->hundredths;
    take();
    return 1;
}

void replay_stop(void) { out_of_step(); }

int replay_done(void) { return done; }

int replay_passes(void) { return passes; }

// ---- file operations

static int io_exists(void *context, const char *name)
{
    (void)context;
    (void)name;
    // The name asked for is not compared with the recording: only the order and kind of the calls
    // matter.
    const og_replay_item *item = expect(OG_REPLAY_EXISTS);
    int r = item ? item->result : 0;
    if (item)
        take();
    return r;
}

static long io_read_file(void *context, const char *name, void *buffer, long capacity)
{
    (void)context;
    (void)name;
    const og_replay_item *item = expect(OG_REPLAY_READ);
    if (!item)
        return -1;
    // The run's read gave at most what the game asked for; more means another call.
    if (item->result > capacity || (item->result > 0 && !buffer)) {
        out_of_step();
        return -1;
    }
    long r = item->result;
    if (r > 0)
        memcpy(buffer, item->bytes, (size_t)r);
    take();
    return r;
}

static long io_write_file(void *context, const char *name, const void *data, long length)
{
    (void)context;
    (void)name;
    (void)data;
    (void)length;
    const og_replay_item *item = expect(OG_REPLAY_WRITE);
    long r = item ? item->result : -1;
    if (item)
        take();
    return r;
}

static int io_list(void *context, char (*names)[13], int max)
{
    (void)context;
    const og_replay_item *item = expect(OG_REPLAY_LIST);
    if (!item)
        return 0;
    // names has room for max entries, so a longer recorded list is refused before anything is
    // copied.
    if (item->result > max || (item->result > 0 && !names)) {
        out_of_step();
        return 0;
    }
    int n = item->result;
    for (int i = 0; i < n; i++)
        memcpy(names[i], item->bytes + (size_t)i * OG_REPLAY_NAME_SIZE, OG_REPLAY_NAME_SIZE);
    take();
    return n;
}

static int io_origin(void *context, const char *name)
{
    (void)context;
    (void)name;
    // A recording made before the question existed goes straight on: the box then says
    // nothing, as it did in that run.
    if (!has_next || next.kind != OG_REPLAY_ORIGIN)
        return 0;
    int r = next.result;
    take();
    return r;
}

const og_io replay_io_calls = {NULL, io_exists, io_read_file, io_write_file, io_list, io_origin};
