// Recording, replaying and the timedemo, between the main loop and the game's inputs: every
// pump and timer advance goes through host_step, which records it, or takes its place with
// the recorded one.
#ifndef HOST_PLAYBACK_H
#define HOST_PLAYBACK_H

#include <stddef.h>
#include <stdint.h>

#include "host/options.h"

// What boot is handed; a replay replaces the live values with the recorded ones.
struct playback_boot {
    int sound_device;
    int fixes;
    int minute, second, hundredths;
};

// Opens the recording or the replay the command line asks for, once the game files are
// read (their digests given) and before boot. A replay that cannot be read or was made on
// other game files stops the start: 1 after one failure message. Else 0.
int playback_open(const host_options *o, uint32_t exe_digest, uint32_t grf_digest,
                  playback_boot *boot);

// Opens a timedemo of the recording held in bytes (allocated with malloc, taken over either
// way) as playback_open opens one named on the command line, without a word when it is
// refused: 1 then, else 0. For playing recordings that are not files, as the fuzzer's.
int playback_timedemo_bytes(uint8_t *bytes, size_t size, uint32_t exe_digest, uint32_t grf_digest,
                            playback_boot *boot);

// 1 for a timedemo: no window, no audio device, no waiting on the real clock.
int playback_headless(void);

// One pump and timer advance (recorded, or taken from the replay): 1, or 0 when the replay
// has no step to give here (it has ended or gone out of step; the main loop then stops).
int host_step(void);

// 1 while a replay has a further step to give within the current pass.
int playback_more_steps(void);

// The local time handed to starting a game: 1, or 0 when a replay has none to give.
int playback_start_time(int *hour, int *minute, int *second, int *hundredths);

// The end of an idle (recorded, or checked in a replay).
void playback_idle_end(void);

// The end of a main-loop pass.
void playback_pass_end(void);

// Closes the recording or the replay; a timedemo prints its line.
void playback_finish(void);

#endif
