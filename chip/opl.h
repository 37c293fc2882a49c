// The FM chip: Debian's libadplug ships the Nuked OPL3 emulator as plain C. The program
// drives it only through its OPL2-compatible register bank (the second bank and the OPL3
// mode bit are never written), so every channel sounds on both outputs.
//
// A chip whose every operator has died away still runs: each operator's phase turns, the
// vibrato, tremolo and noise generators step, and an operator at rest still gives -1 in the
// negative half of its wave, so the output wavers a few steps below zero. Running the whole
// emulator for that is most of what sound costs on a quiet page. The quiet path makes the
// very same samples, and leaves the very same state, from the few parts that still move,
// until the next register write hands the chip back to the emulator.
#ifndef CHIP_OPL_H
#define CHIP_OPL_H

#include <stdint.h>

extern "C" {
#include <adplug/nukedopl.h>
}

enum {
    CHIP_OPL_LOOK_EVERY = 64,  // samples between looks at whether the emulator can rest
    CHIP_OPL_OPERATORS = 18,   // operators of the first bank, the ones the program drives
};

struct chip_opl {
    opl3_chip core;
    int quiet;               // every operator silent until the next write: the quiet path runs
    int look_in;             // samples until the next look at whether it can go quiet
    int full_only;           // never the quiet path (to compare the two)
    uint64_t quiet_samples;  // samples the quiet path has made
    // While quiet: each operator's phase step at each of the eight vibrato positions, and
    // the operator outputs the mix adds up (the channels' outputs that are not the constant 0).
    uint32_t step[CHIP_OPL_OPERATORS][8];
    const int16_t *mixed[4 * CHIP_OPL_OPERATORS / 2];
    int mixed_count;
};

// Clears every register and operator (full_only is kept); samples are then produced at `rate` Hz.
void chip_opl_reset(chip_opl *chip, uint32_t rate);
// One register write (0x00..0xFF of the first bank).
void chip_opl_write(chip_opl *chip, uint8_t reg, uint8_t value);
// One output sample at the reset rate: the average of the chip's left and right outputs.
int16_t chip_opl_sample(chip_opl *chip);

#endif
