// The emulated PC timer: its periods run against the real clock, with the sound each period
// leaves for the audio thread; the one place the main thread sleeps; the local time of day.
#ifndef HOST_TIMER_H
#define HOST_TIMER_H

#include <stdint.h>
#include <time.h>

// Runs the emulated timer's whole periods up to target clocks (after the catch-up clamp);
// returns the number of periods run. host_clocks_done tells how far the timer has got.
int host_advance_to(uint64_t target);
uint64_t host_clocks_done(void);

// When set, the emulated timer runs on a clock of its own that moves one millisecond with each
// look at the input, and nothing sleeps: a scripted run goes as fast as the machine allows.
extern int host_fast_clock;

// The loop sees input only through host_pump and time only through host_advance and
// host_sleep; recording, replaying and the timedemo stand in for those three (playback.h).
int host_advance(void);  // the timer periods run
void host_run_periods(uint32_t n);
// Sleeps until the emulated timer's period that brings the game's next tick is due, but at
// most most_ms. The only place the loop gives up the processor; a fast run and a replay do
// not sleep.
void host_sleep(uint32_t most_ms);
void host_local_time(struct tm *out);
int host_hundredths(void);

// The time of day a run starts with, when a program that plays the game (the bot) chooses it:
// while set, host_local_time and host_hundredths give it instead of the clock's, so that the
// start-time draws of boot and of a new game are the same on every run of a seed.
struct host_day_time {
    int hour, minute, second, hundredths;
};
extern const host_day_time *host_chosen_time;

// Milliseconds on the clock the timer runs on (the real one, or a fast run's own).
uint32_t host_now_ms(void);

#endif
