// Frame output: the window and its renderer, scaling the 320 x 200 frame into it, screenshots.
#ifndef HOST_PRESENT_H
#define HOST_PRESENT_H

#include <stddef.h>

// Where the 320 x 200 frame goes in an output of w x h: the largest 4:3 rectangle, centred.
struct host_rect {
    int x, y, w, h;
};
host_rect host_letterbox(int w, int h);

// The size the frame is first enlarged to, pixel by pixel, for an output rectangle r: the
// largest whole multiple of 320 x 200 in each direction that fits in r (at least 1 x 1).
// The enlarged frame is then smoothed to r, so that pixels keep sharp edges at any size.
struct host_size {
    int w, h;
};
host_size host_sharp_size(host_rect r);

// Frames put in the window since start: a frame the window already shows is not put again.
int host_window_presents(void);

// Screenshot path "folder/NNNNNN.ppm"; 0 when it would not fit in out (never cut).
int host_shot_name(char *out, size_t size, const char *folder, int number);

// Opens the window with its renderer and frame texture; 0, or 1 after a failure message.
int host_open_window(const char *renderer, int scale);
void host_present(void);
// Writes the frame composed last into the screenshots folder as a PNG, naming the file in
// one line on stderr.
void host_screenshot(void);

#endif
