// Waiting between passes: a flight frame waits for the game clock, a docked, prompt or paused
// pass idles; both keep looking at the input and running the timer while they wait.
#include "host/wait.h"

#include "host/host_state.h"
#include "host/playback.h"
#include "host/present.h"
#include "host/replay.h"
#include "host/timer.h"

enum {
    IDLE_MS = 36,
    WAIT_MS = 20,        // the longest sleep, so that input is never left waiting longer
    WAIT_LIMIT = 99999,  // a wait target this far ahead (or stale) is not waited for
};

void host_wait_for(og_game *gg, uint32_t target, int present_first)
{
    if (present_first)
        host_present();
    while (host.running) {
        if (gg->ticks >= target || target - gg->ticks > WAIT_LIMIT || gg->clock_hold)
            break;
        if (!host_step())
            break;
        if (gg->ticks < target)
            host_sleep(WAIT_MS);
    }
}

// A replay idles for as many steps as the run did; a live run for 36 ms.
void host_idle(void)
{
    if (replay_on()) {
        while (host.running && playback_more_steps())
            host_step();
    } else {
        uint32_t start = host_now_ms();
        uint32_t spent;
        while (host.running && (spent = host_now_ms() - start) < IDLE_MS) {
            host_step();
            host_sleep(IDLE_MS - spent);
        }
    }
    playback_idle_end();
}
