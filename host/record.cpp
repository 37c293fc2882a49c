// Recording: items gather in a block that is written out whole at the end of a pass once
// enough has gathered, so a recording that is cut off ends on a whole block.
#include "host/record.h"

#include <stdio.h>
#include <string.h>

#include "host/files.h"

enum {
    FLUSH_BYTES = 4096,  // a block goes out once it holds this much...
    FLUSH_PASSES = 25,   // ...or this many passes (about a second of flight)
    PATH_BYTES = 1100,
};

static FILE *file;
static char path_copy[PATH_BYTES];
static uint8_t block[OG_REPLAY_BLOCK_MAX];
static uint32_t block_used;
static uint32_t blocks;
static int passes_in_block;
static int first_in_pass;

// The step being gathered.
static og_replay_item step;
static uint8_t step_keys[OG_REPLAY_KEYS_MAX];
static uint8_t before_mouse_present, before_mouse_buttons, before_joy_present, before_joy_buttons;
static int16_t before_joy_x, before_joy_y, before_mouse_dx, before_mouse_dy;

static void stop(const char *why)
{
    if (!file)
        return;
    fprintf(stderr, "%s: %s: the recording stops here\n", path_copy, why);
    fclose(file);
    file = NULL;
}

static void flush_block(void)
{
    if (!file || block_used == 0)
        return;
    uint8_t head[OG_REPLAY_BLOCK_HEAD];
    og_replay_put_block_head(head, blocks, block, block_used);
    if (fwrite(head, 1, sizeof head, file) != sizeof head ||
        fwrite(block, 1, block_used, file) != block_used || fflush(file) != 0) {
        stop("cannot be written");
        return;
    }
    blocks++;
    block_used = 0;
    passes_in_block = 0;
}

static void put(const og_replay_item *item)
{
    if (!file)
        return;
    size_t n = og_replay_put_item(block + block_used, sizeof block - block_used, item);
    if (n == 0 && block_used > 0) {
        flush_block();
        n = og_replay_put_item(block + block_used, sizeof block - block_used, item);
    }
    if (n == 0) {
        stop("holds something too large to record");
        return;
    }
    block_used += (uint32_t)n;
}

// Whether a recording may be written at path: nothing there, an empty file or an earlier
// recording (said in one line, as it is replaced). Anything else is left as it is, with one
// line: a link, a device, a pipe or a folder would be replaced by a plain file (the rename
// takes the place of the name, not of what it points at), and a read-only file or a file
// that is no recording is the player's, not ours to replace.
static int may_write(const char *path)
{
    int read_only = 0;
    int what = files_what(path, &read_only);
    const char *refused = NULL;
    if (what == FILES_OTHER)
        refused = "not a regular file";
    else if (what == FILES_REGULAR && read_only)
        refused = "read-only";
    if (!refused && what == FILES_REGULAR) {
        const char *cause = NULL;
        FILE *f = files_open_read(path, &cause);
        uint8_t start[OG_REPLAY_HEADER_MAX];
        size_t n = f ? fread(start, 1, sizeof start, f) : 0;
        if (f)
            fclose(f);
        og_replay_reader r;
        og_replay_header h;
        if (!f)
            refused = cause;
        else if (n > 0 && og_replay_open(&r, start, n, &h) == OG_REPLAY_NOT_RECORDING)
            refused = "not a recording, and only a recording is replaced";
        else if (n > 0)
            fprintf(stderr, "%s: the recording there is replaced\n", path);
    }
    if (!refused)
        return 1;
    fprintf(stderr, "%s: %s: the game is not recorded\n", path, refused);
    return 0;
}

int record_open(const char *path, const og_replay_header *h)
{
    record_close();
    if (!may_write(path))
        return -1;
    uint8_t head[OG_REPLAY_HEADER_MAX];
    size_t n = og_replay_put_header(head, sizeof head, h);
    if (strlen(path) >= sizeof path_copy || n == 0 || files_write_whole(path, head, (long)n) != 0 ||
        !(file = files_open(path, "ab"))) {
        fprintf(stderr, "%s: cannot be written: the game is not recorded\n", path);
        return -1;
    }
    memcpy(path_copy, path, strlen(path) + 1);
    block_used = 0;
    blocks = 0;
    passes_in_block = 0;
    first_in_pass = 1;
    memset(&step, 0, sizeof step);
    return 0;
}

int record_on(void) { return file != NULL; }

void record_pump_begin(const og_game *g)
{
    memset(&step, 0, sizeof step);
    step.kind = OG_REPLAY_STEP;
    step.keys = step_keys;
    before_mouse_present = g->mouse_present;
    before_mouse_buttons = g->mouse_buttons;
    before_joy_present = g->joy_present;
    before_joy_x = g->joy_x;
    before_joy_y = g->joy_y;
    before_joy_buttons = g->joy_buttons;
    before_mouse_dx = g->mouse_dx;
    before_mouse_dy = g->mouse_dy;
}

void record_key(uint8_t code)
{
    // One pump hands over a few codes; thousands at once would be a stuck device, and what
    // a step cannot hold is left out.
    if (step.key_count < OG_REPLAY_KEYS_MAX)
        step_keys[step.key_count++] = code;
}

// What the pump changed, as the fields the replay sets (mouse motion as what was added).
void record_pump_end(const og_game *g, int quit)
{
    uint8_t f = 0;
    if (g->mouse_present != before_mouse_present)
        f |= OG_REPLAY_MOUSE_PRESENT;
    if (g->mouse_buttons != before_mouse_buttons)
        f |= OG_REPLAY_MOUSE_BUTTONS;
    if (g->joy_present != before_joy_present)
        f |= OG_REPLAY_JOY_PRESENT;
    if (g->joy_x != before_joy_x)
        f |= OG_REPLAY_JOY_X;
    if (g->joy_y != before_joy_y)
        f |= OG_REPLAY_JOY_Y;
    if (g->joy_buttons != before_joy_buttons)
        f |= OG_REPLAY_JOY_BUTTONS;
    if (g->mouse_dx != before_mouse_dx)
        f |= OG_REPLAY_MOUSE_DX;
    if (g->mouse_dy != before_mouse_dy)
        f |= OG_REPLAY_MOUSE_DY;
    step.fields = f;
    step.mouse_present = g->mouse_present;
    step.mouse_buttons = g->mouse_buttons;
    step.joy_present = g->joy_present;
    step.joy_x = g->joy_x;
    step.joy_y = g->joy_y;
    step.joy_buttons = g->joy_buttons;
    step.mouse_dx = (int16_t)(uint16_t)((uint16_t)g->mouse_dx - (uint16_t)before_mouse_dx);
    step.mouse_dy = (int16_t)(uint16_t)((uint16_t)g->mouse_dy - (uint16_t)before_mouse_dy);
    step.quit = quit != 0;
}

void record_step(uint32_t periods)
{
    step.periods =
        periods < (uint32_t)OG_REPLAY_PERIODS_MAX ? periods : (uint32_t)OG_REPLAY_PERIODS_MAX;
    // A step that changed nothing matters only as the pass's first: the replay's waits and
    // idles run on the steps that follow, whose effects alone decide where they end.
    int empty = step.periods == 0 && step.key_count == 0 && step.fields == 0 && !step.quit;
    if (!empty || first_in_pass)
        put(&step);
    first_in_pass = 0;
    memset(&step, 0, sizeof step);
    step.kind = OG_REPLAY_STEP;
    step.keys = step_keys;
}

// An item that carries no more than its kind, and a file operation's answer and bytes.
static void put_plain(int kind, int32_t result, const uint8_t *bytes)
{
    og_replay_item item;
    memset(&item, 0, sizeof item);
    item.kind = kind;
    item.result = result;
    item.bytes = bytes;
    put(&item);
}

void record_start(int hour, int minute, int second, int hundredths)
{
    og_replay_item item;
    memset(&item, 0, sizeof item);
    item.kind = OG_REPLAY_START;
    item.hour = (uint8_t)hour;
    item.minute = (uint8_t)minute;
    item.second = (uint8_t)second;
    item.hundredths = (uint8_t)hundredths;
    put(&item);
}

void record_idle_end(void) { put_plain(OG_REPLAY_IDLE_END, 0, NULL); }

void record_pass_end(void)
{
    put_plain(OG_REPLAY_PASS_END, 0, NULL);
    first_in_pass = 1;
    if (++passes_in_block >= FLUSH_PASSES || block_used >= FLUSH_BYTES)
        flush_block();
}

void record_close(void)
{
    if (!file)
        return;
    put_plain(OG_REPLAY_END, 0, NULL);
    flush_block();
    if (file && fclose(file) != 0)
        fprintf(stderr, "%s: cannot be written: the recording may end early\n", path_copy);
    file = NULL;
}

// ---- file operations

static const og_io *inner(void *context) { return (const og_io *)context; }

static int io_exists(void *context, const char *name)
{
    const og_io *io = inner(context);
    int r = io->exists ? io->exists(io->context, name) : 0;
    put_plain(OG_REPLAY_EXISTS, r != 0, NULL);
    return r;
}

static long io_read_file(void *context, const char *name, void *buffer, long capacity)
{
    const og_io *io = inner(context);
    long r = io->read_file ? io->read_file(io->context, name, buffer, capacity) : -1;
    put_plain(OG_REPLAY_READ, r < 0 ? -1 : (int32_t)r, (const uint8_t *)buffer);
    return r;
}

static long io_write_file(void *context, const char *name, const void *bytes, long length)
{
    const og_io *io = inner(context);
    long r = io->write_file ? io->write_file(io->context, name, bytes, length) : -1;
    put_plain(OG_REPLAY_WRITE, r < 0 ? -1 : (int32_t)r, NULL);
    return r;
}

static int io_list(void *context, char (*names)[13], int max)
{
    const og_io *io = inner(context);
    int n = io->list ? io->list(io->context, names, max) : 0;
    put_plain(OG_REPLAY_LIST,
              n < 0                     ? 0
              : n > OG_REPLAY_NAMES_MAX ? OG_REPLAY_NAMES_MAX
                                        : n,
              (const uint8_t *)names);
    return n;
}

static int io_origin(void *context, const char *name)
{
    const og_io *io = inner(context);
    int r = io->origin ? io->origin(io->context, name) : 0;
    int known = r == OG_FROM_SAVES || r == OG_FROM_GAME ? r : 0;
    put_plain(OG_REPLAY_ORIGIN, known, NULL);
    return known;
}

const og_io record_io_calls = {NULL, io_exists, io_read_file, io_write_file, io_list, io_origin};
