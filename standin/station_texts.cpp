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
//   0x03F3..0x095B  the save, load and steering-device boxes: titles, lines and placed texts
//   0x8E32   6  the cash caption
//   0xAE26..0xB0C3  the flight commands' messages (rooms in the table below); the jump
//               countdown and the capsule countdown end in live digits of the record, so their
//               texts fill their room exactly and the NUL after the digits is placed here too.
#include <string.h>

#include "standin/image.h"

namespace {

struct text {
    uint16_t at;
    uint16_t next;  // the next fixed offset: the text and its NUL end before it
    const char *s;
    const char *what;
};

const text texts[] = {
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

// The save, load and steering-device boxes: box titles and lines (plain texts), then placed
// texts {x, y, colour} inside the box (x 25..296, y 24..125).
const text option_texts[] = {
    {0x03F3, 0x0402, "Save commander", "save box title"},
    {0x0402, 0x0411, "Load commander", "load box title"},
    {0x0411, 0x0422, "Define the keys", "keys box title"},
    {0x0422, 0x0437, "Steer by joystick", "joystick box title"},
    {0x0437, 0x0445, "Use the mouse", "mouse box title"},
    {0x045E, 0x047C, "Name of the commander file:", "save name line"},
    {0x047C, 0x04A3, "That file exists. Replace it? (Y/N)", "overwrite question"},
};

struct placed {
    uint16_t at;
    uint16_t next;
    int16_t x, y;
    uint8_t colour;
    const char *s;
    const char *what;
};

const placed option_placed[] = {
    {0x04A3, 0x04DD, 92, 100, 14, "Press space to go on", "press space"},
    {0x04DD, 0x04FF, 72, 90, 12, "The file was not written.", "write failed"},
    {0x04FF, 0x053B, 56, 90, 15, "Commander saved. Press space.", "saved"},
    {0x053B, 0x057E, 36, 60, 15, "No commander files found. Press space.", "no files"},
    {0x057E, 0x05C8, 116, 44, 14, "Choose, then press Enter", "choose file"},
    {0x05C8, 0x05FE, 56, 90, 15, "Commander loaded. Press space.", "loaded"},
    {0x05FE, 0x063D, 40, 90, 12, "The file could not be read. Press space.", "read failed"},
    {0x063D, 0x0685, 60, 90, 12, "Not a commander file. Press space.", "file rejected"},
    {0x0692, 0x06B5, 84, 60, 15, "Define new keys? (Y/N)", "redefine question"},
    {0x06B5, 0x06E6, 40, 32, 14, "Press the key for each. Pitch up:", "key prompt pitch up"},
    {0x06E6, 0x06FD, 40, 44, 14, "Pitch down:", "key prompt pitch down"},
    {0x06FD, 0x0721, 40, 56, 14, "Roll left:", "key prompt roll left"},
    {0x0721, 0x0741, 40, 68, 14, "Roll right:", "key prompt roll right"},
    {0x0741, 0x075D, 40, 80, 14, "Fire:", "key prompt fire"},
    {0x075D, 0x077D, 40, 92, 14, "Faster:", "key prompt faster"},
    {0x077D, 0x079D, 40, 104, 14, "Slower:", "key prompt slower"},
    {0x079D, 0x07B2, 40, 92, 14, "Faster:", "button prompt faster"},
    {0x07B2, 0x07F2, 36, 60, 15, "Centre the joystick and press space.", "centre joystick"},
    {0x07F2, 0x0866, 64, 60, 12, "No joystick found. Press space.", "no joystick"},
    {0x0866, 0x088B, 96, 60, 15, "Joystick selected.", "joystick selected"},
    {0x088B, 0x08CD, 100, 60, 15, "Mouse selected.", "mouse selected"},
    {0x08CD, 0x095C, 100, 60, 12, "No mouse found.", "no mouse"},
};

void placed_text(standin_image *img, const placed &p)
{
    uint8_t b[160];
    size_t n = strlen(p.s);
    if (n + 6 > sizeof b)
        standin_fail("%s: \"%s\" is too long", p.what, p.s);
    b[0] = (uint8_t)p.x;
    b[1] = (uint8_t)((uint16_t)p.x >> 8);
    b[2] = (uint8_t)p.y;
    b[3] = (uint8_t)((uint16_t)p.y >> 8);
    b[4] = p.colour;
    memcpy(b + 5, p.s, n + 1);
    if (n + 6 > (size_t)(p.next - p.at))
        standin_fail("placed text %s (\"%s\") does not fit in the %d bytes before DS 0x%04X", p.what,
                     p.s, p.next - p.at, p.next);
    standin_put(img, standin_ds(p.at), b, n + 6, p.what);
}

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
    for (const text &t : texts)
        standin_put_text(img, standin_ds(t.at), standin_ds(t.next), t.s, t.what);
    for (const text &t : option_texts)
        standin_put_text(img, standin_ds(t.at), standin_ds(t.next), t.s, t.what);
    for (const placed &p : option_placed)
        placed_text(img, p);
    // The destination's name is written into the live bytes 0xAE4B..0xAE59 when the countdown
    // starts; until then they hold zero-width colour codes.
    counted_message(img, 0xAE43, 0xAE5D, 2,
                    "Jump to \x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F\x01\x0F  in",
                    "jump countdown message");
    counted_message(img, 0xB098, 0xB0C1, 1, "Abandon ship! Escape capsule launches in ",
                    "capsule countdown message");
    bar_marks(img);
}
