// The data-segment map: rows binding data-segment bytes to fields of the game-state record,
// the key-binding words, the static image window, and the readers built on them.
#include "game/state/og_dsmap.h"

#include <stddef.h>
#include <string.h>

#include <type_traits>
#include <utility>

#include "game/state/og_data.h"
#include "game/state/og_game.h"

namespace {

// COMMANDER_LAST is inclusive while BINDINGS_END is one past the last binding byte, so tests
// against them use <= and < respectively. The record spans 226 bytes: 0x82DB + 226 - 1 = 0x83BC.
enum {
    COMMANDER_AT = 0x82DB,
    COMMANDER_LAST = 0x83BC,  // last byte of the live commander record (226 bytes)
    BINDINGS_END = OG_DS_BINDING_AT + 2 * OG_DS_BINDINGS,
};

// Picks the row kind from the field's C++ type. A bool counts as unsigned; arrays, structs and
// other non-integral types come out as direct and are copied without any byte-order conversion.
template <typename T> constexpr uint8_t kind_of()
{
    if (!std::is_integral<T>::value)
        return OG_DS_DIRECT;
    return std::is_signed<T>::value ? OG_DS_SIGNED : OG_DS_UNSIGNED;
}

// The reference must go before the type reaches kind_of: decltype of an element such as
// rot_pitch[0] is a reference, and std::is_integral is false for references, so the row would
// wrongly become a direct one.
template <typename T> using field_type = std::remove_cv_t<std::remove_reference_t<T>>;

}  // namespace

// A row is built from the field itself, so its length, place and integer kind are the
// compiler's: the length is the field's size, an integral field is an integer row and
// anything else (arrays, packed records) is copied byte for byte.
#define ROW(ds, f)                                                                                 \
    {                                                                                              \
        ds, (uint16_t)sizeof(std::declval<og_game &>().f), (uint32_t)offsetof(og_game, f),         \
            kind_of<field_type<decltype(std::declval<og_game &>().f)>>(), #f                       \
    }

// Table order matters: the first covering row wins when reading, so the commander record
// comes before the scalar copies that lie inside it.
constexpr og_ds_row og_ds_fields[OG_DS_ROWS] = {
    ROW(0x82DB, commander),
    ROW(0x83BE, commander_saved),
    ROW(0x76DE, slots),
    ROW(0x76B5, slot_count),
    ROW(0x76D8, player_pitch),
    ROW(0x76DA, player_yaw),
    ROW(0x76DC, player_roll),
    ROW(0xB0DE, view_angle),
    ROW(0xAF18, in_flight),
    ROW(0x76BE, rot_pitch[0]),
    ROW(0x76C0, rot_pitch[1]),
    ROW(0x76C2, rot_yaw[0]),
    ROW(0x76C4, rot_yaw[1]),
    ROW(0x76C6, rot_roll[0]),
    ROW(0x76C8, rot_roll[1]),
    ROW(0x76CA, rot_work_a[0]),
    ROW(0x76CC, rot_work_a[1]),
    ROW(0x76CE, rot_work_b[0]),
    ROW(0x76D0, rot_work_b[1]),
    ROW(0x76D2, rot_work_c[0]),
    ROW(0x76D4, rot_work_c[1]),
    ROW(0x0205, rng[0]),
    ROW(0x0207, rng[1]),
    ROW(0x0209, rng[2]),
    ROW(0x020B, rng[3]),
    ROW(0x45E0, ticks),
    ROW(0x267C, frame_tick),
    ROW(0x28E6, view.vertices),
    ROW(0x83A4, in_hyperspace),
    ROW(0x83AE, nova_countdown),
    ROW(0x83AD, nova_size),
    ROW(0x54C1, sun_size),
    ROW(0x54C3, altitude),
    ROW(0x0AA4, tribbles_visible),
    ROW(0x0AA6, tribble_sprites),
    ROW(0x83B5, tribbles),
    ROW(0x0AA8, tribble_table),
    ROW(0x8058, message),
    ROW(0x805A, message_time),
    ROW(0x76BD, player_dead),
    ROW(0xAE23, escape_capsule),
    ROW(0xB126, death_countdown),
    ROW(0x10BC, video_mode),
    ROW(0x8056, message_drawn),
    ROW(0x83A5, leak_delay),
    ROW(0x83A6, leak_time),
    ROW(0x54C8, energy),
    ROW(0xB139, cloak_on),
    ROW(0x54C2, laser_heat),
    ROW(0xB3D3, trigger_latch),
    ROW(0xB125, pulse_phase),
    ROW(0xB0E3, laser_type),
    ROW(0xB0E4, laser_fired),
    ROW(0x81F4, warning_time),
    ROW(0x81F5, warning_index),
    ROW(0x81F2, warning_text),
    ROW(0x8892, missile_incoming),
    ROW(0xAF56, speed),
    ROW(0xAF58, velocity_dirty),
    ROW(0xAF14, docking_computer_on),
    ROW(0xAE20, jump_drive_sound),
    ROW(0xAF15, autopilot_rates),
    ROW(0x09D1, roll_rate),
    ROW(0x09D2, pitch_rate),
    ROW(0x09D3, last_roll_input),
    ROW(0x09D4, last_pitch_input),
    ROW(0x09D5, roll_accel),
    ROW(0x09D6, pitch_accel),
    ROW(0x09D7, steer_rates),
    ROW(0xB134, steer_stop_on_reverse),
    ROW(0xB135, steer_self_centre),
    ROW(0xB136, invert_pitch),
    ROW(0xB137, invert_steering),
    ROW(0xAF4C, turn_pitch),
    ROW(0xAF4E, turn_yaw),
    ROW(0xAF50, player_vx),
    ROW(0xAF52, player_vy),
    ROW(0xAF54, player_vz),
    ROW(0xB0DD, jump_drive_on),
    ROW(0x83A0, mission),
    ROW(0x83A2, mission_step),
    ROW(0x83AA, station_siege),
    ROW(0x83AB, station_destroyed),
    ROW(0xAE22, mining_hit),
    ROW(0x54CA, missile_lock),
    ROW(0xB0E1, missile_target),
    ROW(0x54B9, beam_side),
    ROW(0x54BA, beam_flicker),
    ROW(0x54BB, beam_colour),
    ROW(0x7680, station_near),
    ROW(0xB0E0, controls_locked),
    ROW(0x805C, bounty_text),
    ROW(0x7613, dock_now),
    ROW(0x7612, enemy_laser),
    ROW(0x7610, enemy_shooter),
    ROW(0x7681, shooter_depth),
    ROW(0x54C4, shield),
    ROW(0x54C5, rear_shield),
    ROW(0x54CB, condition),
    ROW(0x5314, dust),
    ROW(0x53E6, dust_prev),
    ROW(0x54B8, dust_shift),
    ROW(0x54C0, ecm_flash),
    ROW(0x8730, ship_count),
    ROW(0xB138, bomb_flash),
    ROW(0x8891, police_alert),
    ROW(0x8E14, fuel_text),
    ROW(0x8DE6, tribble_text),
    ROW(0x88E0, re_arrival),
    ROW(0x0991, list_saved),
    ROW(0xB5B7, adlib_vars),
    ROW(0xBE40, music_file),
    ROW(0x54CC, dash_cache),
    ROW(0x6405, missile_blink),
    ROW(0x45DC, tone_random),
    ROW(0x45DE, timer_ticks),
    ROW(0x45EB, tone_start),
    ROW(0x45ED, tone_pc),
    ROW(0x45EF, tone_note),
    ROW(0x45F0, tone_length),
    ROW(0x45F1, tone_delay),
    ROW(0x45F2, tone_sp),
    ROW(0x45F4, tone_stack),
    ROW(0x4600, tone_wait),
    ROW(0x4FE0, sound_priority),
    ROW(0x4802, music_on),
    ROW(0x4F74, surface_pitch),
    ROW(0x2C51, scoop_text),
    ROW(0xB1BB, title_ship),
    ROW(0xB25F, title_hold),
    ROW(0xB261, title_list_pos),
    ROW(0x0088, file_list),
    ROW(0x01F5, file_count),
    ROW(0x01F6, file_scroll),
    ROW(0xB3D4, title_running),
    ROW(0x45EA, tone_flags),
    ROW(0x09A2, entry_max),
    ROW(0x09A4, entry_chars),
    ROW(0x5567, find_range),
    ROW(0x8900, data_text),
    ROW(0x5A3E, desc_text),
    ROW(0x5A2B, desc_save),
    ROW(0x5A34, desc_capital),
    ROW(0xAE1B, species_picture),
    ROW(0x5604, chart_items),
    ROW(0x6404, chart_galactic),
    ROW(0x55E6, chart_galaxy_digit),
    ROW(0x5550, distance_text),
    ROW(0xAD2C, mount_item),
    ROW(0x92F9, laser_choice),
    ROW(0xACB0, list_shape),
    ROW(0x0980, list_rows),
    ROW(0x03F1, list_key),
    ROW(0x8D0A, market_prices),
    ROW(0xA410, list_text),
    ROW(0xAD2B, selected_good),
    ROW(0xAD2D, message_shown),
    ROW(0x45E4, countdown),
    ROW(0x45E6, clock_hold),
    ROW(0x92E0, market_seed),
    ROW(0x9972, reward_digit),
    ROW(0x45E7, sound_off),
    ROW(0xAE21, flight_bar),
    ROW(0xAF59, dock_target_roll),
    ROW(0xAF5B, dock_passes),
    ROW(0x76B7, death_point),
    ROW(0x8711, page_shown),
    ROW(0x02F9, bar_layout),
    ROW(0x02FA, bar_drawn),
    ROW(0x02FE, bar_y),
    ROW(0x0300, bar_changed),
    ROW(0x0301, bar_shown),
    ROW(0x030D, bar_commands),
    ROW(0x0319, start_pressed),
    ROW(0x031D, chart_up),
    ROW(0x031E, bar_flags),
    ROW(0xAE25, launched),
    ROW(0xAE4B, jump_name),
    ROW(0xAE5D, jump_digits),
    ROW(0xB3D5, capsule_countdown),
    ROW(0xB0C1, capsule_digit),
    ROW(0xAF17, dock_stage),
    ROW(0xAE60, jump_countdown),
    ROW(0xAE61, jump_tick_down),
    ROW(0xB1F8, missile_jammed),
    ROW(0x5503, selected_seed),
    ROW(0x5562, distance_digits),
    ROW(0x1B3E, frame_phase),
    ROW(0x108F, circle_mode),
    ROW(0x85DC, ring_table),
    ROW(0xAE24, galactic_jump),
    ROW(0x8610, force_intercept),
    ROW(0x8611, jump_target),
    ROW(0x82D6, jump_distance),
    ROW(0x829B, galaxy_digit),
    ROW(0x0D2F, key),
    ROW(0x0D2D, last_key_cell),
    ROW(0x0D30, key_extended),
    ROW(0x0D31, num_lock),
    ROW(0x09CD, joy_centre_x),
    ROW(0x0CA8, list_repeat),
    ROW(0x0CA9, list_repeat_tick),
    ROW(0x0CAB, list_mouse_sum),
    ROW(0x09CF, joy_centre_y),
    ROW(0x8081, lock_text),
    ROW(0x4801, sound_device),
    ROW(0x76B6, flight_government),
    ROW(0x8897, chance_row),
    ROW(0x888F, limit_row),
    ROW(0x8893, target_leader),
    ROW(0x8896, station_blast),
    ROW(0x83A9, targets_left),
    ROW(0x83A7, target_leader_dead),
    ROW(0x83B3, target_jumps),
    ROW(0x83B1, siege_arrived),
    ROW(0x83A3, mission_system),
    ROW(0x83B0, mission_stage),
    ROW(0x839E, jump_count),
    ROW(0x839F, veduzadu_ready),
    ROW(0x7FDE, ship_slot_limit),
    ROW(0x7FDF, debris_slots),
    ROW(0x020D, key_state),
    ROW(0x8F2C, control),
};

#undef ROW

// ---- checks on the table, made by the compiler

namespace {

// A string comparison usable in constant expressions, which strcmp is not guaranteed to be. The
// loop stops at the first difference or at the end of x, so the final test is true only when both
// strings ended together.
constexpr bool same_name(const char *x, const char *y)
{
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return *x == *y;
}

// Both ends of the row must lie in the live record. The commander row itself passes (0x82DB + 226
// - 1 is exactly COMMANDER_LAST), so callers that want only the scalar copies have to exclude it.
// commander_saved starts at 0x83BE and fails.
constexpr bool inside_commander(const og_ds_row &r)
{
    return r.offset >= COMMANDER_AT && r.offset + r.length - 1 <= COMMANDER_LAST;
}

// Rules for each row taken alone; rows_disjoint checks pairs. The readers and build_row_index
// index by these values without testing them again, so a new row has to satisfy this at compile
// time.
constexpr bool rows_well_formed()
{
    for (const og_ds_row &r : og_ds_fields) {
        // A null name or zero length also catches table entries left without an initialiser, which
        // are zero-filled. A row may end on 0xFFFF but not wrap round to address 0.
        if (r.name == nullptr || r.length == 0 || r.offset + r.length > 0x10000)
            return false;
        // int_value and set_int handle lengths 1 and 2 and treat every other length as 4, so an
        // integer row of another size would touch the wrong number of bytes.
        bool small = r.length == 1 || r.length == 2 || r.length == 4;
        if (r.kind != OG_DS_DIRECT && !small)
            return false;
        // Direct rows are those whose length is not 1, 2 or 4, and the two character pairs.
        if (r.kind == OG_DS_DIRECT && small && !same_name(r.name, "find_range") &&
            !same_name(r.name, "jump_digits"))
            return false;
        // Half-open overlap test against the key-binding words. og_ds_byte looks at rows first, so
        // a row reaching into that block would hide key_binding from readers.
        if (r.offset < BINDINGS_END && r.offset + r.length > OG_DS_BINDING_AT)
            return false;
    }
    return true;
}

// Two rows may cover the same data-segment bytes only when one is the commander record and
// the other a scalar copy lying inside it; no two rows share bytes of the record.
constexpr bool rows_disjoint()
{
    // Tests each pair once, since j starts after i. That is why the commander exception further
    // down has to be tried both ways round.
    for (int i = 0; i < OG_DS_ROWS; ++i) {
        const og_ds_row &x = og_ds_fields[i];
        for (int j = i + 1; j < OG_DS_ROWS; ++j) {
            const og_ds_row &y = og_ds_fields[j];
            // Overlap inside og_game has no exception, not even for the commander: each row owns
            // its field bytes, so loading one row cannot overwrite what another has stored.
            if (x.field < y.field + y.length && y.field < x.field + x.length)
                return false;
            // For example, mission at 0x83A0 lies within commander's 0x82DB to 0x83BC and is
            // accepted as a scalar copy. Two scalar rows sharing a byte are refused even when both
            // lie in the record.
            if (x.offset < y.offset + y.length && y.offset < x.offset + x.length) {
                bool copy = (same_name(x.name, "commander") && inside_commander(y)) ||
                            (same_name(y.name, "commander") && inside_commander(x));
                if (!copy)
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

static_assert(sizeof(og_ds_fields) / sizeof(og_ds_fields[0]) == 223, "223 rows");

// ---- the index from address to row

namespace {

// For every data-segment address, 1 + the number of the first row covering it, or 0. Built by
// the compiler, so a read looks its row up at once instead of walking the table.
struct row_index {
    // Zero has to mean "no row", which is why entries hold the row number plus one. One byte per
    // address makes the table 64 KB.
    uint8_t row[0x10000];
};

// Where rows overlap, the lower row number wins. Address 0x83A0 is covered by both commander (row
// 0) and mission; commander is written last, so the entry is 1 and a read there takes byte 0x83A0
// - 0x82DB = 197 of the record, not the mission field.
constexpr row_index build_row_index()
{
    row_index x{};
    // Backwards, so that the first covering row is the one left in place.
    for (int i = OG_DS_ROWS - 1; i >= 0; --i) {
        const og_ds_row &r = og_ds_fields[i];
        for (int k = 0; k < r.length; ++k)
            x.row[r.offset + k] = (uint8_t)(i + 1);
    }
    return x;
}

// The largest entry stored is OG_DS_ROWS itself, because of the added one, so 255 rows is the
// limit for uint8_t.
static_assert(OG_DS_ROWS < 256, "a row number fits in a byte");
constexpr row_index rows_at = build_row_index();

}  // namespace
static_assert(rows_well_formed(), "every row is complete, in the segment, of a valid kind");
static_assert(rows_disjoint(), "rows overlap only inside the commander record");
// Together with rows_disjoint this settles every overlap: the commander is a party to each
// permitted one, and being first it wins the index.
static_assert(same_name(og_ds_fields[0].name, "commander"), "the commander record comes first");
// og_ds_load and og_ds_byte index key_binding up to OG_DS_BINDINGS, so the array must hold exactly
// that many words.
static_assert(sizeof(std::declval<og_game &>().key_binding) == 2 * OG_DS_BINDINGS,
              "seven 16-bit key bindings");

// ---- integer rows

namespace {

const uint8_t *field_bytes(const og_game *g, const og_ds_row &r)
{
    return (const uint8_t *)g + r.field;
}

uint8_t *field_bytes(og_game *g, const og_ds_row &r) { return (uint8_t *)g + r.field; }

// The value of an integer row's field, sign-extended for signed fields.
int64_t int_value(const og_game *g, const og_ds_row &r)
{
    // The bytes are copied out with memcpy in the host's own order, which avoids reading the field
    // through a pointer of another type. A 2-byte field holding 0xFFFE gives -2 in a signed row
    // and 65534 in an unsigned one.
    const uint8_t *p = field_bytes(g, r);
    if (r.length == 1) {
        uint8_t v;
        memcpy(&v, p, 1);
        return r.kind == OG_DS_SIGNED ? (int8_t)v : v;
    }
    if (r.length == 2) {
        uint16_t v;
        memcpy(&v, p, 2);
        return r.kind == OG_DS_SIGNED ? (int16_t)v : v;
    }
    uint32_t v;
    memcpy(&v, p, 4);
    return r.kind == OG_DS_SIGNED ? (int32_t)v : v;
}

// Stores the low bytes of value into an integer row's field, at the field's width.
void set_int(og_game *g, const og_ds_row &r, uint32_t value)
{
    // The value is narrowed into a variable of the field's width before copying. Copying the first
    // bytes of the 32-bit value directly would store the wrong half on a big-endian host.
    uint8_t *p = field_bytes(g, r);
    if (r.length == 1) {
        uint8_t v = (uint8_t)value;
        memcpy(p, &v, 1);
    } else if (r.length == 2) {
        uint16_t v = (uint16_t)value;
        memcpy(p, &v, 2);
    } else {
        memcpy(p, &value, 4);
    }
}

// Builds the value from the highest byte down: bytes 34 12 give 0x12, then 0x1234. The length may
// be at most 4. No sign extension happens here; set_int keeps the low bits, and the field's type
// gives them their sign.
uint32_t little_endian(const uint8_t *bytes, int length)
{
    uint32_t v = 0;
    for (int i = length - 1; i >= 0; --i)
        v = v << 8 | bytes[i];
    return v;
}

// The inverse of little_endian, dropping bits above the given length: -2 passed as 0xFFFFFFFE with
// length 2 is written as FE FF. The length may be at most 4, or the shift would exceed the width
// of v.
void put_little_endian(uint8_t *bytes, int length, uint32_t v)
{
    for (int i = 0; i < length; ++i)
        bytes[i] = (uint8_t)(v >> (8 * i));
}

// A row takes part in the commander synchronisation when it lies inside the live record and
// is not one of the two records.
bool synchronised(const og_ds_row &r)
{
    // The live record lies inside its own range, so without the field test the sync functions
    // would memcpy it onto itself.
    return inside_commander(r) && r.field != offsetof(og_game, commander) &&
           r.field != offsetof(og_game, commander_saved);
}

}  // namespace

// ---- load and read

void og_ds_load(og_game *g, const uint8_t *image)
{
    // Fields that no row covers start at zero. The image must reach the end of the highest row,
    // which a full 65536-byte segment does. Scalars inside the commander record are loaded from
    // the same bytes as the record, so the two agree afterwards without a sync.
    memset((void *)g, 0, sizeof *g);
    for (const og_ds_row &r : og_ds_fields) {
        if (r.kind == OG_DS_DIRECT)
            memcpy(field_bytes(g, r), image + r.offset, r.length);
        else
            set_int(g, r, little_endian(image + r.offset, r.length));
    }
    for (int k = 0; k < OG_DS_BINDINGS; ++k) {
        int at = OG_DS_BINDING_AT + 2 * k;
        // Binding words are little-endian in the image. The subtraction is done in int and then
        // cut to 16 bits, so words smaller than the bias become negative indices instead of large
        // ones.
        int word = image[at] | image[at + 1] << 8;
        // 0xFFFF (not defined) becomes -526.
        g->key_binding[k] = (int16_t)(uint16_t)(word - OG_DS_BINDING_BIAS);
    }
}

// Reads the initial segment, not the running game, so the result never reflects a change in
// og_game. Addresses outside the three inclusive windows give 0 even where the segment holds data.
// og_ds_initial must have been filled by a successful og_data_load first.
int og_ds_static(uint16_t a)
{
    bool in_window = (a >= 0x0300 && a <= 0x0AFF) || (a >= 0x2600 && a <= 0x2CFF) ||
                     (a >= 0x54E2 && a <= 0xB3FF);
    return in_window ? og_ds_initial[a] : 0;
}

// Resolves an address in a fixed order: live field, key binding, then initial image. Inside the
// commander record it reads the record's bytes, so a changed scalar copy shows up here only after
// og_sync_to_commander.
int og_ds_byte(const og_game *g, uint16_t a)
{
    if (int n = rows_at.row[a]) {
        const og_ds_row &r = og_ds_fields[n - 1];
        int k = a - r.offset;
        if (r.kind == OG_DS_DIRECT)
            return field_bytes(g, r)[k];
        // The shift leaves the bits above the requested byte in place: a signed 2-byte field of -2
        // gives -2 for k = 0 and -1 for k = 1. The text readers below therefore mask or narrow the
        // result to one byte.
        return (int)(int_value(g, r) >> (8 * k));
    }
    if (a >= OG_DS_BINDING_AT && a < BINDINGS_END) {
        // Two addresses share a word: the halved distance picks the binding and the lowest bit
        // picks its half, even for low. Adding the bias and masking to 16 bits undoes the load, so
        // -526 reads back as 0xFFFF.
        int k = (a - OG_DS_BINDING_AT) / 2;
        unsigned word = (unsigned)(g->key_binding[k] + OG_DS_BINDING_BIAS) & 0xffff;
        return (a - OG_DS_BINDING_AT) & 1 ? (int)(word >> 8) : (int)(word & 0xff);
    }
    return og_ds_static(a);
}

int og_ds_word(const og_game *g, uint16_t a)
{
    // The low byte is masked but the high one is not, so a signed 2-byte row keeps its sign: for
    // -2 the parts are 0xFE and -1, which combine to -2. The address wraps from 0xFFFF to 0.
    unsigned low = (unsigned)og_ds_byte(g, a) & 0xff;
    unsigned high = (unsigned)og_ds_byte(g, (uint16_t)(a + 1));
    return (int)(low | high << 8);
}

// Copies up to the first 0 or size - 1 characters, whichever comes first, and terminates the
// buffer whenever size is positive. Returns the length without the terminator. Control codes get
// no special treatment, so a code whose parameter is 0 ends the string early; og_ds_text handles
// such texts.
int og_ds_string(const og_game *g, uint16_t a, char *buf, int size)
{
    if (size <= 0)
        return 0;
    int n = 0;
    while (n < size - 1) {
        int b = og_ds_byte(g, (uint16_t)(a + n)) & 0xff;
        if (b == 0)
            break;
        buf[n++] = (char)b;
    }
    buf[n] = 0;
    return n;
}

// Copies a text with its control codes. A text that fits returns its length including the final 0:
// the bytes 1, 0, 'A', 0 return 4, because the first 0 is the colour parameter. A text that does
// not fit returns the count of bytes kept before the blanked tail.
int og_ds_text(const og_game *g, uint16_t a, uint8_t *buf, int size)
{
    int i = 0;
    while (i < size) {
        int b = og_ds_byte(g, (uint16_t)(a + i)) & 0xff;
        buf[i] = (uint8_t)b;
        if (b == 0)
            return i + 1;
        // Parameters of a colour (1) or pen (2) code may be 0, 1 or 2: copied untested.
        int params = b == 1 ? 1 : b == 2 ? 4 : 0;
        // The bound stops the copy at the end of the buffer even in the middle of a sequence; the
        // outer loop then ends and the tail is blanked.
        for (int p = 0; p < params && i + 1 < size; ++p) {
            ++i;
            buf[i] = (uint8_t)og_ds_byte(g, (uint16_t)(a + i));
        }
        ++i;
    }
    // The buffer filled first: blank its tail so no cut control sequence is left behind.
    if (size <= 0)
        return 0;
    // Five zeros cover a pen code's four parameters plus a terminator. With size 20, keep is 15: a
    // pen code left at byte 14 takes the zeros at 15 to 18 and byte 19 still ends the text.
    // Buffers under 5 bytes are blanked whole.
    int keep = size < 5 ? 0 : size - 5;
    memset(buf + keep, 0, (size_t)(size - keep));
    return keep;
}

// The first five bytes are copied without looking for a terminator, so a 0 among them does not end
// the text. A buffer under 6 bytes is left unwritten, since no room would remain for the text
// after them. The result counts the five bytes as well.
int og_ds_header_text(const og_game *g, uint16_t a, uint8_t *buf, int size)
{
    if (size < 6)
        return 0;
    for (int i = 0; i < 5; ++i)
        buf[i] = (uint8_t)og_ds_byte(g, (uint16_t)(a + i));
    return og_ds_text(g, (uint16_t)(a + 5), buf + 5, size - 5) + 5;
}

// ---- commander synchronisation

void og_sync_from_commander(og_game *g)
{
    // Call after the record's bytes have been replaced: every scalar copy is overwritten, so a
    // scalar change not yet passed through og_sync_to_commander is lost.
    for (const og_ds_row &r : og_ds_fields) {
        if (!synchronised(r))
            continue;
        // The record is laid out like its stretch of the segment, so the address difference is the
        // byte index. Its integers stay little-endian, hence the conversion for integer rows
        // instead of a plain copy.
        const uint8_t *src = g->commander + (r.offset - COMMANDER_AT);
        if (r.kind == OG_DS_DIRECT)
            memcpy(field_bytes(g, r), src, r.length);
        else
            set_int(g, r, little_endian(src, r.length));
    }
}

// The opposite direction, needed before the record is saved, copied or read through og_ds_byte
// once a scalar has changed. Record bytes that no scalar row covers keep their value.
void og_sync_to_commander(og_game *g)
{
    for (const og_ds_row &r : og_ds_fields) {
        if (!synchronised(r))
            continue;
        uint8_t *dst = g->commander + (r.offset - COMMANDER_AT);
        if (r.kind == OG_DS_DIRECT)
            memcpy(dst, field_bytes(g, r), r.length);
        else
            put_little_endian(dst, r.length, (uint32_t)int_value(g, r));
    }
}
