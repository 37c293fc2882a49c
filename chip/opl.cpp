#include "chip/opl.h"

#include <string.h>

// What the quiet path mirrors of Nuked OPL3 1.7.4 (nukedopl.c), names as there. The
// comparison test in tests/test_sound_audio.cpp holds the two to the same samples.
enum {
    RSM_FRAC = 10,        // the resampler's fraction bits
    EG_OFF = 0,           // envelope_gen_num_off
    EG_SUSTAIN = 3,       // envelope_gen_num_sustain
    EG_ROUT_OFF = 0x1FF,  // the level an operator at rest is held at
    // An operator whose level (attenuation, in the envelope's steps) is at least this gives
    // nothing but its sign: the exponent table's largest entry shifted right by 12 is 0.
    SILENT_LEVEL = 0x180,
};

static const uint8_t mt[16] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};

void chip_opl_reset(chip_opl *chip, uint32_t rate)
{
    OPL3_Reset(&chip->core, rate);
    chip->quiet = 0;
    chip->look_in = 0;
    chip->quiet_samples = 0;
    memset(chip->step, 0, sizeof chip->step);
}

void chip_opl_write(chip_opl *chip, uint8_t reg, uint8_t value)
{
    OPL3_WriteReg(&chip->core, reg, value);
    chip->quiet = 0;
    chip->look_in = 0;
}

// An operator that gives no level, only its sign, and keeps its level without a write: at
// rest, or held at a sustain level that silent.
static int operator_silent(const opl3_slot *s)
{
    if (s->reg_wf > 3)
        return 0;
    int held = (s->eg_gen == EG_OFF && s->eg_rout == EG_ROUT_OFF) ||
               (s->eg_gen == EG_SUSTAIN && s->reg_type);
    return held && s->eg_rout + (s->reg_tl << 2) >= SILENT_LEVEL;
}

// OPL3_PhaseGenerate's step for one operator at a vibrato position.
static uint32_t phase_step(const opl3_chip *c, const opl3_slot *s, uint8_t vibpos)
{
    uint16_t f_num = s->channel->f_num;
    if (s->reg_vib) {
        int8_t range = (int8_t)((f_num >> 7) & 7);
        if (!(vibpos & 3))
            range = 0;
        else if (vibpos & 1)
            range >>= 1;
        range >>= c->vibshift;
        if (vibpos & 4)
            range = (int8_t)-range;
        f_num = (uint16_t)(f_num + range);
    }
    uint32_t basefreq = ((uint32_t)f_num << s->channel->block) >> 1;
    return (basefreq * mt[s->reg_mult]) >> 1;
}

// Whether every operator is silent until the next write, the second bank untouched and the
// OPL3 mode off; if so, notes each operator's phase steps.
static int can_rest(chip_opl *chip)
{
    opl3_chip *c = &chip->core;
    if (c->newm)
        return 0;
    for (int i = 0; i < 36; i++)
        if (!operator_silent(&c->slot[i]))
            return 0;
    // The second bank never written: nothing there turns or sounds.
    for (int ch = 9; ch < 18; ch++)
        if (c->channel[ch].f_num != 0 || c->channel[ch].block != 0 || c->channel[ch].fb != 0)
            return 0;
    for (int i = 18; i < 36; i++) {
        const opl3_slot *s = &c->slot[i];
        if (s->pg_phase != 0 || s->out != 0 || s->prout != 0 || s->fbmod != 0)
            return 0;
    }
    // Each channel's sum of the first bank is masked by its output bits, both always set
    // outside OPL3 mode.
    for (int ch = 0; ch < 9; ch++)
        if (c->channel[ch].cha != 0xFFFF || c->channel[ch].chb != 0xFFFF)
            return 0;
    for (int i = 0; i < CHIP_OPL_OPERATORS; i++)
        for (uint8_t v = 0; v < 8; v++)
            chip->step[i][v] = phase_step(c, &c->slot[i], v);
    chip->mixed_count = 0;
    for (int ch = 0; ch < 9; ch++)
        for (int j = 0; j < 4; j++)
            if (c->channel[ch].out[j] != &c->zeromod)
                chip->mixed[chip->mixed_count++] = c->channel[ch].out[j];
    return 1;
}

// OPL3_SlotCalcFB.
static void feedback(opl3_slot *s)
{
    if (s->channel->fb != 0)
        s->fbmod = (int16_t)((s->prout + s->out) >> (9 - s->channel->fb));
    else
        s->fbmod = 0;
    s->prout = s->out;
}

// An operator's output at a phase when it is silent: -1 in the negative half of the sine,
// the only one of the four waves that has one.
static void sound(opl3_slot *s, uint16_t phase)
{
    s->out = (int16_t)(s->reg_wf == 0 && (phase & 0x200) ? -1 : 0);
}

static void generate(opl3_slot *s) { sound(s, (uint16_t)((uint16_t)(s->pg_phase >> 9) + *s->mod)); }

static void turn(chip_opl *chip, int i)
{
    opl3_slot *s = &chip->core.slot[i];
    feedback(s);
    s->pg_phase += chip->step[i][chip->core.vibpos];
}

// The drums' shared phase bit (hi-hat and top cymbal).
static uint16_t drum_phase_bit(const opl3_chip *c, uint16_t *phase14)
{
    *phase14 = (uint16_t)((c->channel[7].slots[0]->pg_phase >> 9) & 0x3FF);
    uint16_t phase17 = (uint16_t)((c->channel[8].slots[1]->pg_phase >> 9) & 0x3FF);
    return ((*phase14 & 0x08) | (((*phase14 >> 5) ^ *phase14) & 0x04) |
            (((phase17 >> 2) ^ phase17) & 0x08))
               ? 1
               : 0;
}

// The channels' outputs added up. Silent operators give 0 or -1, so no channel's sum can wrap
// and the masks (all ones) leave it as it is: the sum of the mixed outputs is the mix.
static int32_t mix(const chip_opl *chip)
{
    int32_t sum = 0;
    for (int i = 0; i < chip->mixed_count; i++)
        sum += *chip->mixed[i];
    return sum;
}

static int16_t clip(int32_t v) { return (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

// OPL3_Generate for a chip whose every operator is silent, in the same order.
static void quiet_generate(chip_opl *chip, int16_t *buf)
{
    opl3_chip *c = &chip->core;
    int drums = c->rhy & 0x20;
    buf[1] = clip(c->mixbuff[1]);
    for (int i = 0; i < 12; i++) {
        turn(chip, i);
        generate(&c->slot[i]);
    }
    for (int i = 12; i < 15; i++)
        turn(chip, i);
    uint16_t phase14 = 0;
    if (drums) {
        generate(&c->slot[12]);
        uint16_t bit = drum_phase_bit(c, &phase14);
        sound(&c->slot[13], (uint16_t)((bit << 9) | (0x34 << ((bit ^ (c->noise & 1)) << 1))));
        sound(&c->slot[14], (uint16_t)(c->slot[14].pg_phase >> 9));
    } else {
        for (int i = 12; i < 15; i++)
            generate(&c->slot[i]);
    }
    c->mixbuff[0] = mix(chip);
    for (int i = 15; i < 18; i++)
        turn(chip, i);
    if (drums) {
        generate(&c->slot[15]);
        uint16_t bit = drum_phase_bit(c, &phase14);
        sound(&c->slot[16], (uint16_t)((0x100 << ((phase14 >> 8) & 1)) ^ ((c->noise & 1) << 8)));
        sound(&c->slot[17], (uint16_t)(0x100 | (bit << 9)));
    } else {
        for (int i = 15; i < 18; i++)
            generate(&c->slot[i]);
    }
    buf[0] = clip(c->mixbuff[0]);
    // The second bank stands still: no phase, no feedback, outputs 0.
    c->mixbuff[1] = mix(chip);

    if (c->noise & 1)
        c->noise ^= 0x800302;
    c->noise >>= 1;
    if ((c->timer & 0x3F) == 0x3F)
        c->tremolopos = (uint8_t)((c->tremolopos + 1) % 210);
    if (c->tremolopos < 105)
        c->tremolo = (uint8_t)(c->tremolopos >> c->tremoloshift);
    else
        c->tremolo = (uint8_t)((210 - c->tremolopos) >> c->tremoloshift);
    if ((c->timer & 0x3FF) == 0x3FF)
        c->vibpos = (uint8_t)((c->vibpos + 1) & 7);
    c->timer++;
    c->writebuf_samplecnt++;
}

// OPL3_GenerateResampled over the quiet generator.
static void quiet_resampled(chip_opl *chip, int16_t *buf)
{
    opl3_chip *c = &chip->core;
    while (c->samplecnt >= c->rateratio) {
        c->oldsamples[0] = c->samples[0];
        c->oldsamples[1] = c->samples[1];
        quiet_generate(chip, c->samples);
        c->samplecnt -= c->rateratio;
    }
    for (int i = 0; i < 2; i++)
        buf[i] = (int16_t)((c->oldsamples[i] * (c->rateratio - c->samplecnt) +
                            c->samples[i] * c->samplecnt) /
                           c->rateratio);
    c->samplecnt += 1 << RSM_FRAC;
}

int16_t chip_opl_sample(chip_opl *chip)
{
    if (!chip->quiet && !chip->full_only && --chip->look_in <= 0) {
        chip->look_in = CHIP_OPL_LOOK_EVERY;
        chip->quiet = can_rest(chip);
    }
    Bit16s lr[2];
    if (chip->quiet) {
        quiet_resampled(chip, lr);
        chip->quiet_samples++;
    } else {
        OPL3_GenerateResampled(&chip->core, lr);
    }
    return (int16_t)(((int32_t)lr[0] + (int32_t)lr[1]) / 2);
}
