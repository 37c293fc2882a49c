// The picture file ORVAX.GRF.
// PLACEHOLDER: the picture decoder arrives with its own issue; until then no picture loads.
#ifndef HOST_GRF_H
#define HOST_GRF_H

// Reads and decodes the picture file; non-zero on success (placeholder: always 0).
int grf_load(const char *path);

#endif
