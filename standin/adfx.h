// The stand-in release's AdLib effects driver: its tables, instruments, the effect table for
// every effect id the game queues and the scripts that make the sounds, in the driver image
// (driver addresses 0x0000..0x300F, image offset 0x22700 on).
#ifndef STANDIN_ADFX_H
#define STANDIN_ADFX_H

#include <stdint.h>
#include <string>

#include "standin/image.h"

// Writes the effects driver into the image, claiming each region it uses.
void standin_adfx(standin_image *img);

// Writes fuzz seed inputs for the effects engine into dir/fuzz_adfx/. 0 on success, else -1
// with a message on stderr.
int standin_write_adfx_seeds(const std::string &dir);

// The opcode bytes of the stand-in's scripts: the handler table maps each to its handler.
// A byte below 0x80 is a note (octave in the high nibble, semitone in the low one) followed
// by its length in beats; FX_END, or any byte above 0xF0, ends the effect.
enum standin_fx_op {
    FX_LOOP_SET = 0x80,  // x: loop count
    FX_LOOP,             // x, y: address to repeat from
    FX_START,            // x: effect id started from here (0xFF none)
    FX_RELEASE_AT,       // x: beats before an item's end at which the note is released
    FX_JUMP,             // x, y
    FX_CALL,             // x, y
    FX_RETURN,
    FX_OCTAVE,      // x
    FX_REST,        // x: beats
    FX_POKE,        // x register, y value
    FX_RETUNE,      // x note, y beats: new pitch without a new key on
    FX_SEMITONE,    // x
    FX_SEQUENCE,    // rate, length, register offset, table address (word)
    FX_CANCEL,      // x voice
    FX_INSTRUMENT,  // x instrument number
    FX_SWEEP,       // rate, step (signed word)
    FX_SWEEP_OFF,
    FX_FINE,          // x
    FX_VIBRATO,       // rate, depth shift, half period, delay
    FX_PRIORITY,      // x
    FX_BEAT_SET,      // x
    FX_BEAT_WAIT,     // x: beat bits
    FX_LEVEL,         // x: attenuation
    FX_WAIT,          // x: beats
    FX_KEY,           // x: beats, keyed on again
    FX_GATE,          // x: early release in eighths
    FX_MASTER_TEMPO,  // x
    FX_SEQUENCE_OFF,
    FX_TEMPO,         // x
    FX_LEVEL2,        // x
    FX_EXTRA_SET,     // x voice, y attenuation
    FX_EXTRA_ADD,     // x voice, y attenuation added
    FX_AM_DEPTH,      // x
    FX_VIB_DEPTH,     // x
    FX_LEVEL_ADD,     // x: attenuation added (8-bit, so 0xFE takes 2 away)
    FX_SILENCE,       // x voice
    FX_RANDOM_PITCH,  // x, y: mask high and low byte
    FX_VIBRATO_OFF,
    FX_BEND,  // x: signed bend position
    FX_TEMPO_MASTER,
    FX_NOTHING,
    FX_RANDOM_LENGTH,  // x: mask
    FX_TEMPO_ADD,      // x: signed
    FX_DRUM_SETUP,     // bass, snare, tom instruments, then three {0xB6+k, 0xA6+k} pairs
    FX_DRUMS,  // x: drum bits struck (0x10 bass, 0x08 snare, 0x04 tom, 0x02 cymbal, 0x01 hi-hat)
    FX_RHYTHM_OFF,
    FX_DRUM_FIRST_LEVEL,   // x drum bits, y
    FX_DRUM_LEVEL_ADD,     // x drum bits, y
    FX_DRUM_SECOND_LEVEL,  // x drum bits, y
    FX_FOLLOW,             // x
    FX_FADES,              // x modulator, y carrier fade shift
    FX_OPCODES_END,
    FX_END = 0xFF,
};

// Instrument numbers.
enum standin_fx_instrument {
    FXI_LASER,
    FXI_BEAM,
    FXI_BOOM,
    FXI_NOISE,
    FXI_BEEP,
    FXI_BELL,
    FXI_ALARM,
    FXI_WHINE,
    FXI_ROAR,
    FXI_THUD,
    FXI_RUMBLE,
    FXI_BASS_DRUM,
    FXI_SNARE_HAT,
    FXI_TOM_CYMBAL,
    FXI_COUNT,
};

enum {
    STANDIN_FX_SPARE = 0x0000,  // driver addresses 0x0000..0x11B9 hold nothing of the stand-in
    STANDIN_FX_SPARE_END = 0x11BA,
    STANDIN_FX_LAUNCH_ID = 17,  // lasts about as long as the game waits for it
    STANDIN_FX_GAME_IDS = 28,   // ids 0..27 are the game's; helpers started by scripts follow
};

#endif
