// The AdLib sound-effect engine.
#include "game/sound/og_adfx.h"

#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

// Plays sound effects on the AdLib chip by interpreting byte scripts that lie in a driver memory
// image. og_adfx_install points at the effect table and resets the chip and the queue;
// og_adfx_queue puts effect ids in a ring; og_adfx_tick divides its calls down to effects_update,
// which starts the queued effects, gives voices 9 to 0 their turn and advances the global beat. A
// voice's turn counts its current item down, has run fetch further items when the count reaches 0,
// then applies its modulations. Voice records, queue and globals share g->adfx_vars, reached by
// 16-bit address through rd and wr.
enum {
    CONTROL_VOICE = 9,  // the voice without a chip channel
    DRUM_VOICE = 6,     // voices 6-8 are the drums while rhythm mode is on
    KEY_ON = 0x20,
    RHYTHM_ON = 0x20,
    LEVEL_MAX = 63,
    QUEUE_MASK = 15,
    // A voice that runs out of items this many updates in a row without a stop ends: after
    // 65536 items without a stop, as the driver ends such a script.
    YIELD_LIMIT = 65536 / OG_ADFX_ITEMS_PER_UPDATE,
    SWEEP_LOW = 0x185,   // a falling sweep below this doubles the F-number a block lower
    SWEEP_HIGH = 0x2DE,  // a rising one at or above this halves it a block higher
};

// rd uses OG_ADFX_MEMORY as the bound for indexing og_drv_initial, so the two sizes must agree.
static_assert((int)OG_ADFX_MEMORY == (int)OG_DRV_SIZE,
              "reads below the end of the image come from it");
static_assert(65536 % OG_ADFX_ITEMS_PER_UPDATE == 0, "a runaway script ends after 65536 items");
static_assert(OG_ADFX_WINDOW_END - OG_ADFX_WINDOW + 1 == sizeof(((og_game *)0)->adfx_vars),
              "the window is the record's copy");

// ---- driver memory: the one way in and out

// The place of a in the window, or a number past its end (one test instead of two: every
// item of a script reads through here).
static unsigned window_index(uint16_t a) { return (uint16_t)(a - OG_ADFX_WINDOW); }

enum { WINDOW_BYTES = OG_ADFX_WINDOW_END - OG_ADFX_WINDOW + 1 };

// Addresses in the window give the live copy in g, other addresses below OG_ADFX_MEMORY give the
// unchanging image, and the rest read as 0. Any 16-bit address a script supplies therefore has a
// defined value.
static inline uint8_t rd(const og_game *g, uint16_t a)
{
    unsigned w = window_index(a);
    if (w < WINDOW_BYTES)
        return g->adfx_vars[w];
    return a < OG_ADFX_MEMORY ? og_drv_initial[a] : 0;
}

// Words are stored low byte first. The second address wraps at 16 bits, and each byte is looked up
// on its own, so a word may straddle the window's edge.
static inline uint16_t rd16(const og_game *g, uint16_t a)
{
    return (uint16_t)(rd(g, a) | rd(g, (uint16_t)(a + 1)) << 8);
}

uint8_t og_adfx_byte(const og_game *g, uint16_t a) { return rd(g, a); }

uint16_t og_adfx_word(const og_game *g, uint16_t a) { return rd16(g, a); }

// The handler word of opcode b (0x80-0xF0): the table lies in the image, outside the window.
static uint16_t handler_of(uint8_t b)
{
    // Opcodes 0x80 to 0xF0 give indices 0 to 0x70, which is 0x71 words. The assertion covers
    // exactly that many, so a caller must not pass a byte above 0xF0.
    static_assert(OG_ADFX_HANDLERS > OG_ADFX_WINDOW_END &&
                      OG_ADFX_HANDLERS + 2 * 0x71 <= OG_ADFX_MEMORY,
                  "the handler table is read from the image");
    int at = OG_ADFX_HANDLERS + 2 * (b & 0x7F);
    return (uint16_t)(og_drv_initial[at] | og_drv_initial[at + 1] << 8);
}

// Everything a script can aim anywhere: what falls outside the window is dropped.
static void wr(og_game *g, uint16_t a, uint8_t v)
{
    unsigned w = window_index(a);
    if (w < WINDOW_BYTES)
        g->adfx_vars[w] = v;
}

// The two halves are tested separately, so a word across the window's edge is stored in part.
static void wr16(og_game *g, uint16_t a, uint16_t v)
{
    wr(g, a, (uint8_t)v);
    wr(g, (uint16_t)(a + 1), (uint8_t)(v >> 8));
}

// Voice record fields, u being the record's address.
static uint8_t get(const og_game *g, uint16_t u, int field) { return rd(g, (uint16_t)(u + field)); }

static uint16_t get16(const og_game *g, uint16_t u, int field)
{
    return rd16(g, (uint16_t)(u + field));
}

static void set(og_game *g, uint16_t u, int field, int v)
{
    wr(g, (uint16_t)(u + field), (uint8_t)v);
}

static void set16(og_game *g, uint16_t u, int field, int v)
{
    wr16(g, (uint16_t)(u + field), (uint16_t)v);
}

// Voice records are found through a table of addresses in driver memory, not by multiplying. The
// result is an address for get and set, not a pointer.
static uint16_t record(const og_game *g, uint8_t v)
{
    return rd16(g, (uint16_t)(OG_ADFX_VOICES + 2 * v));
}

// The offset of the voice's first operator within the chip's register groups. Its second operator
// is 3 further on, hence pairs such as 0x40 + op and 0x43 + op.
static uint8_t voice_op(const og_game *g, uint8_t v)
{
    return rd(g, (uint16_t)(OG_ADFX_VOICE_OPS + v));
}

static void opl(og_game *g, int reg, int value) { og_opl(g, (uint8_t)reg, (uint8_t)value); }

// Subtracts a constant, rotates right by 3 and stores the result as the next seed. From the
// starting seed 0x1234, the subtraction gives 0xA47C and the rotation 0x948F. Each call moves the
// one sequence that all voices share.
static uint16_t advance_noise(og_game *g)
{
    uint16_t n = (uint16_t)(rd16(g, OG_ADFX_NOISE) - 0x6DB8);
    n = (uint16_t)(n >> 3 | n << 13);
    wr16(g, OG_ADFX_NOISE, n);
    return n;
}

// ---- voices

// Voice 9 has no channel to key, and voices 6-8 belong to the drums in rhythm mode.
static int keyless(const og_game *g, uint8_t v)
{
    return v == CONTROL_VOICE || (rd(g, OG_ADFX_RHYTHM_BITS) && v >= DRUM_VOICE);
}

// Clears the key bit but keeps the block and F-number bits, so the note dies away at its own
// pitch. The record's copy must follow the register, because the chip's registers cannot be read
// back.
static void release_note(og_game *g, uint16_t u, uint8_t v)
{
    if (keyless(g, v))
        return;
    uint8_t b0 = (uint8_t)(get(g, u, OG_FX_REG_B0) & ~KEY_ON);
    set(g, u, OG_FX_REG_B0, b0);
    opl(g, 0xB0 + v, b0);
}

// Resets a record from OG_FX_SCRIPT on. A few fields need something other than 0: a tempo of 0
// would never step the voice, and a release point of 1 keys a note off one beat before the next
// item, so that the next key-on is heard as a new attack.
static void clear(og_game *g, uint16_t u)
{
    for (int i = OG_FX_SCRIPT; i < OG_FX_RECORD; i++)
        set(g, u, i, 0);
    set(g, u, OG_FX_TEMPO, 0xFF);
    set16(g, u, OG_FX_HOOK_A, OG_FX_HOOK_NONE);
    set16(g, u, OG_FX_HOOK_B, OG_FX_HOOK_NONE);
    set(g, u, OG_FX_RELEASE_AT, 1);
}

// Priority 0 lets a later effect of priority 0 or more take the voice. The count is left alone:
// voice_update has counted it down to 0 before running the script, and effects_update passes over
// a voice whose count is 0.
static void finish(og_game *g, uint16_t u, uint8_t v)
{
    set(g, u, OG_FX_PRIORITY, 0);
    set16(g, u, OG_FX_SCRIPT, 0);
    release_note(g, u, v);
}

static void length(og_game *g, uint16_t u, uint8_t d)
{
    // run looks at this byte, not at the voice's count, to decide whether the item holds the
    // script. A length of 0 thus lets the script go on even if a random part makes the count
    // non-zero.
    wr(g, OG_ADFX_LAST_LENGTH, d);
    uint8_t random_mask = get(g, u, OG_FX_RANDOM_LENGTH);
    // The mask picks bits of the noise to add: with length 10 and mask 7 the count is 10 to 17.
    // The sum is stored in 8 bits, and the gate keeps its earlier value.
    if (random_mask) {
        set(g, u, OG_FX_COUNT, d + (random_mask & advance_noise(g)));
        return;
    }
    uint8_t eighths = get(g, u, OG_FX_GATE_EIGHTHS);
    // The gate is the count still left when the note is released, not the time it sounds. Length
    // 48 with 6 eighths gives 48 / 8 * 6 = 36, so release comes after 12 beats. Dividing first
    // drops the remainder: length 20 with 3 eighths gives 6. With 0 eighths the last gate stays in
    // force.
    if (eighths)
        set(g, u, OG_FX_GATE, d / 8 * eighths);
    set(g, u, OG_FX_COUNT, d);
}

static uint16_t fnum(const og_game *g, uint16_t u)
{
    return (uint16_t)((get(g, u, OG_FX_REG_B0) & 3) << 8 | get(g, u, OG_FX_REG_A0));
}

// Sets the key bit at the pitch already in the record, so frequency has to come first for a new
// note. It also works out the vibrato step afresh from that pitch.
static void key_on(og_game *g, uint16_t u, uint8_t v)
{
    uint8_t b0 = (uint8_t)(get(g, u, OG_FX_REG_B0) | KEY_ON);
    set(g, u, OG_FX_REG_B0, b0);
    opl(g, 0xB0 + v, b0);
    // The vibrato step is a fraction of the F-number, so its depth in pitch is similar for high
    // and low notes. A setting of 3 shifts by 6: F-number 0x244 gives a step of 9. Settings of 10
    // to 25 leave bit 4 set after the subtraction and give a step of 0.
    uint8_t shift = (uint8_t)(9 - get(g, u, OG_FX_VIB_SHIFT));
    set16(g, u, OG_FX_VIB_STEP, (shift & 0x10) ? 0 : (fnum(g, u) >> (shift & 0x0F)) & 0xFF);
    set(g, u, OG_FX_VIB_WAIT, get(g, u, OG_FX_VIB_DELAY));
}

// Note n: octave in the high nibble, semitone in the low one, both shifted by the voice's
// transposition. mode 0 (a bend) always applies the bend; mode 1 only when one is set.
static void frequency(og_game *g, uint16_t u, uint8_t v, uint8_t n, int mode)
{
    uint8_t octave = (uint8_t)((n & 0xF0) + get(g, u, OG_FX_OCTAVE_SHIFT));
    int s = (int8_t)(uint8_t)((n & 0x0F) + get(g, u, OG_FX_SEMITONE_SHIFT));
    // One octave at most is carried or borrowed, so the shifted semitone must lie between -12 and
    // 23 to end as a table index of 0 to 11. Note 0x4A raised by 3 becomes semitone 1 with octave
    // 0x50.
    if (s > 11) {
        s -= 12;
        octave = (uint8_t)(octave + 16);
    } else if (s < 0) {
        s += 12;
        octave = (uint8_t)(octave - 16);
    }
    uint16_t w =
        (uint16_t)(rd16(g, (uint16_t)(OG_ADFX_FNUMS + 2 * s)) + get(g, u, OG_FX_FINE_TUNE));
    // Moves the octave nibble to the block bits of register 0xB0: octave 0x50 shifted right by 2
    // is 0x14, which is block 5. The mask keeps three bits, so octave 8 and above wrap.
    w = (uint16_t)(w | ((octave >> 2) & 0x1C) << 8);
    uint8_t bend = get(g, u, OG_FX_BEND);
    if (mode == 0 || bend != 0) {
        // The bend table is chosen by the note's semitone before transposition. The bend itself is
        // signed: 0x02 adds entry 2, while 0xFE subtracts entry 2. Callers must have stored
        // OG_FX_NOTE beforehand.
        uint16_t table =
            rd16(g, (uint16_t)(OG_ADFX_BEND_TABLES + 2 * (get(g, u, OG_FX_NOTE) & 0x0F)));
        if (bend < 0x80)
            w = (uint16_t)(w + rd(g, (uint16_t)(table + bend)));
        else
            w = (uint16_t)(w - rd(g, (uint16_t)(table + (uint8_t)-bend)));
    }
    // The key bit is carried over, so a new pitch neither cuts nor restarts a sounding note.
    uint8_t b0 = (uint8_t)(w >> 8 | (get(g, u, OG_FX_REG_B0) & KEY_ON));
    set(g, u, OG_FX_REG_A0, w & 0xFF);
    set(g, u, OG_FX_REG_B0, b0);
    opl(g, 0xA0 + v, w & 0xFF);
    opl(g, 0xB0 + v, b0);
}

// ---- levels: attenuations add up; a fade takes some of it away again

static uint8_t faded(const og_game *g, uint16_t u, uint8_t level, uint8_t fade)
{
    // Each step up in the fade setting doubles the share of the fade level that is taken off. With
    // fade level 64, setting 5 shifts by 6 and removes 16, and setting 7 removes all 64. Setting 0
    // means no fade, and setting 15 reaches bit 4 and removes nothing either.
    uint8_t shift = (uint8_t)(fade + 1);
    if (fade != 0 && !(shift & 0x10)) {
        uint16_t amount = (uint16_t)(get(g, u, OG_FX_FADE_LEVEL) << (shift & 0x0F));
        level = (uint8_t)(level - (amount >> 8));
    }
    return level;
}

// An attenuation that went past the chip's range is its quietest; one that wrapped below 0
// is its loudest.
static uint8_t chip_level(uint8_t level, uint8_t scaling)
{
    // Levels are attenuations, with 0 the loudest. For example 70 becomes 63, while 0xF6, which is
    // -10 wrapped, becomes 0. The top two bits of the instrument's level byte are key scaling and
    // pass through unchanged.
    uint8_t out = level >= 128 ? 0 : level > LEVEL_MAX ? (uint8_t)LEVEL_MAX : level;
    return (uint8_t)(out | (scaling & 0xC0));
}

// The sum wraps at 8 bits, so a script can use a value such as 0xF8 to make the voice 8 steps
// louder.
static uint8_t own_levels(const og_game *g, uint16_t u)
{
    return (uint8_t)(get(g, u, OG_FX_LEVEL) + get(g, u, OG_FX_EXTRA_LEVEL) +
                     get(g, u, OG_FX_LEVEL2));
}

static uint8_t carrier(const og_game *g, uint16_t u)
{
    uint8_t car = get(g, u, OG_FX_CAR_LEVEL);
    uint8_t level = (uint8_t)((car & 0x3F) + own_levels(g, u));
    return chip_level(faded(g, u, level, get(g, u, OG_FX_CAR_FADE)), car);
}

static uint8_t modulator(const og_game *g, uint16_t u)
{
    uint8_t mod = get(g, u, OG_FX_MOD_LEVEL);
    uint8_t level = (uint8_t)(mod & 0x3F);
    // In the FM connection the modulator's level shapes the tone rather than the volume, so the
    // voice's own levels are added to it only when both operators are heard directly.
    if (get(g, u, OG_FX_ADDITIVE))
        level = (uint8_t)(level + own_levels(g, u));
    return chip_level(faded(g, u, level, get(g, u, OG_FX_MOD_FADE)), mod);
}

static void loudness(og_game *g, uint16_t u, uint8_t op)
{
    opl(g, 0x43 + op, carrier(g, u));
    if (get(g, u, OG_FX_ADDITIVE))
        opl(g, 0x40 + op, modulator(g, u));
}

// The 11-byte instrument at a onto channel v's operators at op; its levels go through the
// level sums of record u.
static void instrument(og_game *g, uint16_t u, uint8_t v, uint8_t op, uint16_t a)
{
    opl(g, 0x20 + op, rd(g, a));
    opl(g, 0x23 + op, rd(g, (uint16_t)(a + 1)));
    // The connection bit must be stored before the levels are written, because modulator reads it
    // to choose whether the voice's own levels count. Likewise each level byte goes into the
    // record just before its sum is taken.
    uint8_t connection = rd(g, (uint16_t)(a + 2));
    set(g, u, OG_FX_ADDITIVE, connection & 1);
    opl(g, 0xC0 + v, connection);
    opl(g, 0xE0 + op, rd(g, (uint16_t)(a + 3)));
    opl(g, 0xE3 + op, rd(g, (uint16_t)(a + 4)));
    set(g, u, OG_FX_MOD_LEVEL, rd(g, (uint16_t)(a + 5)));
    opl(g, 0x40 + op, modulator(g, u));
    set(g, u, OG_FX_CAR_LEVEL, rd(g, (uint16_t)(a + 6)));
    opl(g, 0x43 + op, carrier(g, u));
    opl(g, 0x60 + op, rd(g, (uint16_t)(a + 7)));
    opl(g, 0x63 + op, rd(g, (uint16_t)(a + 8)));
    opl(g, 0x80 + op, rd(g, (uint16_t)(a + 9)));
    opl(g, 0x83 + op, rd(g, (uint16_t)(a + 10)));
}

static uint16_t instrument_at(const og_game *g, uint8_t number)
{
    return rd16(g, (uint16_t)(OG_ADFX_INSTRUMENTS + 2 * number));
}

// ---- modulations, once per update of a sounding voice

// An 8-bit accumulator that steps when it carries.
static int steps(og_game *g, uint16_t u, int acc_field, int rate_field)
{
    int acc = get(g, u, acc_field) + get(g, u, rate_field);
    set(g, u, acc_field, acc);
    return acc > 0xFF;
}

// The record's copies are what fnum and the next slide start from, so they are updated along with
// the registers. The caller puts the key bit into b0.
static void write_pitch(og_game *g, uint16_t u, uint8_t v, uint16_t f, uint8_t b0)
{
    set(g, u, OG_FX_REG_A0, f & 0xFF);
    set(g, u, OG_FX_REG_B0, b0);
    opl(g, 0xA0 + v, f & 0xFF);
    opl(g, 0xB0 + v, b0);
}

static void vibrato(og_game *g, uint16_t u, uint8_t v)
{
    uint8_t wait = get(g, u, OG_FX_VIB_WAIT);
    if (wait) {
        set(g, u, OG_FX_VIB_WAIT, wait - 1);
        return;
    }
    if (!steps(g, u, OG_FX_VIB_ACC, OG_FX_VIB_RATE))
        return;
    uint8_t phase = (uint8_t)(get(g, u, OG_FX_VIB_PHASE) - 1);
    // Reversing the step at 0 turns the swing around, and the period then counts the steps of a
    // full swing. The turning update itself already moves the pitch in the new direction.
    if (phase == 0) {
        set16(g, u, OG_FX_VIB_STEP, -get16(g, u, OG_FX_VIB_STEP));
        phase = get(g, u, OG_FX_VIB_PERIOD);
    }
    set(g, u, OG_FX_VIB_PHASE, phase);
    uint16_t f = (uint16_t)(fnum(g, u) + get16(g, u, OG_FX_VIB_STEP));
    // Only F-number bits 8 and 9 are replaced, so vibrato leaves the block and the key bit alone.
    uint8_t b0 = (uint8_t)((get(g, u, OG_FX_REG_B0) & ~3) | (f >> 8 & 3));
    write_pitch(g, u, v, f, b0);
}

// The pitch slides by a fixed F-number step, moving to the next block down or up before the
// F-number leaves the range where it keeps its resolution.
static void sweep(og_game *g, uint16_t u, uint8_t v)
{
    if (!steps(g, u, OG_FX_GLIDE_ACC, OG_FX_GLIDE_RATE))
        return;
    int16_t step = (int16_t)get16(g, u, OG_FX_GLIDE_STEP);
    uint8_t b0 = get(g, u, OG_FX_REG_B0);
    int block = b0 >> 2 & 7;
    uint16_t f = (uint16_t)(fnum(g, u) + step);
    // Pitch goes with the F-number times two to the power of the block, so halving one while
    // raising the other keeps the pitch. Falling to 0x180 is written as 0x300 one block lower;
    // rising to 0x2E0 is written as 0x170 one block higher.
    if (step < 0 && f < SWEEP_LOW) {
        f = (uint16_t)(f << 1);
        block = (block - 1) & 7;
    } else if (step > 0 && f >= SWEEP_HIGH) {
        f = (uint16_t)(f >> 1);
        block = (block + 1) & 7;
    }
    b0 = (uint8_t)((b0 & 0xE0) | block << 2 | (f >> 8 & 3));
    write_pitch(g, u, v, f, b0);
}

static void sequence(og_game *g, uint16_t u)
{
    if (!steps(g, u, OG_FX_SEQ_ACC, OG_FX_SEQ_RATE))
        return;
    uint8_t index = get(g, u, OG_FX_SEQ_INDEX);
    // The table is played backwards and holds one entry more than the length. With length 3 the
    // entries used are 2, 1, 0, 3, 2 and so on, as the script item starts the index at 3.
    index = index == 0 ? get(g, u, OG_FX_SEQ_LENGTH) : (uint8_t)(index - 1);
    set(g, u, OG_FX_SEQ_INDEX, index);
    // The register is relative to the current voice's operator, so effects_update must have set
    // OG_ADFX_CURRENT_OP for this voice.
    uint8_t reg = (uint8_t)(rd(g, OG_ADFX_CURRENT_OP) + get(g, u, OG_FX_SEQ_REGISTER));
    opl(g, reg, rd(g, (uint16_t)(get16(g, u, OG_FX_SEQ_TABLE) + index)));
}

// Vibrato and sweep share the record's first hook, so setting one replaces the other, while the
// sequence sits in the second and can run beside either. Any other value does nothing.
static void hook(og_game *g, uint16_t u, uint8_t v, uint16_t kind)
{
    switch (kind) {
    case OG_FX_HOOK_VIBRATO:
        vibrato(g, u, v);
        break;
    case OG_FX_HOOK_SWEEP:
        sweep(g, u, v);
        break;
    case OG_FX_HOOK_SEQUENCE:
        sequence(g, u);
        break;
    default:
        break;
    }
}

static void yields_clear(og_game *g, uint8_t v)
{
    if (v < sizeof g->adfx_yields)
        g->adfx_yields[v] = 0;
}

// ---- starting effects

static void start(og_game *g, uint8_t id, int from_queue)
{
    // The effect table holds one word for each id, the address of the effect. There, the first
    // byte is the voice, the second a signed priority, and the script follows.
    uint16_t e = rd16(g, (uint16_t)(rd16(g, OG_ADFX_EFFECT_TABLE) + 2 * id));
    uint8_t v = rd(g, e);
    int8_t priority = (int8_t)rd(g, (uint16_t)(e + 1));
    uint16_t u = record(g, v);
    // An effect of equal priority replaces the one playing. Since an idle voice has priority 0,
    // one with a negative priority, 0x80 to 0xFF, cannot take an idle voice.
    if (priority < (int8_t)get(g, u, OG_FX_PRIORITY))
        return;
    clear(g, u);
    yields_clear(g, v);
    set(g, u, OG_FX_PRIORITY, (uint8_t)priority);
    set16(g, u, OG_FX_SCRIPT, (uint16_t)(e + 2));
    set(g, u, OG_FX_COUNT, 1);
    wr(g, OG_ADFX_ACTIVE, 1);
    // In rhythm mode the operators of voices 6 to 8 make the drum sounds, so the cut below must
    // not touch them.
    if ((from_queue && v == CONTROL_VOICE) || (rd(g, OG_ADFX_RHYTHM_BITS) && v >= DRUM_VOICE))
        return;
    // Cut whatever the channel was playing: the fastest envelope, then a key off and on at
    // no pitch restarts it from silence.
    uint8_t op = voice_op(g, v);
    opl(g, 0x60 + op, 0xFF);
    opl(g, 0x63 + op, 0xFF);
    opl(g, 0x80 + op, 0xFF);
    opl(g, 0x83 + op, 0xFF);
    opl(g, 0xB0 + v, 0x00);
    opl(g, 0xB0 + v, 0x20);
}

// ---- drums

struct drum {
    uint8_t bit, reg;
    uint16_t base, first, second;
};

static const drum DRUMS[5] = {
    {0x01, 0x51, 0x13A9, 0x13B3, 0x13AE},  // hi-hat
    {0x02, 0x55, 0x13AB, 0x13B5, 0x13B0},  // cymbal
    {0x04, 0x52, 0x13AA, 0x13B4, 0x13AF},  // tom
    {0x08, 0x54, 0x13A8, 0x13B2, 0x13AD},  // snare
    {0x10, 0x53, 0x13A7, 0x13B1, 0x13AC},  // bass drum
};

// The sums wrap at 8 bits before the chip's limit applies.
static uint8_t drum_sum(const og_game *g, const drum &d, uint8_t y, int with_second)
{
    uint8_t s = (uint8_t)(y + rd(g, d.base) + rd(g, d.first));
    if (with_second)
        s = (uint8_t)(s + rd(g, d.second));
    return s > LEVEL_MAX ? (uint8_t)LEVEL_MAX : s;
}

static void drum_levels(og_game *g, uint16_t handler, uint8_t bits, uint8_t y)
{
    for (const drum &d : DRUMS) {
        if (!(bits & d.bit))
            continue;
        uint8_t level;
        if (handler == OG_FX_DRUM_FIRST_LEVEL) {
            wr(g, d.first, y);
            level = drum_sum(g, d, y, 1);
        } else if (handler == OG_FX_DRUM_LEVEL_ADD) {
            level = drum_sum(g, d, y, 1);
            wr(g, d.second, level);
        } else {
            wr(g, d.second, y);
            // The second attenuation is left out of the sum here because y, just stored there, is
            // already in it.
            level = drum_sum(g, d, y, 0);
        }
        opl(g, d.reg, level);
    }
}

// The item is 10 bytes long: the opcode, three instrument numbers, and three pairs of 0xB0 and
// 0xA0 values for channels 6 to 8. Levels go through the record of the voice running the script,
// so that record is left with the third instrument's levels.
static void drum_setup(og_game *g, uint16_t u, uint16_t pc)
{
    static const uint16_t B0_COPIES[3] = {0x15A8, 0x15EB, 0x162E};
    uint16_t bass = instrument_at(g, rd(g, (uint16_t)(pc + 1)));
    instrument(g, u, 6, voice_op(g, 6), bass);
    wr(g, 0x13A7, rd(g, (uint16_t)(bass + 6)));
    uint16_t snare = instrument_at(g, rd(g, (uint16_t)(pc + 2)));
    instrument(g, u, 7, voice_op(g, 7), snare);
    // In rhythm mode the two operators of channels 7 and 8 are separate drums. So the modulator
    // level of one instrument becomes the hi-hat's base and its carrier level the snare's; the
    // next instrument serves tom and cymbal in the same way.
    wr(g, 0x13A9, rd(g, (uint16_t)(snare + 5)));
    wr(g, 0x13A8, rd(g, (uint16_t)(snare + 6)));
    uint16_t tom = instrument_at(g, rd(g, (uint16_t)(pc + 3)));
    instrument(g, u, 8, voice_op(g, 8), tom);
    wr(g, 0x13AA, rd(g, (uint16_t)(tom + 5)));
    wr(g, 0x13AB, rd(g, (uint16_t)(tom + 6)));
    for (int k = 0; k < 3; k++) {
        uint8_t b0 = (uint8_t)(rd(g, (uint16_t)(pc + 4 + 2 * k)) & 0x2F);
        opl(g, 0xB6 + k, b0);
        wr(g, B0_COPIES[k], b0);
        opl(g, 0xA6 + k, rd(g, (uint16_t)(pc + 5 + 2 * k)));
    }
    // From here on keyless holds for voices 6 to 8. It is set last, after their channels have been
    // loaded.
    wr(g, OG_ADFX_RHYTHM_BITS, RHYTHM_ON);
}

// ---- scripts

enum run_end {
    RUN_STOPPED,  // the voice holds its item; its modulations run
    RUN_ENDED,    // the effect is over
    RUN_WAITING,  // waiting for the global beat: no modulations this update
};

// Sets a voice's extra attenuation and sounds it, as that voice.
static void extra_level(og_game *g, uint8_t x, uint8_t y, int add)
{
    uint16_t w = record(g, x);
    set(g, w, OG_FX_EXTRA_LEVEL, add ? get(g, w, OG_FX_EXTRA_LEVEL) + y : y);
    // The current voice and operator are lent to voice x and then restored, since the running
    // voice still needs its own: sequence reads the operator later in the same update.
    uint8_t voice = rd(g, OG_ADFX_CURRENT_VOICE), op = rd(g, OG_ADFX_CURRENT_OP);
    wr(g, OG_ADFX_CURRENT_VOICE, x);
    wr(g, OG_ADFX_CURRENT_OP, voice_op(g, x));
    loudness(g, w, voice_op(g, x));
    wr(g, OG_ADFX_CURRENT_VOICE, voice);
    wr(g, OG_ADFX_CURRENT_OP, op);
}

// Stops voice x at once, whatever its priority. The fastest release and full attenuation on the
// carrier go out before the key-off, so no tail is heard from it.
static void silence(og_game *g, uint8_t x)
{
    uint16_t w = record(g, x);
    set(g, w, OG_FX_COUNT, 0);
    set(g, w, OG_FX_PRIORITY, 0);
    set16(g, w, OG_FX_SCRIPT, 0);
    set(g, w, OG_FX_EXTRA_LEVEL, 0);
    if (x == CONTROL_VOICE)
        return;
    uint8_t op = voice_op(g, x);
    opl(g, 0xC0 + x, 0);
    opl(g, 0x43 + op, LEVEL_MAX);
    opl(g, 0x83 + op, 0xFF);
    opl(g, 0xB0 + x, 0);
}

static void random_pitch(og_game *g, uint16_t u, uint8_t v, uint8_t x, uint8_t y)
{
    uint16_t noise = advance_noise(g);
    uint8_t b0 = get(g, u, OG_FX_REG_B0);
    // The operands form a 16-bit mask over the noise: x = 0 and y = 0x3F add 0 to 63. The result
    // is not stored in the record, so repeated items scatter around the same pitch instead of
    // drifting away from it.
    uint16_t f = (uint16_t)(((b0 & 0x1F) << 8 | get(g, u, OG_FX_REG_A0)) + ((y | x << 8) & noise));
    opl(g, 0xA0 + v, f & 0xFF);
    opl(g, 0xB0 + v, (f >> 8 & 0x1F) | (b0 & KEY_ON));
}

static void depth_bit(og_game *g, uint8_t bit, uint8_t x)
{
    uint8_t depth = rd(g, OG_ADFX_DEPTH_BITS);
    depth = (uint8_t)((x & 1) ? depth | bit : depth & ~bit);
    wr(g, OG_ADFX_DEPTH_BITS, depth);
    opl(g, 0xBD, depth);
}

static void tempo_add(og_game *g, uint16_t u, uint8_t x)
{
    int t = get(g, u, OG_FX_TEMPO) + (int8_t)x;
    set(g, u, OG_FX_TEMPO, t < 1 ? 1 : t > 255 ? 255 : t);
}

// Runs the voice's script from `script` until an item holds it. A script still running after
// OG_ADFX_ITEMS_PER_UPDATE items without a stop yields until its next beat, so that no script
// can hold up the timer tick for long; after 65536 items without a stop it ends.
static run_end run(og_game *g, uint16_t u, uint8_t v)
{
    uint8_t op = voice_op(g, v);
    uint16_t pc = get16(g, u, OG_FX_SCRIPT);
    for (int items = 0; items < OG_ADFX_ITEMS_PER_UPDATE; items++) {
        g->adfx_items++;
        uint8_t b = rd(g, pc);
        // Both operands are read ahead although some items are shorter; reading has no side
        // effect, and pc moves on by the item's real size.
        uint8_t x = rd(g, (uint16_t)(pc + 1)), y = rd(g, (uint16_t)(pc + 2));
        int holds = 0;  // the item sets a length: stop here when it is not 0
        if (b < 0x80) {
            set(g, u, OG_FX_NOTE, b);
            frequency(g, u, v, b, 1);
            key_on(g, u, v);
            length(g, u, x);
            pc = (uint16_t)(pc + 2);
            // A note item has a third byte, the new fade level, while a fade setting or the fade
            // level itself is non-zero. Switching both fades off is therefore not enough to
            // shorten the notes: the fade level must have become 0 too.
            if (get(g, u, OG_FX_MOD_FADE) || get(g, u, OG_FX_CAR_FADE) ||
                get(g, u, OG_FX_FADE_LEVEL)) {
                set(g, u, OG_FX_FADE_LEVEL, rd(g, pc));
                pc = (uint16_t)(pc + 1);
                opl(g, 0x43 + op, carrier(g, u));
                // Written even without the additive connection, unlike in loudness, because the
                // modulator can have a fade of its own.
                opl(g, 0x40 + op, modulator(g, u));
            }
            holds = 1;
        } else if (b > 0xF0) {
            finish(g, u, v);
            return RUN_ENDED;
        } else {
            uint16_t handler = handler_of(b);
            uint16_t next1 = (uint16_t)(pc + 1), next2 = (uint16_t)(pc + 2),
                     next3 = (uint16_t)(pc + 3);
            switch (handler) {
            case OG_FX_LOOP_SET:
                set(g, u, OG_FX_LOOP_COUNT, x);
                pc = next2;
                break;
            case OG_FX_LOOP: {
                // The test comes after the decrement, so a count of 3 plays the body three times,
                // and 0 wraps to 255 and plays it 256 times. A voice has one loop counter, so
                // loops cannot be nested.
                uint8_t left = (uint8_t)(get(g, u, OG_FX_LOOP_COUNT) - 1);
                set(g, u, OG_FX_LOOP_COUNT, left);
                pc = left ? (uint16_t)(x | y << 8) : next3;
                break;
            }
            case OG_FX_JUMP:
                pc = (uint16_t)(x | y << 8);
                break;
            case OG_FX_START:
                if (x != 0xFF)
                    start(g, x, 0);
                pc = next2;
                break;
            case OG_FX_RELEASE_AT_SET:
                set(g, u, OG_FX_RELEASE_AT, x);
                pc = next2;
                break;
            case OG_FX_CALL: {
                uint8_t depth = get(g, u, OG_FX_CALL_DEPTH);
                // The return address is that of the item after this 3-byte one. It goes in the
                // slot at the current depth, so the return has to lower the depth before reading.
                set16(g, u, OG_FX_CALL_STACK + 2 * depth, next3);
                set(g, u, OG_FX_CALL_DEPTH, depth + 1);
                pc = (uint16_t)(x | y << 8);
                break;
            }
            case OG_FX_RETURN: {
                uint8_t depth = (uint8_t)(get(g, u, OG_FX_CALL_DEPTH) - 1);
                set(g, u, OG_FX_CALL_DEPTH, depth);
                pc = get16(g, u, OG_FX_CALL_STACK + 2 * depth);
                break;
            }
            case OG_FX_OCTAVE:
                set(g, u, OG_FX_OCTAVE_SHIFT, x);
                pc = next2;
                break;
            case OG_FX_REST:
                length(g, u, x);
                release_note(g, u, v);
                pc = next2;
                holds = 1;
                break;
            case OG_FX_POKE:
                opl(g, x, y);
                pc = next3;
                break;
            // Changes the pitch without a key-on, so the envelope runs on as in a slur, and the
            // vibrato's step and delay are not set up again.
            case OG_FX_RETUNE:
                set(g, u, OG_FX_NOTE, x);
                frequency(g, u, v, x, 1);
                length(g, u, y);
                pc = next3;
                holds = 1;
                break;
            case OG_FX_SEMITONE:
                set(g, u, OG_FX_SEMITONE_SHIFT, x);
                pc = next2;
                break;
            case OG_FX_SEQUENCE:
                set(g, u, OG_FX_SEQ_RATE, x);
                set(g, u, OG_FX_SEQ_ACC, x);
                set(g, u, OG_FX_SEQ_LENGTH, y);
                set(g, u, OG_FX_SEQ_INDEX, y);
                set(g, u, OG_FX_SEQ_REGISTER, rd(g, next3));
                set16(g, u, OG_FX_SEQ_TABLE, rd16(g, (uint16_t)(pc + 4)));
                set16(g, u, OG_FX_HOOK_B, OG_FX_HOOK_SEQUENCE);
                pc = (uint16_t)(pc + 6);
                break;
            case OG_FX_CANCEL: {
                uint16_t w = record(g, x);
                set(g, w, OG_FX_COUNT, 0);
                set(g, w, OG_FX_PRIORITY, 0);
                set16(g, w, OG_FX_SCRIPT, 0);
                pc = next2;
                break;
            }
            case OG_FX_INSTRUMENT:
                instrument(g, u, v, op, instrument_at(g, x));
                pc = next2;
                break;
            case OG_FX_SWEEP:
                set(g, u, OG_FX_GLIDE_RATE, x);
                set16(g, u, OG_FX_GLIDE_STEP, rd16(g, next2));
                set(g, u, OG_FX_GLIDE_ACC, 0xFF);
                set16(g, u, OG_FX_HOOK_A, OG_FX_HOOK_SWEEP);
                pc = (uint16_t)(pc + 4);
                break;
            case OG_FX_SWEEP_OFF:
                set16(g, u, OG_FX_HOOK_A, OG_FX_HOOK_NONE);
                set16(g, u, OG_FX_GLIDE_STEP, 0);
                pc = next1;
                break;
            case OG_FX_FINE:
                set(g, u, OG_FX_FINE_TUNE, x);
                pc = next2;
                break;
            case OG_FX_VIBRATO: {
                uint8_t z = rd(g, next3);
                set(g, u, OG_FX_VIB_RATE, x);
                set(g, u, OG_FX_VIB_SHIFT, y);
                set(g, u, OG_FX_VIB_PHASE, z + 1);
                set(g, u, OG_FX_VIB_PERIOD, 2 * z);
                set(g, u, OG_FX_VIB_DELAY, rd(g, (uint16_t)(pc + 4)));
                set16(g, u, OG_FX_HOOK_A, OG_FX_HOOK_VIBRATO);
                pc = (uint16_t)(pc + 5);
                break;
            }
            case OG_FX_PRIORITY_SET:
                set(g, u, OG_FX_PRIORITY, x);
                pc = next2;
                break;
            case OG_FX_BEAT_SET:
                wr(g, OG_ADFX_BEAT_WAIT, 0);
                // The countdown makes the global beat advance every x / 2 carries of its
                // accumulator: x = 12 gives one beat in six. The accumulator starts full so that
                // the first carry comes at once with a non-zero master tempo.
                wr(g, OG_ADFX_BEAT_RELOAD, x >> 1);
                wr(g, OG_ADFX_BEAT_COUNTDOWN, x >> 1);
                wr(g, OG_ADFX_BEAT_ACC, 0xFF);
                wr(g, OG_ADFX_BEAT, 0);
                pc = next2;
                break;
            case OG_FX_BEAT_WAIT_FOR: {
                // Waits for the next time bit x of the global beat comes up.
                int clear_now = (x & rd(g, OG_ADFX_BEAT)) == 0;
                int armed = rd(g, OG_ADFX_BEAT_WAIT) != 0;
                if (!armed && clear_now)
                    wr(g, OG_ADFX_BEAT_WAIT, 1);
                if (clear_now) {
                    // The script stays at this item, not the next, so that the test is made again
                    // at the voice's next tempo step.
                    set16(g, u, OG_FX_SCRIPT, pc);
                    set(g, u, OG_FX_COUNT, 1);
                    yields_clear(g, v);
                    return RUN_WAITING;
                }
                if (armed)
                    wr(g, OG_ADFX_BEAT_WAIT, 0);
                pc = next2;
                break;
            }
            case OG_FX_LEVEL_SET:
                set(g, u, OG_FX_LEVEL, x);
                loudness(g, u, op);
                pc = next2;
                break;
            case OG_FX_WAIT:
                length(g, u, x);
                pc = next2;
                holds = 1;
                break;
            case OG_FX_KEY:
                length(g, u, x);
                key_on(g, u, v);
                pc = next2;
                holds = 1;
                break;
            case OG_FX_GATE_SET:
                set(g, u, OG_FX_GATE_EIGHTHS, x & 7);
                pc = next2;
                break;
            case OG_FX_MASTER_TEMPO_SET:
                wr(g, OG_ADFX_MASTER_TEMPO, x);
                pc = next2;
                break;
            case OG_FX_SEQUENCE_OFF:
                set16(g, u, OG_FX_HOOK_B, OG_FX_HOOK_NONE);
                pc = next1;
                break;
            case OG_FX_TEMPO_SET:
                set(g, u, OG_FX_TEMPO, x);
                pc = next2;
                break;
            case OG_FX_LEVEL2_SET:
                set(g, u, OG_FX_LEVEL2, x);
                pc = next2;
                break;
            case OG_FX_EXTRA_SET:
            case OG_FX_EXTRA_ADD:
                extra_level(g, x, y, handler == OG_FX_EXTRA_ADD);
                pc = next3;
                break;
            case OG_FX_AM_DEPTH:
                depth_bit(g, 0x80, x);
                pc = next2;
                break;
            case OG_FX_VIB_DEPTH:
                depth_bit(g, 0x40, x);
                pc = next2;
                break;
            case OG_FX_LEVEL_ADD:
                set(g, u, OG_FX_LEVEL, get(g, u, OG_FX_LEVEL) + x);
                loudness(g, u, op);
                pc = next2;
                break;
            case OG_FX_SILENCE:
                silence(g, x);
                pc = next2;
                break;
            case OG_FX_RANDOM_PITCH:
                random_pitch(g, u, v, x, y);
                pc = next3;
                break;
            case OG_FX_VIBRATO_OFF:
                set16(g, u, OG_FX_HOOK_A, OG_FX_HOOK_NONE);
                pc = next1;
                break;
            case OG_FX_BEND_SET:
                set(g, u, OG_FX_BEND, x);
                // Starts from the stored note, so bends do not add up. Mode 0 is needed for a bend
                // of 0, which must still rewrite the pitch through the table like the other
                // values.
                frequency(g, u, v, get(g, u, OG_FX_NOTE), 0);
                pc = next2;
                break;
            case OG_FX_TEMPO_MASTER:
                set(g, u, OG_FX_TEMPO, rd(g, OG_ADFX_MASTER_TEMPO));
                pc = next1;
                break;
            case OG_FX_NOTHING:
                pc = next1;
                break;
            case OG_FX_RANDOM_LENGTH_SET:
                set(g, u, OG_FX_RANDOM_LENGTH, x);
                pc = next2;
                break;
            case OG_FX_TEMPO_ADD:
                tempo_add(g, u, x);
                pc = next2;
                break;
            case OG_FX_DRUM_SETUP:
                drum_setup(g, u, pc);
                pc = (uint16_t)(pc + 10);
                break;
            case OG_FX_DRUMS: {
                uint8_t bits = rd(g, OG_ADFX_RHYTHM_BITS);
                // A drum sounds when its bit goes from 0 to 1, so the bits to be struck are first
                // written as 0. With 0x30 held and x = 0x10 the chip gets 0x20, then 0x30 plus the
                // depth bits.
                opl(g, 0xBD, (bits & ~x) | RHYTHM_ON);
                bits = (uint8_t)(bits | x);
                wr(g, OG_ADFX_RHYTHM_BITS, bits);
                opl(g, 0xBD, x | bits | rd(g, OG_ADFX_DEPTH_BITS) | RHYTHM_ON);
                pc = next2;
                break;
            }
            case OG_FX_RHYTHM_OFF:
                // Also gives voices 6 to 8 their channels back, as keyless tests these bits.
                wr(g, OG_ADFX_RHYTHM_BITS, 0);
                opl(g, 0xBD, rd(g, OG_ADFX_DEPTH_BITS) & 0xC0);
                pc = next1;
                break;
            case OG_FX_DRUM_FIRST_LEVEL:
            case OG_FX_DRUM_LEVEL_ADD:
            case OG_FX_DRUM_SECOND_LEVEL:
                drum_levels(g, handler, x, y);
                pc = next3;
                break;
            case OG_FX_FOLLOW:
                set(g, u, OG_FX_FOLLOW_MASTER, x);
                pc = next2;
                break;
            case OG_FX_FADES:
                set(g, u, OG_FX_MOD_FADE, x);
                set(g, u, OG_FX_CAR_FADE, y);
                pc = next3;
                break;
            default:  // not a handler of this driver
                finish(g, u, v);
                return RUN_ENDED;
            }
        }
        if (holds) {
            set16(g, u, OG_FX_SCRIPT, pc);
            // An item of length 0 takes effect but does not hold the voice, so the script goes
            // straight on with the next item in this update.
            if (rd(g, OG_ADFX_LAST_LENGTH)) {
                yields_clear(g, v);
                return RUN_STOPPED;
            }
        }
    }
    // The count lives outside driver memory, where no call stack can overwrite it.
    if (v < sizeof g->adfx_yields) {
        if (g->adfx_yields[v] + 1 >= YIELD_LIMIT) {
            finish(g, u, v);
            return RUN_ENDED;
        }
        g->adfx_yields[v]++;
    }
    set16(g, u, OG_FX_SCRIPT, pc);
    set(g, u, OG_FX_COUNT, 1);
    return RUN_STOPPED;
}

static void voice_update(og_game *g, uint16_t u, uint8_t v)
{
    // Copied on every update, so a change of the master tempo reaches a following voice without an
    // item in its script.
    if (get(g, u, OG_FX_FOLLOW_MASTER))
        set(g, u, OG_FX_TEMPO, rd(g, OG_ADFX_MASTER_TEMPO));
    if (steps(g, u, OG_FX_TEMPO_ACC, OG_FX_TEMPO)) {
        uint8_t count = (uint8_t)(get(g, u, OG_FX_COUNT) - 1);
        set(g, u, OG_FX_COUNT, count);
        if (count == 0) {
            if (run(g, u, v) != RUN_STOPPED)
                return;
        } else if (count == get(g, u, OG_FX_GATE) || count == get(g, u, OG_FX_RELEASE_AT)) {
            release_note(g, u, v);
        }
    }
    // The modulations run on every update, not just on tempo steps, and after the script, so a new
    // item's settings apply in the update that reads them.
    hook(g, u, v, get16(g, u, OG_FX_HOOK_A));
    hook(g, u, v, get16(g, u, OG_FX_HOOK_B));
}

static void effects_update(og_game *g)
{
    uint8_t out = rd16(g, OG_ADFX_QUEUE_OUT) & QUEUE_MASK;
    // Equal indices mean an empty queue, so the ring of 16 holds at most 15 ids between updates.
    // The read index is stored after each start.
    while (out != (rd16(g, OG_ADFX_QUEUE_IN) & QUEUE_MASK)) {
        start(g, rd(g, (uint16_t)(OG_ADFX_QUEUE + out)), 1);
        out = (out + 1) & QUEUE_MASK;
        wr16(g, OG_ADFX_QUEUE_OUT, out);
    }
    if (rd(g, OG_ADFX_ACTIVE)) {
        // The order is part of the timing: an effect that a script starts on a lower voice gets
        // its first turn in this same update, while one on a higher voice waits for the next.
        for (int v = 9; v >= 0; v--) {
            wr(g, OG_ADFX_CURRENT_VOICE, (uint8_t)v);
            uint16_t u = record(g, (uint8_t)v);
            if (get(g, u, OG_FX_COUNT) == 0)
                continue;
            wr(g, OG_ADFX_CURRENT_OP, voice_op(g, (uint8_t)v));
            voice_update(g, u, (uint8_t)v);
        }
    }
    // The beat moves after the voices have run, so all scripts in one update see the same beat.
    int acc = rd(g, OG_ADFX_BEAT_ACC) + rd(g, OG_ADFX_MASTER_TEMPO);
    wr(g, OG_ADFX_BEAT_ACC, (uint8_t)acc);
    if (acc > 0xFF) {
        uint8_t countdown = rd(g, OG_ADFX_BEAT_COUNTDOWN);
        if (countdown == 1) {
            wr(g, OG_ADFX_BEAT_COUNTDOWN, rd(g, OG_ADFX_BEAT_RELOAD));
            wr(g, OG_ADFX_BEAT, rd(g, OG_ADFX_BEAT) + 1);
        } else {
            wr(g, OG_ADFX_BEAT_COUNTDOWN, countdown - 1);
        }
    }
}

// ---- entry points

void og_adfx_queue(og_game *g, uint8_t id)
{
    // The indices are kept in range here, whatever the window held: ids queued before the
    // first install find them as the image left them.
    uint8_t in = rd16(g, OG_ADFX_QUEUE_IN) & QUEUE_MASK;
    wr(g, (uint16_t)(OG_ADFX_QUEUE + in), id);
    wr16(g, OG_ADFX_QUEUE_IN, (in + 1) & QUEUE_MASK);
}

void og_adfx_init(og_game *g)
{
    // A fixed seed makes the random pitches and lengths follow the same sequence after each reset.
    wr16(g, OG_ADFX_NOISE, 0x1234);
    wr(g, OG_ADFX_ACTIVE, 0);
    // The drums' key bits and the depth bits are what register 0xBD holds: cleared with it,
    // or the next drum item would key again the drums this silences.
    wr(g, OG_ADFX_RHYTHM_BITS, 0);
    wr(g, OG_ADFX_DEPTH_BITS, 0);
    // Register 0x01 with bit 5 set lets the waveform registers 0xE0 and up take effect; without it
    // instruments would play as plain sine waves.
    opl(g, 0x01, 0x20);
    opl(g, 0x08, 0x00);
    opl(g, 0xBD, 0x00);
    clear(g, record(g, CONTROL_VOICE));
    for (int v = 8; v >= 0; v--) {
        uint8_t op = voice_op(g, (uint8_t)v);
        opl(g, 0x40 + op, LEVEL_MAX);
        opl(g, 0x43 + op, LEVEL_MAX);
        clear(g, record(g, (uint8_t)v));
    }
}

void og_adfx_install(og_game *g)
{
    wr16(g, OG_ADFX_EFFECT_TABLE, rd16(g, OG_ADFX_EFFECTS_AT));
    g->timer_handler = 2;
    og_adfx_init(g);
    // Empties the queue, so ids queued before the install are dropped.
    wr16(g, OG_ADFX_QUEUE_IN, 0);
    wr16(g, OG_ADFX_QUEUE_OUT, 0);
    g->timer_divisor = OG_ADFX_DIVISOR;
}

void og_adfx_tick(og_game *g)
{
    uint8_t update = rd(g, OG_ADFX_UPDATE_DIVIDER);
    // Each divider acts at 1 and reloads, so a reload of n means one call in n. The two run
    // independently; when both are due, the effects update comes before the timer tick.
    if (update == 1) {
        wr(g, OG_ADFX_UPDATE_DIVIDER, OG_ADFX_UPDATE_TICKS);
        effects_update(g);
    } else {
        wr(g, OG_ADFX_UPDATE_DIVIDER, update - 1);
    }
    uint8_t clock = rd(g, OG_ADFX_CLOCK_DIVIDER);
    if (clock == 1) {
        wr(g, OG_ADFX_CLOCK_DIVIDER, OG_ADFX_CLOCK_TICKS);
        og_timer_tick(g);
    } else {
        wr(g, OG_ADFX_CLOCK_DIVIDER, clock - 1);
    }
}
