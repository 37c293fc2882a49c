// Texts and positions of the docked pages, the questions, the pause and the key bar's marks,
// and the messages of the flight commands. Each text is checked against the room before the
// next fixed offset; the generator stops when one does not fit.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x03E3   3  x of the steering-device marker per device (keyboard, joystick, mouse)
//   0x03E6   3  its y above the key bar's
//   0x03E9   8  x and y above the bar's of the tick of each of the four steering options
//   0x0445  12  box title of the quit question        0x0451  13  of the back-to-title question
//   0x0685  13  the line under every question         0x095C  36  the pause line
//   (0x03F3..0x095B, the save, load and steering-device boxes: standin/saves.cpp)
//   0x8E32   6  the cash caption
//   0xAE26..0xB0C3  the flight commands' messages (rooms in the table below); the jump
//               countdown and the capsule countdown end in live digits of the record, so their
//               texts fill their room exactly and the NUL after the digits is placed here too.
#include <string.h>

#include "standin/image.h"

namespace {

const standin_ds_text texts[] = {
    {0x0445, 0x0451, "Quit game", "quit question title"},
    {0x0451, 0x045E, "To the title", "back-to-title question title"},
    {0x0685, 0x0692, "Sure? (Y/N)", "question line"},
    {0x095C, 0x0980, "Paused - press space to play on", "pause line"},
    {0x8E32, 0x8E38, "Cash:", "cash caption"},
    {0xAE26, 0xAE43, "Galactic jump drive engaged", "galactic jump message"},
    {0xAE62, 0xAE83, "Target system out of range", "too far message"},
    {0xAE83, 0xAEA3, "No target system selected", "no target message"},
    {0xAEA3, 0xAEC1, "Not enough fuel for the jump", "no fuel message"},
    {0xAEF2, 0xAF14, "Siege in progress: jump refused", "mission rule message"},
    {0xAF5C, 0xAF6F, "Cloak engaged", "cloak on message"},
    {0xAF6F, 0xAF85, "Cloak disengaged", "cloak off message"},
    {0xAF85, 0xAF97, "Jammer pulse sent", "jammer message"},
    {0xAFA1, 0xAFBD, "Dock autopilot switched off", "autopilot off message"},
    {0xAFBD, 0xAFD8, "Dock autopilot engaged", "autopilot on message"},
    {0xAFD8, 0xAFF7, "No dock autopilot fitted", "no autopilot message"},
    {0xAFF7, 0xB01D, "Autopilot fee of 50.0 not covered", "autopilot fee message"},
    {0xB068, 0xB079, "Missile away!", "missile fired message"},
    {0xB079, 0xB088, "Missile armed", "missile armed message"},
    {0xB088, 0xB098, "Missile safed", "missile disarmed message"},
    {0xB0C3, 0xB0DD, "Escape capsule launched", "capsule message"},
    {0xB1F9, 0xB21B, "Missile launcher jammed", "missile jammed message"},
    {0xB234, 0xB251, "Autopilot idle in safe zone", "safe zone message"},
};

// A message whose last characters are live digits of the record: the text fills the bytes
// before the digits exactly, the digits' boot value follows, then the NUL.
void counted_message(standin_image *img, uint16_t at, uint16_t digits, int digit_count,
                     const char *s, const char *what)
{
    size_t n = strlen(s);
    if (n != (size_t)(digits - at))
        standin_fail("%s: \"%s\" has %zu characters; the digits need exactly %d before them", what,
                     s, n, digits - at);
    uint8_t b[64];
    memcpy(b, s, n);
    memset(b + n, ' ', (size_t)digit_count);
    b[n + (size_t)digit_count - 1] = '0';
    b[n + (size_t)digit_count] = 0;
    standin_put(img, standin_ds(at), b, n + (size_t)digit_count + 1, what);
}

// Marks drawn on the pause bar over the buttons of their commands: the device marker over the
// keyboard, joystick and mouse buttons (1..3), the option ticks over buttons 4..7; both sit
// on the lower edge of the 24 x 16 icon.
void bar_marks(standin_image *img)
{
    const int button_x = 16, button_w = 24, mark_w = 5, mark_y = 12;
    uint8_t b[3 + 3 + 8];
    for (int d = 0; d < 3; d++) {
        b[d] = (uint8_t)(button_x + button_w * d + (button_w - mark_w) / 2);
        b[3 + d] = mark_y;
    }
    for (int i = 0; i < 4; i++) {
        b[6 + 2 * i] = (uint8_t)(button_x + button_w * (3 + i) + (button_w - mark_w) / 2);
        b[7 + 2 * i] = mark_y;
    }
    standin_put(img, standin_ds(0x03E3), b, sizeof b, "key-bar marks");
}

}  // namespace

void standin_station_texts(standin_image *img)
{
    standin_put_ds_texts(img, texts);
    // The destination's name is written into the live bytes 0xAE4B..0xAE59 when the countdown
    // starts; until then they hold zero-width colour codes. The name's filling gives the space
    // before "in"; the digits (a space before a single one) need one after it.
    counted_message(img, 0xAE43, 0xAE5D, 2,
                    "Jump to \x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F in ",
                    "jump countdown message");
    counted_message(img, 0xB098, 0xB0C1, 1, "Abandon ship! Escape capsule launches in ",
                    "capsule countdown message");
    bar_marks(img);
}
