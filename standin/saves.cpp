// Texts of the save, load, key-definition, joystick and mouse boxes, and the fuzz seeds of
// commander files.
//
// The boxes' inside runs from x 26 to 294 and from y 24 to 125. Texts drawn one after the
// other in the same box never share a row: the load list fills x 30..105, so its notes sit to
// its right; the keys are asked for one row each under the line that says what to do.
//
// Data-segment layout (all in the static window; each item ends before the next offset):
//   0x03F3..0x0445  box titles: save, load, keys, joystick, mouse
//   0x045E  30  save: the line above the name        0x047C 39  save: the overwrite question
//   0x04A3..0x0685  placed notes of saving and loading
//   0x0692..0x07B2  define keys: the question, the seven keyboard keys, the first of two
//   0x07B2..0x095C  joystick and mouse notes
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/state/og_commander.h"
#include "standin/image.h"
#include "standin/look.h"
#include "standin/standin.h"

namespace {

enum {
    BOX_LEFT = 26,
    BOX_RIGHT = 294,
    BOX_TOP = 24,
    BOX_BOTTOM = 125,
    CENTRED = -1,
    SCREEN_W = 320,
    KEY_X = 64,    // the keys' names, one row each
    NOTE_X = 116,  // the load box's notes, right of the list
};

struct plain {
    uint16_t at, next;
    const char *s;
    const char *what;
};

const plain plain_texts[] = {
    {0x03F3, 0x0402, "Save commander", "save box title"},
    {0x0402, 0x0411, "Load commander", "load box title"},
    {0x0411, 0x0422, "Define the keys", "keys box title"},
    {0x0422, 0x0437, "Steer by joystick", "joystick box title"},
    {0x0437, 0x0445, "Use the mouse", "mouse box title"},
    {0x045E, 0x047C, "Type a name and press Enter", "save name line"},
    {0x047C, 0x04A3, "Name in use. Replace it? (Y/N)", "overwrite question"},
};

struct line {
    int x;  // CENTRED: centred on the screen
    int y;
    const char *s;
};

struct placed {
    uint16_t at, next;
    uint8_t colour;
    line lines[4];  // up to four; an empty text ends them
    const char *what;
};

const placed placed_texts[] = {
    // Saving: the question sits at y 75, the outcome under it.
    {0x04A3, 0x04DD, 14, {{CENTRED, 108, "Press space to go on"}}, "press space"},
    {0x04DD, 0x04FF, 12, {{CENTRED, 92, "The file was not written."}}, "write failed"},
    {0x04FF,
     0x053B,
     15,
     {{CENTRED, 92, "Commander saved."}, {CENTRED, 108, "Press space to go on"}},
     "saved"},
    // Loading.
    {0x053B,
     0x057E,
     15,
     {{CENTRED, 56, "No saved commanders yet."}, {CENTRED, 76, "Press space to go on"}},
     "no files"},
    {0x057E,
     0x05C8,
     14,
     {{NOTE_X, 32, "Up, down: choose"},
      {NOTE_X, 44, "Enter: load it"},
      {NOTE_X, 56, "Escape: back"}},
     "choose file"},
    {0x05C8,
     0x05FE,
     15,
     {{NOTE_X, 84, "Commander loaded."}, {NOTE_X, 100, "Press space."}},
     "loaded"},
    {0x05FE,
     0x063D,
     12,
     {{NOTE_X, 84, "It could not be read."}, {NOTE_X, 100, "Press space."}},
     "read failed"},
    {0x063D,
     0x0685,
     12,
     {{NOTE_X, 76, "A damaged file."},
      {NOTE_X, 88, "Back to the title:"},
      {NOTE_X, 100, "press space."}},
     "file rejected"},
    // Key definition: the question right of the key rows, the rows from y 44 down.
    {0x0692, 0x06B5, 15, {{190, 60, "New keys?"}, {190, 72, "(Y/N)"}}, "redefine question"},
    {0x06B5,
     0x06E6,
     14,
     {{CENTRED, 28, "Press the key for each:"}, {KEY_X, 44, "Pitch up"}},
     "key prompt pitch up"},
    {0x06E6, 0x06FD, 14, {{KEY_X, 56, "Pitch down"}}, "key prompt pitch down"},
    {0x06FD, 0x0721, 14, {{KEY_X, 68, "Roll left"}}, "key prompt roll left"},
    {0x0721, 0x0741, 14, {{KEY_X, 80, "Roll right"}}, "key prompt roll right"},
    {0x0741, 0x075D, 14, {{KEY_X, 92, "Fire laser"}}, "key prompt fire"},
    {0x075D, 0x077D, 14, {{KEY_X, 104, "Faster"}}, "key prompt faster"},
    {0x077D, 0x079D, 14, {{KEY_X, 116, "Slower"}}, "key prompt slower"},
    {0x079D, 0x07B2, 14, {{KEY_X, 104, "Faster"}}, "first of two keys: faster"},
    // The joystick: centring first, then the outcome under it.
    {0x07B2,
     0x07F2,
     15,
     {{CENTRED, 40, "Centre the stick,"}, {CENTRED, 52, "then press space."}},
     "centre joystick"},
    {0x07F2,
     0x0866,
     12,
     {{CENTRED, 72, "No game controller found."},
      {CENTRED, 84, "Connect one, then try again."},
      {CENTRED, 100, "Press space to go on"}},
     "no joystick"},
    {0x0866, 0x088B, 15, {{CENTRED, 76, "Stick set. Press a key for:"}}, "joystick selected"},
    {0x088B,
     0x08CD,
     15,
     {{CENTRED, 40, "The mouse steers now."}, {CENTRED, 76, "Press a key for:"}},
     "mouse selected"},
    {0x08CD, 0x095C, 12, {{CENTRED, 60, "No mouse found."}}, "no mouse"},
};

int text_width(const char *s)
{
    int w = 0;
    uint8_t rows[8];
    for (; *s; s++)
        w += standin_glyph((unsigned char)*s, rows);
    return w;
}

void put16(std::vector<uint8_t> *b, int v)
{
    b->push_back((uint8_t)v);
    b->push_back((uint8_t)((unsigned)v >> 8));
}

// The placed text's bytes: the header {x, y, colour} with the first line, each further line
// after a position code. Every line must lie inside the box.
void put_placed(standin_image *img, const placed &p)
{
    std::vector<uint8_t> b;
    for (int i = 0; i < 4 && p.lines[i].s; i++) {
        const line &l = p.lines[i];
        int w = text_width(l.s);
        int x = l.x == CENTRED ? (SCREEN_W - w) / 2 : l.x;
        if (x < BOX_LEFT || x + w > BOX_RIGHT || l.y < BOX_TOP || l.y + 8 > BOX_BOTTOM)
            standin_fail("%s: \"%s\" leaves the box", p.what, l.s);
        if (i == 0) {
            put16(&b, x);
            put16(&b, l.y);
            b.push_back(p.colour);
        } else {
            b.push_back(2);
            put16(&b, x);
            put16(&b, l.y);
        }
        b.insert(b.end(), l.s, l.s + strlen(l.s));
    }
    b.push_back(0);
    if (b.size() > (size_t)(p.next - p.at))
        standin_fail("placed text %s takes %zu bytes; %d fit before DS 0x%04X", p.what, b.size(),
                     p.next - p.at, p.next);
    standin_put(img, standin_ds(p.at), b.data(), b.size(), p.what);
}

int write_bytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return -1;
    size_t n = bytes.empty() ? 0 : fwrite(bytes.data(), 1, bytes.size(), f);
    int bad = fclose(f) != 0 || n != bytes.size();
    return bad ? -1 : 0;
}

}  // namespace

void standin_save_texts(standin_image *img)
{
    for (const plain &t : plain_texts)
        standin_put_text(img, standin_ds(t.at), standin_ds(t.next), t.s, t.what);
    for (const placed &p : placed_texts)
        put_placed(img, p);
}

int standin_write_commander_seeds(const std::string &dir)
{
    std::string folder = dir + "/fuzz_commander";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    std::vector<uint8_t> image;
    standin_build_image(&image);
    const uint8_t *c = image.data() + standin_ds(0x82DB);
    std::vector<uint8_t> start(c, c + OG_COMMANDER_SIZE);
    og_commander_seal(start.data());

    // The fuzz target seals an input longer than the record when its byte 226 is odd.
    auto sealed = [](std::vector<uint8_t> r) {
        r.resize(OG_COMMANDER_SIZE);
        r.push_back(1);
        return r;
    };
    struct seed {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<seed> seeds;
    seeds.push_back({"start.cdr", start});
    seeds.push_back({"start-sealed.cdr", sealed(start)});
    seeds.push_back({"short.cdr", std::vector<uint8_t>(start.begin(), start.end() - 1)});
    seeds.push_back({"empty.cdr", {}});
    std::vector<uint8_t> b = start;
    b[OG_COMMANDER_CASH] ^= 1;
    seeds.push_back({"bad-seal.cdr", b});
    seeds.push_back({"all-ff.cdr", std::vector<uint8_t>(OG_COMMANDER_SIZE, 0xFF)});
    seeds.push_back({"all-ff-sealed.cdr", sealed(std::vector<uint8_t>(OG_COMMANDER_SIZE, 0xFF))});
    seeds.push_back({"zeros-sealed.cdr", sealed(std::vector<uint8_t>(OG_COMMANDER_SIZE, 0))});
    // Hostile fields of an otherwise good commander: a name that is a path, the most kills,
    // a flight generator of zeros, a galaxy and systems out of range, a full hold.
    b = start;
    memcpy(b.data() + OG_COMMANDER_NAME, "../../AB", 8);
    seeds.push_back({"path-name.cdr", sealed(b)});
    b = start;
    b[OG_COMMANDER_KILLS] = b[OG_COMMANDER_KILLS + 1] = 0xFF;
    memset(b.data() + OG_COMMANDER_FLIGHT_SEED, 0, 6);
    seeds.push_back({"kills-seed.cdr", sealed(b)});
    b = start;
    b[OG_COMMANDER_GALAXY] = 0xFF;
    b[OG_COMMANDER_HERE_SYSTEM] = 0xFF;
    b[OG_COMMANDER_SELECTED_SYSTEM] = 0xFF;
    for (int k = 0; k < 17; k++)
        b[OG_COMMANDER_CARGO + 2 * k] = 0xFF;
    seeds.push_back({"galaxy-hold.cdr", sealed(b)});
    for (const seed &s : seeds)
        if (write_bytes(folder + "/" + s.name, s.bytes) != 0) {
            fprintf(stderr, "farfold-standin: %s/%s: cannot be written\n", folder.c_str(), s.name);
            return -1;
        }
    return 0;
}
