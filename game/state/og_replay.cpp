// Recordings: encoding and bounds-checked decoding (layout in og_replay.h).
#include "game/state/og_replay.h"

#include <string.h>

#include "game/state/og_data.h"
#include "game/state/og_game.h"

// Turns a recording into bytes and back. The writers fill a caller's buffer through a bounded
// out_buf and return the number of bytes written, or 0 when a value is refused or the room runs
// out; the caller gathers items into a payload and frames it with og_replay_put_block_head.
// Reading starts with og_replay_open, which checks the header and leaves the reader just past it.
// Each og_replay_next call then gives one item, first taking and checking a whole block when the
// current one is used up. Damage is kept in the reader and ends the reading.
static const uint8_t magic[8] = {'F', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};

enum {
    // 8 magic, 2 format, 2 header length, 4 + 4 digests, 1 sound device, 1 fixes, 3 boot time and
    // 1 version length make 26. The version text follows, then the 4-byte checksum that HEADER_MIN
    // adds.
    HEADER_FIXED = 26,  // magic .. version length
    HEADER_MIN = HEADER_FIXED + 4,
    STEP_PERIODS = 1,
    STEP_KEYS = 2,
    STEP_FIELDS = 4,
    STEP_QUIT = 8,
    // The four flags together: 1 + 2 + 4 + 8. get_step refuses a step tag with a flag bit outside
    // this mask.
    STEP_FLAGS = 15,
    VARINT_BYTES = 3,  // enough for every count the format allows (up to 2^21 - 1)
};

// The standard FNV 32-bit starting value. Header and block sums both start here, in the writer and
// the reader alike, so changing it makes existing recordings fail their checks.
static const uint32_t FNV32_START = 2166136261u;

// The block's number goes into the sum ahead of its payload, so an intact block that was moved,
// repeated or left behind by a lost neighbour still fails the check. The number is spelled out low
// byte first to keep the sum independent of the host's byte order.
static uint32_t block_sum(uint32_t index, const uint8_t *payload, uint32_t length)
{
    uint8_t number[4] = {(uint8_t)index, (uint8_t)(index >> 8), (uint8_t)(index >> 16),
                         (uint8_t)(index >> 24)};
    return og_data_digest_more(og_data_digest_more(FNV32_START, number, 4), payload, length);
}

// ---- writing

struct out_buf {
    uint8_t *p;
    // n is the part of room already used and stays at or below it, so room - n cannot wrap.
    size_t room, n;
    // Sticky: once set, put_bytes adds nothing more, which lets a writer chain many puts and test
    // for failure once at the end.
    int full;
};

static void put_bytes(out_buf *o, const void *bytes, size_t n)
{
    // A piece goes in whole or not at all: with room 10 and 8 used, 4 more bytes set full and
    // leave n at 8. Comparing with the remainder also avoids the overflow that n + o->n could
    // have.
    if (o->full || n > o->room - o->n) {
        o->full = 1;
        return;
    }
    // memcpy must not be given a null pointer even for zero bytes.
    if (n)
        memcpy(o->p + o->n, bytes, n);
    o->n += n;
}

static void put_u8(out_buf *o, unsigned v)
{
    uint8_t b = (uint8_t)v;
    put_bytes(o, &b, 1);
}

static void put_u16(out_buf *o, unsigned v)
{
    put_u8(o, v & 0xFF);
    put_u8(o, (v >> 8) & 0xFF);
}

static void put_u32(out_buf *o, uint32_t v)
{
    put_u16(o, v & 0xFFFF);
    put_u16(o, v >> 16);
}

// Low 7 bits first, with bit 7 set while more follow: 300 becomes 0xAC 0x02. This gives the
// shortest form, the one get_varint accepts.
static void put_varint(out_buf *o, uint32_t v)
{
    while (v >= 0x80) {
        put_u8(o, (v & 0x7F) | 0x80);
        v >>= 7;
    }
    put_u8(o, v);
}

static void le32(uint8_t *out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out[i] = (uint8_t)(v >> (8 * i));
}

// Second 60 passes, as a clock may report a leap second. The header holds no hour, so its callers
// pass 0.
static int time_ok(int hour, int minute, int second, int hundredths)
{
    return hour < 24 && minute < 60 && second < 61 && hundredths < 100;
}

// Printable ASCII only; an empty text passes. Bytes from 0x80 up fail whether char is signed
// (negative, below 0x20) or unsigned (above 0x7E).
static int version_ok(const char *text, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (text[i] < 0x20 || text[i] > 0x7E)
            return 0;
    return 1;
}

size_t og_replay_put_header(uint8_t *out, size_t room, const og_replay_header *h)
{
    // The search stays inside the array. Without a terminator n becomes the array's full size,
    // which the next test refuses.
    const char *zero = (const char *)memchr(h->version, 0, sizeof h->version);
    size_t n = zero ? (size_t)(zero - h->version) : sizeof h->version;
    if (n >= sizeof h->version || !version_ok(h->version, n) ||
        (h->sound_device != 1 && h->sound_device != 2) ||
        !time_ok(0, h->boot_minute, h->boot_second, h->boot_hundredths))
        return 0;
    out_buf o = {out, room, 0, 0};
    put_bytes(&o, magic, sizeof magic);
    put_u16(&o, OG_REPLAY_VERSION);
    // The stored length counts the entire header, checksum included: a 5-character version gives
    // 35.
    put_u16(&o, (unsigned)(HEADER_MIN + n));
    put_u32(&o, h->exe_digest);
    put_u32(&o, h->grf_digest);
    put_u8(&o, h->sound_device);
    put_u8(&o, h->fixes);
    put_u8(&o, h->boot_minute);
    put_u8(&o, h->boot_second);
    put_u8(&o, h->boot_hundredths);
    put_u8(&o, (unsigned)n);
    put_bytes(&o, h->version, n);
    if (o.full)
        return 0;
    // Covers every byte before the checksum itself; og_replay_open repeats it over length - 4
    // bytes.
    put_u32(&o, og_data_digest_more(FNV32_START, out, o.n));
    return o.full ? 0 : o.n;
}

// Refuses a bad step by setting full, which og_replay_put_item turns into its 0 result.
static void put_step(out_buf *o, const og_replay_item *s)
{
    if (s->periods > OG_REPLAY_PERIODS_MAX || s->key_count > OG_REPLAY_KEYS_MAX ||
        (s->key_count && !s->keys)) {
        o->full = 1;
        return;
    }
    // A zero count gets no flag and no bytes, because get_step treats a flagged count of 0 as
    // damage. A step with periods and quit alone has flags 1 + 8 = 9.
    unsigned flags = (s->periods ? STEP_PERIODS : 0) | (s->key_count ? STEP_KEYS : 0) |
                     (s->fields ? STEP_FIELDS : 0) | (s->quit ? STEP_QUIT : 0);
    put_u8(o, OG_REPLAY_STEP | flags);
    if (s->periods)
        put_varint(o, s->periods);
    if (s->key_count) {
        put_varint(o, s->key_count);
        put_bytes(o, s->keys, s->key_count);
    }
    if (!s->fields)
        return;
    // The mask tells the reader which values follow, so their order here must match get_step
    // exactly. Signed values travel as 16-bit two's complement: -2 is written FE FF and cast back
    // to int16_t on reading.
    put_u8(o, s->fields);
    if (s->fields & OG_REPLAY_MOUSE_PRESENT)
        put_u8(o, s->mouse_present);
    if (s->fields & OG_REPLAY_MOUSE_BUTTONS)
        put_u8(o, s->mouse_buttons);
    if (s->fields & OG_REPLAY_JOY_PRESENT)
        put_u8(o, s->joy_present);
    if (s->fields & OG_REPLAY_JOY_X)
        put_u16(o, (uint16_t)s->joy_x);
    if (s->fields & OG_REPLAY_JOY_Y)
        put_u16(o, (uint16_t)s->joy_y);
    if (s->fields & OG_REPLAY_JOY_BUTTONS)
        put_u8(o, s->joy_buttons);
    if (s->fields & OG_REPLAY_MOUSE_DX)
        put_u16(o, (uint16_t)s->mouse_dx);
    if (s->fields & OG_REPLAY_MOUSE_DY)
        put_u16(o, (uint16_t)s->mouse_dy);
}

// A list's names must each end inside their 13 bytes.
static int names_ok(const uint8_t *names, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        if (!memchr(names + (size_t)i * OG_REPLAY_NAME_SIZE, 0, OG_REPLAY_NAME_SIZE))
            return 0;
    return 1;
}

// Encodes one item. Every accepted kind writes at least its tag byte, so 0 can only mean failure;
// the buffer may hold part of the item by then.
size_t og_replay_put_item(uint8_t *out, size_t room, const og_replay_item *item)
{
    out_buf o = {out, room, 0, 0};
    switch (item->kind) {
    case OG_REPLAY_STEP:
        put_step(&o, item);
        break;
    case OG_REPLAY_PASS_END:
    case OG_REPLAY_END:
    case OG_REPLAY_IDLE_END:
        put_u8(&o, (unsigned)item->kind);
        break;
    case OG_REPLAY_START:
        if (!time_ok(item->hour, item->minute, item->second, item->hundredths))
            return 0;
        put_u8(&o, OG_REPLAY_START);
        put_u8(&o, item->hour);
        put_u8(&o, item->minute);
        put_u8(&o, item->second);
        put_u8(&o, item->hundredths);
        break;
    case OG_REPLAY_EXISTS:
        put_u8(&o, OG_REPLAY_EXISTS);
        // Any non-zero result is stored as 1, since the reader refuses larger values.
        put_u8(&o, item->result != 0);
        break;
    case OG_REPLAY_READ:
        // -1 is stored as FF FF FF FF and, like 0, is followed by no bytes. The upper limit is the
        // one og_replay_next enforces.
        if (item->result < -1 || item->result > OG_REPLAY_BLOCK_MAX / 2 ||
            (item->result > 0 && !item->bytes))
            return 0;
        put_u8(&o, OG_REPLAY_READ);
        put_u32(&o, (uint32_t)item->result);
        if (item->result > 0)
            put_bytes(&o, item->bytes, (size_t)item->result);
        break;
    case OG_REPLAY_WRITE:
        put_u8(&o, OG_REPLAY_WRITE);
        put_u32(&o, (uint32_t)item->result);
        break;
    case OG_REPLAY_ORIGIN:
        if (item->result < 0 || item->result > OG_FROM_GAME)
            return 0;
        put_u8(&o, OG_REPLAY_ORIGIN);
        put_u8(&o, (unsigned)item->result);
        break;
    case OG_REPLAY_LIST:
        if (item->result < 0 || item->result > OG_REPLAY_NAMES_MAX ||
            (item->result > 0 && !item->bytes) ||
            (item->result > 0 && !names_ok(item->bytes, (uint32_t)item->result)))
            return 0;
        put_u8(&o, OG_REPLAY_LIST);
        put_u16(&o, (unsigned)item->result);
        if (item->result > 0)
            put_bytes(&o, item->bytes, (size_t)item->result * OG_REPLAY_NAME_SIZE);
        break;
    default:
        return 0;
    }
    return o.full ? 0 : o.n;
}

// The index is not stored: the reader counts blocks from 0 and expects the same number in the sum,
// so blocks must be numbered from 0 without gaps. The length must be 1 to OG_REPLAY_BLOCK_MAX, or
// take_block refuses the block.
void og_replay_put_block_head(uint8_t out[OG_REPLAY_BLOCK_HEAD], uint32_t index,
                              const uint8_t *payload, uint32_t length)
{
    le32(out, length);
    le32(out + 4, block_sum(index, payload, length));
}

// ---- reading

// A bounded cursor: reading past `end` gives zeros and sets `bad`.
struct in_buf {
    const uint8_t *p;
    size_t at, end;
    int bad;
};

// A cursor already marked bad has nothing left, which makes the first failure final. Testing at
// against end first keeps the subtraction from wrapping.
static int left(const in_buf *in, size_t n)
{
    return !in->bad && in->at <= in->end && n <= in->end - in->at;
}

// The result points into the recording, not to a copy. A failed read leaves the cursor where it
// was.
static const uint8_t *get_bytes(in_buf *in, size_t n)
{
    if (!left(in, n)) {
        in->bad = 1;
        return NULL;
    }
    const uint8_t *b = in->p + in->at;
    in->at += n;
    return b;
}

static unsigned get_u8(in_buf *in)
{
    const uint8_t *b = get_bytes(in, 1);
    return b ? b[0] : 0;
}

static unsigned get_u16(in_buf *in)
{
    const uint8_t *b = get_bytes(in, 2);
    return b ? (unsigned)(b[0] | b[1] << 8) : 0;
}

static uint32_t get_u32(in_buf *in)
{
    const uint8_t *b = get_bytes(in, 4);
    return b ? (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24
             : 0;
}

// A count of up to three 7-bit groups, in its shortest form only; else `bad`.
static uint32_t get_varint(in_buf *in)
{
    uint32_t v = 0;
    for (int i = 0; i < VARINT_BYTES; i++) {
        unsigned b = get_u8(in);
        v |= (uint32_t)(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            // A last group of zero is padding: 0x85 0x00 would mean 5, which is written as 0x05.
            // Refusing it leaves each count a single encoding.
            if (i > 0 && b == 0)
                in->bad = 1;
            return in->bad ? 0 : v;
        }
    }
    // The third byte still announced another.
    in->bad = 1;
    return 0;
}

// Keeps the data pointer without copying, so the bytes must outlive the reader and the items it
// gives. og_replay_next may follow only after OG_REPLAY_OK, because the position of the first
// block is set last.
int og_replay_open(og_replay_reader *r, const uint8_t *data, size_t size, og_replay_header *h)
{
    memset(r, 0, sizeof *r);
    memset(h, 0, sizeof *h);
    r->data = data;
    r->size = size;
    // A file shorter than the magic counts as cut off when what it has matches the start of the
    // magic, and as no recording otherwise.
    if (!data || size < sizeof magic)
        return data && size > 0 && memcmp(data, magic, size) == 0 ? OG_REPLAY_CUT
                                                                  : OG_REPLAY_NOT_RECORDING;
    if (memcmp(data, magic, sizeof magic) != 0)
        return OG_REPLAY_NOT_RECORDING;
    in_buf in = {data, sizeof magic, size, 0};
    h->format = (uint16_t)get_u16(&in);
    unsigned length = get_u16(&in);
    if (in.bad)
        return OG_REPLAY_CUT;
    // Comes before the length checks, since another format need not keep this one's limits.
    if (h->format != OG_REPLAY_VERSION)
        return OG_REPLAY_OTHER_FORMAT;
    if (length < HEADER_MIN || length > OG_REPLAY_HEADER_MAX)
        return OG_REPLAY_DAMAGED;
    if (length > size)
        return OG_REPLAY_CUT;
    // Ends the cursor at the checksum, so no field can be read out of it.
    in.end = length - 4;
    h->exe_digest = get_u32(&in);
    h->grf_digest = get_u32(&in);
    h->sound_device = (uint8_t)get_u8(&in);
    h->fixes = (uint8_t)get_u8(&in);
    h->boot_minute = (uint8_t)get_u8(&in);
    h->boot_second = (uint8_t)get_u8(&in);
    h->boot_hundredths = (uint8_t)get_u8(&in);
    unsigned n = get_u8(&in);
    // A length with no space left for the terminator gives NULL and is refused below, which keeps
    // the later copy inside h->version.
    const uint8_t *version = n < sizeof h->version ? get_bytes(&in, n) : NULL;
    uint32_t sum = (uint32_t)data[length - 4] | (uint32_t)data[length - 3] << 8 |
                   (uint32_t)data[length - 2] << 16 | (uint32_t)data[length - 1] << 24;
    // Later versions of this format may add fields before the checksum; this one has none.
    if (!version || in.bad || in.at != in.end ||
        sum != og_data_digest_more(FNV32_START, data, length - 4) ||
        !version_ok((const char *)version, n) || (h->sound_device != 1 && h->sound_device != 2) ||
        !time_ok(0, h->boot_minute, h->boot_second, h->boot_hundredths))
        return OG_REPLAY_DAMAGED;
    memcpy(h->version, version, n);
    h->version[n] = 0;
    r->next_block = length;
    // at equal to end means no block is open, so the first og_replay_next takes the block at
    // next_block.
    r->at = r->end = length;
    return OG_REPLAY_OK;
}

// Records the first damage and moves both positions to their ends so that nothing more is read.
// Returns 0 for callers to pass straight on.
static int damaged(og_replay_reader *r, int kind, size_t at)
{
    r->damage = kind;
    r->damage_at = at;
    r->at = r->end;
    r->next_block = r->size;
    return 0;
}

// Takes the next block whole after checking it; 0 at the end of the data or at damage.
static int take_block(og_replay_reader *r)
{
    size_t at = r->next_block;
    // Data that stops exactly between blocks is not damage; without an end item, r->ended simply
    // stays 0.
    if (at >= r->size)
        return 0;
    if (r->size - at < OG_REPLAY_BLOCK_HEAD)
        return damaged(r, OG_REPLAY_CUT, at);
    const uint8_t *b = r->data + at;
    uint32_t length =
        (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    uint32_t sum =
        (uint32_t)b[4] | (uint32_t)b[5] << 8 | (uint32_t)b[6] << 16 | (uint32_t)b[7] << 24;
    // Tested before the remaining size, so an impossible length is reported as damage and not as a
    // cut file.
    if (length == 0 || length > OG_REPLAY_BLOCK_MAX)
        return damaged(r, OG_REPLAY_DAMAGED, at);
    // The head is known to fit, so this cannot wrap. With size 100, at 60 and length 40, 32 bytes
    // remain and the block is cut off.
    if (length > r->size - at - OG_REPLAY_BLOCK_HEAD)
        return damaged(r, OG_REPLAY_CUT, at);
    // The payload is checked before any item in it is decoded, and the block count rises only
    // after a match.
    if (sum != block_sum(r->blocks, b + OG_REPLAY_BLOCK_HEAD, length))
        return damaged(r, OG_REPLAY_DAMAGED, at);
    r->blocks++;
    r->at = at + OG_REPLAY_BLOCK_HEAD;
    r->end = r->at + length;
    r->next_block = r->end;
    return 1;
}

static void get_step(in_buf *in, unsigned flags, og_replay_item *item)
{
    if (flags & ~(unsigned)STEP_FLAGS) {
        in->bad = 1;
        return;
    }
    if (flags & STEP_PERIODS) {
        item->periods = get_varint(in);
        if (item->periods == 0 || item->periods > OG_REPLAY_PERIODS_MAX)
            in->bad = 1;
    }
    if (flags & STEP_KEYS) {
        item->key_count = get_varint(in);
        if (item->key_count == 0 || item->key_count > OG_REPLAY_KEYS_MAX)
            in->bad = 1;
        else
            item->keys = get_bytes(in, item->key_count);
    }
    item->quit = (flags & STEP_QUIT) != 0;
    if (!(flags & STEP_FIELDS))
        return;
    item->fields = (uint8_t)get_u8(in);
    if (item->fields == 0)
        in->bad = 1;
    if (item->fields & OG_REPLAY_MOUSE_PRESENT)
        item->mouse_present = (uint8_t)get_u8(in);
    if (item->fields & OG_REPLAY_MOUSE_BUTTONS)
        item->mouse_buttons = (uint8_t)get_u8(in);
    if (item->fields & OG_REPLAY_JOY_PRESENT)
        item->joy_present = (uint8_t)get_u8(in);
    if (item->fields & OG_REPLAY_JOY_X)
        item->joy_x = (int16_t)get_u16(in);
    if (item->fields & OG_REPLAY_JOY_Y)
        item->joy_y = (int16_t)get_u16(in);
    if (item->fields & OG_REPLAY_JOY_BUTTONS)
        item->joy_buttons = (uint8_t)get_u8(in);
    if (item->fields & OG_REPLAY_MOUSE_DX)
        item->mouse_dx = (int16_t)get_u16(in);
    if (item->fields & OG_REPLAY_MOUSE_DY)
        item->mouse_dy = (int16_t)get_u16(in);
}

// Gives 1 with an item, or 0 at the end or at damage; r->ended and r->damage tell which. keys and
// bytes in the item point into the recording.
int og_replay_next(og_replay_reader *r, og_replay_item *item)
{
    memset(item, 0, sizeof *item);
    if (r->ended || r->damage || !r->data)
        return 0;
    if (r->at >= r->end && !take_block(r))
        return 0;
    // Bounded by the current block, so an item cannot run on into the next one.
    in_buf in = {r->data, r->at, r->end, 0};
    unsigned tag = get_u8(&in);
    if (tag & OG_REPLAY_STEP) {
        item->kind = OG_REPLAY_STEP;
        get_step(&in, tag & 0x7F, item);
    } else {
        item->kind = (int)tag;
        switch (tag) {
        case OG_REPLAY_PASS_END:
        case OG_REPLAY_IDLE_END:
            break;
        case OG_REPLAY_END:
            // Later calls return 0 even if more data follows.
            r->ended = 1;
            break;
        case OG_REPLAY_START:
            item->hour = (uint8_t)get_u8(&in);
            item->minute = (uint8_t)get_u8(&in);
            item->second = (uint8_t)get_u8(&in);
            item->hundredths = (uint8_t)get_u8(&in);
            if (!time_ok(item->hour, item->minute, item->second, item->hundredths))
                in.bad = 1;
            break;
        case OG_REPLAY_EXISTS:
            item->result = (int32_t)get_u8(&in);
            if (item->result > 1)
                in.bad = 1;
            break;
        case OG_REPLAY_READ:
            item->result = (int32_t)get_u32(&in);
            if (item->result < -1 || item->result > OG_REPLAY_BLOCK_MAX / 2) {
                in.bad = 1;
            } else if (item->result > 0) {
                item->length = (uint32_t)item->result;
                item->bytes = get_bytes(&in, item->length);
            }
            break;
        case OG_REPLAY_WRITE:
            item->result = (int32_t)get_u32(&in);
            break;
        case OG_REPLAY_ORIGIN:
            item->result = (int32_t)get_u8(&in);
            if (item->result > OG_FROM_GAME)
                in.bad = 1;
            break;
        case OG_REPLAY_LIST:
            item->result = (int32_t)get_u16(&in);
            if (item->result > OG_REPLAY_NAMES_MAX) {
                in.bad = 1;
            } else {
                // An empty list is valid: its length is 0 and no name is checked.
                item->length = (uint32_t)item->result * OG_REPLAY_NAME_SIZE;
                item->bytes = get_bytes(&in, item->length);
                if (item->bytes && !names_ok(item->bytes, (uint32_t)item->result))
                    in.bad = 1;
            }
            break;
        default:
            in.bad = 1;
            break;
        }
    }
    if (in.bad) {
        // Reports where the bad item starts, while take_block reports the start of the block. The
        // item is cleared so that half-read values do not reach the caller.
        size_t at = r->at;
        memset(item, 0, sizeof *item);
        return damaged(r, OG_REPLAY_DAMAGED, at);
    }
    r->at = in.at;
    return 1;
}

const char *og_replay_error(int code)
{
    switch (code) {
    case OG_REPLAY_OK:
        return "ok";
    case OG_REPLAY_NOT_RECORDING:
        return "not a Farfold recording";
    case OG_REPLAY_OTHER_FORMAT:
        return "recorded in a format this version does not read";
    case OG_REPLAY_CUT:
        return "cut off";
    case OG_REPLAY_DAMAGED:
        return "damaged";
    default:
        return "unreadable";
    }
}

uint64_t og_replay_digest(const og_game *g)
{
    // From the first game field to the end of the last one: the record's tail padding is left
    // out, since its length follows the host's pointer size (the header holds pointers) and a
    // recording must end on one digest on every build, 32-bit web included.
    const uint8_t *p = (const uint8_t *)g;
    // event_count has to stay the last field and fixes the first one hashed: a field placed
    // outside that span would not affect the digest.
    const size_t end = offsetof(og_game, event_count) + sizeof g->event_count;
    uint64_t h = 14695981039346656037ull;
    // 64-bit FNV-1a: xor the byte in, then multiply. Swapping the two steps gives a different
    // digest.
    for (size_t i = offsetof(og_game, fixes); i < end; i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
