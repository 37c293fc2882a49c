// The AdLib music driver: plays the title music, a Standard MIDI File read at boot, on the
// FM chip with the driver's own instruments and voice tables from the data segment; and
// og_opl, through which both AdLib drivers emit chip register writes.
//
// While the song plays the driver owns the emulated timer at a rate taken from the song's
// tempo, reads MIDI events at 96 ticks a quarter note and still runs the game's own timer
// tick once per 21845 timer clocks, so the game clock keeps its rate.
#ifndef OG_ADLIB_H
#define OG_ADLIB_H

#include <stdint.h>

#include "game/state/og_game.h"

// The driver's variables in the data segment (`adlib_vars` holds 0xB5B7..0xBCCF).
enum {
    OG_ADLIB_VARS = 0xB5B7,
    OG_ADLIB_VARS_END = 0xBCCF,  // last byte of the variable area
    OG_ADLIB_PRESENT = 0xB5B7,
    OG_ADLIB_SONG = 0xB5B9,
    OG_ADLIB_RUNNING_STATUS = 0xB5C0,
    OG_ADLIB_EVENT_CHANNEL = 0xB5C1,
    OG_ADLIB_EVENT_LENGTH = 0xB5E2,
    OG_ADLIB_DATA_LENGTHS = 0xB5E4,
    OG_ADLIB_PLAYING = 0xB66D,
    OG_ADLIB_READ_POS = 0xB686,
    OG_ADLIB_TRACK_LENGTH = 0xB688,
    OG_ADLIB_TRACK_START = 0xB68A,
    OG_ADLIB_TICKS_PER_QUARTER = 0xB6B4,
    OG_ADLIB_VOICE_NOTES = 0xB6B6,
    OG_ADLIB_VOICE_AGES = 0xB6C1,
    OG_ADLIB_VOICE_VELOCITIES = 0xB6D7,
    OG_ADLIB_CHANNEL_VOICE_COUNT = 0xB6E2,
    OG_ADLIB_CHANNEL_VOICES = 0xB6EA,
    OG_ADLIB_VOICE_TRANSPOSE = 0xB70A,
    OG_ADLIB_VOICE_INSTRUMENT = 0xB713,
    OG_ADLIB_DRUM_VOICE = 0xB722,
    OG_ADLIB_RHYTHM_BIT = 0xB73E,
    OG_ADLIB_FNUM_TABLE = 0xB74E,
    OG_ADLIB_AM_DEPTH = 0xB83A,
    OG_ADLIB_VIB_DEPTH = 0xB83B,
    OG_ADLIB_NOTE_SELECT = 0xB83C,
    OG_ADLIB_RHYTHM_MODE = 0xB83D,
    OG_ADLIB_RHYTHM_KEYS = 0xB843,
    OG_ADLIB_BLOCK_TABLE = 0xB8CE,
    OG_ADLIB_SEMITONE_TABLE = 0xB92E,
    OG_ADLIB_SLOT_OFFSET = 0xB98E,
    OG_ADLIB_DEFAULT_INSTRUMENT = 0xB9BF,
    OG_ADLIB_PERCUSSION = 0xB9DB,  // six operator records
    OG_ADLIB_INSTRUMENT_TABLE = 0xBA2F,
    OG_ADLIB_MELODIC_SLOTS = 0xBCA5,
    OG_ADLIB_RHYTHM_SLOTS = 0xBCB7,
    OG_ADLIB_PLAYING_SONG = 0xBCCD,
    // Per-song tables in the image, indexed by the song number.
    OG_ADLIB_SONG_TEMPO = 0xBD00,
    OG_ADLIB_SONG_VOICE_COUNTS = 0xBD88,
    OG_ADLIB_SONG_VOICES = 0xBD8C,
    OG_ADLIB_SONG_INSTRUMENTS = 0xBD90,
    OG_ADLIB_SONG_TRANSPOSE = 0xBD94,
    OG_ADLIB_SONG_RHYTHM = 0xBD98,
};

enum {
    OG_MUSIC_FILE_SIZE = 10832,
    OG_MIDI_TRACK_AT = 22,  // the first track event of the one track the player accepts
};

// Appends one chip register write to this timer period's buffer if fewer than 8192 are
// pending (otherwise it is dropped); returns the count.
int og_opl(og_game *g, uint8_t reg, uint8_t value);

// At boot: reads the title music ("ADBLUE.MID" with AdLib, "BLUTEST.MID" otherwise) from
// the game folder into `music_file`.
void og_adlib_init(og_game *g);
// 1 when the music file has the shape the player accepts.
int og_adlib_file_ok(const uint8_t *file);
// Starts the song and takes the timer at the song's rate.
void og_adlib_music(og_game *g);
// Silences the song; the timer stays with the driver.
void og_adlib_stop(og_game *g);
// The timer tick while the music driver owns the timer.
void og_adlib_tick(og_game *g);
// Gives the timer back to the game's own 54.6 ticks a second.
void og_adlib_game_timer(og_game *g);

// A driver byte by data-segment address: the live variable area, else the image (0 above
// its used part). Exposed for tests.
uint8_t og_adlib_byte(const og_game *g, uint16_t a);
uint16_t og_adlib_word(const og_game *g, uint16_t a);

#endif
