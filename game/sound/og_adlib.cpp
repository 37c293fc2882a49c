// The AdLib music driver.
#include "game/sound/og_adlib.h"

#include <stdio.h>
#include <string.h>

#include "game/sound/og_adfx.h"
#include "game/sound/og_sound.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

// Plays a MIDI file on the FM chip by turning its events into register writes queued in
// `opl_writes`. `og_adlib_init` loads the file, and it must run before `og_adlib_music`, which
// takes the track length from it, copies the song's set-up into the variable area, programs the
// voices and sets the timer rate. From then on `og_adlib_tick` counts down to the next event,
// picks a voice for each note and also keeps the game clock running. Song state lives in
// `adlib_vars`, reached by driver address, while tables outside that area come from the image.
// `og_adlib_stop` silences the voices, and `og_adlib_game_timer` gives the timer back to the game.
enum {
    MELODIC_VOICES = 9,
    RHYTHM_MELODIC_VOICES = 6,
    RHYTHM_VOICES = 11,
    DRUM_CHANNEL = 9,
    DRIVER_CLOCK = 1192737,  // the driver's own timer constant (not the PIT's 1193182)
    GAME_PERIOD = 21845,     // clocks of one game tick
    EVENT_LIMIT = 10833,     // events read in one tick before the song is given up
    VARLEN_BYTES = 4,
    OPERATOR_BYTES = 14,
};

static const char *const MUSIC_NAMES[2] = {"BLUTEST.MID", "ADBLUE.MID"};

// ---- driver memory: the live variable area, else the image

static int in_vars(uint16_t a) { return a >= OG_ADLIB_VARS && a <= OG_ADLIB_VARS_END; }

// The variable area is tested first, so inside its range the live value hides whatever the image
// holds at that address. Addresses past the used image give 0, so a wild table index still reads
// something defined.
uint8_t og_adlib_byte(const og_game *g, uint16_t a)
{
    if (in_vars(a))
        return g->adlib_vars[a - OG_ADLIB_VARS];
    return a < OG_DS_USED ? og_ds_initial[a] : 0;
}

// Low byte first. The address of the high byte wraps at 16 bits, so a word at 0xFFFF takes its
// high byte from address 0.
uint16_t og_adlib_word(const og_game *g, uint16_t a)
{
    return (uint16_t)(og_adlib_byte(g, a) | og_adlib_byte(g, (uint16_t)(a + 1)) << 8);
}

// Writes land only in the variable area: every table index the song data drives stays inside
// the record or reads the image.
static void put_byte(og_game *g, uint16_t a, uint8_t v)
{
    if (in_vars(a))
        g->adlib_vars[a - OG_ADLIB_VARS] = v;
}

// The two bytes are range-checked separately, so a word straddling the end of the variable area is
// stored only in part.
static void put_word(og_game *g, uint16_t a, uint16_t v)
{
    put_byte(g, a, (uint8_t)v);
    put_byte(g, (uint16_t)(a + 1), (uint8_t)(v >> 8));
}

static uint8_t var(const og_game *g, uint16_t base, int index)
{
    return og_adlib_byte(g, (uint16_t)(base + index));
}

// ---- the chip

int og_opl(og_game *g, uint8_t reg, uint8_t value)
{
    // Returns the new count, which is never 0, on success, and 0 when the queue is full and the
    // write is dropped. Callers chain calls with && on that result, so a full queue ends a set-up
    // sequence early.
    if (g->opl_write_count >= 0 && g->opl_write_count < OG_OPL_CAPACITY) {
        g->opl_writes[g->opl_write_count].reg = reg;
        g->opl_writes[g->opl_write_count].value = value;
        g->opl_write_count++;
        return g->opl_write_count;
    }
    return 0;
}

static int rhythm_on(const og_game *g) { return og_adlib_byte(g, OG_ADLIB_RHYTHM_MODE) != 0; }

// Builds the whole of register 0xBD: tremolo depth in bit 7, vibrato depth in bit 6, rhythm mode
// in bit 5 and the drum keys below. The chip register cannot be read back, so a change to any one
// of these variables must be followed by sending them all again.
static int percussion_register(const og_game *g)
{
    return (og_adlib_byte(g, OG_ADLIB_AM_DEPTH) << 7 | og_adlib_byte(g, OG_ADLIB_VIB_DEPTH) << 6 |
            og_adlib_byte(g, OG_ADLIB_RHYTHM_MODE) << 5 | og_adlib_byte(g, OG_ADLIB_RHYTHM_KEYS)) &
           0xFF;
}

static int write_percussion(og_game *g) { return og_opl(g, 0xBD, (uint8_t)percussion_register(g)); }

// One operator record, each value masked to its width; a record in the variable area keeps
// the masked values.
static void operator_read(og_game *g, uint16_t a, uint8_t op[OPERATOR_BYTES])
{
    // Entry i is the width of field i in the enum below: 63 for the six-bit level, 1 for a flag.
    // Instruments in the image are masked in `op` only, since `put_byte` drops writes outside the
    // variable area.
    static const uint8_t MASK[OPERATOR_BYTES] = {3, 15, 7, 15, 15, 1, 15, 15, 63, 1, 1, 1, 1, 3};
    for (int i = 0; i < OPERATOR_BYTES; i++) {
        uint16_t at = (uint16_t)(a + i);
        op[i] = (uint8_t)(og_adlib_byte(g, at) & MASK[i]);
        put_byte(g, at, op[i]);
    }
}

// These are byte positions in an operator record, so their order must match both the driver data
// and MASK. FB and CON belong to a whole channel and are used only by `connection`.
enum { KSL, MULT, FB, AR, SL, EG, DR, RR, TL, AM, VIB, KSR, CON, WS };

// Sends one operator's five registers and returns 0 as soon as one does not fit. `slot` is looked
// up because the chip's operator offsets are not consecutive. Two fields share most bytes: KSL 1
// with TL 63 gives 0x7F.
static int operator_set(og_game *g, uint8_t slot, uint16_t a)
{
    uint8_t o = var(g, OG_ADLIB_SLOT_OFFSET, slot);
    uint8_t op[OPERATOR_BYTES];
    operator_read(g, a, op);
    return og_opl(g, (uint8_t)(0x40 + o), (uint8_t)(op[TL] | op[KSL] << 6)) &&
           og_opl(g, (uint8_t)(0x60 + o), (uint8_t)(op[DR] | op[AR] << 4)) &&
           og_opl(g, (uint8_t)(0x80 + o), (uint8_t)(op[RR] | op[SL] << 4)) &&
           og_opl(g, (uint8_t)(0x20 + o),
                  (uint8_t)(op[AM] << 7 | op[VIB] << 6 | op[EG] << 5 | op[KSR] << 4 | op[MULT])) &&
           og_opl(g, (uint8_t)(0xE0 + o), op[WS]);
}

// Each voice has two bytes here, its modulator slot and then its carrier slot. The table depends
// on rhythm mode, so the mode must be settled before any instrument is set.
static uint16_t voice_slots(const og_game *g, int v)
{
    return (uint16_t)((rhythm_on(g) ? OG_ADLIB_RHYTHM_SLOTS : OG_ADLIB_MELODIC_SLOTS) + 2 * v);
}

// The record's CON flag is the reverse of the chip's bit 0, hence the XOR. FB 5 with CON 1 gives
// 0x0A: feedback 5, with the modulator driving the carrier.
static int connection(og_game *g, int v, uint16_t m)
{
    uint8_t op[OPERATOR_BYTES];
    operator_read(g, m, op);
    return og_opl(g, (uint8_t)(0xC0 + v), (uint8_t)(op[FB] << 1 | (op[CON] ^ 1)));
}

static void instrument_set(og_game *g, int v, uint16_t m, uint16_t c)
{
    uint16_t slots = voice_slots(g, v);
    uint8_t mod = og_adlib_byte(g, slots), car = og_adlib_byte(g, (uint16_t)(slots + 1));
    if (!operator_set(g, mod, m))
        return;
    // A carrier slot of 0x80 or more marks a voice with one operator. It gets neither a connection
    // byte nor carrier settings.
    if (car < 0x80 && connection(g, v, m))
        operator_set(g, car, c);
}

// Voices 6 to 10 each get their own modulator record. The shared carrier record reaches only those
// whose slot table names a carrier.
static void percussion_defaults(og_game *g)
{
    static const uint16_t MODULATORS[5] = {0xB9DB, 0xB9F7, 0xBA05, 0xBA13, 0xBA21};
    for (int i = 0; i < 5; i++)
        instrument_set(g, 6 + i, MODULATORS[i], 0xB9E9);
}

// Frequency of note index n on voice v, keyed on (k = 1) or off.
static void voice_note(og_game *g, int v, int n, int k)
{
    // Pitch is counted in sixteenths of a semitone and capped at 0x5FF. Index 100 gives 1600, is
    // cut to 1535 and so becomes semitone 95 with fine step 15; below the cap the fine step is 0.
    // An index outside 0 to 127 plays as 0.
    int x = n >= 0 && n < 128 ? n * 16 : 0;
    if (x > 0x5FF)
        x = 0x5FF;
    int idx = x >> 4, fine = x & 0xF;
    int block = var(g, OG_ADLIB_BLOCK_TABLE, idx);
    int semitone = var(g, OG_ADLIB_SEMITONE_TABLE, idx);
    // Each semitone has a row of 16 words, one per fine step, which is why the row stride is 32
    // bytes.
    uint16_t f = og_adlib_word(g, (uint16_t)(OG_ADLIB_FNUM_TABLE + semitone * 32 + fine * 2));
    // A clear bit 15 in the table word means the note sits one block lower. Block 0 has nothing
    // below it, so the F-number is halved instead, which lowers the pitch by the same octave.
    if (!(f & 0x8000)) {
        block--;
        if (block < 0) {
            block = 0;
            f = (uint16_t)(f >> 1);
        }
    }
    g->note_block = (uint8_t)(block * 4);
    og_opl(g, (uint8_t)(0xA0 + v), (uint8_t)f);
    // Key-on is bit 5, the block is bits 2 to 4 and the top of the F-number is bits 0 and 1. Key
    // on, block 4 and F-number 0x2AE give 0x32, after 0xAE went to the low register.
    og_opl(g, (uint8_t)(0xB0 + v), (uint8_t)(k * 0x20 + block * 4 + ((f >> 8) & 3)));
}

static int note_index(const og_game *g, int v, uint8_t note)
{
    // The sum wraps at 8 bits, so a transpose byte of 0x80 or more moves the note down: note 60
    // with 0xF4 becomes 48, giving index 36. Results below 0 are raised to 0.
    int n = (uint8_t)(note + var(g, OG_ADLIB_VOICE_TRANSPOSE, v)) - 12;
    return n > 0 ? n : 0;
}

// Keys a voice off and marks it free by setting its age to 0. A melodic voice gets its pitch
// written again with the key bit clear, so the release fades at the right pitch; a drum voice only
// loses its bit in register 0xBD.
static void voice_key(og_game *g, int v, uint8_t note, uint8_t velocity)
{
    put_byte(g, (uint16_t)(OG_ADLIB_VOICE_VELOCITIES + v), velocity);
    put_byte(g, (uint16_t)(OG_ADLIB_VOICE_NOTES + v), note);
    put_word(g, (uint16_t)(OG_ADLIB_VOICE_AGES + 2 * v), 0);
    if (v < 6 || !rhythm_on(g)) {
        voice_note(g, v, note_index(g, v, note), 0);
    } else {
        uint8_t keys = og_adlib_byte(g, OG_ADLIB_RHYTHM_KEYS);
        put_byte(g, OG_ADLIB_RHYTHM_KEYS, (uint8_t)(keys & ~var(g, OG_ADLIB_RHYTHM_BIT, v)));
        write_percussion(g);
    }
}

// ---- the file

static uint8_t file_byte(const og_game *g, uint16_t pos)
{
    // Offsets past the buffer read as 0, which has bit 7 clear and therefore ends any
    // variable-length number.
    return pos < OG_MUSIC_FILE_SIZE ? g->music_file[pos] : 0;
}

// The fixed offsets hold only for a header of exactly six bytes with the first track straight
// after it, so both are required. The caller must supply at least 22 bytes.
int og_adlib_file_ok(const uint8_t *f)
{
    return memcmp(f, "MThd", 4) == 0 && f[4] == 0 && f[5] == 0 && f[6] == 0 && f[7] == 6 &&
           memcmp(f + 14, "MTrk", 4) == 0 && (f[20] | f[21]) != 0;
}

// A variable-length quantity. The DOS driver read on until a byte with bit 7 clear, so a run
// of set bits could hold a tick for a very long time; here it ends after four bytes, as the
// file format allows no more.
static uint32_t read_varlen(const og_game *g, uint16_t *pos)
{
    // Seven bits per byte, highest first: 0x81 0x48 gives 1 * 128 + 72 = 200. `pos` is left on the
    // byte after the number.
    uint32_t v = 0;
    for (int i = 0; i < VARLEN_BYTES; i++) {
        uint8_t b = file_byte(g, (*pos)++);
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    return v;
}

void og_adlib_init(og_game *g)
{
    // Clearing first means a failed or short read leaves zeros behind, not the previous song, so
    // the header check fails and playback stays off.
    memset(g->music_file, 0, sizeof g->music_file);
    g->music_file_size = 0;
    const char *name = MUSIC_NAMES[og_adlib_byte(g, OG_ADLIB_PRESENT) != 0];
    if (!g->io || !g->io->read_file)
        return;
    long got = g->io->read_file(g->io->context, name, g->music_file, (long)sizeof g->music_file);
    if (got > 0)
        g->music_file_size =
            (uint16_t)(got < (long)sizeof g->music_file ? got : (long)sizeof g->music_file);
    // A file the host could not give is named by the host, with its reason; one it gave that
    // is no music file is named here. Either way once.
    if (got >= 0 && !og_adlib_file_ok(g->music_file))
        fprintf(stderr, "%s: not a music file the player takes: the title music is silent\n", name);
}

void og_adlib_music(og_game *g)
{
    if (!og_adlib_byte(g, OG_ADLIB_PRESENT))
        return;
    uint8_t s = og_adlib_byte(g, OG_ADLIB_SONG);
    put_byte(g, OG_ADLIB_PLAYING_SONG, s);
    put_word(g, OG_ADLIB_TICKS_PER_QUARTER, 96);
    static const struct {
        uint16_t table, to, n;
    } SETUP[4] = {
        {OG_ADLIB_SONG_VOICE_COUNTS, OG_ADLIB_CHANNEL_VOICE_COUNT, 8},
        {OG_ADLIB_SONG_VOICES, OG_ADLIB_CHANNEL_VOICES, 32},
        {OG_ADLIB_SONG_INSTRUMENTS, OG_ADLIB_VOICE_INSTRUMENT, 8},
        {OG_ADLIB_SONG_TRANSPOSE, OG_ADLIB_VOICE_TRANSPOSE, 9},
    };
    // Each source table holds one word per song, the address of that song's bytes, so song 3 is
    // found at table + 6.
    for (const auto &c : SETUP) {
        uint16_t from = og_adlib_word(g, (uint16_t)(c.table + 2 * s));
        for (int i = 0; i < c.n; i++)
            put_byte(g, (uint16_t)(c.to + i), og_adlib_byte(g, (uint16_t)(from + i)));
    }
    // This has to precede the instrument set-up below, because `voice_slots` and the number of
    // melodic voices depend on the mode.
    put_byte(g, OG_ADLIB_RHYTHM_MODE, og_adlib_byte(g, (uint16_t)(OG_ADLIB_SONG_RHYTHM + s)));
    int rhythm = rhythm_on(g);

    // Resets the chip: both chip timers are masked, their flags cleared, and bit 5 of register 1
    // is set. Without that bit the chip ignores the waveforms `operator_set` writes to 0xE0 and
    // up.
    og_opl(g, 0x01, 0x00);
    og_opl(g, 0x04, 0x60);
    og_opl(g, 0x04, 0x80);
    og_opl(g, 0x01, 0x20);
    write_percussion(g);
    og_opl(g, 0x08, (uint8_t)(og_adlib_byte(g, OG_ADLIB_NOTE_SELECT) << 6));

    int melodic = rhythm ? RHYTHM_MELODIC_VOICES : MELODIC_VOICES;
    for (int v = 0; v < melodic; v++)
        instrument_set(g, v, OG_ADLIB_DEFAULT_INSTRUMENT,
                       OG_ADLIB_DEFAULT_INSTRUMENT + OPERATOR_BYTES);
    if (rhythm)
        percussion_defaults(g);
    // The song's own instruments replace the defaults. A table entry is the address of the
    // modulator record, and the carrier record follows 14 bytes later.
    for (int v = 0; v < melodic; v++) {
        uint8_t instrument = var(g, OG_ADLIB_VOICE_INSTRUMENT, v);
        uint16_t a = og_adlib_word(g, (uint16_t)(OG_ADLIB_INSTRUMENT_TABLE + 2 * instrument));
        instrument_set(g, v, a, (uint16_t)(a + OPERATOR_BYTES));
    }
    if (rhythm)
        percussion_defaults(g);

    // Stays 0 until the last line of this function, when the rate, track bounds and read position
    // are all in place.
    put_byte(g, OG_ADLIB_PLAYING, 0);
    g->timer_handler = 1;
    uint32_t tempo = og_adlib_byte(g, (uint16_t)(OG_ADLIB_SONG_TEMPO + s));
    uint16_t divisor = 0xFFFF;
    // 96 ticks per quarter at `tempo` quarters a minute: tempo 120 gives 192 ticks a second and a
    // divisor of 6212. The limit of 1140 means at least 19 ticks a second, divisor 62775; 18 would
    // need 66263, which does not fit 16 bits. Slower tempos, including 0, use the longest period.
    if (96 * tempo >= 1140)
        divisor = (uint16_t)(DRIVER_CLOCK / ((96 * tempo) / 60));
    g->music_divisor = g->music_clocks = g->timer_divisor = divisor;

    // The track is as long as its length word says, but never longer than what the file
    // holds: a length that claims more would have every tick walk the empty buffer behind
    // the file as thousands of zero-delta events.
    uint16_t length = (uint16_t)(g->music_file[20] << 8 | g->music_file[21]);
    // The comparison keeps the subtraction from wrapping to a huge length when the file ends
    // before the track data.
    uint16_t held = g->music_file_size > OG_MIDI_TRACK_AT
                        ? (uint16_t)(g->music_file_size - OG_MIDI_TRACK_AT)
                        : 0;
    if (length > held)
        length = held;
    put_word(g, OG_ADLIB_TRACK_LENGTH, length);
    put_word(g, OG_ADLIB_TRACK_START, OG_MIDI_TRACK_AT);
    // The first delta time is skipped: the first event plays on the next tick.
    uint16_t pos = OG_MIDI_TRACK_AT;
    while (file_byte(g, pos++) & 0x80) {
    }
    put_word(g, OG_ADLIB_READ_POS, pos);
    g->music_delta = 1;
    put_byte(g, OG_ADLIB_PLAYING, og_adlib_file_ok(g->music_file) && length != 0 ? 0xFF : 0);
}

// The voice a note on channel ch goes to: -1 when the channel has none.
static int voice_for_note_off(const og_game *g, int ch, uint8_t note)
{
    int count = var(g, OG_ADLIB_CHANNEL_VOICE_COUNT, ch);
    uint16_t list = (uint16_t)(OG_ADLIB_CHANNEL_VOICES + 8 * ch);
    if (count == 0)
        return -1;
    // The last voice in the list is not compared, because it is also the answer when nothing
    // matches. With voices 0, 1, 2 holding 60, 64, 67, a note-off for 64 gives voice 1 and one for
    // 50 gives voice 2.
    for (int i = 0; i < count - 1; i++) {
        int v = var(g, list, i);
        if (var(g, OG_ADLIB_VOICE_NOTES, v) == note)
            return v;
    }
    return var(g, list, count - 1);
}

// Takes the first free voice (age 0), or else the one with the lowest age. Ages are file offsets
// of the notes that started them, so 300, 120, 210 gives up the second voice. Equal ages keep the
// earlier entry.
static int voice_for_note_on(const og_game *g, int ch)
{
    int count = var(g, OG_ADLIB_CHANNEL_VOICE_COUNT, ch);
    uint16_t list = (uint16_t)(OG_ADLIB_CHANNEL_VOICES + 8 * ch);
    if (count == 0)
        return -1;
    int best = var(g, list, 0);
    uint16_t best_age = og_adlib_word(g, (uint16_t)(OG_ADLIB_VOICE_AGES + 2 * best));
    for (int i = 0; i < count && best_age != 0; i++) {
        int v = var(g, list, i);
        uint16_t age = og_adlib_word(g, (uint16_t)(OG_ADLIB_VOICE_AGES + 2 * v));
        if (age < best_age) {
            best = v;
            best_age = age;
        }
    }
    return best;
}

static void note_on(og_game *g, int v, uint8_t d1, uint8_t d2, uint16_t at)
{
    // Keying off first matters: the chip starts a new attack only when the key bit goes from 0 to
    // 1. The call also zeroes the age, so the age must be stored after it.
    voice_key(g, v, d1, d2);
    put_byte(g, (uint16_t)(OG_ADLIB_VOICE_NOTES + v), d1);
    put_word(g, (uint16_t)(OG_ADLIB_VOICE_AGES + 2 * v), at);
    int n = note_index(g, v, d1);
    if (rhythm_on(g) && v > 5) {
        // Drums are sounded by their bits in register 0xBD, so the channel pitches are written
        // with the key off. Voice 8 tunes channels 7 and 8 together, seven semitones apart; voice
        // 6 tunes its own channel; other drum voices leave the pitch alone.
        if (v == 8) {
            voice_note(g, 7, n + 7, 0);
            voice_note(g, 8, n, 0);
        } else if (v == 6) {
            voice_note(g, 6, n, 0);
        }
        uint8_t keys = og_adlib_byte(g, OG_ADLIB_RHYTHM_KEYS);
        put_byte(g, OG_ADLIB_RHYTHM_KEYS, (uint8_t)(keys | var(g, OG_ADLIB_RHYTHM_BIT, v)));
        write_percussion(g);
    } else {
        voice_note(g, v, n, 1);
    }
}

// Reads the event at pos and acts on it; returns the offset after it.
static uint16_t read_event(og_game *g, uint16_t pos)
{
    uint8_t b = file_byte(g, pos++);
    if (b == 0xFF) {
        uint8_t type = file_byte(g, pos++);
        uint32_t n = read_varlen(g, &pos);
        // The caller reads a delta time at the returned offset, so on each repeat the track's
        // first delta is waited out, unlike on the first pass.
        if (type == 0x2F)  // end of track: the song loops
            return og_adlib_word(g, OG_ADLIB_TRACK_START);
        return (uint16_t)(pos + n);
    }
    if (b >= 0xF0) {
        uint32_t n = read_varlen(g, &pos);
        return (uint16_t)(pos + n);
    }
    uint8_t status;
    // A byte with bit 7 clear means the last channel status still applies. After 0x90 0x3C 0x40,
    // an event starting with 0x3E is another note-on. Meta and system events return above and
    // leave the stored status alone.
    if (b & 0x80) {
        status = b;
        put_byte(g, OG_ADLIB_RUNNING_STATUS, b);
        put_byte(g, OG_ADLIB_EVENT_CHANNEL, (uint8_t)(b & 0xF));
    } else {
        status = og_adlib_byte(g, OG_ADLIB_RUNNING_STATUS);
        pos--;  // the byte is the first data byte
    }
    uint8_t length = var(g, OG_ADLIB_DATA_LENGTHS, status >> 4);
    put_word(g, OG_ADLIB_EVENT_LENGTH, length);
    uint8_t d1 = file_byte(g, pos), d2 = file_byte(g, (uint16_t)(pos + 1));
    int ch = status & 0xF, kind = status >> 4;
    uint16_t next = (uint16_t)(pos + length);
    put_word(g, OG_ADLIB_READ_POS, next);
    // Drum-channel note-offs are ignored: a drum's key bit is cleared when it is next struck or
    // when the music stops. Key 35 is entry 0 of the drum table, and lower keys wrap to indexes
    // near 255.
    if (rhythm_on(g) && ch == DRUM_CHANNEL) {
        if (kind == 0x9)
            note_on(g, var(g, OG_ADLIB_DRUM_VOICE, (uint8_t)(d1 - 35)), d1, d2, next);
    } else if (kind == 0x8) {
        int v = voice_for_note_off(g, ch, d1);
        if (v >= 0)
            voice_key(g, v, d1, d2);
    } else if (kind == 0x9) {
        int v = voice_for_note_on(g, ch);
        if (v >= 0)
            note_on(g, v, d1, d2, next);
    }
    return next;
}

void og_adlib_tick(og_game *g)
{
    g->music_delta--;
    if (g->music_delta == 0) {
        if (!og_adlib_byte(g, OG_ADLIB_PLAYING)) {
            // Kept at 1 so that the next decrement reaches 0 again instead of running past it.
            g->music_delta = 1;
        } else {
            uint16_t pos = og_adlib_word(g, OG_ADLIB_READ_POS);
            uint16_t start = og_adlib_word(g, OG_ADLIB_TRACK_START);
            uint16_t length = og_adlib_word(g, OG_ADLIB_TRACK_LENGTH);
            int events = 0;
            // Events with a delta of 0 belong to the same moment, as in a chord, so they are all
            // played before the tick ends.
            for (;;) {
                pos = read_event(g, pos);
                // The unsigned difference catches both ends: a position at or past the end, and
                // one before the start, which wraps to a large number. Either way the song
                // restarts.
                if ((uint16_t)(pos - start) >= length)
                    pos = start;
                uint16_t delta = (uint16_t)read_varlen(g, &pos);
                events++;
                if (delta != 0) {
                    g->music_delta = delta;
                    break;
                }
                // A looping track with nothing but zero deltas would never leave this loop. Giving
                // up stops the notes, but the game clock below goes on.
                if (events >= EVENT_LIMIT) {
                    put_byte(g, OG_ADLIB_PLAYING, 0);
                    g->music_delta = 1;
                    break;
                }
            }
            put_word(g, OG_ADLIB_READ_POS, pos);
        }
    }
    // The game clock: one game tick per 21845 timer clocks, whatever the song's rate.
    uint32_t s = (uint32_t)g->music_clocks + g->music_divisor;
    while (s > GAME_PERIOD - 1) {
        og_timer_tick(g);
        s -= GAME_PERIOD;
    }
    g->music_clocks = (uint16_t)s;
}

// Ends playback and releases each voice at its last pitch. The timer keeps its music rate and
// handler, so ticks still drive the game clock until `og_adlib_game_timer` is called.
void og_adlib_stop(og_game *g)
{
    if (!og_adlib_byte(g, OG_ADLIB_PRESENT))
        return;
    put_byte(g, OG_ADLIB_PLAYING, 0);
    int rhythm = rhythm_on(g);
    int voices = rhythm ? RHYTHM_VOICES : MELODIC_VOICES;
    for (int v = 0; v < voices; v++) {
        put_word(g, (uint16_t)(OG_ADLIB_VOICE_AGES + 2 * v), 0);
        // In rhythm mode voices 6 to 10 are drums, released through their key bits; the rest are
        // keyed off on their own channels.
        if (rhythm && v >= 6) {
            uint8_t keys = og_adlib_byte(g, OG_ADLIB_RHYTHM_KEYS);
            put_byte(g, OG_ADLIB_RHYTHM_KEYS, (uint8_t)(keys & ~var(g, OG_ADLIB_RHYTHM_BIT, v)));
            write_percussion(g);
        } else {
            voice_note(g, v, note_index(g, v, var(g, OG_ADLIB_VOICE_NOTES, v)), 0);
        }
    }
    og_opl(g, 0x01, 0x00);
    og_opl(g, 0x04, 0x60);
    og_opl(g, 0x04, 0x80);
    og_opl(g, 0x01, 0x20);
}

// Undoes the handler and rate that `og_adlib_music` set. It does not key off the music voices
// itself; `og_adlib_stop` does that.
void og_adlib_game_timer(og_game *g)
{
    g->timer_handler = 0;
    og_adfx_init(g);
    g->timer_divisor = OG_GAME_DIVISOR;
}
