// The AdLib sound-effect engine: the game's effects driver, whose code and data segment come
// out of ORVAX.EXE (og_drv_initial), run on the emulated FM chip.
//
// Effect ids wait in a 16-slot queue until the next effects update. Each effect belongs to
// one of ten voices (0-8 are chip channels, 9 has none and runs control scripts) and runs a
// byte-code script from the driver's data: notes, rests, loops, calls, instrument, level and
// pitch settings, percussion. Per-update modulations (vibrato, pitch sweep, a register
// sequence) ride on each sounding voice. A request for a busy voice with a lower priority
// than the effect playing there is dropped.
//
// While installed the engine owns the emulated timer at 874.1 ticks a second: it updates
// the effects on every 12th tick and runs the game's own timer tick on every 16th, so the
// game clock keeps its 54.6 ticks a second.
//
// Every byte of driver memory is reached through one accessor: the live variable window
// `adfx_vars` for addresses 0x1390-0x168F, the driver image below 0x3010 elsewhere, and 0
// above. Writes land only in the window; anything a script aims elsewhere is dropped.
#ifndef OG_ADFX_H
#define OG_ADFX_H

#include <stdint.h>

#include "game/state/og_game.h"

// Driver addresses.
enum {
    OG_ADFX_WINDOW = 0x1390,      // the live variable window: 768 bytes of `adfx_vars`
    OG_ADFX_WINDOW_END = 0x168F,  // its last byte
    OG_ADFX_MEMORY = 0x3010,      // reads at or above this give 0

    // Fixed tables in the image.
    OG_ADFX_BEND_TABLES = 0x11BA,  // per semitone: the address of a byte table of pitch offsets
    OG_ADFX_VOICES = 0x168C,       // per voice 0-9: the address of its record
    OG_ADFX_VOICE_OPS = 0x16A0,    // per voice: the operator register offset
    OG_ADFX_FNUMS = 0x16A9,        // twelve F-numbers, one per semitone
    OG_ADFX_HANDLERS = 0x263E,     // per opcode 0x80-0xF0: its handler word
    OG_ADFX_EFFECTS_AT = 0x26E0,   // the address of the effect table
    OG_ADFX_INSTRUMENTS = 0x26EB,  // per instrument number: the address of 11 bytes

    // Globals in the window.
    OG_ADFX_LAST_LENGTH = 0x1396,
    OG_ADFX_CURRENT_VOICE = 0x1399,
    OG_ADFX_ACTIVE = 0x139A,
    OG_ADFX_RHYTHM_BITS = 0x139B,
    OG_ADFX_MASTER_TEMPO = 0x139C,
    OG_ADFX_NOISE = 0x13A2,  // word
    OG_ADFX_DEPTH_BITS = 0x13A5,
    OG_ADFX_CURRENT_OP = 0x13A6,
    OG_ADFX_BEAT_RELOAD = 0x13B6,
    OG_ADFX_BEAT_COUNTDOWN = 0x13B7,
    OG_ADFX_BEAT_ACC = 0x13B8,
    OG_ADFX_BEAT = 0x13B9,
    OG_ADFX_BEAT_WAIT = 0x13BA,
    OG_ADFX_EFFECT_TABLE = 0x13BF,  // word
    OG_ADFX_UPDATE_DIVIDER = 0x13C9,
    OG_ADFX_CLOCK_DIVIDER = 0x13CA,
    OG_ADFX_QUEUE_IN = 0x13DA,   // word
    OG_ADFX_QUEUE_OUT = 0x13DC,  // word
    OG_ADFX_QUEUE = 0x13DE,      // 16 ids
};

// Offsets within a voice record (67 bytes).
enum {
    OG_FX_EXTRA_LEVEL = 0,
    OG_FX_SCRIPT = 3,  // word; 0 when idle
    OG_FX_COUNT = 5,   // beats left in the current item; 0 = idle
    OG_FX_LOOP_COUNT = 6,
    OG_FX_OCTAVE_SHIFT = 7,
    OG_FX_PRIORITY = 8,  // signed
    OG_FX_CALL_DEPTH = 9,
    OG_FX_CALL_STACK = 10,  // words
    OG_FX_SEMITONE_SHIFT = 18,
    OG_FX_GLIDE_RATE = 19,
    OG_FX_GLIDE_ACC = 20,
    OG_FX_GLIDE_STEP = 21,  // signed word
    OG_FX_VIB_STEP = 23,    // word
    OG_FX_VIB_SHIFT = 25,
    OG_FX_VIB_PHASE = 26,
    OG_FX_VIB_PERIOD = 27,
    OG_FX_VIB_DELAY = 28,
    OG_FX_VIB_RATE = 29,
    OG_FX_VIB_ACC = 30,
    OG_FX_VIB_WAIT = 31,
    OG_FX_LEVEL = 32,
    OG_FX_GATE = 33,
    OG_FX_FINE_TUNE = 36,
    OG_FX_TEMPO = 37,
    OG_FX_TEMPO_ACC = 38,
    OG_FX_REG_A0 = 39,
    OG_FX_REG_B0 = 40,
    OG_FX_HOOK_A = 41,  // word
    OG_FX_HOOK_B = 43,  // word
    OG_FX_GATE_EIGHTHS = 45,
    OG_FX_MOD_LEVEL = 46,
    OG_FX_CAR_LEVEL = 47,
    OG_FX_LEVEL2 = 48,
    OG_FX_ADDITIVE = 49,
    OG_FX_MOD_FADE = 50,
    OG_FX_CAR_FADE = 51,
    OG_FX_FADE_LEVEL = 52,
    OG_FX_RELEASE_AT = 53,
    OG_FX_RANDOM_LENGTH = 54,
    OG_FX_SEQ_RATE = 57,
    OG_FX_SEQ_ACC = 58,
    OG_FX_SEQ_LENGTH = 59,
    OG_FX_SEQ_INDEX = 60,
    OG_FX_SEQ_REGISTER = 61,
    OG_FX_SEQ_TABLE = 62,  // word
    OG_FX_FOLLOW_MASTER = 64,
    OG_FX_NOTE = 65,
    OG_FX_BEND = 66,
    OG_FX_RECORD = 67,
};

// Hook words of a voice's two modulation slots.
enum {
    OG_FX_HOOK_NONE = 0x2527,
    OG_FX_HOOK_VIBRATO = 0x2528,
    OG_FX_HOOK_SEQUENCE = 0x2581,
    OG_FX_HOOK_SWEEP = 0x25AA,
};

// The handler words an opcode's entry in the handler table may hold; which opcode byte maps
// to which is the driver data's choice. Any other word ends the effect.
enum {
    OG_FX_LOOP_SET = 6756,
    OG_FX_LOOP = 6761,
    OG_FX_START = 6769,
    OG_FX_RELEASE_AT_SET = 6848,
    OG_FX_JUMP = 6854,
    OG_FX_CALL = 6866,
    OG_FX_RETURN = 6890,
    OG_FX_OCTAVE = 6909,
    OG_FX_REST = 6937,
    OG_FX_POKE = 6966,
    OG_FX_RETUNE = 6973,
    OG_FX_SEMITONE = 7000,
    OG_FX_SEQUENCE = 7006,
    OG_FX_CANCEL = 7035,
    OG_FX_INSTRUMENT = 7071,
    OG_FX_SWEEP = 7093,
    OG_FX_SWEEP_OFF = 7115,
    OG_FX_FINE = 7129,
    OG_FX_VIBRATO = 7135,
    OG_FX_PRIORITY_SET = 7166,
    OG_FX_BEAT_SET = 7172,
    OG_FX_BEAT_WAIT_FOR = 7200,
    OG_FX_LEVEL_SET = 7248,
    OG_FX_WAIT = 7257,
    OG_FX_KEY = 7276,
    OG_FX_GATE_SET = 7298,
    OG_FX_MASTER_TEMPO_SET = 7307,
    OG_FX_SEQUENCE_OFF = 7314,
    OG_FX_TEMPO_SET = 7323,
    OG_FX_LEVEL2_SET = 7329,
    OG_FX_EXTRA_SET = 7335,
    OG_FX_EXTRA_ADD = 7368,
    OG_FX_AM_DEPTH = 7403,
    OG_FX_VIB_DEPTH = 7433,
    OG_FX_LEVEL_ADD = 7463,
    OG_FX_SILENCE = 7475,
    OG_FX_RANDOM_PITCH = 7583,
    OG_FX_VIBRATO_OFF = 7634,
    OG_FX_BEND_SET = 7643,
    OG_FX_TEMPO_MASTER = 7829,
    OG_FX_NOTHING = 7839,
    OG_FX_RANDOM_LENGTH_SET = 7843,
    OG_FX_TEMPO_ADD = 7849,
    OG_FX_DRUM_SETUP = 7878,
    OG_FX_DRUMS = 8101,
    OG_FX_RHYTHM_OFF = 8149,
    OG_FX_DRUM_FIRST_LEVEL = 8168,
    OG_FX_DRUM_LEVEL_ADD = 8332,
    OG_FX_DRUM_SECOND_LEVEL = 8496,
    OG_FX_FOLLOW = 8640,
    OG_FX_FADES = 8646,
};

enum {
    OG_ADFX_DIVISOR = 0x555,    // 1365 clocks: 874.1 timer ticks a second while installed
    OG_ADFX_UPDATE_TICKS = 12,  // timer ticks per effects update (72.8 a second)
    OG_ADFX_CLOCK_TICKS = 16,   // timer ticks per game tick (54.6 a second)
// Script items one voice may run in one update before it yields to its next beat. A
// script's items between two stops are a few dozen at most, so every real script runs
// whole, on its beat, as the driver ran it; only a script that never stops reaches this,
// and then an update costs at most ten voices' worth of it instead of 65536 items each.
// The fuzz build yields after 256: the same yields and the same end, which scripts that
// never stop reach at a sixty-fourth of the cost, so that many more scripts are tried.
#ifdef FARFOLD_FUZZING
    OG_ADFX_ITEMS_PER_UPDATE = 256,
#else
    OG_ADFX_ITEMS_PER_UPDATE = 16384,
#endif
};

// Queues effect `id` for the next effects update. The queue holds 16 ids and is not checked
// for room: a seventeenth pending id makes it look empty.
void og_adfx_queue(og_game *g, uint8_t id);
// Takes the timer and the chip for effects, with an empty queue.
void og_adfx_install(og_game *g);
// Silences every effect voice and resets the engine's chip settings.
void og_adfx_init(og_game *g);
// The timer tick while the engine owns the timer.
void og_adfx_tick(og_game *g);

// A driver byte or word by address (window, image or 0). Exposed for tests.
uint8_t og_adfx_byte(const og_game *g, uint16_t a);
uint16_t og_adfx_word(const og_game *g, uint16_t a);

#endif
