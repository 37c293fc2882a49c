// Flight: the launch and docking tunnels and the messages of launch, docking, hyperspace,
// arrival, scooping and death.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x2BF6..0x2CBF  the scooping and fuel messages; 0x2C51 is the live goods name (13 bytes),
//                   ended by the NUL at 0x2C5E placed here
//   0x7654  44  eleven tunnel rectangles {u16 half-width, u16 half-height} about the view's
//               centre: the launch tunnel's mouth and nine rings nearer the viewer, growing,
//               then the docking bay's far wall
//   0x7682..0x76B4  the launching and docking messages
//   0x8250..0x82D5  the arrival, hyperspace and stranding messages; 0x829B is the live
//                   galaxy digit, its NUL at 0x829C placed here
//   0xB127  13  the death message
#include <string.h>

#include "standin/image.h"

namespace {

const standin_ds_text texts[] = {
    {0x2BF6, 0x2C0B, "Fuel tanks full", "fuel full message"},
    {0x2C0B, 0x2C30, "The scoops cannot take that in", "cannot scoop message"},
    {0x2C30, 0x2C42, "Parcel aboard!", "mission item message"},
    {0x2C42, 0x2C51, "Hold is full", "hold full message"},
    {0x2C5F, 0x2C7F, "Escape capsule picked up", "capsule scooped message"},
    {0x2C7F, 0x2C98, "Ore and gems scooped", "valuables message"},
    {0x2C98, 0x2CA5, "Rock scooped", "rock message"},
    {0x2CA5, 0x2CC0, "Odd cargo scooped", "odd cargo message"},
    {0x7682, 0x7698, "Launching...", "launch message"},
    {0x7698, 0x76B5, "Docking...", "docking message"},
    {0x8250, 0x8269, "Jump completed", "arrival message"},
    {0x8269, 0x8283, "In hyperspace", "hyperspace message"},
    {0x829D, 0x82B8, "Arrived in galaxy nine!", "ninth galaxy message"},
    {0x82B8, 0x82D6, "Stranded in witch space!", "stranded message"},
    {0xB127, 0xB134, "Ship lost", "death message"},
};

// The tunnel as nested rectangles at distances 10 down to 1 from the viewer (the mouth the
// farthest), then the far wall of the bay, a little nearer than the mouth.
void tunnel(standin_image *img)
{
    uint8_t b[44];
    for (int k = 0; k < 11; k++) {
        int w, h;
        if (k < 10) {
            w = (int)standin_round(148.0 / (10 - k));
            h = (int)standin_round(60.0 / (10 - k));
        } else {
            w = 40;
            h = 17;
        }
        b[4 * k] = (uint8_t)w;
        b[4 * k + 1] = 0;
        b[4 * k + 2] = (uint8_t)h;
        b[4 * k + 3] = 0;
    }
    standin_put(img, standin_ds(0x7654), b, sizeof b, "tunnel rectangles");
}

}  // namespace

void standin_flight(standin_image *img)
{
    standin_put_ds_texts(img, texts);
    // The goods name is written in at 0x2C51 when a canister is scooped.
    static const uint8_t goods_end = 0;
    standin_put(img, standin_ds(0x2C5E), &goods_end, 1, "end of the scooped goods name");
    // The text runs up to the live galaxy digit at 0x829B.
    static const char galaxy[] = "Now entering galaxy no. ";
    static_assert(sizeof galaxy - 1 == 0x829B - 0x8283, "the galaxy text fills its room");
    uint8_t g[0x829D - 0x8283];
    memcpy(g, galaxy, sizeof galaxy - 1);
    g[0x829B - 0x8283] = '1';
    g[0x829C - 0x8283] = 0;
    standin_put(img, standin_ds(0x8283), g, sizeof g, "new galaxy message");
    tunnel(img);
}
