// The timer tick, the PC-speaker sound machine and the calls through which the game asks for
// sounds and music.
//
// A speaker sound is a chain of segment headers in the data-segment image; each segment
// plays a small byte-code sequence (note steps, rests, loops, warble) one step per timer
// tick. The trigger calls pick the speaker machine or the AdLib effect engine by the
// selected sound device; the music calls start and stop the title music on either.
#ifndef OG_SOUND_H
#define OG_SOUND_H

#include <stdint.h>

#include "game/state/og_game.h"

// `tone_flags` bits. The machine never touches bits 0x20..0x80.
enum {
    OG_TONE_IDLE = 0x01,    // the machine does nothing
    OG_TONE_START = 0x02,   // begin the next segment on this tick
    OG_TONE_GATE = 0x04,    // switch the speaker on when the next segment starts
    OG_TONE_WARBLE = 0x08,  // each step jumps to a random note above the current one
    OG_TONE_HOLD = 0x10,    // the segment has no length and ends only by its end opcode
};

// Where the speaker machine finds its data (data-segment addresses).
enum {
    OG_TONE_SOUND_MAP = 0x45C0,  // 128 bytes: sound id -> speaker sound number, 0xFF none
    OG_TONE_STACK = 0x45F4,      // the loop stack: four entries {address u16, count u8}
    OG_TONE_DIVISORS = 0x4601,   // 256 words: note index -> timer divisor
    OG_TONE_SURFACE = 0x4F74,    // the live pitch byte inside the surface sound
    OG_TONE_SOUNDS = 0x4F7F,     // words: speaker sound number -> first segment header
    OG_TONE_SEQUENCES = 0x4FCE,  // words: sequence number -> first opcode
    OG_TONE_GUARDED = 0x4F4A,  // sounds whose header lies at or below this are not cut off by fire
};

enum {
    OG_GAME_DIVISOR = 0x5555,  // 21845 clocks: the game's own 54.62 ticks a second
};

// One emulated timer period, handed to whichever routine owns the timer.
void og_pit_tick(og_game *g);
// The game's own timer interrupt: the game clock and one step of the speaker machine.
void og_timer_tick(og_game *g);

// Sound triggers. Each records a sound event for the frame and plays the id on the selected
// device.
void og_sound(og_game *g, uint8_t id);
void og_sound_marked(og_game *g, uint8_t id);
void og_sound_laser(og_game *g, int n);
void og_sound_under_fire(og_game *g);
void og_surface_sound(og_game *g, uint16_t v);
// The launch roar: waits (through the host) for as long as it lasts.
void og_launch_sound(og_game *g);

// The title music and the hand-over of the chip to the effects.
void og_music_start(og_game *g);
void og_music_stop(og_game *g);
void og_music_switch(og_game *g, uint8_t off);
void og_music_again(og_game *g);
void og_effects_on(og_game *g);

#endif
