// The data-segment map: which bytes of the DOS game's 64 KB data segment live in which field
// of the game-state record.
//
// With it the game fills the record from the data-segment image at boot, reads any
// data-segment address (the live field where one is bound, the read-only image elsewhere)
// and copies the commander's scalar fields to and from the commander record. Texts are read
// through the same map, so a text that embeds a variable's bytes shows its current value.
// Addresses are 16-bit and wrap.
#ifndef OG_DSMAP_H
#define OG_DSMAP_H

#include <stdint.h>

#include "game/state/og_game.h"

// How a row's bytes are held in the record.
enum {
    OG_DS_DIRECT = 0,    // byte array: copied byte for byte
    OG_DS_UNSIGNED = 1,  // unsigned integer of 1, 2 or 4 bytes, little-endian in the segment
    OG_DS_SIGNED = 2,    // signed integer of 1, 2 or 4 bytes, little-endian in the segment
};

enum {
    OG_DS_ROWS = 223,
    OG_DS_BINDINGS = 7,
    OG_DS_BINDING_AT = 0xB251,  // first of the seven key-binding words
    OG_DS_BINDING_BIAS =
        525,  // 0x20D: the data segment holds the address of the key's key_state byte
};

// One row of the map: data-segment bytes [offset, offset + length) live in the record's bytes
// at byte offset `field`; `kind` is OG_DS_*; `name` names the field, for checks and messages.
struct og_ds_row {
    uint16_t offset;
    uint16_t length;
    uint32_t field;
    uint8_t kind;
    const char *name;
};

// The rows in table order: the first row covering an address wins when reading.
extern const og_ds_row og_ds_fields[OG_DS_ROWS];

// Clears the whole record, host header included, then fills every bound field and the seven
// key bindings (minus the bias) from the 64 KB image.
void og_ds_load(og_game *g, const uint8_t *image);

// An int whose low 8 bits are the byte at a. Inside an integer row the bits above are the
// field's further bytes (its value shifted right by 8 x (a - offset)); use the low 8 bits.
int og_ds_byte(const og_game *g, uint16_t a);

// An int whose low 16 bits are the little-endian word at a (bytes a and a + 1 as read by
// og_ds_byte); inside an integer row the bits above may hold its further bytes.
int og_ds_word(const og_game *g, uint16_t a);

// The byte of og_ds_initial at a inside the static window (0x0300..0x0AFF, 0x2600..0x2CFF,
// 0x54E2..0xB3FF), else 0.
int og_ds_static(uint16_t a);

// Copies bytes from a until a 0 byte (included) or until size - 1 bytes; always terminates
// (when size > 0). Returns the string's length.
int og_ds_string(const og_game *g, uint16_t a, char *buf, int size);

// Copies a game text (control code 1 + one parameter byte, 2 + four) up to and including its
// terminating 0; parameters are copied without being tested. Returns the bytes written
// including the 0. When the buffer fills first, its last five bytes are set to 0 (all of it
// when size < 5) and the result is size - 5 (0 when size < 5).
int og_ds_text(const og_game *g, uint16_t a, uint8_t *buf, int size);

// Copies a placed text: the 5-byte header {i16 x, i16 y, u8 colour} at a, then the game text
// at a + 5. Returns 5 + og_ds_text's result; with size < 6 returns 0 and writes nothing.
int og_ds_header_text(const og_game *g, uint16_t a, uint8_t *buf, int size);

// The scalar fields bound inside the commander record (0x82DB..0x83BC) from the record,
// and back.
void og_sync_from_commander(og_game *g);
void og_sync_to_commander(og_game *g);

#endif
