// The timer tick, the PC-speaker sound machine and the sound and music triggers.
#include "game/sound/og_sound.h"

#include "game/render/og_render.h"
#include "game/sound/og_adfx.h"
#include "game/sound/og_adlib.h"
#include "game/state/og_data.h"
#include "game/state/og_game.h"

enum {
    DEVICE_ADLIB = 1,
    DEVICE_SPEAKER = 2,
    STACK_BYTES = 12,  // four entries of three bytes
    INTERPRET_LIMIT = 256,
    SURFACE_SOUND = 9,
    TITLE_TUNE = 0x81,
};

// ---- the speaker machine's data: the image, but for the one live pitch byte

static uint8_t tone_byte(const og_game *g, uint16_t a)
{
    return a == OG_TONE_SURFACE ? g->surface_pitch : og_ds_initial[a];
}

static uint16_t tone_word(const og_game *g, uint16_t a)
{
    return (uint16_t)(tone_byte(g, a) | tone_byte(g, (uint16_t)(a + 1)) << 8);
}

static uint16_t note_divisor(const og_game *g, uint8_t note)
{
    return tone_word(g, (uint16_t)(OG_TONE_DIVISORS + 2 * note));
}

// The tone leaps at random over the 64 notes above the current one, each detuned by up to 255.
static void warble_step(og_game *g)
{
    uint32_t r = (254u * g->tone_random + 253u) % 65537u;
    g->tone_random = (uint16_t)r;
    r = g->tone_random;
    uint8_t note = (uint8_t)(g->tone_note + (r & 0x3F));
    g->speaker_divisor = (uint16_t)(note_divisor(g, note) + (r >> 8));
}

// ---- the loop stack. In the DOS game a fifth push or a pop from the empty stack wrote over
// the machine's own variables beside it; here such pushes and pops are ignored.

static int stack_depth(const og_game *g)
{
    int used = (int)g->tone_sp - OG_TONE_STACK;
    return used >= 0 && used <= STACK_BYTES ? used : -1;
}

static void stack_push(og_game *g, uint16_t address, uint8_t count)
{
    int used = stack_depth(g);
    if (used < 0 || used + 3 > STACK_BYTES)
        return;
    g->tone_stack[used] = (uint8_t)address;
    g->tone_stack[used + 1] = (uint8_t)(address >> 8);
    g->tone_stack[used + 2] = count;
    g->tone_sp = (uint16_t)(g->tone_sp + 3);
}

// Loop end at pc: returns where interpretation goes on.
static uint16_t stack_loop_end(og_game *g, uint16_t pc)
{
    int used = stack_depth(g);
    if (used < 3)
        return (uint16_t)(pc + 1);
    uint8_t *top = &g->tone_stack[used - 3];
    top[2]--;
    if (top[2] != 0)
        return (uint16_t)(top[0] | top[1] << 8);
    g->tone_sp = (uint16_t)(g->tone_sp - 3);
    return (uint16_t)(pc + 1);
}

// ---- the machine

// The end of a tick's step: warble, then the segment's length counts down.
static void step_end(og_game *g)
{
    if (g->tone_flags & OG_TONE_WARBLE)
        warble_step(g);
    if (g->tone_flags & OG_TONE_HOLD)
        return;
    if (g->tone_length != 0)
        g->tone_length--;
    else
        g->tone_flags |= OG_TONE_START;
}

// Runs the sequence at tone_pc until an opcode ends this tick's work.
static void interpret(og_game *g)
{
    uint16_t pc = g->tone_pc;
    for (int n = 0; n < INTERPRET_LIMIT; n++) {
        uint8_t op = tone_byte(g, pc);
        switch (op) {
        case 0x80:  // rest: the tone holds for this tick and n more
            g->tone_wait = tone_byte(g, (uint16_t)(pc + 1));
            g->tone_pc = (uint16_t)(pc + 2);
            step_end(g);
            return;
        case 0x7E:
            g->tone_flags &= (uint8_t)~OG_TONE_WARBLE;
            pc++;
            break;
        case 0x7F:
            g->tone_flags |= OG_TONE_WARBLE;
            pc++;
            break;
        case 0x81:  // loop start: the loop body begins after the count
            stack_push(g, (uint16_t)(pc + 2), tone_byte(g, (uint16_t)(pc + 1)));
            pc = (uint16_t)(pc + 2);
            break;
        case 0x82:
            pc = stack_loop_end(g, pc);
            break;
        case 0x83:  // end of segment: the next header begins on the next tick
            g->tone_length = 0;
            g->tone_flags &= (uint8_t)~OG_TONE_HOLD;
            if (g->tone_flags & OG_TONE_WARBLE)
                warble_step(g);
            g->tone_flags |= OG_TONE_START;
            return;
        default:  // note step
            g->tone_note = (uint8_t)(g->tone_note + op);
            g->tone_pc = (uint16_t)(pc + 1);
            if (g->tone_flags & OG_TONE_WARBLE)
                warble_step(g);
            else
                g->speaker_divisor = note_divisor(g, g->tone_note);
            step_end(g);
            return;
        }
    }
    // A sequence that loops without an ending opcode is retried from the same place next tick.
    step_end(g);
}

// Begins the segment whose header is at tone_start. Returns 1 when the sequence is to be
// interpreted on this same tick, 0 when the tick goes on with the pause check.
static int segment_begin(og_game *g)
{
    uint16_t h = g->tone_start;
    g->tone_flags &= (uint8_t) ~(OG_TONE_IDLE | OG_TONE_START | OG_TONE_WARBLE | OG_TONE_HOLD);
    uint8_t s = tone_byte(g, h);
    if (s == 0xFF) {
        g->tone_flags |= OG_TONE_IDLE | OG_TONE_GATE;
        g->speaker_on = 0;
        return 0;
    }
    if (s == 0xFE) {
        g->tone_flags |= OG_TONE_GATE;
        g->speaker_on = 0;
        g->tone_delay = tone_byte(g, (uint16_t)(h + 1));
        g->tone_start = (uint16_t)(h + 2);
        return 0;
    }
    g->tone_pc = tone_word(g, (uint16_t)(OG_TONE_SEQUENCES + 2 * s));
    uint8_t n = tone_byte(g, (uint16_t)(h + 1));
    uint8_t l = tone_byte(g, (uint16_t)(h + 2));
    if (n != 0xFF) {
        g->tone_note = n;
        g->speaker_divisor = note_divisor(g, n);
    }
    g->tone_length = l;
    if (l == 0)
        g->tone_flags |= OG_TONE_HOLD;
    g->tone_delay = 0;
    g->tone_wait = 0;
    g->tone_sp = OG_TONE_STACK;
    g->tone_start = (uint16_t)(h + 3);
    if (g->tone_flags & OG_TONE_GATE) {
        g->tone_flags &= (uint8_t)~OG_TONE_GATE;
        g->speaker_on = 1;
    }
    return 1;
}

void og_timer_tick(og_game *g)
{
    g->timer_ticks++;
    if (!g->clock_hold) {
        g->ticks++;
        if (g->countdown != 0)
            g->countdown--;
    }
    if (g->sound_off || (g->tone_flags & OG_TONE_IDLE))
        return;
    if ((g->tone_flags & OG_TONE_START) && segment_begin(g)) {
        interpret(g);
        return;
    }
    // After the end header the machine is idle but, as in the DOS game, this tick still runs
    // on; the gate is off, so nothing of it is heard.
    if (g->tone_delay != 0) {
        if (--g->tone_delay == 0)
            g->tone_flags |= OG_TONE_START;
        return;
    }
    if (g->tone_wait != 0) {
        g->tone_wait--;
        step_end(g);
        return;
    }
    interpret(g);
}

void og_pit_tick(og_game *g)
{
    switch (g->timer_handler) {
    case 1:
        og_adlib_tick(g);
        break;
    case 2:
        og_adfx_tick(g);
        break;
    default:
        og_timer_tick(g);
        break;
    }
}

// ---- triggers

static void speaker_start(og_game *g, uint8_t number)
{
    g->tone_start = tone_word(g, (uint16_t)(OG_TONE_SOUNDS + 2 * number));
    g->tone_flags = (uint8_t)((g->tone_flags & ~3) | OG_TONE_START);
}

static void play(og_game *g, uint8_t id)
{
    if (g->sound_device == DEVICE_SPEAKER) {
        uint8_t number = (uint8_t)(id & 0x7F);
        if (id < 0x80) {
            number = tone_byte(g, (uint16_t)(OG_TONE_SOUND_MAP + id));
            if (number == 0xFF)
                return;
        }
        speaker_start(g, number);
    } else if (g->sound_device == DEVICE_ADLIB) {
        if (!g->sound_off && id != 0)
            og_adfx_queue(g, id);
    }
}

void og_sound(og_game *g, uint8_t id)
{
    og_event_add(g, OG_EVENT_SOUND, id);
    play(g, id);
}

void og_sound_marked(og_game *g, uint8_t id)
{
    g->sound_priority = 1;
    og_sound(g, id);
}

void og_sound_laser(og_game *g, int n)
{
    uint8_t id = (uint8_t)(0x14 + (n & 3));
    if (g->sound_device == DEVICE_SPEAKER) {
        if (g->sound_priority && !(g->tone_flags & OG_TONE_IDLE))
            return;
        g->sound_priority = 0;
    }
    og_sound(g, id);
}

void og_sound_under_fire(og_game *g)
{
    uint8_t id = g->sound_device == DEVICE_ADLIB ? 0x17 : 0x10;
    if (g->sound_device == DEVICE_SPEAKER && !(g->tone_flags & OG_TONE_IDLE) &&
        g->tone_start <= OG_TONE_GUARDED)
        return;
    og_sound(g, id);
}

void og_surface_sound(og_game *g, uint16_t v)
{
    og_event_add(g, OG_EVENT_SURFACE, v);
    int c = ((v >> 1) & 0x7F) + 160;
    if (g->sound_device == DEVICE_SPEAKER) {
        g->surface_pitch = (uint8_t)(c < 250 ? c : 250);
        speaker_start(g, SURFACE_SOUND);
        return;
    }
    uint8_t id = c <= 179 ? 7 : c <= 199 ? 8 : c <= 219 ? 9 : 10;
    og_sound(g, id);
}

void og_launch_sound(og_game *g)
{
    if (g->sound_device == DEVICE_SPEAKER || g->sound_off)
        return;
    og_event_add(g, OG_EVENT_SOUND, 17);
    if (g->sound_device == DEVICE_ADLIB)
        og_adfx_queue(g, 17);
    int w = g->sound_device == DEVICE_ADLIB ? 120 : 570;
    og_event_add(g, OG_EVENT_SOUND_WAIT, w);
    if (g->wait_for)
        g->wait_for(g, g->ticks + (uint32_t)w, 0);
}

// ---- music

static void speaker_title_tune(og_game *g)
{
    og_event_add(g, OG_EVENT_SOUND, TITLE_TUNE);
    speaker_start(g, TITLE_TUNE & 0x7F);
}

static void adlib_title_music(og_game *g)
{
    if (g->sound_device == DEVICE_ADLIB)
        og_adlib_game_timer(g);
    og_adlib_stop(g);
    if (!g->sound_off)
        og_adlib_music(g);
}

void og_music_start(og_game *g)
{
    og_event_add(g, OG_EVENT_MUSIC, 2);
    g->music_on = 1;
    if (g->sound_device == DEVICE_SPEAKER)
        speaker_title_tune(g);
    else
        adlib_title_music(g);
}

void og_music_stop(og_game *g)
{
    og_event_add(g, OG_EVENT_MUSIC, 1);
    g->music_on = 0;
    if (g->sound_device == DEVICE_SPEAKER) {
        og_event_add(g, OG_EVENT_SOUND, 0);
        play(g, 0);
    } else {
        og_adlib_stop(g);
    }
}

void og_music_switch(og_game *g, uint8_t off)
{
    og_event_add(g, OG_EVENT_MUSIC, off);
    if (g->sound_device == DEVICE_SPEAKER || !g->music_on)
        return;
    if (off)
        og_adlib_stop(g);
    else
        og_music_start(g);
}

void og_music_again(og_game *g)
{
    if (g->sound_device == DEVICE_SPEAKER && (g->tone_flags & OG_TONE_IDLE))
        og_music_start(g);
}

void og_effects_on(og_game *g)
{
    // The title music is no longer wanted once play has the chip: left set, the theme would
    // go on playing over the game.
    g->music_on = 0;
    if (g->sound_device == DEVICE_ADLIB) {
        og_adlib_stop(g);
        og_adfx_install(g);
    } else if (g->sound_device != DEVICE_SPEAKER) {
        og_adlib_stop(g);
    }
}
