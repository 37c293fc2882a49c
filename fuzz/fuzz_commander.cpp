// Fuzz target: commander files. Any file of 0..300 bytes is loaded through the load box as a
// player would pick it, on the stand-in release; then the commander it leaves (accepted, or
// copied in and rejected) has its status page opened, a few docked passes run, its system
// described and its market shown, bought from and sold to, the save box's name taken from
// it, and a few flight frames and world updates run. Whatever the file holds, nothing may read out
// of bounds or hang.
//
// A commander file is sealed, which random bytes almost never are: an input longer than the
// record whose byte 226 is odd is sealed here first (the load reads only the record's 226
// bytes), so that accepted hostile records are reached too.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "fuzz/fuzzkit.h"
#include "game/flight/og_flight.h"
#include "game/flight/og_travel.h"
#include "game/flight/og_world.h"
#include "game/render/og_render.h"
#include "game/screens/og_market_screen.h"
#include "game/screens/og_saves.h"
#include "game/screens/og_station.h"
#include "game/screens/og_status.h"
#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/universe/og_desc.h"
#include "standin/standin.h"

enum { MAX_INPUT = 300, FLIGHT_FRAMES = 8, DOCKED_PASSES = 4 };

static og_game rec;
static og_game booted;
static uint8_t file[MAX_INPUT];
static size_t file_size;

static int fake_exists(void *, const char *) { return 1; }

static long fake_read(void *, const char *name, void *buffer, long capacity)
{
    if (strcmp(name, "FUZZ.CDR") != 0 || capacity < 0)
        return -1;
    size_t n = file_size < (size_t)capacity ? file_size : (size_t)capacity;
    memcpy(buffer, file, n);
    return (long)n;
}

static long fake_write(void *, const char *, const void *, long length) { return length; }

static int fake_list(void *, char (*names)[13], int max)
{
    if (max < 1)
        return 0;
    memcpy(names[0], "FUZZ.CDR", 9);
    return 1;
}

static const og_io fake_io = {nullptr, fake_exists, fake_read, fake_write, fake_list, nullptr};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::vector<uint8_t> image;
    standin_build_image(&image);
    std::vector<uint8_t> exe = standin_pack_exe(image, 0);
    if (og_data_load_ex(exe.data(), exe.size(), nullptr) != OG_DATA_OK)
        __builtin_trap();
    booted.io = &fake_io;
    og_boot(&booted, 2, 2, 0, 0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > MAX_INPUT)
        return -1;
    memcpy(file, data, size);
    file_size = size;
    if (size > OG_COMMANDER_SIZE && (data[OG_COMMANDER_SIZE] & 1))
        og_commander_seal(file);
    fuzz_copy_record(&rec, &booted);
    og_output_begin(&rec);

    og_load_screen(&rec);
    og_load_key(&rec, 13);  // Enter on the one name listed
    og_enter_station(&rec);
    og_status_screen(&rec);
    for (int i = 0; i < DOCKED_PASSES; i++) {
        og_output_begin(&rec);
        og_station_idle(&rec);
    }
    // The pages that read the record's system, cash and hold.
    og_output_begin(&rec);
    og_describe_selected(&rec);
    og_market_screen(&rec);
    og_market_buy(&rec);
    og_market_sell(&rec);
    og_output_begin(&rec);
    og_save_screen(&rec);
    og_save_key(&rec, 27);
    rec.prompt = 0;
    rec.in_flight = 1;
    for (int i = 0; i < FLIGHT_FRAMES; i++) {
        og_output_begin(&rec);
        og_flight_frame(&rec);
        og_world_update(&rec);
    }
    return 0;
}
