// The loader of ORVAX.EXE against the stand-in release and damaged copies of it.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "game/state/og_data.h"
#include "standin/standin.h"

namespace {

const std::vector<uint8_t> &image()
{
    static std::vector<uint8_t> img;
    if (img.empty())
        standin_build_image(&img);
    return img;
}

// Mode 1 makes a packed executable; mode 0, used in some tests, stores the image as it is behind
// the 32-byte header.
std::vector<uint8_t> packed(const std::vector<uint8_t> &img) { return standin_pack_exe(img, 1); }

// Overwrites a word in place, low byte first. The caller must make sure that at + 1 is inside the
// vector.
void put16(std::vector<uint8_t> *b, size_t at, uint16_t v)
{
    (*b)[at] = (uint8_t)v;
    (*b)[at + 1] = (uint8_t)(v >> 8);
}

// File offset of the unpacking header: after the 32-byte MZ header and L = CS x 16 bytes.
size_t header_at(const std::vector<uint8_t> &file)
{
    // The CS word is at bytes 22 and 23. With CS 0x0100 the header is at 32 + 4096 = 4128.
    return 32 + (size_t)(file[22] | file[23] << 8) * 16;
}

int load(const std::vector<uint8_t> &file, uint32_t *digest = nullptr)
{
    return og_data_load_ex(file.data(), file.size(), digest);
}

// Image offset of the byte that ends model j (the walk of the loader, trusted here).
size_t model_end(const std::vector<uint8_t> &img, int j)
{
    size_t at = OG_AT_MODELS +
                (img[OG_AT_MODEL_OFFSETS + 2 * j] | img[OG_AT_MODEL_OFFSETS + 2 * j + 1] << 8);
    // A model opens with its vertex count and 6 bytes for each vertex, so 4 vertices put the first
    // record at 25.
    size_t q = 6 * (size_t)img[at] + 1;
    for (;;) {
        // The record's first byte gives its length: 9 for type 1, 8 for 0, 10 for 2 and 6 for
        // other even types. Any other odd value ends the model, so type 1 must be tested first.
        // There is no bounds check; the image must be whole.
        uint8_t t = img[at + q];
        if (t == 1)
            q += 9;
        else if (t == 0)
            q += 8;
        else if (t == 2)
            q += 10;
        else if ((t & 1) == 0)
            q += 6;
        else
            return at + q;
    }
}

// Packed data of records {fill byte or literal bytes, count, command}, in file order.
std::vector<uint8_t> fill(uint8_t byte, uint16_t n, uint8_t cmd = 0xB0)
{
    // The unpacker reads from the end of the data, so the command comes last in the file. Its low
    // bit marks the final command: 0xB0 goes on and 0xB1 stops. fill(7, 10, 0xB1) gives the bytes
    // 7, 10, 0, 0xB1.
    return {byte, (uint8_t)n, (uint8_t)(n >> 8), cmd};
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(DataLoad, StandInDigestIsKnown)
{
    uint32_t d = og_data_digest(image().data(), image().size());
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", d);
    EXPECT_TRUE(og_data_release_known(d)) << "the stand-in image changed: put its digest " << hex
                                          << " in known_releases of game/state/og_data.cpp";
}

TEST(DataLoad, PackedAndUnpackedStandInLoad)
{
    uint32_t a = 0, b = 0;
    EXPECT_EQ(load(packed(image()), &a), OG_DATA_OK);
    EXPECT_EQ(load(standin_pack_exe(image(), 0), &b), OG_DATA_OK);
    // The digest is taken over the unpacked image, which is why both forms of the file must give
    // the same one.
    EXPECT_EQ(a, og_data_digest(image().data(), image().size()));
    EXPECT_EQ(a, b);
    EXPECT_EQ(standin_pack_exe(image(), 0).size(), 32u + OG_IMAGE_SIZE);
}

TEST(DataLoad, TablesReadBackWhatTheGeneratorPut)
{
    ASSERT_EQ(load(packed(image())), OG_DATA_OK);
    const std::vector<uint8_t> &img = image();
    EXPECT_EQ(memcmp(og_commander0, img.data() + OG_AT_COMMANDER0, 226), 0);
    EXPECT_EQ(memcmp(og_ds_initial, img.data() + OG_DS_IMAGE, OG_DS_USED), 0);
    // The part of the data segment beyond the bytes in the image must start as zeros.
    for (int i = OG_DS_USED; i < OG_DS_SIZE; i++)
        ASSERT_EQ(og_ds_initial[i], 0) << i;
    for (int j = 0; j < OG_MODEL_COUNT; j++) {
        // Hit sizes are stored high byte first, unlike the other words here: bytes 1 and 44 mean
        // 300.
        int16_t be = (int16_t)(img[OG_AT_HIT_SIZE + 2 * j] << 8 | img[OG_AT_HIT_SIZE + 2 * j + 1]);
        EXPECT_EQ(og_hit_size[j], be) << j;
    }
    EXPECT_GT(og_hit_size[0], 255);  // a station is wider than a byte's worth
    // Models follow one another from offset 0; sun and planet have none.
    EXPECT_EQ(og_model_offset[0], 0);
    EXPECT_EQ(og_model_offset[30], -1);
    EXPECT_EQ(og_model_offset[31], -1);
    // The image's offsets have a base of their own, while the loaded ones count from model 0. The
    // first word is therefore added to find the same bytes in the image.
    uint16_t w0 = (uint16_t)(img[OG_AT_MODEL_OFFSETS] | img[OG_AT_MODEL_OFFSETS + 1] << 8);
    EXPECT_EQ(memcmp(og_models, img.data() + OG_AT_MODELS + w0, 64), 0);
    EXPECT_EQ(og_digrams[64], 0);
    EXPECT_EQ(og_glyph_width[0], img[OG_AT_GLYPH_WIDTH]);
    // Widths are 9 bytes apart in the image, one for each glyph from the space on. 'A' is glyph
    // 33, so its width is at 297.
    EXPECT_EQ(og_glyph_width['A' - 32], img[OG_AT_GLYPH_WIDTH + 9 * ('A' - 32)]);
    EXPECT_EQ(og_mcga_colour[200], img[OG_AT_MCGA_COLOUR + 400]);
    EXPECT_STREQ(og_equipment[0].name, "Fuel");
    EXPECT_EQ(og_sin2048[512], 16384);
    EXPECT_EQ(og_sin1024[256], 32766);
    EXPECT_EQ(og_tan256[0], 0);
}

TEST(DataLoad, ResultCodes)
{
    const std::vector<uint8_t> good = packed(image());
    struct loader_case {
        const char *name;
        std::vector<uint8_t> file;
        int want;
    };
    std::vector<loader_case> cases;
    // One byte less than the 28 bytes of an MZ header.
    cases.push_back({"27 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 27), 1});
    cases.push_back({"empty", {}, 1});
    std::vector<uint8_t> b = good;
    b[1] = 'X';
    cases.push_back({"not MZ", b, 1});
    b = good;
    put16(&b, 4, 0);
    cases.push_back({"no pages", b, 1});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), 1});
    b = good;
    // Word 8 is the header size in paragraphs of 16 bytes, so 0x4000 claims 262144 bytes.
    put16(&b, 8, 0x4000);
    cases.push_back({"header past the file image", b, 1});
    b = good;
    put16(&b, 20, 17);
    cases.push_back({"packed, entry IP not 16", b, 3});
    b = good;
    put16(&b, 22, 0x3000);
    cases.push_back({"packed, header past the module", b, 3});
    // A copy of three bytes whose low command bit is clear: the unpacker has to go on, but the
    // input is used up.
    cases.push_back({"no final command", standin_wrap_packed({'a', 'b', 'c', 3, 0, 0xB2}), 2});
    cases.push_back({"unknown command", standin_wrap_packed(fill(0, 10, 0xB5)), 2});
    // Read from the end, the fills of 3 and 2 come before the final one of 1. Together they ask
    // for 196605 bytes.
    cases.push_back(
        {"fill past the space left",
         standin_wrap_packed(cat({fill(1, 0xFFFF, 0xB1), fill(2, 0xFFFF), fill(3, 0xFFFF)})), 2});
    cases.push_back({"copy past the input", standin_wrap_packed({'a', 'b', 100, 0, 0xB3}), 2});
    cases.push_back({"only filler", standin_wrap_packed({0xFF, 0xFF}), 2});
    b = standin_wrap_packed(fill(0, 10, 0xB1));
    b[header_at(b) + 14] = 'X';
    cases.push_back({"no signature", b, 3});
    b = standin_wrap_packed(fill(0, 10, 0xB1));
    b[header_at(b) + 12] = 0x70;
    cases.push_back({"wrong destination length", b, 2});
    // The data unpacks without error but the result is not the game's image, so the refusal comes
    // from the later checks, with 4 instead of 2.
    cases.push_back({"unpacks to another image", standin_wrap_packed(fill(7, 10, 0xB1)), 4});
    cases.push_back({"unpacked module", standin_pack_exe(image(), 0), 0});

    // Consistency checks of images that unpack.
    std::vector<uint8_t> img = image();
    img[OG_AT_PARADE_END] = 0;
    cases.push_back({"parade end byte", packed(img), 4});
    img = image();
    put16(&img, OG_AT_COMMANDER_SIZE, 225);
    cases.push_back({"commander size word", packed(img), 4});
    img = image();
    // An offset of 0 stands for no model, so model 5 no longer counts towards the total.
    put16(&img, OG_AT_MODEL_OFFSETS + 2 * 5, 0);
    cases.push_back({"a model missing (total below 9644)", packed(img), 4});
    img = image();
    // Entry 31 normally has no model. Giving it the offset of model 0 counts that model twice and
    // pushes the total too high.
    put16(&img, OG_AT_MODEL_OFFSETS + 2 * 31,
          img[OG_AT_MODEL_OFFSETS] | img[OG_AT_MODEL_OFFSETS + 1] << 8);
    cases.push_back({"a model too many (total past 9644)", packed(img), 4});
    img = image();
    put16(&img, OG_AT_MODEL_OFFSETS + 2 * 3, 0xFFFF);
    cases.push_back({"a model offset past the image", packed(img), 4});
    img = image();
    img[OG_AT_MODELS + (img[OG_AT_MODEL_OFFSETS] | img[OG_AT_MODEL_OFFSETS + 1] << 8)] = 65;
    cases.push_back({"65 vertices", packed(img), 4});

    for (const loader_case &c : cases) {
        // Starts at 1 so that a digest of 0 proves that the loader wrote it. Results 1 and 2 leave
        // no image to take a digest of.
        uint32_t digest = 1;
        EXPECT_EQ(load(c.file, &digest), c.want) << c.name;
        if (c.want == 1 || c.want == 2) {
            EXPECT_EQ(digest, 0u) << c.name;
        }
    }
}

// An image whose digest is new loads when every other check holds (the host then warns with
// the digest); one that fails a check is refused whatever its digest, and the refusal names
// the check rather than blaming the release.
TEST(DataLoad, UnknownReleasesLoadWhenEveryCheckHolds)
{
    struct release_case {
        const char *name;
        void (*change)(std::vector<uint8_t> *img);
        // Compared as the start of the message, so an entry may stop early: "ship model " leaves
        // out the number that follows.
        const char *refusal;  // none: loads
    };
    const release_case cases[] = {
        {"the stand-in", [](std::vector<uint8_t> *) {}, nullptr},
        {"a byte no check reads", [](std::vector<uint8_t> *i) { (*i)[0x5000] ^= 1; }, nullptr},
        {"the 0xFF check byte", [](std::vector<uint8_t> *i) { (*i)[OG_AT_PARADE_END] = 0xFE; },
         "the title parade's end mark is not 0xFF"},
        {"the 226 word", [](std::vector<uint8_t> *i) { put16(i, OG_AT_COMMANDER_SIZE, 227); },
         "the commander record is not 226 bytes long"},
        {"a model made too long", [](std::vector<uint8_t> *i) { (*i)[model_end(*i, 4)] = 4; },
         "ship model "},
        {"a model missing",
         [](std::vector<uint8_t> *i) { put16(i, OG_AT_MODEL_OFFSETS + 2 * 5, 0); },
         "the ship models do not fill their 9644 bytes"},
        {"a palette level of 64",
         [](std::vector<uint8_t> *i) { (*i)[OG_DS_IMAGE + 5188 + 700] = 64; },
         "a palette level is above 63"},
        {"a key-bar command past the table",
         [](std::vector<uint8_t> *i) { (*i)[OG_AT_KEY_ROWS + 12 * 5 + 3] = OG_COMMANDS; },
         "the key bar names a command the game does not have"},
        {"a colour code in the names' letter pairs",
         [](std::vector<uint8_t> *i) { (*i)[OG_AT_DIGRAMS + 7] = 1; },
         "a letter pair of system names holds a control byte"},
        {"a text running into the unused part",
         [](std::vector<uint8_t> *i) {
             // Fills the rest of the used data with letters, so a text that starts there finds no
             // end.
             memset(i->data() + OG_DS_IMAGE + 45561, 'x', OG_DS_USED - 45561);
             (*i)[OG_AT_PARADE_END] = 0xFF;  // inside the run: only the text check can refuse
         },
         "a text does not end inside the data segment"},
    };
    const uint32_t standin = og_data_digest(image().data(), image().size());
    for (const release_case &c : cases) {
        std::vector<uint8_t> img = image();
        c.change(&img);
        uint32_t digest = 0;
        int r = load(packed(img), &digest);
        EXPECT_EQ(r, c.refusal ? OG_DATA_BAD_TABLE : OG_DATA_OK) << c.name;
        if (c.refusal) {
            // The error call receives only the result code, yet it names the failed check, so it
            // must be made before another load.
            std::string said = og_data_error(r);
            EXPECT_EQ(said.find(std::string("a table fails a check: ") + c.refusal), 0u)
                << c.name << ": " << said;
        }
        // Once an image has unpacked its digest is reported even when a check refuses it.
        EXPECT_EQ(digest, og_data_digest(img.data(), img.size())) << c.name;
        EXPECT_EQ(og_data_release_known(digest), digest == standin) << c.name;
    }
}

TEST(DataLoad, ErrorMessages)
{
    EXPECT_STREQ(og_data_error(0), "loaded");
    EXPECT_STREQ(og_data_error(1), "not a DOS executable (or cut short)");
    EXPECT_STREQ(og_data_error(2), "its EXEPACK data does not unpack");
    EXPECT_STREQ(og_data_error(3), "not the Orvax Plus release this was reconstructed from");
    // A code outside the known ones gets the same text as 3.
    EXPECT_STREQ(og_data_error(-7), og_data_error(3));
}
