// Audio output: the sound device and the mix of FM chip, PC speaker and title theme.
//
// The game logic never touches the device. After every emulated timer period the main loop
// hands this module the speaker's divisor and gate and the FM register writes of the period;
// the writes are replayed on the audio thread at their sample time, 50 ms after the output
// position less the period's lateness, so that bursts of catch-up periods keep their spacing.
// The audio callback reads only this module's state; the main thread changes that state only
// while it holds the device lock.
#ifndef HOST_AUDIO_H
#define HOST_AUDIO_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"

enum {
    AUDIO_RATE = 44100,
    AUDIO_LATENCY = 2205,  // samples between a period's writes and their sound (50 ms)
    AUDIO_QUEUE = 16384,   // write ring entries (one is always left free)
    AUDIO_SPEAKER_LEVEL = 2500,
};

// Opens the default output device (44100 Hz, signed 16-bit, mono); without one, says so in
// one line on stderr and the program runs on silently.
void audio_init(void);
// The PC speaker's timer divisor (0 = no tone) and gate.
void audio_speaker(uint16_t divisor, int on);
// FM register writes of one timer period that ended `late` seconds ago.
void audio_opl(const og_opl_write *writes, int count, double late);
// Takes an MP3 file in memory as the title theme; nonzero on success, when this module then
// owns data (freed with free()); 0 leaves data to the caller.
int audio_theme_load(void *data, size_t size);
// Plays (1) or stops (0) the title theme; it always restarts from its beginning.
void audio_theme(int on);
void audio_quit(void);
// The output's volume, 0..100 of full, for the speaker, the FM chip and the theme alike;
// silent while `muted` (the window minimised).
void audio_volume(int percent, int muted);

// ---- for tests and measurement

// Holds (1) or releases (0) the device, so that the caller can pull the samples itself.
void audio_hold(int held);
// Runs the mixer for `samples` output samples into out, under the device lock; writes queued
// afterwards are stamped from the samples pulled.
void audio_pull(int16_t *out, int samples);
// Does what the device's callback does: like audio_pull, but writes queued afterwards are
// stamped from this call's start moved on by the clock's time since.
void audio_callback(int16_t *out, int samples);
// The clock that measures the time since a callback (ticks of `rate` a second); none: the
// performance counter.
void audio_clock(uint64_t (*now)(void), uint64_t rate);
// 1 when a device is open.
int audio_open(void);
// Samples produced since audio_init.
uint64_t audio_played(void);
// Blocks the theme decoder was asked for since the program started.
uint64_t audio_theme_reads(void);
// 1: the FM chip's emulator runs on every sample; 0 (the default): it rests while every
// operator is silent, its quiet path making the same samples. Kept across audio_init.
void audio_chip_full(int full);
// Samples the chip's quiet path has made since audio_init.
uint64_t audio_chip_quiet_samples(void);
// Time stamps of the queued writes, oldest first; returns how many there are (at most max
// are stored).
int audio_queued(uint64_t *times, int max);

#endif
