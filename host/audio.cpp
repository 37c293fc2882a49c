// Audio output: the device callback mixes the FM chip, the PC speaker and the title theme.
#include "host/audio.h"

#include <SDL.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "chip/mp3.h"
#include "chip/opl.h"

enum {
    PIT_HZ = 1193182,
    THEME_BLOCK = 1152,  // frames decoded at a time
    CALLBACK_SAMPLES = 512,
    SPEAKER_LOW = 20,
    SPEAKER_HIGH = 20000,
};

struct queued_write {
    uint64_t time;
    uint8_t reg;
    uint8_t value;
};

// Shared with the audio thread: the main thread changes these only under the device lock.
static SDL_AudioDeviceID dev;
static chip_opl chip;
static queued_write queue[AUDIO_QUEUE];
static int head, tail;
static uint64_t played, last_at;
static uint16_t divisor;
static int on;
static double phase;
static chip_mp3 *theme;
static void *theme_data;
static int theme_channels;
static int16_t theme_pcm[THEME_BLOCK * 2];
static int theme_n;
static double theme_at, theme_step;
static int theme_on;
static int theme_whole;  // theme_pcm holds the whole theme: it loops without decoding
static uint64_t theme_reads;
// The output position in between callbacks: the callback notes where it began and when, and
// a write made later is placed as far on as the time since then says, at most the samples
// that callback made. Without this every write of the next 11.6 ms would share one stamp.
static uint64_t since_played;   // `played` when the last callback began
static uint64_t since_counter;  // performance counter then
static int since_span;          // samples that callback made; 0: no interpolation
static uint64_t (*clock_now)(void) = SDL_GetPerformanceCounter;
static uint64_t clock_rate;

static void lock(void)
{
    if (dev != 0)
        SDL_LockAudioDevice(dev);
}

static void unlock(void)
{
    if (dev != 0)
        SDL_UnlockAudioDevice(dev);
}

static int theme_read(void)
{
    theme_reads++;
    return (int)chip_mp3_read(theme, theme_pcm, THEME_BLOCK);
}

// The theme's next source sample (stereo folded to mono); 0 when the stream yields nothing.
static int theme_sample(void)
{
    if (theme_whole) {
        // A theme shorter than a block was decoded once: rewinding and decoding it again for
        // every few output samples would take longer than the callback has.
        if (theme_n == 0)
            return 0;
        if (theme_at >= theme_n)
            theme_at = fmod(theme_at, theme_n);
    }
    while (theme_at >= theme_n) {
        theme_at -= theme_n;
        theme_n = theme_read();
        if (theme_n == 0) {
            chip_mp3_seek(theme, 0);
            theme_n = theme_read();
            // From its start the stream ended within one block: all of it is in the buffer.
            theme_whole = theme_n < THEME_BLOCK;
            if (theme_n == 0) {
                theme_at = 0;
                return 0;
            }
            if (theme_whole && theme_at >= theme_n)
                theme_at = fmod(theme_at, theme_n);
        }
    }
    int i = (int)theme_at * theme_channels;
    int s = theme_pcm[i];
    if (theme_channels == 2)
        s = (s + theme_pcm[i + 1]) / 2;
    theme_at += theme_step;
    return s;
}

static void mix(int16_t *out, int samples)
{
    double step = 0;
    if (on && divisor != 0) {
        double f = (double)PIT_HZ / divisor;
        if (f >= SPEAKER_LOW && f <= SPEAKER_HIGH)
            step = f / AUDIO_RATE;
    }
    for (int k = 0; k < samples; k++) {
        while (head != tail && queue[head].time <= played) {
            chip_opl_write(&chip, queue[head].reg, queue[head].value);
            head = (head + 1) % AUDIO_QUEUE;
        }
        int m = chip_opl_sample(&chip);
        if (theme_on && theme)
            m += theme_sample();
        if (step > 0) {
            phase += step;
            if (phase >= 1)
                phase -= (int)phase;
            m += phase < 0.5 ? AUDIO_SPEAKER_LEVEL : -AUDIO_SPEAKER_LEVEL;
        }
        if (m > 32767)
            m = 32767;
        if (m < -32768)
            m = -32768;
        out[k] = (int16_t)m;
        played++;
    }
}

static void callback_mix(int16_t *out, int samples)
{
    since_played = played;
    since_counter = clock_now();
    since_span = samples;
    mix(out, samples);
}

// The output's volume in SDL's mixing steps; SDL_MIX_MAXVOLUME leaves the samples as made.
static int volume = SDL_MIX_MAXVOLUME;
static int16_t scaled[8192];

// The mix at the output's volume: SDL's mixer adds the samples at that volume to silence.
static void apply_volume(Uint8 *stream, int bytes)
{
    if (volume == SDL_MIX_MAXVOLUME)
        return;
    while (bytes > 0) {
        int n = bytes < (int)sizeof scaled ? bytes : (int)sizeof scaled;
        memset(scaled, 0, (size_t)n);
        if (volume > 0)
            SDL_MixAudioFormat((Uint8 *)scaled, stream, AUDIO_S16SYS, (Uint32)n, volume);
        memcpy(stream, scaled, (size_t)n);
        stream += n;
        bytes -= n;
    }
}

static void fill(void *user, Uint8 *stream, int bytes)
{
    (void)user;
    if (bytes >= 2) {
        callback_mix((int16_t *)stream, bytes / 2);
        apply_volume(stream, bytes & ~1);
    }
}

void audio_volume(int percent, int muted)
{
    int v = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    int level = muted ? 0 : (v * SDL_MIX_MAXVOLUME + 50) / 100;
    if (dev)
        SDL_LockAudioDevice(dev);
    volume = level;
    if (dev)
        SDL_UnlockAudioDevice(dev);
}

// Where the output is now, in samples: the last callback's start moved on by the time since.
static double position_now(void)
{
    if (since_span <= 0 || clock_rate == 0)
        return (double)played;
    uint64_t ticks = clock_now() - since_counter;
    double moved = (double)ticks * AUDIO_RATE / (double)clock_rate;
    if (moved > since_span)
        moved = since_span;
    return (double)since_played + floor(moved);
}

static void theme_drop(void)
{
    if (theme)
        chip_mp3_close(theme);
    theme = nullptr;
    free(theme_data);
    theme_data = nullptr;
    theme_on = 0;
}

void audio_init(void)
{
    chip_opl_reset(&chip, AUDIO_RATE);
    head = tail = 0;
    played = last_at = 0;
    since_played = since_counter = 0;
    since_span = 0;
    if (clock_now == SDL_GetPerformanceCounter)
        clock_rate = SDL_GetPerformanceFrequency();
    divisor = 0;
    on = 0;
    phase = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16LSB;
    want.channels = 1;
    want.samples = CALLBACK_SAMPLES;
    want.callback = fill;
    dev = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
    if (dev == 0) {
        fprintf(stderr, "no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(dev, 0);
}

void audio_speaker(uint16_t new_divisor, int new_on)
{
    // Only the main thread writes these, so comparing without the lock is safe.
    if (new_divisor == divisor && new_on == on)
        return;
    lock();
    divisor = new_divisor;
    on = new_on;
    unlock();
}

void audio_opl(const og_opl_write *writes, int count, double late)
{
    if (dev == 0 || count <= 0)
        return;
    lock();
    double back = floor(late * AUDIO_RATE);
    double at = position_now() + AUDIO_LATENCY - back;
    uint64_t t = at > 0 ? (uint64_t)at : 0;
    if (t < last_at)
        t = last_at;
    last_at = t;
    for (int i = 0; i < count; i++) {
        if ((tail + 1) % AUDIO_QUEUE == head) {
            // Full: the oldest write is applied at once, so none is ever lost.
            chip_opl_write(&chip, queue[head].reg, queue[head].value);
            head = (head + 1) % AUDIO_QUEUE;
        }
        queue[tail].time = t;
        queue[tail].reg = writes[i].reg;
        queue[tail].value = writes[i].value;
        tail = (tail + 1) % AUDIO_QUEUE;
    }
    unlock();
}

int audio_theme_load(void *data, size_t size)
{
    lock();
    theme_drop();
    int channels = 0;
    long rate = 0;
    chip_mp3 *m = chip_mp3_open(data, size, &channels, &rate);
    int ok = m && (channels == 1 || channels == 2) && rate > 0;
    if (ok) {
        theme = m;
        theme_data = data;
        theme_channels = channels;
        theme_n = 0;
        theme_at = 0;
        theme_whole = 0;
        theme_step = (double)rate / AUDIO_RATE;
    } else if (m) {
        chip_mp3_close(m);
    }
    unlock();
    return ok;
}

void audio_theme(int want)
{
    if (!theme || dev == 0 || want == theme_on)
        return;
    lock();
    if (want) {
        // From the beginning: a theme held whole is already there.
        if (!theme_whole) {
            chip_mp3_seek(theme, 0);
            theme_n = 0;
        }
        theme_at = 0;
    }
    theme_on = want;
    unlock();
}

void audio_quit(void)
{
    if (dev != 0) {
        SDL_CloseAudioDevice(dev);
        dev = 0;
    }
    theme_drop();
}

void audio_hold(int held)
{
    if (dev != 0)
        SDL_PauseAudioDevice(dev, held ? 1 : 0);
}

void audio_pull(int16_t *out, int samples)
{
    lock();
    mix(out, samples);
    since_span = 0;  // pulled by hand: the position is what was pulled
    unlock();
}

void audio_callback(int16_t *out, int samples)
{
    lock();
    callback_mix(out, samples);
    unlock();
}

void audio_clock(uint64_t (*now)(void), uint64_t rate)
{
    lock();
    clock_now = now ? now : SDL_GetPerformanceCounter;
    clock_rate = now ? rate : SDL_GetPerformanceFrequency();
    unlock();
}

int audio_open(void) { return dev != 0; }

uint64_t audio_played(void) { return played; }

uint64_t audio_theme_reads(void) { return theme_reads; }

void audio_chip_full(int full)
{
    lock();
    chip.full_only = full;
    unlock();
}

uint64_t audio_chip_quiet_samples(void) { return chip.quiet_samples; }

int audio_queued(uint64_t *times, int max)
{
    lock();
    int n = 0;
    for (int i = head; i != tail; i = (i + 1) % AUDIO_QUEUE, n++)
        if (n < max)
            times[n] = queue[i].time;
    unlock();
    return n;
}
