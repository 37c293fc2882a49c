// Texts of the ship's systems: the names of the four views shown on the message line, the
// warnings (in amber, by a colour code before the words), the fuel leak, the jump drive's
// messages and the damage done by low energy. Each text is checked against the room before
// the next fixed offset.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x802C 11  front view     0x8037 10  rear view     0x8041 10  left view (view_angle 512)
//   0x804B 11  right view (1536)
//   0x81FE 20  incoming missile   0x8212 16  altitude   0x8222 20  cabin heat   0x8236 26  energy
//   0x85FA 13  fuel leak
//   0xB01D 19  jump drive engaged   0xB030 26  refused (mass lock, autopilot)   0xB04A 30  too slow
//   0x54E2 33  equipment damaged
#include "standin/image.h"

namespace {

#define AMBER_TEXT "\x01\x0C"

const standin_ds_text texts[] = {
    {0x802C, 0x8037, "Front view", "front view name"},
    {0x8037, 0x8041, "Rear view", "rear view name"},
    {0x8041, 0x804B, "Left view", "left view name"},
    {0x804B, 0x8056, "Right view", "right view name"},
    {0x81FE, 0x8212, AMBER_TEXT "Incoming missile!", "missile warning"},
    {0x8212, 0x8222, AMBER_TEXT "Altitude low", "altitude warning"},
    {0x8222, 0x8236, AMBER_TEXT "Cabin overheating", "temperature warning"},
    {0x8236, 0x8250, AMBER_TEXT "Energy banks critical", "energy warning"},
    {0x85FA, 0x8607, AMBER_TEXT "Fuel leak!", "fuel leak message"},
    {0xB01D, 0xB030, "Jump drive engaged", "jump drive message"},
    {0xB030, 0xB04A, "Jump drive locked out", "jump drive refused message"},
    {0xB04A, 0xB068, "Jump drive needs full speed", "jump drive speed message"},
    {0x54E2, 0x5503, AMBER_TEXT "Power loss: equipment damaged", "equipment damage message"},
};

}  // namespace

void standin_systems_texts(standin_image *img) { standin_put_ds_texts(img, texts); }
