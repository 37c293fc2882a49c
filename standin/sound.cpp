// The stand-in release's sound data and title music. Everything here is our own: the tune,
// the instruments and the speaker sounds were made for this release.
#include "standin/sound.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>

#include "game/sound/og_adlib.h"
#include "game/sound/og_sound.h"

namespace {

// ---- the tune, shared by the FM music and the speaker's title tune

// Melody: note name and octave (or R for a rest), then its length in eighth notes.
const char *const MELODY_A =
    "F#4:2 A4:1 D5:1 C#5:2 B4:1 A4:1  B4:3 A4:1 F#4:2 D4:2  G4:1 A4:1 B4:1 D5:1 E5:2 D5:1 B4:1 "
    "C#5:4 A4:2 R:2  F#4:2 A4:1 D5:1 F#5:2 E5:1 D5:1  D5:3 C#5:1 B4:2 F#4:2 ";
const char *const MELODY_A_END1 = "G4:1 B4:1 E5:2 C#5:1 B4:1 A4:1 G4:1  F#4:6 R:2 ";
const char *const MELODY_A_END2 = "G4:1 B4:1 E5:2 G5:1 F#5:1 E5:2  D5:6 R:2 ";
const char *const MELODY_B =
    "B4:2 D5:2 G5:3 F#5:1  E5:2 C#5:1 A4:1 E5:4  C#5:2 F#5:2 E5:1 F#5:1 A5:2  F#5:3 E5:1 D5:2 B4:2 "
    "G4:1 B4:1 D5:1 G5:1 F#5:2 E5:2  E5:3 D5:1 C#5:2 A4:2  B4:1 C#5:1 D5:1 E5:1 G5:2 F#5:1 E5:1 "
    "C#5:4 E5:2 R:2 ";

// Harmony, one chord a half bar.
const char *const CHORDS_A = "D D Bm Bm G G A A D D Bm Bm Em A D D ";
const char *const CHORDS_B = "G G A A F#m F#m Bm Bm G G A A Em Em A7 A7 ";

struct note_len {
    int note;  // MIDI note, 0 = rest
    int eighths;
};

struct chord {
    int root;          // pitch class
    int third, fifth;  // semitones above the root
};

int pitch_class(const char **s)
{
    static const int LETTER[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int pc = LETTER[**s - 'A'];
    (*s)++;
    if (**s == '#') {
        pc++;
        (*s)++;
    } else if (**s == 'b') {
        pc--;
        (*s)++;
    }
    return (pc + 12) % 12;
}

std::vector<note_len> parse_melody(const std::string &text)
{
    std::vector<note_len> out;
    const char *s = text.c_str();
    while (*s) {
        if (*s == ' ' || *s == '|') {
            s++;
            continue;
        }
        int note = 0;
        if (*s == 'R') {
            s++;
        } else {
            int pc = pitch_class(&s);
            int octave = *s++ - '0';
            note = (octave + 1) * 12 + pc;
        }
        if (*s++ != ':')
            standin_fail("the melody text is malformed near \"%s\"", s);
        int len = 0;
        while (*s >= '0' && *s <= '9')
            len = len * 10 + (*s++ - '0');
        out.push_back({note, len});
    }
    return out;
}

std::vector<chord> parse_chords(const std::string &text)
{
    std::vector<chord> out;
    const char *s = text.c_str();
    while (*s) {
        if (*s == ' ') {
            s++;
            continue;
        }
        chord c = {pitch_class(&s), 4, 7};
        if (*s == 'm') {
            c.third = 3;
            s++;
        }
        if (*s == '7') {  // the seventh takes the fifth's place in a three-voice chord
            c.fifth = 10;
            s++;
        }
        out.push_back(c);
    }
    return out;
}

std::vector<note_len> tune_melody(void)
{
    std::string a = std::string(MELODY_A) + MELODY_A_END1 + MELODY_A + MELODY_A_END2 + MELODY_B +
                    MELODY_A + MELODY_A_END2;
    return parse_melody(a);
}

std::vector<chord> tune_chords(void)
{
    return parse_chords(std::string(CHORDS_A) + CHORDS_A + CHORDS_B + CHORDS_A);
}

// The pitch of pitch class pc in the octave [low, low + 12).
int place(int pc, int low)
{
    int n = low + ((pc - low) % 12 + 12) % 12;
    return n;
}

// ---- the MIDI file

enum {
    TPQ = 96,
    EIGHTH = TPQ / 2,
    HALF_BAR = 2 * TPQ,
    BARS = 32,
    CH_MELODY = 0,
    CH_BASS = 1,
    CH_PAD = 2,
    CH_ARP = 3,
};

struct midi_event {
    uint32_t tick;
    int order;  // note offs before note ons at the same tick
    uint8_t status, d1, d2;
};

void add_note(std::vector<midi_event> *ev, int ch, int note, uint32_t on, uint32_t off, int vel)
{
    ev->push_back({on, 1, (uint8_t)(0x90 | ch), (uint8_t)note, (uint8_t)vel});
    ev->push_back({off, 0, (uint8_t)(0x80 | ch), (uint8_t)note, 64});
}

void put_varlen(std::vector<uint8_t> *out, uint32_t v)
{
    uint8_t b[4];
    int n = 0;
    do {
        b[n++] = (uint8_t)(v & 0x7F);
        v >>= 7;
    } while (v && n < 4);
    while (n > 1)
        out->push_back((uint8_t)(b[--n] | 0x80));
    out->push_back(b[0]);
}

}  // namespace

std::vector<uint8_t> standin_title_music(void)
{
    std::vector<midi_event> ev;
    // Melody, a little detached.
    uint32_t t = 0;
    for (const note_len &m : tune_melody()) {
        uint32_t len = (uint32_t)m.eighths * EIGHTH;
        if (m.note)
            add_note(&ev, CH_MELODY, m.note, t, t + len - 8, 100);
        t += len;
    }
    if (t != (uint32_t)BARS * 4 * TPQ)
        standin_fail("the melody lasts %u ticks, not %d bars", t, BARS);
    std::vector<chord> chords = tune_chords();
    if (chords.size() != (size_t)BARS * 2)
        standin_fail("the harmony has %zu half bars, not %d", chords.size(), 2 * BARS);
    for (size_t i = 0; i < chords.size(); i++) {
        const chord &c = chords[i];
        uint32_t at = (uint32_t)i * HALF_BAR;
        // Bass: root, fifth, octave.
        int root = place(c.root, 38);
        add_note(&ev, CH_BASS, root, at, at + TPQ - 6, 90);
        add_note(&ev, CH_BASS, root + 7, at + TPQ, at + TPQ + EIGHTH - 6, 80);
        add_note(&ev, CH_BASS, root + 12, at + TPQ + EIGHTH, at + HALF_BAR - 6, 80);
        // Pad: the chord held over the whole bar when the bar keeps its chord.
        int tones[3] = {place(c.root, 54), place((c.root + c.third) % 12, 54),
                        place((c.root + c.fifth) % 12, 54)};
        bool struck = i % 2 == 0 || chords[i - 1].root != c.root || chords[i - 1].third != c.third;
        bool held = i % 2 == 0 && i + 1 < chords.size() && chords[i + 1].root == c.root &&
                    chords[i + 1].third == c.third;
        if (struck)
            for (int k = 0; k < 3; k++)
                add_note(&ev, CH_PAD, tones[k], at, at + (held ? 2 : 1) * HALF_BAR - 4, 70);
        // Bells from the second verse on: the chord broken in eighths, an octave up.
        if (i >= 16) {
            static const int PATTERN[4] = {0, 1, 2, 1};
            for (int k = 0; k < 4; k++) {
                uint32_t on = at + (uint32_t)k * EIGHTH;
                add_note(&ev, CH_ARP, tones[PATTERN[k]] + 12, on, on + EIGHTH - 4, 60);
            }
        }
    }
    std::stable_sort(ev.begin(), ev.end(), [](const midi_event &x, const midi_event &y) {
        return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
    });

    std::vector<uint8_t> track;
    // Track name and tempo: the player reads neither, other players do.
    static const char NAME[] = "Farfold title";
    track.push_back(0);
    track.push_back(0xFF);
    track.push_back(0x03);
    put_varlen(&track, sizeof NAME - 1);
    track.insert(track.end(), NAME, NAME + sizeof NAME - 1);
    uint32_t mpq = 60000000u / STANDIN_TEMPO;
    const uint8_t tempo[] = {0,           0xFF, 0x51, 3, (uint8_t)(mpq >> 16), (uint8_t)(mpq >> 8),
                             (uint8_t)mpq};
    track.insert(track.end(), tempo, tempo + sizeof tempo);
    uint32_t last = 0;
    uint8_t running = 0;
    for (const midi_event &e : ev) {
        put_varlen(&track, e.tick - last);
        last = e.tick;
        if (e.status != running)
            track.push_back(e.status);
        running = e.status;
        track.push_back(e.d1);
        track.push_back(e.d2);
    }
    put_varlen(&track, (uint32_t)BARS * 4 * TPQ - last);
    const uint8_t end[] = {0xFF, 0x2F, 0};
    track.insert(track.end(), end, end + sizeof end);

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0,   0,   0,   6,   0,
                                 0,   0,   1,   0,   TPQ, 'M', 'T', 'r', 'k'};
    uint32_t n = (uint32_t)track.size();
    file.push_back((uint8_t)(n >> 24));
    file.push_back((uint8_t)(n >> 16));
    file.push_back((uint8_t)(n >> 8));
    file.push_back((uint8_t)n);
    file.insert(file.end(), track.begin(), track.end());
    if (file.size() > OG_MUSIC_FILE_SIZE)
        standin_fail("the title music is %zu bytes; the player reads at most %d", file.size(),
                     (int)OG_MUSIC_FILE_SIZE);
    return file;
}

namespace {

// ---- the speaker machine

// Sequences (numbers are the header's first byte).
enum {
    SEQ_HOLD,
    SEQ_DOWN,
    SEQ_UP,
    SEQ_NOISE,
    SEQ_TRILL,
    SEQ_FALL,
    SEQ_RISE,
    SEQ_ARPEGGIO,
    SEQ_THROB
};

const std::vector<uint8_t> SEQUENCES[9] = {
    {0x80, 0xFF, 0x83},                          // one tone, held
    {0x81, 0xFF, 0xFF, 0x82, 0x83},              // down a semitone a tick
    {0x81, 0xFF, 0x01, 0x82, 0x83},              // up a semitone a tick
    {0x7F, 0x80, 0xFF, 0x83},                    // noise: random leaps above the note
    {0x81, 0xFF, 0x05, 0xFB, 0x82, 0x83},        // trill a fourth apart
    {0x81, 0xFF, 0xFD, 0x82, 0x83},              // fall, three semitones a tick
    {0x81, 0xFF, 0x02, 0x82, 0x83},              // rise, two semitones a tick
    {0x81, 0xFF, 0x04, 0x03, 0xFB, 0x82, 0x83},  // a broken major chord... over and over
    {0x81, 0xFF, 0x01, 0xFF, 0x82, 0x83},        // engine throb
};

struct speaker_sound {
    int number;
    int guarded;  // 1: placed low, where the under-fire sound does not cut it off
    std::vector<uint8_t> headers;
};

// Sound numbers.
enum {
    SND_SILENCE = 0,
    SND_TITLE = 1,
    SND_HIT = 2,
    SND_SHIELD = 3,
    SND_FUEL = 4,
    SND_ECM = 5,
    SND_BEEP = 6,
    SND_DEVICE = 7,
    SND_SPEAKER_BEEP = 8,
    SND_SURFACE = 9,
    SND_CLOAK = 10,
    SND_WARNING = 11,
    SND_JUMP = 12,
    SND_BOMB = 13,
    SND_MISSILE = 14,
    SND_LASER_HIT = 15,
    SND_UNDER_FIRE = 16,
    SND_DAMAGE = 17,
    SND_EXPLOSION = 18,
    SND_LASER = 19,  // 19..22
    SND_CAPSULE = 23,
    SND_HYPERSPACE = 24,
    SND_GALACTIC = 25,
    SND_COUNT = 26,
};

// Sound id (0..27) to speaker sound number; 0xFF: the id sounds only on the AdLib.
const uint8_t SOUND_MAP[28] = {
    SND_SILENCE, SND_HIT,       SND_FUEL,       SND_ECM,       SND_BEEP,       SND_DEVICE,
    SND_CLOAK,   0xFF,          0xFF,           0xFF,          0xFF,           SND_WARNING,
    SND_JUMP,    SND_BOMB,      SND_MISSILE,    SND_LASER_HIT, SND_UNDER_FIRE, 0xFF,
    SND_DAMAGE,  SND_EXPLOSION, SND_LASER,      SND_LASER + 1, SND_LASER + 2,  SND_LASER + 3,
    SND_CAPSULE, SND_SHIELD,    SND_HYPERSPACE, SND_GALACTIC,
};

std::vector<uint8_t> title_tune_headers(void)
{
    std::vector<uint8_t> h;
    for (const note_len &m : tune_melody()) {
        int ticks = m.eighths * STANDIN_TICKS_PER_EIGHTH;
        if (m.note == 0) {
            h.insert(h.end(), {0xFE, (uint8_t)ticks});
        } else {
            // A segment of length l sounds l + 1 ticks; one silent tick parts the notes.
            h.insert(h.end(), {SEQ_HOLD, (uint8_t)(m.note - 12), (uint8_t)(ticks - 2), 0xFE, 1});
        }
    }
    h.push_back(0xFF);
    return h;
}

std::vector<speaker_sound> speaker_sounds(void)
{
    return {
        {SND_SILENCE, 1, {0xFF}},
        {SND_TITLE, 1, title_tune_headers()},
        {SND_FUEL, 1, {SEQ_HOLD, 72, 4, 0xFE, 1, SEQ_HOLD, 76, 4, 0xFE, 1, SEQ_HOLD, 79, 8, 0xFF}},
        {SND_ECM, 1, {SEQ_TRILL, 70, 60, 0xFF}},
        {SND_DEVICE, 1, {SEQ_UP, 50, 30, 0xFF}},
        {SND_CLOAK, 1, {SEQ_FALL, 90, 25, 0xFF}},
        {SND_WARNING, 1, {SEQ_TRILL, 76, 20, 0xFE, 4, SEQ_TRILL, 76, 20, 0xFF}},
        {SND_JUMP, 1, {SEQ_RISE, 30, 40, 0xFF}},
        {SND_BOMB, 1, {SEQ_NOISE, 30, 50, SEQ_DOWN, 60, 40, 0xFF}},
        {SND_DAMAGE, 1, {SEQ_NOISE, 25, 12, SEQ_DOWN, 50, 20, 0xFF}},
        {SND_EXPLOSION, 1, {SEQ_NOISE, 20, 35, SEQ_NOISE, 12, 30, 0xFF}},
        {SND_CAPSULE, 1, {SEQ_UP, 40, 50, 0xFF}},
        {SND_HYPERSPACE, 1, {SEQ_RISE, 20, 50, SEQ_ARPEGGIO, 60, 20, 0xFF}},
        {SND_GALACTIC, 1, {SEQ_RISE, 10, 60, SEQ_RISE, 40, 60, SEQ_ARPEGGIO, 70, 30, 0xFF}},
        // The short sounds of a fight may be cut off by the under-fire sound.
        {SND_HIT, 0, {SEQ_NOISE, 40, 6, 0xFF}},
        {SND_SHIELD, 0, {SEQ_DOWN, 80, 8, 0xFF}},
        {SND_BEEP, 0, {SEQ_HOLD, 69, 4, 0xFF}},
        {SND_SPEAKER_BEEP, 0, {SEQ_HOLD, 72, 3, 0xFF}},
        {SND_LASER_HIT, 0, {SEQ_NOISE, 55, 5, 0xFF}},
        {SND_UNDER_FIRE, 0, {SEQ_DOWN, 64, 10, 0xFF}},
        {SND_LASER, 0, {SEQ_DOWN, 90, 6, 0xFF}},
        {SND_LASER + 1, 0, {SEQ_FALL, 95, 5, 0xFF}},
        {SND_LASER + 2, 0, {SEQ_DOWN, 100, 10, 0xFF}},
        {SND_LASER + 3, 0, {SEQ_FALL, 85, 8, 0xFF}},
        {SND_MISSILE, 0, {SEQ_NOISE, 50, 20, 0xFF}},
    };
}

// Note index to timer divisor: 0..127 are semitones, index i sounding MIDI note i + 12;
// 128..255 are low engine tones for the surface sound, 30 Hz rising by 3/10 of a semitone.
uint16_t divisor_of(int i)
{
    double f = i < 128 ? 440.0 * pow(2.0, (i + 12 - 69) / 12.0) : 30.0 * pow(2.0, (i - 128) / 40.0);
    double d = 1193182.0 / f;
    return (uint16_t)(d > 65535 ? 65535 : d + 0.5);
}

void put_u16(standin_image *img, uint32_t ds, uint16_t v)
{
    standin_poke_u16(img, standin_ds(ds), v);
}

void speaker_data(standin_image *img)
{
    uint8_t map[28];
    memcpy(map, SOUND_MAP, sizeof map);
    standin_put(img, standin_ds(OG_TONE_SOUND_MAP), map, sizeof map, "speaker sound map");

    uint8_t div[512];
    for (int i = 0; i < 256; i++) {
        uint16_t d = divisor_of(i);
        div[2 * i] = (uint8_t)d;
        div[2 * i + 1] = (uint8_t)(d >> 8);
    }
    standin_put(img, standin_ds(OG_TONE_DIVISORS), div, sizeof div, "speaker note divisors");

    standin_claim_range(img, standin_ds(OG_TONE_SOUNDS), 2 * SND_COUNT, "speaker sound addresses");
    standin_claim_range(img, standin_ds(OG_TONE_SEQUENCES), 2 * 9, "speaker sequence addresses");

    // Guarded sounds and the sequences fill from 0x4803 up; the others go above 0x4F4A.
    uint32_t low = 0x4803, high = OG_TONE_GUARDED + 1;
    for (int s = 0; s < 9; s++) {
        standin_put(img, standin_ds(low), SEQUENCES[s].data(), SEQUENCES[s].size(),
                    "speaker sequence");
        put_u16(img, OG_TONE_SEQUENCES + 2 * s, (uint16_t)low);
        low += (uint32_t)SEQUENCES[s].size();
    }
    // The surface sound's note byte is the live pitch (boot value 200).
    const uint8_t surface[4] = {SEQ_THROB, 200, 30, 0xFF};
    standin_put(img, standin_ds(OG_TONE_SURFACE - 1), surface, sizeof surface,
                "speaker surface sound");
    put_u16(img, OG_TONE_SOUNDS + 2 * SND_SURFACE, OG_TONE_SURFACE - 1);
    for (const speaker_sound &s : speaker_sounds()) {
        uint32_t *at = s.guarded ? &low : &high;
        if (!s.guarded && *at + s.headers.size() > OG_TONE_SURFACE - 1)
            at = &low;  // no room left among the interruptible sounds
        uint32_t limit = s.guarded || at == &low ? OG_TONE_GUARDED + 1 : OG_TONE_SURFACE - 1;
        if (*at + s.headers.size() > limit)
            standin_fail("speaker sound %d does not fit below 0x%04X", s.number, limit);
        standin_put(img, standin_ds(*at), s.headers.data(), s.headers.size(), "speaker sound");
        put_u16(img, OG_TONE_SOUNDS + 2 * s.number, (uint16_t)*at);
        *at += (uint32_t)s.headers.size();
    }
}

// ---- the music driver

// Operator record: ksl, mult, feedback, attack, sustain level, sustaining, decay, release,
// total level, am, vibrato, ksr, connection (1 = FM), wave.
typedef uint8_t operator_record[14];

struct instrument {
    operator_record mod, car;
};

const instrument INSTRUMENTS[4] = {
    // 0 lead: a soft reed
    {{0, 1, 5, 12, 4, 1, 4, 7, 34, 0, 1, 0, 1, 0}, {0, 1, 0, 11, 3, 1, 3, 7, 2, 0, 1, 0, 1, 0}},
    // 1 bass: round and short
    {{0, 1, 6, 15, 5, 1, 5, 8, 28, 0, 0, 0, 1, 0}, {0, 1, 0, 15, 4, 1, 4, 8, 4, 0, 0, 0, 1, 0}},
    // 2 pad: slow and quiet
    {{0, 1, 3, 6, 2, 1, 2, 5, 40, 0, 1, 0, 1, 0}, {0, 1, 0, 5, 2, 1, 2, 5, 16, 0, 1, 0, 1, 0}},
    // 3 bell: a glassy chime that dies away
    {{0, 4, 2, 15, 6, 0, 4, 5, 38, 0, 0, 0, 1, 0}, {0, 1, 0, 15, 5, 0, 3, 5, 12, 0, 0, 0, 1, 0}},
};

const instrument DEFAULT_INSTRUMENT = {{0, 1, 0, 15, 2, 1, 2, 6, 63, 0, 0, 0, 1, 0},
                                       {0, 1, 0, 15, 2, 1, 2, 6, 8, 0, 0, 0, 1, 0}};

// Bass drum modulator and carrier, snare, tom, cymbal, hi-hat.
const operator_record PERCUSSION[6] = {
    {0, 0, 4, 15, 7, 0, 8, 8, 12, 0, 0, 0, 1, 0}, {0, 1, 0, 15, 7, 0, 7, 7, 2, 0, 0, 0, 1, 0},
    {0, 1, 0, 15, 7, 0, 7, 7, 6, 0, 0, 0, 1, 0},  {0, 3, 0, 15, 7, 0, 8, 8, 6, 0, 0, 0, 1, 0},
    {0, 1, 0, 15, 7, 0, 5, 5, 8, 0, 0, 0, 1, 0},  {0, 1, 0, 15, 7, 0, 8, 8, 8, 0, 0, 0, 1, 0},
};

enum { INSTRUMENTS_AT = 0xBA40 };

struct var_area {
    uint8_t b[OG_ADLIB_VARS_END - OG_ADLIB_VARS + 1];
    void set(uint16_t a, uint8_t v) { b[a - OG_ADLIB_VARS] = v; }
    void set16(uint16_t a, uint16_t v)
    {
        set(a, (uint8_t)v);
        set((uint16_t)(a + 1), (uint8_t)(v >> 8));
    }
    void bytes(uint16_t a, const void *p, size_t n) { memcpy(b + (a - OG_ADLIB_VARS), p, n); }
};

void driver_data(standin_image *img)
{
    static var_area v;
    memset(&v, 0, sizeof v);
    v.set(OG_ADLIB_SONG, 0);
    static const uint8_t LENGTHS[7] = {2, 2, 2, 2, 1, 1, 2};  // status nibbles 8..E
    v.bytes(OG_ADLIB_DATA_LENGTHS + 8, LENGTHS, sizeof LENGTHS);
    // Percussion notes 35..62: bass drum, snare, tom, cymbal, hi-hat (voices 6..10).
    for (int n = 35; n <= 62; n++) {
        int voice = 7;
        if (n == 35 || n == 36)
            voice = 6;
        else if (n == 41 || n == 43 || n == 45 || n == 47 || n == 48 || n == 50)
            voice = 8;
        else if (n == 49 || n == 51 || n == 52 || n == 55 || n == 57 || n == 59)
            voice = 9;
        else if (n == 42 || n == 44 || n == 46)
            voice = 10;
        v.set((uint16_t)(OG_ADLIB_DRUM_VOICE + n - 35), (uint8_t)voice);
    }
    static const uint8_t RHYTHM_BITS[5] = {0x10, 0x08, 0x04, 0x02, 0x01};
    v.bytes(OG_ADLIB_RHYTHM_BIT + 6, RHYTHM_BITS, sizeof RHYTHM_BITS);
    // F-numbers of the twelve semitones from C, an octave apart per block (block 4 sounds
    // MIDI notes 60..71); the fine steps bend up to a semitone. Semitone 7's middle steps
    // hold the driver's depth and rhythm variables and are left to them.
    for (int s = 0; s < 12; s++)
        for (int fine = 0; fine < 16; fine++) {
            uint16_t a = (uint16_t)(OG_ADLIB_FNUM_TABLE + 32 * s + 2 * fine);
            if (a + 1 >= OG_ADLIB_AM_DEPTH && a <= OG_ADLIB_RHYTHM_KEYS)
                continue;
            double f = 440.0 * pow(2.0, (60 + s - 69 + fine / 16.0) / 12.0);
            uint16_t fnum = (uint16_t)(f * 65536.0 / 49716.0 + 0.5);
            v.set16(a, (uint16_t)(0x8000 | fnum));
        }
    for (int i = 0; i < 96; i++) {
        v.set((uint16_t)(OG_ADLIB_BLOCK_TABLE + i), (uint8_t)(i / 12));
        v.set((uint16_t)(OG_ADLIB_SEMITONE_TABLE + i), (uint8_t)(i % 12));
    }
    static const uint8_t SLOT_OFFSET[18] = {0,  1,  2,  3,  4,  5,  8,  9,  10,
                                            11, 12, 13, 16, 17, 18, 19, 20, 21};
    v.bytes(OG_ADLIB_SLOT_OFFSET, SLOT_OFFSET, sizeof SLOT_OFFSET);
    static const uint8_t MELODIC[18] = {0,  3, 1,  4,  2,  5,  6,  9,  7,
                                        10, 8, 11, 12, 15, 13, 16, 14, 17};
    v.bytes(OG_ADLIB_MELODIC_SLOTS, MELODIC, sizeof MELODIC);
    static const uint8_t RHYTHM[22] = {0,  3,  1,  4,  2,    5,  6,    9,  7,    10, 8,
                                       11, 12, 15, 16, 0x80, 14, 0x80, 17, 0x80, 13, 0x80};
    v.bytes(OG_ADLIB_RHYTHM_SLOTS, RHYTHM, sizeof RHYTHM);
    v.bytes(OG_ADLIB_DEFAULT_INSTRUMENT, &DEFAULT_INSTRUMENT, sizeof DEFAULT_INSTRUMENT);
    v.bytes(OG_ADLIB_PERCUSSION, PERCUSSION, sizeof PERCUSSION);
    for (int i = 0; i < 4; i++) {
        uint16_t at = (uint16_t)(INSTRUMENTS_AT + 28 * i);
        v.set16((uint16_t)(OG_ADLIB_INSTRUMENT_TABLE + 2 * i), at);
        v.bytes(at, &INSTRUMENTS[i], sizeof INSTRUMENTS[i]);
    }
    // Voice 8's instrument byte lies just past the eight the song copies.
    v.set(OG_ADLIB_VOICE_INSTRUMENT + 8, 3);
    standin_put(img, standin_ds(OG_ADLIB_VARS), v.b, sizeof v.b, "music driver variables");

    // Song 0: melody on voices 0-1, bass on 2, pad on 3-5, bells on 6-8.
    enum { COUNTS = 0xBCD0, VOICES = 0xBCD8, INSTR = 0xBCF8, TRANSPOSE = 0xBD01 };
    uint8_t setup[48] = {2, 1, 3, 3, 0, 0, 0, 0};
    const uint8_t lists[4][3] = {{0, 1}, {2}, {3, 4, 5}, {6, 7, 8}};
    for (int ch = 0; ch < 4; ch++)
        memcpy(setup + 8 + 8 * ch, lists[ch], 3);
    const uint8_t instr[8] = {0, 0, 1, 2, 2, 2, 3, 3};
    memcpy(setup + 40, instr, sizeof instr);
    standin_put(img, standin_ds(COUNTS), setup, sizeof setup, "song voice tables");
    uint8_t tempo = STANDIN_TEMPO;
    standin_put(img, standin_ds(OG_ADLIB_SONG_TEMPO), &tempo, 1, "song tempo");
    uint8_t transpose[9] = {0};
    standin_put(img, standin_ds(TRANSPOSE), transpose, sizeof transpose, "song transpose");
    standin_claim_range(img, standin_ds(OG_ADLIB_SONG_VOICE_COUNTS), 16, "song setup pointers");
    put_u16(img, OG_ADLIB_SONG_VOICE_COUNTS, COUNTS);
    put_u16(img, OG_ADLIB_SONG_VOICES, VOICES);
    put_u16(img, OG_ADLIB_SONG_INSTRUMENTS, INSTR);
    put_u16(img, OG_ADLIB_SONG_TRANSPOSE, TRANSPOSE);
    uint8_t rhythm[2] = {0, 0};
    standin_put(img, standin_ds(OG_ADLIB_SONG_RHYTHM), rhythm, sizeof rhythm, "song rhythm flags");
}

}  // namespace

void standin_sound(standin_image *img)
{
    speaker_data(img);
    driver_data(img);
}

// ---- fuzz seeds

namespace {

std::vector<uint8_t> small_midi(const std::vector<uint8_t> &events)
{
    std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0,  0,   0,   6,   0,
                              0,   0,   1,   0,   96, 'M', 'T', 'r', 'k'};
    uint32_t n = (uint32_t)events.size();
    f.insert(f.end(), {(uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n});
    f.insert(f.end(), events.begin(), events.end());
    return f;
}

}  // namespace

int standin_write_midi_seeds(const std::string &dir)
{
    std::string folder = dir + "/fuzz_midi";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    std::vector<uint8_t> tune = standin_title_music();
    struct seed {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<seed> seeds = {
        {"title.mid", tune},
        {"title-cut.mid", std::vector<uint8_t>(tune.begin(), tune.begin() + (long)tune.size() / 3)},
        {"running-status.mid",
         small_midi({0, 0x90, 60, 100, 48, 64, 90, 0, 0x80, 60, 0, 0, 64, 0, 48, 0xFF, 0x2F, 0})},
        {"meta-sysex.mid",
         small_midi({0, 0xFF, 0x51, 3,  7,  0xA1, 0x20, 0, 0xF0, 2,    1,    0xF7, 0,    0xC1, 5,
                     0, 0xE0, 0,    64, 10, 0x91, 62,   1, 0x81, 0xFF, 0x7F, 96,   0xFF, 0x2F, 0})},
        {"drums.mid", small_midi({0, 0x99, 36, 100, 24, 42, 100, 24, 38, 100, 24, 0x89, 36, 0, 0,
                                  0xFF, 0x2F, 0})},
        {"zero-deltas.mid", small_midi({0, 0x90, 60, 1, 0, 61, 1, 0, 62, 1, 0, 0x80, 60, 0})},
        {"not-midi.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0}},
        // A track length word that claims far more than the file holds.
        {"track-longer-than-file.mid",
         {'M', 'T', 'h', 'd', 0,    0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k',
          0,   'T', 'h', 'd', 0x80, 0, 0, 6, 0, 0, 0, 1, 0, 0,    0,   1,   0,   0x80}},
    };
    for (const seed &s : seeds) {
        std::string path = folder + "/" + s.name;
        FILE *f = fopen(path.c_str(), "wb");
        int bad = !f;
        if (f) {
            bad = fwrite(s.bytes.data(), 1, s.bytes.size(), f) != s.bytes.size();
            bad |= fclose(f) != 0;
        }
        if (bad) {
            fprintf(stderr, "farfold-standin: %s: cannot be written\n", path.c_str());
            return -1;
        }
    }
    return 0;
}
