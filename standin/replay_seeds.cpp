// Fuzz seeds of recordings: a short recording holding every kind of item, and the same cut
// off, damaged, and with only its header.
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/state/og_replay.h"
#include "standin/standin.h"

namespace {

// Encodes a short recording in memory, then writes it to the fuzz_replay folder whole and in three
// spoiled forms. The recording is a header followed by three blocks numbered from 0, each built
// from a list of items. Items start out zeroed, get the few fields they need and are serialised by
// add_block, which appends to the growing file, so blocks must be added in index order. The
// spoiled forms are all derived from the finished bytes.
typedef std::vector<uint8_t> bytes;

og_replay_item item(int kind)
{
    // Zeroing means a field left unset reads as 0 or null, so a bare OG_REPLAY_STEP item is a step
    // with no keys, no field bits and no periods.
    og_replay_item it;
    memset(&it, 0, sizeof it);
    it.kind = kind;
    return it;
}

void add_block(bytes *file, uint32_t index, const std::vector<og_replay_item> &items)
{
    // Items are packed back to back into a buffer of the largest block size, with n tracking the
    // bytes used. The block head is made from the payload and its length, so it can only be built
    // after the last item, though it goes into the file first.
    bytes payload(OG_REPLAY_BLOCK_MAX);
    size_t n = 0;
    for (const og_replay_item &it : items)
        n += og_replay_put_item(payload.data() + n, payload.size() - n, &it);
    uint8_t head[OG_REPLAY_BLOCK_HEAD];
    og_replay_put_block_head(head, index, payload.data(), (uint32_t)n);
    file->insert(file->end(), head, head + sizeof head);
    file->insert(file->end(), payload.begin(), payload.begin() + (long)n);
}

// Boot, the title music read, a few passes with keys, the joystick and the mouse, a game
// started, a commander listed, saved and loaded, and the end.
bytes short_run(void)
{
    og_replay_header h;
    memset(&h, 0, sizeof h);
    h.exe_digest = 0x0BADF00D;
    h.sound_device = 1;
    h.fixes = 3;
    h.boot_minute = 12;
    h.boot_second = 34;
    h.boot_hundredths = 56;
    snprintf(h.version, sizeof h.version, "0.1.8");
    bytes file(OG_REPLAY_HEADER_MAX);
    // The buffer starts at the largest header size and shrinks to the length actually written, so
    // the first block follows directly.
    file.resize(og_replay_put_header(file.data(), file.size(), &h));

    // A complete 14-byte MIDI header chunk: body length 6, format 0, one track, 96 ticks to the
    // quarter note.
    static const uint8_t music[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // PC scan codes: a release is the press code with bit 7 set, so 0x1C | 0x80 = 0x9C. The up
    // arrow below is an extended key, prefixed by 0xE0, and is pressed without being released.
    static const uint8_t enter[] = {0x1C, 0x9C};
    static const uint8_t up[] = {0xE0, 0x48};
    static const uint8_t names[2][OG_REPLAY_NAME_SIZE] = {"JAMESON.CDR", "TRADER.CDR"};
    static uint8_t commander[226];
    og_replay_item read = item(OG_REPLAY_READ);
    read.result = sizeof music;
    read.bytes = music;
    og_replay_item first = item(OG_REPLAY_STEP);
    // Each bit set here has its value filled in below; keep the two in step when adding a field.
    first.fields = OG_REPLAY_MOUSE_PRESENT | OG_REPLAY_JOY_PRESENT | OG_REPLAY_JOY_X |
                   OG_REPLAY_JOY_Y | OG_REPLAY_JOY_BUTTONS;
    first.mouse_present = 1;
    first.joy_present = 1;
    first.joy_x = 1000;
    first.joy_y = 1000;
    first.joy_buttons = 0xFF;
    first.periods = 2;
    og_replay_item keys = item(OG_REPLAY_STEP);
    keys.key_count = sizeof enter;
    keys.keys = enter;
    keys.periods = 1;
    og_replay_item steer = item(OG_REPLAY_STEP);
    steer.key_count = sizeof up;
    steer.keys = up;
    steer.fields = OG_REPLAY_MOUSE_DX | OG_REPLAY_MOUSE_DY | OG_REPLAY_MOUSE_BUTTONS;
    // One negative movement and one above 255, so neither fits an unsigned byte.
    steer.mouse_dx = -40;
    steer.mouse_dy = 300;
    steer.mouse_buttons = 1;
    steer.periods = 30;
    og_replay_item start = item(OG_REPLAY_START);
    start.hour = 21;
    start.minute = 5;
    start.second = 59;
    start.hundredths = 3;
    og_replay_item list = item(OG_REPLAY_LIST);
    list.result = 2;
    // The rows of names are contiguous and zero-padded, so a pointer to the first one reaches both
    // entries counted by result.
    list.bytes = &names[0][0];
    og_replay_item write = item(OG_REPLAY_WRITE);
    write.result = 226;
    og_replay_item exists = item(OG_REPLAY_EXISTS);
    exists.result = 1;
    og_replay_item load = item(OG_REPLAY_READ);
    load.result = sizeof commander;
    load.bytes = commander;
    og_replay_item quit = item(OG_REPLAY_STEP);
    quit.quit = 1;
    og_replay_item pass = item(OG_REPLAY_PASS_END);

    og_replay_item idle_end = item(OG_REPLAY_IDLE_END);
    add_block(&file, 0,
              {read, first, pass, keys, item(OG_REPLAY_STEP), idle_end, pass, steer, start, pass});
    add_block(&file, 1, {first, list, write, pass, keys, exists, load, pass});
    add_block(&file, 2, {quit, pass, item(OG_REPLAY_END)});
    return file;
}

}  // namespace

int standin_write_replay_seeds(const std::string &dir)
{
    std::string folder = dir + "/fuzz_replay";
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by is_directory.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    bytes run = short_run();
    bytes damaged = run;
    // Flips a single bit in the middle byte; the length stays the same.
    damaged[run.size() / 2] ^= 0x20;
    // Bytes 10 and 11 give the header length, low byte first: 0x40, 0x01 would mean 0x140 = 320.
    // The header-only seed is cut there.
    size_t header = (size_t)(run[10] | run[11] << 8);
    struct seed {
        const char *name;
        bytes data;
    };
    const seed seeds[] = {
        {"short-run.ffr", run},
        {"cut-off.ffr", bytes(run.begin(), run.end() - 7)},
        {"damaged.ffr", damaged},
        {"header-only.ffr", bytes(run.begin(), run.begin() + (long)header)},
    };
    for (const seed &s : seeds) {
        std::string path = folder + "/" + s.name;
        FILE *f = fopen(path.c_str(), "wb");
        int ok = f && fwrite(s.data.data(), 1, s.data.size(), f) == s.data.size();
        // The file is closed even after a short write, and a failed close also counts as a failed
        // write.
        if (f && fclose(f) != 0)
            ok = 0;
        if (!ok) {
            fprintf(stderr, "farfold-standin: %s: cannot be written\n", path.c_str());
            return -1;
        }
    }
    return 0;
}
