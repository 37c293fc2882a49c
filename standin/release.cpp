// Building the stand-in image and writing the release folder and the fuzz seeds.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "host/files.h"

#include "standin/adfx.h"
#include "standin/grf.h"
#include "standin/image.h"
#include "standin/sound.h"
#include "standin/standin.h"

// Fills one program image in memory and turns it into files, either a release folder or a folder
// of fuzz seeds. A single image object is initialised first and then passed through a fixed chain
// of fillers, and its finished bytes are copied out. Both writers build that image, wrap it with
// standin_pack_exe and send the result through the path, folder and file helpers here. The helpers
// report a failure on stderr and return -1, and the writers stop at the first one, leaving files
// already written in place.
void standin_build_image(std::vector<uint8_t> *image)
{
    standin_image img;
    standin_image_init(&img);
    standin_tables(&img);
    standin_texts(&img);
    standin_combat_texts(&img);
    standin_universe(&img);
    standin_status(&img);
    standin_equipment(&img);
    standin_charts(&img);
    standin_commander(&img);
    standin_models(&img);
    standin_sound(&img);
    standin_flight(&img);
    standin_adfx(&img);
    *image = img.bytes;
}

void standin_error(const char *format, ...)
{
    // vsnprintf cuts a longer message to 2047 characters and still ends it with a zero.
    char text[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string line = std::string("farfold-standin: ") + text + "\n";
    files_print(stderr, line.c_str());
}

std::string standin_path(const std::string &dir, const char *name)
{
    // Either slash counts as an ending, so "out/" gains no second separator while "out" gets one.
    bool ends = !dir.empty() && (dir.back() == '/' || dir.back() == FILES_SEPARATOR);
    return ends ? dir + name : dir + FILES_SEPARATOR + name;
}

int standin_make_folder(const std::string &dir)
{
    if (!files_make_folders(dir.c_str())) {
        standin_error("%s: cannot create the folder", dir.c_str());
        return -1;
    }
    return 0;
}

int standin_write_file(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = files_open(path.c_str(), "wb");
    // Empty input skips fwrite and leaves n at 0, which equals the size, so an empty file counts
    // as written.
    size_t n = f && !bytes.empty() ? fwrite(bytes.data(), 1, bytes.size(), f) : 0;
    int bad = !f || n != bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can first show up here.
    if (f && fclose(f) != 0)
        bad = 1;
    if (bad) {
        standin_error("%s: cannot be written", path.c_str());
        return -1;
    }
    return 0;
}

int standin_write_release(const std::string &dir, int packed)
{
    std::vector<uint8_t> image;
    standin_build_image(&image);
    if (standin_make_folder(dir) != 0)
        return -1;
    if (standin_write_file(standin_path(dir, "ORVAX.EXE"), standin_pack_exe(image, packed)) != 0)
        return -1;
    if (standin_write_grf(dir) != 0)
        return -1;
    // The title music: the driver plays ADBLUE.MID; BLUTEST.MID is the copy kept beside it.
    std::vector<uint8_t> music = standin_title_music();
    if (standin_write_file(standin_path(dir, "ADBLUE.MID"), music) != 0 ||
        standin_write_file(standin_path(dir, "BLUTEST.MID"), music) != 0)
        return -1;
    return 0;
}

int standin_write_seeds(const std::string &dir)
{
    if (standin_write_midi_seeds(dir) != 0 || standin_write_grf_seeds(dir) != 0 ||
        standin_write_adfx_seeds(dir) != 0 || standin_write_commander_seeds(dir) != 0 ||
        standin_write_host_seeds(dir) != 0)
        return -1;
    std::string folder = dir + "/fuzz_data_load";
    if (standin_make_folder(folder) != 0)
        return -1;
    std::vector<uint8_t> image;
    standin_build_image(&image);
    std::vector<uint8_t> packed = standin_pack_exe(image, 1);
    std::vector<uint8_t> unpacked = standin_pack_exe(image, 0);

    struct seed {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<seed> seeds;
    seeds.push_back({"packed.exe", packed});
    seeds.push_back({"unpacked.exe", unpacked});
    seeds.push_back({"header-only.exe", std::vector<uint8_t>(packed.begin(), packed.begin() + 28)});
    seeds.push_back(
        {"cut-half.exe",
         std::vector<uint8_t>(packed.begin(), packed.begin() + (long)packed.size() / 2)});
    seeds.push_back({"cut-end.exe", std::vector<uint8_t>(packed.begin(), packed.end() - 40)});
    // Corruptions: a byte inside the command stream, the signature, the entry point, and
    // one image byte of the unpacked form.
    std::vector<uint8_t> b = packed;
    // A third of the way into what follows the 32 header bytes: a 30032-byte file is changed at 32
    // + 10000 = 10032. XOR with a nonzero value guarantees a different byte.
    b[32 + (b.size() - 32) / 3] ^= 0x5A;
    seeds.push_back({"stream-byte.exe", b});
    b = packed;
    // Bytes 22 and 23 of a DOS EXE header hold the starting code segment, low byte first, in
    // 16-byte paragraphs. A value of 0x0100 gives L = 4096, so the byte changed is at 32 + 4096 +
    // 14 = 4142.
    size_t L = (size_t)(b[22] | b[23] << 8) * 16;
    if (32 + L + 15 < b.size())
        b[32 + L + 14] = 'X';
    seeds.push_back({"no-signature.exe", b});
    b = packed;
    b[20] = 0;
    seeds.push_back({"entry-ip.exe", b});
    b = unpacked;
    // The 32 added here skips the header, turning an image offset into a file offset, 0x1629B.
    b[32 + 0x1627B] = 0;
    seeds.push_back({"check-byte.exe", b});
    for (const seed &s : seeds)
        if (standin_write_file(standin_path(folder, s.name), s.bytes) != 0)
            return -1;
    if (standin_write_replay_seeds(dir) != 0)
        return -1;
    return 0;
}
