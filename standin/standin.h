// The stand-in release: original game files of our own, in the formats the program reads, so
// that Farfold can be built, tested and played without the user's copy of the game.
#ifndef STANDIN_H
#define STANDIN_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// The 153360-byte load image of the stand-in ORVAX.EXE.
void standin_build_image(std::vector<uint8_t> *image);

// The whole ORVAX.EXE for a load image: an MZ header and either the image itself (packed 0)
// or its EXEPACK-packed form with the unpacking header and a small DOS stub (packed 1).
std::vector<uint8_t> standin_pack_exe(const std::vector<uint8_t> &image, int packed);

// The backward EXEPACK command stream for image bytes [prefix, size): the first prefix bytes
// are kept as they stand at the start of the packed data. The result is padded with 0xFF to
// a whole paragraph; its length is the L of the header.
std::vector<uint8_t> standin_exepack(const std::vector<uint8_t> &image, size_t prefix);

// An MZ file around packed data (padded here with 0xFF to a whole paragraph): the data,
// the 16-byte unpacking header ("RB", 0x2571 paragraphs) and a DOS stub at the entry
// CS:0010 with CS = L / 16.
std::vector<uint8_t> standin_wrap_packed(const std::vector<uint8_t> &data);

// Writes the stand-in release (ORVAX.EXE) into dir, creating it. 0 on success, else -1 with
// a message on stderr.
int standin_write_release(const std::string &dir, int packed);

// The generator's files and words. Names are UTF-8 on every system. Each failure is said in
// one line naming the file, and -1 returned.
int standin_make_folder(const std::string &dir);  // with the folders above it
int standin_write_file(const std::string &path, const std::vector<uint8_t> &bytes);
// dir and name joined by the platform's separator.
std::string standin_path(const std::string &dir, const char *name);
// "farfold-standin: " and the formatted text, one line on standard error.
#if defined(__GNUC__)
void standin_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
#else
void standin_error(const char *format, ...);
#endif

// Writes fuzz seed inputs (whole files, truncations, corruptions) into dir/fuzz_data_load/.
int standin_write_seeds(const std::string &dir);
// Seeds of the fuzz targets for the MP3 theme and the command line (standin/host_seeds.cpp).
int standin_write_host_seeds(const std::string &dir);
// Writes the fuzz seeds of commander files into dir/fuzz_commander/.
int standin_write_commander_seeds(const std::string &dir);

// Writes the fuzz seeds of recordings into dir/fuzz_replay/ (standin/replay_seeds.cpp).
int standin_write_replay_seeds(const std::string &dir);

#endif
