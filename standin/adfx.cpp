// The stand-in release's AdLib effects driver.
//
// Voices and priorities. A request for a busy voice is dropped when its priority is below
// the running effect's, so each voice's loudest news has its highest priority: nothing the
// game queues can take an explosion's voices (3, 4, 9) or the damage voice (1) from them.
//   0 the player's lasers                      2
//   1 hits on the player 4-5, damage           9
//   2 beeps, chimes 2, the laser hitting       3
//   3 explosion boom 10, hyperspace harmony    8
//   4 missile 4, energy bomb 6, launch rumble 8, explosion noise 10
//   5 tribble chirps 1, jump drive and cloak 3, warning 4, ECM 5, launch and hyperspace 8
//   9 percussion: energy bomb and galactic jump 6, damage 9, explosion 10
// Voices 6-8 are left to the drums of rhythm mode.
#include "standin/adfx.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>

#include <initializer_list>
#include <vector>

#include "game/sound/og_adfx.h"
#include "game/state/og_data.h"
#include "standin/standin.h"

namespace {

// Effect ids beyond the game's: parts of a sound started by its main script.
enum {
    FX_EXPLOSION_NOISE = STANDIN_FX_GAME_IDS,
    FX_EXPLOSION_DRUMS,
    FX_DAMAGE_DRUMS,
    FX_BLAST_DRUMS,
    FX_LAUNCH_RUMBLE,
    FX_HYPER_HARMONY,
    FX_GALACTIC_HARMONY,
    FX_IDS,
};

enum {
    VOICE_RECORDS = 0x13EE,  // ten records of 67 bytes fill the window after the globals
    INSTRUMENTS_AT = 0x11D2,
    SCRIPTS_AT = 0x16C4,
    SCRIPTS_END = OG_ADFX_HANDLERS,
    BENDS_AT = 0x2710,
    BEND_STEPS = 129,  // positions 0..128: up to two semitones either way
    MASTER_TEMPO = 0x80,
};

static const uint8_t VOICE_OPS[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};

// The handler of each opcode, in the order of standin_fx_op.
static const uint16_t HANDLERS[FX_OPCODES_END - FX_LOOP_SET] = {
    OG_FX_LOOP_SET,
    OG_FX_LOOP,
    OG_FX_START,
    OG_FX_RELEASE_AT_SET,
    OG_FX_JUMP,
    OG_FX_CALL,
    OG_FX_RETURN,
    OG_FX_OCTAVE,
    OG_FX_REST,
    OG_FX_POKE,
    OG_FX_RETUNE,
    OG_FX_SEMITONE,
    OG_FX_SEQUENCE,
    OG_FX_CANCEL,
    OG_FX_INSTRUMENT,
    OG_FX_SWEEP,
    OG_FX_SWEEP_OFF,
    OG_FX_FINE,
    OG_FX_VIBRATO,
    OG_FX_PRIORITY_SET,
    OG_FX_BEAT_SET,
    OG_FX_BEAT_WAIT_FOR,
    OG_FX_LEVEL_SET,
    OG_FX_WAIT,
    OG_FX_KEY,
    OG_FX_GATE_SET,
    OG_FX_MASTER_TEMPO_SET,
    OG_FX_SEQUENCE_OFF,
    OG_FX_TEMPO_SET,
    OG_FX_LEVEL2_SET,
    OG_FX_EXTRA_SET,
    OG_FX_EXTRA_ADD,
    OG_FX_AM_DEPTH,
    OG_FX_VIB_DEPTH,
    OG_FX_LEVEL_ADD,
    OG_FX_SILENCE,
    OG_FX_RANDOM_PITCH,
    OG_FX_VIBRATO_OFF,
    OG_FX_BEND_SET,
    OG_FX_TEMPO_MASTER,
    OG_FX_NOTHING,
    OG_FX_RANDOM_LENGTH_SET,
    OG_FX_TEMPO_ADD,
    OG_FX_DRUM_SETUP,
    OG_FX_DRUMS,
    OG_FX_RHYTHM_OFF,
    OG_FX_DRUM_FIRST_LEVEL,
    OG_FX_DRUM_LEVEL_ADD,
    OG_FX_DRUM_SECOND_LEVEL,
    OG_FX_FOLLOW,
    OG_FX_FADES,
};

// Instruments: {0x20, 0x23, 0xC0, 0xE0, 0xE3, modulator level, carrier level, 0x60, 0x63,
// 0x80, 0x83}: modulator and carrier settings, feedback and connection, waves, key scaling
// and attenuation, attack and decay, sustain and release.
static const uint8_t INSTRUMENTS[FXI_COUNT][11] = {
    {0x22, 0x21, 0x0C, 0x00, 0x00, 0x14, 0x03, 0xF2, 0xF4, 0x28,
     0x29},  // laser: bright, buzzing, short
    {0x21, 0x21, 0x0E, 0x00, 0x02, 0x18, 0x03, 0xF1, 0xF3, 0x27, 0x27},  // beam: harder edge
    {0x21, 0x20, 0x0E, 0x00, 0x00, 0x08, 0x02, 0xF1, 0xF2, 0x44, 0x53},  // boom: deep, rough
    {0x2F, 0x21, 0x0E, 0x00, 0x00, 0x00, 0x05, 0xF3, 0xF3, 0x35,
     0x36},  // noise: hiss with feedback
    {0x21, 0x21, 0x00, 0x00, 0x00, 0x3F, 0x08, 0xF0, 0xF5, 0x05, 0x05},  // beep: a clean sine
    {0x07, 0x02, 0x06, 0x00, 0x00, 0x1A, 0x05, 0xF2, 0xF2, 0x53,
     0x53},  // bell: metallic, dying away
    {0x21, 0x21, 0x0A, 0x00, 0x01, 0x1C, 0x07, 0xF0, 0xF0, 0x06, 0x06},  // alarm: hollow square
    {0x23, 0x21, 0x08, 0x00, 0x00, 0x1C, 0x06, 0xA1, 0xA1, 0x15, 0x15},  // whine: soft attack
    {0x22, 0x21, 0x0E, 0x00, 0x00, 0x02, 0x04, 0x83, 0x83, 0x24, 0x24},  // roar: engine noise
    {0x01, 0x01, 0x0E, 0x00, 0x00, 0x0C, 0x02, 0xF4, 0xF4, 0x08, 0x07},  // thud: short and dull
    {0x21, 0x21, 0x0E, 0x00, 0x00, 0x00, 0x02, 0xF2, 0xF2, 0x34, 0x35},  // rumble: dark noise
    {0x01, 0x01, 0x08, 0x00, 0x00, 0x10, 0x00, 0xF8, 0xF6, 0x77, 0x08},  // bass drum
    {0x01, 0x01, 0x00, 0x00, 0x00, 0x06, 0x02, 0xF8, 0xF5, 0x48, 0x36},  // hi-hat / snare
    {0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x04, 0xF7, 0xF4, 0x47, 0x34},  // tom / cymbal
};

struct driver {
    std::vector<uint8_t> mem;
    uint16_t at;
    uint16_t effects[FX_IDS];
};

void poke16(driver &d, uint16_t a, uint16_t v)
{
    d.mem[a] = (uint8_t)v;
    d.mem[a + 1u] = (uint8_t)(v >> 8);
}

void emit(driver &d, std::initializer_list<int> bytes)
{
    for (int b : bytes) {
        if (d.at >= SCRIPTS_END)
            standin_fail("the effect scripts pass 0x%04X", SCRIPTS_END);
        d.mem[d.at++] = (uint8_t)b;
    }
}

int lo(int a) { return a & 0xFF; }
int hi(int a) { return a >> 8 & 0xFF; }

// An effect: its voice and priority, then its script.
void effect(driver &d, int id, int voice, int priority)
{
    d.effects[id] = d.at;
    emit(d, {voice, priority});
}

// A stretch of random pitches, one every `beats`, over `count` beats in all.
uint16_t crackle(driver &d, int count, int beats, int mask)
{
    uint16_t at = d.at;
    for (int i = 0; i < count; i++)
        emit(d, {FX_RANDOM_PITCH, hi(mask), lo(mask), FX_WAIT, beats});
    emit(d, {FX_RETURN});
    return at;
}

void lasers(driver &d)
{
    // A bright tone falling fast by about two octaves: the higher the laser, the faster.
    struct shot {
        int id, instrument, note, step, beats;
    };
    static const shot SHOTS[] = {
        {20, FXI_LASER, 0x70, -52, 12},  // pulse
        {21, FXI_BEAM, 0x69, -36, 14},   // beam
        {22, FXI_BEAM, 0x72, -64, 12},   // military
        {23, FXI_LASER, 0x60, -30, 12},  // mining, and fire from behind on AdLib
        {16, FXI_LASER, 0x60, -30, 12},  // under fire (the speaker's id)
    };
    for (const shot &s : SHOTS) {
        effect(d, s.id, 0, 2);
        emit(d, {FX_INSTRUMENT, s.instrument, FX_SWEEP, 0xFF, lo(s.step), hi(s.step), s.note,
                 s.beats, FX_END});
    }
}

void hits(driver &d)
{
    uint16_t crunch = crackle(d, 6, 1, 0x1FF);
    // Energy hit: a dull thud breaking up.
    effect(d, 1, 1, 5);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_THUD, 0x27, 2, FX_CALL, lo(crunch), hi(crunch),
             FX_SWEEP, 0xFF, lo(-10), hi(-10), FX_WAIT, 12, FX_END});
    // Shield hit: a clang that rings off.
    effect(d, 25, 1, 4);
    emit(d, {FX_INSTRUMENT, FXI_BELL, 0x49, 3, 0x43, 18, FX_END});
    // The player's laser striking home: a short crackle.
    uint16_t sparks = crackle(d, 5, 1, 0x0FF);
    effect(d, 15, 2, 3);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_NOISE, 0x58, 1, FX_CALL, lo(sparks), hi(sparks),
             FX_END});
}

// Percussion: the bass drum on channel 6, hi-hat and snare on 7, tom and cymbal on 8, tuned
// low; strike, let ring, then rhythm mode off once the tails have died.
void drums(driver &d, int id, int priority, std::initializer_list<int> after_strike)
{
    effect(d, id, 9, priority);
    emit(d, {FX_DRUM_SETUP, FXI_BASS_DRUM, FXI_SNARE_HAT, FXI_TOM_CYMBAL, 0x06, 0x40, 0x0D, 0x80,
             0x0A, 0x00, FX_DRUMS, 0x18});
    emit(d, after_strike);
    emit(d, {FX_RHYTHM_OFF, FX_END});
}

void explosions(driver &d)
{
    // The noise body: crackling around a pitch that steps down as it dies away.
    uint16_t burst = crackle(d, 5, 1, 0x3FF);
    effect(d, FX_EXPLOSION_NOISE, 4, 10);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_RUMBLE, 0x38, 1});
    static const int FALLING[14] = {0x38, 0x36, 0x34, 0x32, 0x30, 0x2B, 0x29,
                                    0x27, 0x25, 0x23, 0x21, 0x20, 0x1A, 0x18};
    for (int note : FALLING)
        emit(d, {FX_RETUNE, note, 0, FX_CALL, lo(burst), hi(burst), FX_LEVEL_ADD, 3});
    emit(d, {FX_END});
    drums(d, FX_EXPLOSION_DRUMS, 10,
          {FX_WAIT, 6, FX_DRUMS, 0x04, FX_WAIT, 10, FX_DRUM_SECOND_LEVEL, 0x08, 6, FX_DRUMS, 0x08,
           FX_WAIT, 50});
    drums(d, FX_DAMAGE_DRUMS, 9, {FX_WAIT, 40});
    drums(d, FX_BLAST_DRUMS, 6, {FX_WAIT, 8, FX_DRUMS, 0x04, FX_WAIT, 50});

    // The explosion: a deep boom whose pitch keeps falling, with the noise and the drums.
    effect(d, 19, 3, 10);
    emit(d, {FX_START, FX_EXPLOSION_NOISE, FX_START, FX_EXPLOSION_DRUMS, FX_RELEASE_AT, 0,
             FX_INSTRUMENT, FXI_BOOM, FX_SWEEP, 0x80, lo(-6), hi(-6), 0x2A, 8, FX_LOOP_SET, 10});
    uint16_t fade = d.at;
    emit(d, {FX_LEVEL_ADD, 2, FX_WAIT, 8, FX_LOOP, lo(fade), hi(fade), FX_END});

    // Damage: a crunch falling away, with a drum hit.
    uint16_t crunch = crackle(d, 8, 1, 0x1FF);
    effect(d, 18, 1, 9);
    emit(d, {FX_START,
             FX_DAMAGE_DRUMS,
             FX_RELEASE_AT,
             0,
             FX_INSTRUMENT,
             FXI_THUD,
             0x35,
             2,
             FX_CALL,
             lo(crunch),
             hi(crunch),
             FX_SWEEP,
             0xFF,
             lo(-12),
             hi(-12),
             FX_LEVEL_ADD,
             4,
             FX_WAIT,
             30,
             FX_END});

    // The energy bomb: a searing zap down from high.
    effect(d, 5, 4, 6);
    emit(d, {FX_START, FX_BLAST_DRUMS, FX_INSTRUMENT, FXI_BEAM, FX_SWEEP, 0xFF, lo(-30), hi(-30),
             0x74, 60, FX_END});
    // Missile away: a falling hiss.
    effect(d, 14, 4, 4);
    emit(d, {FX_INSTRUMENT, FXI_NOISE, FX_SWEEP, 0xFF, lo(-8), hi(-8), 0x58, 30, FX_END});
}

void signals(driver &d)
{
    // Beeps and blips.
    effect(d, 0, 2, 0);
    emit(d, {FX_END});
    effect(d, 4, 2, 2);
    emit(d, {FX_INSTRUMENT, FXI_BEEP, 0x59, 8, FX_END});
    effect(d, 13, 2, 2);
    emit(d, {FX_INSTRUMENT, FXI_BEEP, 0x60, 4, 0x67, 5, FX_END});
    effect(d, 24, 2, 2);
    emit(d, {FX_INSTRUMENT, FXI_BEEP, 0x67, 4, 0x60, 6, FX_END});
    // Fuel tanks full: a rising chime.
    effect(d, 2, 2, 2);
    emit(d, {FX_INSTRUMENT, FXI_BELL, 0x50, 5, 0x54, 5, 0x57, 5, 0x60, 14, FX_END});
    // A warning: two tones, three times.
    effect(d, 11, 5, 4);
    emit(d, {FX_INSTRUMENT, FXI_ALARM, FX_LOOP_SET, 3});
    uint16_t alarm = d.at;
    emit(d, {0x59, 7, 0x54, 7, FX_LOOP, lo(alarm), hi(alarm), FX_END});
    // ECM: a fast, wide warble.
    effect(d, 3, 5, 5);
    emit(d, {FX_INSTRUMENT, FXI_ALARM, FX_VIBRATO, 0xFF, 5, 2, 0, 0x48, 60, FX_END});
    // The jump drive winding up.
    effect(d, 12, 5, 3);
    emit(d, {FX_INSTRUMENT, FXI_WHINE, FX_SWEEP, 0xFF, 6, 0, 0x34, 50, FX_END});
    // Cloak: a shimmer, the modulator's level cycling under a slow vibrato.
    static const uint8_t SHIMMER[4] = {0x1C, 0x14, 0x0C, 0x14};
    uint16_t shimmer = d.at;
    emit(d, {SHIMMER[0], SHIMMER[1], SHIMMER[2], SHIMMER[3]});
    effect(d, 6, 5, 3);
    emit(d, {FX_INSTRUMENT, FXI_WHINE, FX_VIBRATO, 0x80, 3, 4, 0, FX_SEQUENCE, 0x80, 3, 0x40,
             lo(shimmer), hi(shimmer), 0x58, 40, FX_END});
    // Tribbles chirping, higher the hotter.
    for (int k = 0; k < 4; k++) {
        effect(d, 7 + k, 5, 1);
        emit(d, {FX_INSTRUMENT, FXI_BEEP, FX_SWEEP, 0xFF, 40, 0, 0x62 + 3 * k, 5, FX_END});
    }
}

void journeys(driver &d)
{
    // Launch: the engines roar up and die away over about two seconds (160 updates), the
    // time the game waits for it.
    uint16_t rumble = crackle(d, 5, 2, 0x0FF);
    effect(d, FX_LAUNCH_RUMBLE, 4, 8);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_RUMBLE, FX_LEVEL, 4, 0x28, 4, FX_LOOP_SET, 14});
    uint16_t again = d.at;
    emit(d,
         {FX_CALL, lo(rumble), hi(rumble), FX_LEVEL_ADD, 1, FX_LOOP, lo(again), hi(again), FX_END});

    effect(d, STANDIN_FX_LAUNCH_ID, 5, 8);
    emit(d, {FX_START, FX_LAUNCH_RUMBLE, FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_ROAR, FX_LEVEL, 6,
             FX_SWEEP, 0x60, 3, 0, 0x24, 20});
    for (int i = 0; i < 6; i++)
        emit(d, {FX_LEVEL_ADD, 0xFE, FX_WAIT, 10});  // louder
    for (int i = 0; i < 8; i++)
        emit(d, {FX_LEVEL_ADD, 3, FX_WAIT, 10});  // and away
    emit(d, {FX_END});

    // Hyperspace: a sweep rising three octaves, a second voice below it.
    effect(d, FX_HYPER_HARMONY, 3, 8);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_WHINE, FX_LEVEL, 4, FX_SWEEP, 0xFF, 10, 0, 0x30,
             100, FX_END});
    effect(d, 26, 5, 8);
    emit(d, {FX_START, FX_HYPER_HARMONY, FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_WHINE, FX_SWEEP, 0xFF,
             12, 0, 0x37, 100, FX_END});
    // The galactic jump: longer, wavering, with the percussion.
    effect(d, FX_GALACTIC_HARMONY, 3, 8);
    emit(d, {FX_RELEASE_AT, 0, FX_INSTRUMENT, FXI_WHINE, FX_VIBRATO, 0xC0, 4, 3, 10, 0x24, 150,
             FX_END});
    effect(d, 27, 5, 8);
    emit(d, {FX_START, FX_GALACTIC_HARMONY, FX_START, FX_BLAST_DRUMS, FX_RELEASE_AT, 0,
             FX_INSTRUMENT, FXI_WHINE, FX_SWEEP, 0xFF, 10, 0, 0x2B, 150, FX_END});
}

void put(standin_image *img, const driver &d, uint16_t from, uint16_t to, const char *what)
{
    standin_put(img, OG_AT_DRV + from, d.mem.data() + from, (size_t)(to - from), what);
}

}  // namespace

void standin_adfx(standin_image *img)
{
    driver d;
    d.mem.assign(OG_DRV_SIZE, 0);
    memset(d.effects, 0, sizeof d.effects);

    // Pitch: F-numbers of the twelve semitones for the octave of A 440 at block 4, and for
    // each a table of offsets bending it up to two semitones.
    for (int s = 0; s < 12; s++) {
        double hz = 440.0 * pow(2.0, (s - 9) / 12.0);
        long f = standin_round(hz * 65536.0 / 49716.0);
        poke16(d, (uint16_t)(OG_ADFX_FNUMS + 2 * s), (uint16_t)f);
        uint16_t table = (uint16_t)(BENDS_AT + BEND_STEPS * s);
        poke16(d, (uint16_t)(OG_ADFX_BEND_TABLES + 2 * s), table);
        for (int k = 0; k < BEND_STEPS; k++)
            d.mem[table + (unsigned)k] =
                (uint8_t)standin_round((double)f * (pow(2.0, k / 768.0) - 1.0));
    }
    // Voice 9's operator offset is the low byte of the first F-number: the registers a cut
    // of voice 9 would touch (0xB9, 0xBC, 0xD9, 0xDC) are none the chip has.
    if (d.mem[OG_ADFX_FNUMS] != 0x59)
        standin_fail("the first F-number's low byte is 0x%02X, not 0x59", d.mem[OG_ADFX_FNUMS]);

    for (int v = 0; v < 10; v++)
        poke16(d, (uint16_t)(OG_ADFX_VOICES + 2 * v), (uint16_t)(VOICE_RECORDS + OG_FX_RECORD * v));
    memcpy(&d.mem[OG_ADFX_VOICE_OPS], VOICE_OPS, sizeof VOICE_OPS);
    for (int op = 0; op < FX_OPCODES_END - FX_LOOP_SET; op++)
        poke16(d, (uint16_t)(OG_ADFX_HANDLERS + 2 * op), HANDLERS[op]);
    for (int i = 0; i < FXI_COUNT; i++) {
        uint16_t at = (uint16_t)(INSTRUMENTS_AT + 11 * i);
        memcpy(&d.mem[at], INSTRUMENTS[i], 11);
        poke16(d, (uint16_t)(OG_ADFX_INSTRUMENTS + 2 * i), at);
    }

    // The window's starting values: the dividers count down to the first update and game
    // tick; the rest is set when the driver installs.
    d.mem[OG_ADFX_UPDATE_DIVIDER] = OG_ADFX_UPDATE_TICKS;
    d.mem[OG_ADFX_CLOCK_DIVIDER] = OG_ADFX_CLOCK_TICKS;
    d.mem[OG_ADFX_MASTER_TEMPO] = MASTER_TEMPO;
    poke16(d, OG_ADFX_NOISE, 0x1234);

    d.at = SCRIPTS_AT;
    uint16_t table = d.at;
    d.at = (uint16_t)(d.at + 2 * FX_IDS);
    lasers(d);
    hits(d);
    explosions(d);
    signals(d);
    journeys(d);
    for (int id = 0; id < FX_IDS; id++) {
        if (d.effects[id] == 0)
            standin_fail("effect %d has no script", id);
        poke16(d, (uint16_t)(table + 2 * id), d.effects[id]);
    }
    poke16(d, OG_ADFX_EFFECTS_AT, table);

    put(img, d, OG_ADFX_BEND_TABLES, OG_ADFX_BEND_TABLES + 24, "effects bend table addresses");
    put(img, d, INSTRUMENTS_AT, (uint16_t)(INSTRUMENTS_AT + 11 * FXI_COUNT), "effects instruments");
    put(img, d, OG_ADFX_WINDOW, OG_ADFX_WINDOW_END + 1, "effects driver window");
    put(img, d, OG_ADFX_WINDOW_END + 1, OG_ADFX_FNUMS + 24,
        "effects voice table, operators, F-numbers");
    put(img, d, SCRIPTS_AT, d.at, "effect table and scripts");
    put(img, d, OG_ADFX_HANDLERS, OG_ADFX_EFFECTS_AT + 2, "effects handler table");
    put(img, d, OG_ADFX_INSTRUMENTS, (uint16_t)(OG_ADFX_INSTRUMENTS + 2 * FXI_COUNT),
        "effects instrument table");
    put(img, d, BENDS_AT, (uint16_t)(BENDS_AT + 12 * BEND_STEPS), "effects bend tables");
}

int standin_write_adfx_seeds(const std::string &dir)
{
    std::string folder = dir + "/fuzz_adfx";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    std::vector<uint8_t> image;
    standin_build_image(&image);
    const uint8_t *window = image.data() + OG_AT_DRV + OG_ADFX_WINDOW;
    const size_t rest = OG_DRV_SIZE - OG_ADFX_WINDOW;
    struct seed {
        const char *name;
        std::vector<uint8_t> ids;
        size_t bytes;  // of the driver from the window on
    };
    const seed seeds[] = {
        {"battle.bin", {20, 15, 19, 18, 1, 25, 21, 3}, rest},
        {"journey.bin", {17, 12, 26, 27, 11, 2, 6, 5}, rest},
        {"chirps.bin", {7, 8, 9, 10, 4, 13, 24, 14}, rest},
        {"window-only.bin", {19, 19, 19, 19, 19, 19, 19, 19}, 768},
        {"ids-only.bin", {0, 30, 31, 32, 33, 255, 128, 16}, 0},
    };
    for (const seed &s : seeds) {
        std::vector<uint8_t> bytes = s.ids;
        bytes.insert(bytes.end(), window, window + s.bytes);
        std::string path = folder + "/" + s.name;
        FILE *f = fopen(path.c_str(), "wb");
        bool bad = !f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size();
        if (f && fclose(f) != 0)
            bad = true;
        if (bad) {
            fprintf(stderr, "farfold-standin: %s: cannot be written\n", path.c_str());
            return -1;
        }
    }
    return 0;
}
