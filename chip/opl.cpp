#include "chip/opl.h"

void chip_opl_reset(opl3_chip *chip, uint32_t rate) { OPL3_Reset(chip, rate); }

void chip_opl_write(opl3_chip *chip, uint8_t reg, uint8_t value)
{
    OPL3_WriteReg(chip, reg, value);
}

int16_t chip_opl_sample(opl3_chip *chip)
{
    Bit16s lr[2];
    OPL3_GenerateResampled(chip, lr);
    return (int16_t)(((int32_t)lr[0] + (int32_t)lr[1]) / 2);
}
