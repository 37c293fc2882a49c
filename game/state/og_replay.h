// Recordings of a game: what the host handed to the game logic, in the order it handed it, so
// that a run can be played again exactly. This module only encodes and decodes the bytes; the
// host writes and reads the files.
//
// A recording is a header, then blocks. The header names the format version, the program
// version, the digests of the game files the run was made on, and the values handed to boot.
// Each block is its payload's length, a checksum over the block's number and its payload, then
// the payload: whole items, never one cut across two blocks. A recording that was cut off
// (the program killed while writing) therefore reads up to its last whole block, and a block
// damaged on disk is found by its checksum rather than played.
//
// Items, each a tag byte and its values (little-endian):
//   0x00              end of a main-loop pass
//   0x01 h m s c      local time handed to starting a game (hour, minute, second, hundredths)
//   0x02 r            a commander file's existence asked (r 0 or 1)
//   0x03 r:s32 bytes  a file read: -1, or the r bytes it gave
//   0x04 r:s32        a file written: its result
//   0x05 n:u16 names  the commander list: n names of 13 bytes, each ending in a zero
//   0x06              the recording ended normally
//   0x07              the end of an idle (the docked, prompt and pause passes idle a while)
//   0x08 r            where a loaded commander file lay (r 0, OG_FROM_SAVES or OG_FROM_GAME);
//                     recordings made before it never ask, and are replayed as answering 0
//   0x80 | f          one pump and timer advance (a step); f's bits say what follows, in order:
//                     1 timer periods run (varint), 2 scan codes (varint count, then the
//                     codes), 4 input fields (a mask, then each field it names), 8 quit asked.
#ifndef OG_REPLAY_H
#define OG_REPLAY_H

#include <stddef.h>
#include <stdint.h>

#include "game/state/og_game.h"

enum {
    OG_REPLAY_VERSION = 1,
    OG_REPLAY_HEADER_MAX = 256,
    OG_REPLAY_BLOCK_HEAD = 8,           // payload length, checksum
    OG_REPLAY_BLOCK_MAX = 1024 * 1024,  // payload bytes of one block at most
    OG_REPLAY_PERIODS_MAX = 65535,      // timer periods of one step at most
    OG_REPLAY_KEYS_MAX = 4096,          // scan codes of one step at most
    OG_REPLAY_NAMES_MAX = 255,          // names of one commander list at most
    OG_REPLAY_NAME_SIZE = 13,
    OG_REPLAY_VERSION_TEXT = 32,  // program version text, with its zero
};

// Item kinds.
enum {
    OG_REPLAY_PASS_END = 0,
    OG_REPLAY_START = 1,
    OG_REPLAY_EXISTS = 2,
    OG_REPLAY_READ = 3,
    OG_REPLAY_WRITE = 4,
    OG_REPLAY_LIST = 5,
    OG_REPLAY_END = 6,
    OG_REPLAY_IDLE_END = 7,
    OG_REPLAY_ORIGIN = 8,
    OG_REPLAY_STEP = 0x80,
};

// The input fields a step may set (`fields` bits), in their order in the file.
enum {
    OG_REPLAY_MOUSE_PRESENT = 1,
    OG_REPLAY_MOUSE_BUTTONS = 2,
    OG_REPLAY_JOY_PRESENT = 4,
    OG_REPLAY_JOY_X = 8,
    OG_REPLAY_JOY_Y = 16,
    OG_REPLAY_JOY_BUTTONS = 32,
    OG_REPLAY_MOUSE_DX = 64,   // added to mouse_dx, wrapping at 16 bits
    OG_REPLAY_MOUSE_DY = 128,  // added to mouse_dy
};

// Results of og_replay_open, and the kinds of damage a reader meets.
enum {
    OG_REPLAY_OK = 0,
    OG_REPLAY_NOT_RECORDING = 1,
    OG_REPLAY_OTHER_FORMAT = 2,
    OG_REPLAY_CUT = 3,
    OG_REPLAY_DAMAGED = 4,
};

struct og_replay_header {
    uint16_t format;       // read only: the file's format version
    uint32_t exe_digest;   // of ORVAX.EXE's unpacked image
    uint32_t grf_digest;   // of ORVAX.GRF's bytes; 0 when the run had no pictures
    uint8_t sound_device;  // handed to boot: 1 AdLib, 2 speaker
    uint8_t fixes;         // the behaviour-fix bits the run had
    uint8_t boot_minute, boot_second, boot_hundredths;  // handed to boot
    char version[OG_REPLAY_VERSION_TEXT];               // the program's version, zero-terminated
};

struct og_replay_item {
    int kind;
    // step
    uint32_t periods;
    uint32_t key_count;
    const uint8_t *keys;
    uint8_t fields;
    uint8_t mouse_present, mouse_buttons, joy_present, joy_buttons;
    int16_t joy_x, joy_y, mouse_dx, mouse_dy;
    uint8_t quit;
    // start
    uint8_t hour, minute, second, hundredths;
    // exists, read, write, list (list: the number of names), origin
    int32_t result;
    const uint8_t *bytes;  // read: the bytes read; list: the names, 13 bytes each
    uint32_t length;
};

// The header's bytes into out; their number, or 0 when out is too small or the header holds a
// value no reader would take. At most OG_REPLAY_HEADER_MAX bytes.
size_t og_replay_put_header(uint8_t *out, size_t room, const og_replay_header *h);

// One item's bytes into out; their number, or 0 when out is too small or the item is not one
// a reader takes back (an empty step is one byte and valid).
size_t og_replay_put_item(uint8_t *out, size_t room, const og_replay_item *item);

// The 8 bytes that go before a block's payload; index counts blocks from 0.
void og_replay_put_block_head(uint8_t out[OG_REPLAY_BLOCK_HEAD], uint32_t index,
                              const uint8_t *payload, uint32_t length);

// Reads a recording held whole in memory; nothing is copied, items point into the data.
struct og_replay_reader {
    const uint8_t *data;
    size_t size;
    size_t next_block;  // file position of the next block
    size_t at, end;     // the current block's unread payload
    uint32_t blocks;    // blocks taken so far
    int damage;         // 0, or OG_REPLAY_CUT / OG_REPLAY_DAMAGED once met
    size_t damage_at;   // file position of the damage
    int ended;          // the end item was read
};

// Reads the header; OG_REPLAY_OK, or why the data is refused.
int og_replay_open(og_replay_reader *r, const uint8_t *data, size_t size, og_replay_header *h);

// The next item: 1, or 0 when there are no more: at the end item, at the end of the data, or
// at damage (then `damage` and `damage_at` say what and where; nothing after it is read).
int og_replay_next(og_replay_reader *r, og_replay_item *item);

// A few words on a result or damage code.
const char *og_replay_error(int code);

// 64-bit FNV-1a over the game-state record from `fixes` on (past the host's pointers and its
// reserved bytes, which boot keeps): equal games give equal digests in any process.
uint64_t og_replay_digest(const og_game *g);

#endif
