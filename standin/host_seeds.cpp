// Seed inputs for the fuzz targets of what the host reads besides the game's files: the MP3
// title theme and the command line.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "standin/standin.h"

namespace {

struct seed {
    const char *name;
    std::vector<uint8_t> bytes;
};

int write_seeds(const std::string &folder, const std::vector<seed> &seeds)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    for (const seed &s : seeds) {
        std::string path = folder + "/" + s.name;
        FILE *f = fopen(path.c_str(), "wb");
        bool ok = f && fwrite(s.bytes.data(), 1, s.bytes.size(), f) == s.bytes.size();
        if (f && fclose(f) != 0)
            ok = false;
        if (!ok) {
            fprintf(stderr, "farfold-standin: %s: cannot be written\n", path.c_str());
            return -1;
        }
    }
    return 0;
}

// `count` silent MPEG audio frames of `length` bytes after the 4-byte header: side
// information and main data all zero, which a decoder plays as silence.
std::vector<uint8_t> silent_frames(uint8_t b1, uint8_t b2, uint8_t b3, size_t length, int count)
{
    std::vector<uint8_t> out;
    for (int k = 0; k < count; k++) {
        out.insert(out.end(), {0xFF, b1, b2, b3});
        out.resize(out.size() + length - 4, 0);
    }
    return out;
}

std::vector<uint8_t> args(std::initializer_list<const char *> words)
{
    std::vector<uint8_t> out;
    for (const char *w : words) {
        if (!out.empty())
            out.push_back(0);
        for (const char *p = w; *p; p++)
            out.push_back((uint8_t)*p);
    }
    return out;
}

}  // namespace

int standin_write_host_seeds(const std::string &dir)
{
    // 128 kbit/s at 44100 Hz stereo is 417 bytes a frame; 64 kbit/s at 22050 Hz mono 208.
    std::vector<uint8_t> stereo = silent_frames(0xFB, 0x90, 0x00, 417, 6);
    std::vector<uint8_t> mono = silent_frames(0xF3, 0x80, 0xC0, 208, 6);
    std::vector<uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10,
                                   0,   0,   0,   0, 0, 0, 0, 0, 0, 0};
    tagged.insert(tagged.end(), mono.begin(), mono.end());
    std::vector<seed> theme = {
        {"silent-stereo.mp3", stereo},
        {"silent-mono.mp3", mono},
        {"one-frame.mp3", std::vector<uint8_t>(mono.begin(), mono.begin() + 208)},
        {"tagged.mp3", tagged},
        {"cut.mp3", std::vector<uint8_t>(stereo.begin(), stereo.begin() + 600)},
    };
    // Raw 16-bit mono samples of a short tune at 8000 Hz; scripts/fuzz.sh makes a real MP3
    // seed of it with lame when lame is there, so the decoder's whole path is seeded too.
    std::vector<uint8_t> pcm;
    for (int i = 0; i < 1600; i++) {
        double f = 330.0 * pow(2.0, (i / 400) / 6.0);
        int16_t v = (int16_t)(12000 * sin(2 * 3.14159265358979 * f * i / 8000.0));
        pcm.push_back((uint8_t)v);
        pcm.push_back((uint8_t)((uint16_t)v >> 8));
    }
    std::vector<seed> tone = {{"theme-tone.pcm", pcm}};
    std::vector<seed> command_line = {
        {"all.args", args({"--data", "game", "--saves", "saves", "--shots", "shots", "--theme",
                           "t.mp3", "--speaker", "--no-theme", "--original", "--any-release",
                           "--volume", "30", "--verbose"})},
        {"short-options.args", args({"-V", "-h", "--find-game", "--volume", "x"})},
        {"missing-value.args", args({"--speaker", "--theme"})},
        {"option-as-value.args", args({"--theme", "--shots", "X", "--data"})},
        {"unknown.args", args({"-x", "", "--", "--version", "--help"})},
        {"help.args", args({"--help", "--data", "D"})},
    };
    auto text = [](const char *t) { return std::vector<uint8_t>(t, t + strlen(t)); };
    std::vector<seed> settings = {
        {"whole.txt", text("# settings\nkeys 30 44 72 80 75 77 29\ndevice keyboard\n"
                           "centre 1000 1000\nvolume 30\npause-when-left no\n")},
        {"mouse.txt", text("keys 2 3 -1 -1 -1 -1 -1\ndevice mouse\n")},
        {"volume-only.txt", text("volume 55")},
        {"twice-given.txt", text("keys 30 30 72 80 75 77 29\n")},
        {"unknown-word.txt", text("colour blue\r\nvolume 0\r\n")},
    };
    if (write_seeds(dir + "/fuzz_theme", theme) != 0 || write_seeds(dir, tone) != 0 ||
        write_seeds(dir + "/fuzz_command_line", command_line) != 0 ||
        write_seeds(dir + "/fuzz_settings", settings) != 0)
        return -1;
    return 0;
}
