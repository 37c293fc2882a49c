// The FM chip: Debian's libadplug ships the Nuked OPL3 emulator as plain C. The program
// drives it only through its OPL2-compatible register bank (the second bank and the OPL3
// mode bit are never written), so every channel sounds on both outputs.
#ifndef CHIP_OPL_H
#define CHIP_OPL_H

#include <stdint.h>

extern "C" {
#include <adplug/nukedopl.h>
}

// Clears every register and operator; samples are then produced at `rate` Hz.
void chip_opl_reset(opl3_chip *chip, uint32_t rate);
// One register write (0x00..0xFF of the first bank).
void chip_opl_write(opl3_chip *chip, uint8_t reg, uint8_t value);
// One output sample at the reset rate: the average of the chip's left and right outputs.
int16_t chip_opl_sample(opl3_chip *chip);

#endif
