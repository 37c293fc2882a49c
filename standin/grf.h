// The stand-in release's picture file ORVAX.GRF: the run-length coder and the file writer.
#ifndef STANDIN_GRF_H
#define STANDIN_GRF_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

#include "standin/pictures.h"

// Appends the run-length code of n pixels to out: a control byte n < 0x80 before n + 1
// literal bytes, n >= 0x80 before one byte repeated 257 - n times.
void standin_grf_code(const uint8_t *pixels, size_t n, std::vector<uint8_t> *out);

// A whole picture file holding the pictures in order (header, then one record each).
void standin_grf_file(const std::vector<standin_picture> &pictures, std::vector<uint8_t> *out);

// ORVAX.GRF of the stand-in release: all 139 pictures.
void standin_grf_bytes(std::vector<uint8_t> *out);

// Writes dir/ORVAX.GRF (the folder must exist). 0 on success, else -1 with a message on stderr.
int standin_write_grf(const std::string &dir);

// Writes fuzz seed inputs for the picture-file readers into dir/fuzz_grf/. 0 on success,
// else -1 with a message on stderr.
int standin_write_grf_seeds(const std::string &dir);

#endif
