// Replaying a recording (--replay, --timedemo): the recorded hand-overs take the place of the
// live ones, in the order the main loop asks for them.
#ifndef HOST_REPLAY_H
#define HOST_REPLAY_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"
#include "game/state/og_replay.h"

// Reads the recording at path whole and checks it. Refused (-1, with the line that says why
// in why) when it cannot be read, is not a recording, or was made on other game files than the
// digests given. A file cut off or damaged part-way replays up to there, said in one line on
// standard error.
int replay_open(const char *path, uint32_t exe_digest, uint32_t grf_digest, og_replay_header *h,
                char *why, size_t why_size);
// The same for a recording already read into bytes (allocated with malloc, taken over either
// way), named `name` in what is said.
int replay_open_bytes(uint8_t *bytes, size_t size, const char *name, uint32_t exe_digest,
                      uint32_t grf_digest, og_replay_header *h, char *why, size_t why_size);

// 1 while a recording is open for replaying.
int replay_on(void);

// The next step, applied to g as the pump applied it (its scan codes through og_key_event,
// then its input fields): 1 with its timer periods and whether it quit; 0 when the next thing
// recorded is not a step.
int replay_step(og_game *g, uint32_t *periods, int *quit);

// 1 when the next thing recorded is a step.
int replay_step_next(void);

// Takes the end of a main-loop pass: 1; 0 when the recording holds something else there (the
// replay has gone out of step, said in one line) or has run out.
int replay_pass_end(void);

// Takes the end of an idle: 1; 0 when the recording holds something else there.
int replay_idle_end(void);

// The local time handed to starting a game: 1, or 0 when the recording holds none here.
int replay_start(int *hour, int *minute, int *second, int *hundredths);

// Stops the replay where it is: when the recording still holds something, the replay has gone
// out of step with it, which is said in one line.
void replay_stop(void);

// 1 once the recording has nothing more to give: its end, its damage, or out of step.
int replay_done(void);

// Main-loop passes replayed so far.
int replay_passes(void);

void replay_close(void);

// File operations answered from the recording: nothing is read from or written to the disk.
extern const og_io replay_io_calls;

#endif
