// Recording a game to a file (--record): what the host hands to the game logic, pass by pass.
// The file format is in game/state/og_replay.h.
#ifndef HOST_RECORD_H
#define HOST_RECORD_H

#include <stdint.h>

#include "game/state/og_game.h"
#include "game/state/og_replay.h"

// Starts a recording at path with its header. The file is first replaced whole by the header
// alone (an empty recording), then blocks are appended to it as the game runs, each flushed
// whole, so a recording cut off at any moment still replays up to its last block. 0, or -1
// after one line on standard error (the game then runs without recording).
int record_open(const char *path, const og_replay_header *h);

// 1 while a recording is being written.
int record_on(void);

// One pump and timer advance make one step. Around the pump: begin notes the input fields,
// each scan code handed to the game is noted, end notes what the pump changed and whether it
// asked to quit. record_step then completes the step with the timer periods run after it.
void record_pump_begin(const og_game *g);
void record_key(uint8_t code);
void record_pump_end(const og_game *g, int quit);
void record_step(uint32_t periods);

// The local time handed to starting a game.
void record_start(int hour, int minute, int second, int hundredths);

// The end of an idle: the replay idles for the steps up to here.
void record_idle_end(void);

// The end of a main-loop pass; the block goes to the file when enough has gathered.
void record_pass_end(void);

// Ends the recording: the end item, the last block, and the file closed.
void record_close(void);

// File operations that pass each call to the table in their context and record its result.
extern const og_io record_io_calls;

#endif
