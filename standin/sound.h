// The stand-in release's sound: the PC-speaker sounds and note divisors, the AdLib music
// driver's instruments, voice, song and frequency tables, and the title music, an original
// tune of our own as a Standard MIDI File (ADBLUE.MID, with BLUTEST.MID a copy of it).
#ifndef STANDIN_SOUND_H
#define STANDIN_SOUND_H

#include <stdint.h>
#include <string>
#include <vector>

#include "standin/image.h"

// Writes the speaker machine's data (data segment 0x45C0..0x4FDF) and the music driver's
// variable area and song tables (0xB5B7..0xBD99) into the image, claiming each region.
void standin_sound(standin_image *img);

// The title music: one track at 96 ticks a quarter note, played by the driver at the tempo
// the image gives (117 quarter notes a minute); 32 bars, about 66 seconds, then it loops.
std::vector<uint8_t> standin_title_music(void);

// Writes fuzz seed inputs for the MIDI reader into dir/fuzz_midi/. 0 on success, else -1
// with a message on stderr.
int standin_write_midi_seeds(const std::string &dir);

// Facts of the layout that tests check against.
enum {
    STANDIN_TEMPO = 117,
    STANDIN_TICKS_PER_EIGHTH = 14,  // speaker title tune: 54.6 ticks a second at 117 a minute
};

#endif
