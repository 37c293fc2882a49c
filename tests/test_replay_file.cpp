// Recording files: the format's items and blocks, how cut-off, damaged and malformed files are
// read, and the host's recorder and replayer around them.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/state/og_keys.h"
#include "game/state/og_replay.h"
#include "host/record.h"
#include "host/replay.h"
#include "tests/testkit.h"

namespace {

typedef std::vector<uint8_t> bytes;

// The values sit at the upper edges that a reader still takes, such as minute 59 and hundredths
// 99, so a test that wants a refusal changes one field of this header. The format field is left 0
// here, yet a header that has been written and read back shows OG_REPLAY_VERSION, so the writer
// supplies it.
og_replay_header header(void)
{
    og_replay_header h;
    memset(&h, 0, sizeof h);
    h.exe_digest = 0x12345678;
    h.grf_digest = 0x9ABCDEF0;
    h.sound_device = 2;
    h.fixes = 3;
    h.boot_minute = 59;
    h.boot_second = 7;
    h.boot_hundredths = 99;
    snprintf(h.version, sizeof h.version, "1.2.3");
    return h;
}

// Fields that a kind does not use have to be 0, because expect_same compares every field whatever
// the kind is. An item read back must therefore have its unused fields cleared as well.
og_replay_item item(int kind)
{
    og_replay_item it;
    memset(&it, 0, sizeof it);
    it.kind = kind;
    return it;
}

// Items hold pointers to their keys and bytes, not copies. These arrays are at namespace scope so
// that they outlive the items every_item returns.
const uint8_t some_keys[] = {0xE0, 0x48, 0xC8, 0x1C, 0x9C};
const uint8_t file_bytes[] = {1, 2, 3, 0, 255};
// A list is a row of 13-byte slots: eight characters, a dot, three characters and the closing
// zero. "TWELVE12.CDR" fills its slot exactly, while the rest of the slot of "ONE.CDR" is zeros,
// which are compared too because the item's length is 26.
uint8_t names[2][13] = {"ONE.CDR", "TWELVE12.CDR"};

// One of every kind of item, with steps covering each field and the largest counts.
std::vector<og_replay_item> every_item(void)
{
    std::vector<og_replay_item> v;
    v.push_back(item(OG_REPLAY_STEP));  // an empty step
    og_replay_item s = item(OG_REPLAY_STEP);
    s.periods = OG_REPLAY_PERIODS_MAX;
    s.key_count = sizeof some_keys;
    s.keys = some_keys;
    // All eight field bits are set, so the step carries each of the fields below in one item, with
    // mouse motion at both ends of the signed 16-bit range.
    s.fields = 0xFF;
    s.mouse_present = 1;
    s.mouse_buttons = 3;
    s.joy_present = 1;
    s.joy_x = 1899;
    s.joy_y = 100;
    s.joy_buttons = 0xCF;
    s.mouse_dx = -32768;
    s.mouse_dy = 32767;
    s.quit = 1;
    v.push_back(s);
    s = item(OG_REPLAY_STEP);
    s.periods = 128;  // the first count of two varint bytes
    // Only two of the eight fields are present, and they are not neighbours. A reader that took
    // the fields in the wrong order, or left old values in the absent ones, would fail
    // expect_same.
    s.fields = OG_REPLAY_JOY_Y | OG_REPLAY_MOUSE_DX;
    s.joy_y = -5;
    s.mouse_dx = 7;
    v.push_back(s);
    og_replay_item t = item(OG_REPLAY_START);
    t.hour = 23;
    t.minute = 59;
    // A second of 60 has to pass both the writer and the reader, although a minute of 60 in the
    // header is refused.
    t.second = 60;
    t.hundredths = 99;
    v.push_back(t);
    og_replay_item e = item(OG_REPLAY_EXISTS);
    e.result = 1;
    v.push_back(e);
    og_replay_item r = item(OG_REPLAY_READ);
    r.result = sizeof file_bytes;
    r.bytes = file_bytes;
    r.length = sizeof file_bytes;
    v.push_back(r);
    r = item(OG_REPLAY_READ);
    // A failed read has a result but no bytes: the pointer stays null and the length 0, which is
    // why expect_same compares contents only for a nonzero length.
    r.result = -1;
    v.push_back(r);
    og_replay_item w = item(OG_REPLAY_WRITE);
    w.result = 226;
    v.push_back(w);
    og_replay_item l = item(OG_REPLAY_LIST);
    l.result = 2;
    l.bytes = &names[0][0];
    l.length = 26;
    v.push_back(l);
    v.push_back(item(OG_REPLAY_IDLE_END));
    v.push_back(item(OG_REPLAY_PASS_END));
    og_replay_item o = item(OG_REPLAY_ORIGIN);
    o.result = OG_FROM_GAME;
    v.push_back(o);
    return v;
}

// The head is worked out from whatever index and payload are given. Tests can so append a block
// with malformed items whose head still agrees with them, and the refusal then has to come from
// the items.
void add_block(bytes *file, uint32_t index, const bytes &payload)
{
    uint8_t head[OG_REPLAY_BLOCK_HEAD];
    og_replay_put_block_head(head, index, payload.data(), (uint32_t)payload.size());
    file->insert(file->end(), head, head + sizeof head);
    file->insert(file->end(), payload.begin(), payload.end());
}

// The buffer starts at the largest block size and is trimmed to what was written. A refused item
// returns 0, which fails the expectation but adds nothing to the payload, so the items after it
// still follow without a gap.
bytes payload_of(const std::vector<og_replay_item> &items)
{
    bytes p(OG_REPLAY_BLOCK_MAX);
    size_t n = 0;
    for (const og_replay_item &it : items) {
        size_t k = og_replay_put_item(p.data() + n, p.size() - n, &it);
        EXPECT_GT(k, 0u) << "kind " << it.kind;
        n += k;
    }
    p.resize(n);
    return p;
}

// Block indexes count up from 0 without gaps, and the end item gets a block of its own behind the
// others. With end false the file stops after the last given block, so a test can append one with
// the next index or see how a file without an end item reads.
bytes recording(const std::vector<std::vector<og_replay_item>> &blocks, bool end = true)
{
    og_replay_header h = header();
    bytes file(OG_REPLAY_HEADER_MAX);
    file.resize(og_replay_put_header(file.data(), file.size(), &h));
    uint32_t index = 0;
    for (const auto &b : blocks)
        add_block(&file, index++, payload_of(b));
    if (end)
        add_block(&file, index, payload_of({item(OG_REPLAY_END)}));
    return file;
}

// Since the items carry pointers, the file buffer is kept alive wherever keys or bytes are
// followed. Callers that pass a temporary file look only at the open result, the item kinds and
// their number.
struct read_back {
    int open;
    std::vector<og_replay_item> items;
    int damage;
    bool ended;
};

read_back read_all(const bytes &file)
{
    read_back r;
    og_replay_reader reader;
    og_replay_header h;
    r.open = og_replay_open(&reader, file.data(), file.size(), &h);
    og_replay_item it;
    while (r.open == OG_REPLAY_OK && og_replay_next(&reader, &it))
        r.items.push_back(it);
    r.damage = reader.damage;
    r.ended = reader.ended != 0;
    return r;
}

// The two counts are asserted before the contents are compared, since memcmp with unequal lengths
// would read past the shorter one. A failed assertion leaves only this function, so the caller's
// loop goes on to the next item; i tells which item failed.
void expect_same(const og_replay_item &a, const og_replay_item &b, size_t i)
{
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.periods, b.periods) << i;
    ASSERT_EQ(a.key_count, b.key_count) << i;
    if (a.key_count) {
        EXPECT_EQ(memcmp(a.keys, b.keys, a.key_count), 0) << i;
    }
    EXPECT_EQ(a.fields, b.fields) << i;
    EXPECT_EQ(a.mouse_present, b.mouse_present) << i;
    EXPECT_EQ(a.mouse_buttons, b.mouse_buttons) << i;
    EXPECT_EQ(a.joy_present, b.joy_present) << i;
    EXPECT_EQ(a.joy_x, b.joy_x) << i;
    EXPECT_EQ(a.joy_y, b.joy_y) << i;
    EXPECT_EQ(a.joy_buttons, b.joy_buttons) << i;
    EXPECT_EQ(a.mouse_dx, b.mouse_dx) << i;
    EXPECT_EQ(a.mouse_dy, b.mouse_dy) << i;
    EXPECT_EQ(a.quit, b.quit) << i;
    EXPECT_EQ(a.hour, b.hour) << i;
    EXPECT_EQ(a.minute, b.minute) << i;
    EXPECT_EQ(a.second, b.second) << i;
    EXPECT_EQ(a.hundredths, b.hundredths) << i;
    EXPECT_EQ(a.result, b.result) << i;
    ASSERT_EQ(a.length, b.length) << i;
    if (a.length) {
        EXPECT_EQ(memcmp(a.bytes, b.bytes, a.length), 0) << i;
    }
}

TEST(ReplayFormat, ItemsAndHeaderComeBackAsWritten)
{
    std::vector<og_replay_item> items = every_item();
    // The twelve items are split into blocks of four and eight, so the order has to hold across a
    // block boundary. Iterators are used because a range of the vector can be copied with its
    // pointers unchanged.
    std::vector<og_replay_item> second(items.begin() + 4, items.end());
    std::vector<og_replay_item> first(items.begin(), items.begin() + 4);
    bytes file = recording({first, second});

    og_replay_reader reader;
    og_replay_header h;
    ASSERT_EQ(og_replay_open(&reader, file.data(), file.size(), &h), OG_REPLAY_OK);
    og_replay_header want = header();
    EXPECT_EQ(h.format, OG_REPLAY_VERSION);
    EXPECT_EQ(h.exe_digest, want.exe_digest);
    EXPECT_EQ(h.grf_digest, want.grf_digest);
    EXPECT_EQ(h.sound_device, 2);
    EXPECT_EQ(h.fixes, 3);
    EXPECT_EQ(h.boot_minute, 59);
    EXPECT_EQ(h.boot_second, 7);
    EXPECT_EQ(h.boot_hundredths, 99);
    EXPECT_STREQ(h.version, "1.2.3");

    read_back r = read_all(file);
    // The end item is handed out like any other, so twelve written items come back as thirteen.
    ASSERT_EQ(r.items.size(), items.size() + 1);
    for (size_t i = 0; i < items.size(); i++)
        expect_same(r.items[i], items[i], i);
    EXPECT_EQ(r.items.back().kind, OG_REPLAY_END);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.damage, 0);
}

// What no reader would take back is not written.
TEST(ReplayFormat, TheWriterRefusesWhatTheReaderWouldNotTake)
{
    uint8_t out[OG_REPLAY_HEADER_MAX];
    og_replay_header h = header();
    h.sound_device = 0;
    EXPECT_EQ(og_replay_put_header(out, sizeof out, &h), 0u);
    h = header();
    memset(h.version, 'x', sizeof h.version);  // no zero: too long
    EXPECT_EQ(og_replay_put_header(out, sizeof out, &h), 0u);
    h = header();
    EXPECT_EQ(og_replay_put_header(out, 20, &h), 0u) << "no room";

    og_replay_item it = item(OG_REPLAY_STEP);
    it.periods = OG_REPLAY_PERIODS_MAX + 1;
    EXPECT_EQ(og_replay_put_item(out, sizeof out, &it), 0u);
    it = item(OG_REPLAY_START);
    it.hour = 24;
    EXPECT_EQ(og_replay_put_item(out, sizeof out, &it), 0u);
    it = item(OG_REPLAY_LIST);
    uint8_t unended[13];
    // The name fills all 13 bytes of its slot, so a search for the closing zero that stays inside
    // the slot finds none.
    memset(unended, 'A', sizeof unended);
    it.result = 1;
    it.bytes = unended;
    EXPECT_EQ(og_replay_put_item(out, sizeof out, &it), 0u);
    it = item(OG_REPLAY_READ);
    it.result = sizeof file_bytes;
    it.bytes = file_bytes;
    // A read item takes one tag byte, four bytes of result and then the data, here 1 + 4 + 5 = 10
    // bytes. Six bytes would hold the tag and the result but not all the data, and the writer must
    // return 0, not a shortened item.
    EXPECT_EQ(og_replay_put_item(out, 6, &it), 0u) << "no room";
    it = item(OG_REPLAY_ORIGIN);
    it.result = OG_FROM_GAME + 1;
    EXPECT_EQ(og_replay_put_item(out, sizeof out, &it), 0u) << "no such folder";
}

// A recording cut at any byte reads its whole blocks and nothing of the cut one.
TEST(ReplayFormat, EveryCutReadsWholeBlocksOnly)
{
    std::vector<og_replay_item> items = every_item();
    std::vector<std::vector<og_replay_item>> blocks = {
        {items[0], items[1]}, {items[3], items[5]}, {items[8]}};
    bytes file = recording(blocks);
    og_replay_header h = header();
    uint8_t head[OG_REPLAY_HEADER_MAX];
    size_t header_size = og_replay_put_header(head, sizeof head, &h);
    // The first entry is the end of the header and the last is the end of the file, so three
    // blocks and the end block give five entries. The sizes are worked out apart from the reader,
    // so a reader that is wrong about block lengths cannot hide it.
    std::vector<size_t> ends = {header_size};  // where each block ends
    for (const auto &b : blocks)
        ends.push_back(ends.back() + OG_REPLAY_BLOCK_HEAD + payload_of(b).size());
    ends.push_back(file.size());

    for (size_t cut = 0; cut <= file.size(); cut++) {
        bytes part(file.begin(), file.begin() + (long)cut);
        read_back r = read_all(part);
        if (cut < header_size) {
            // With no bytes at all there is nothing to recognise, while even one right byte of the
            // header already counts as the start of a recording.
            EXPECT_EQ(r.open, cut == 0 ? OG_REPLAY_NOT_RECORDING : OG_REPLAY_CUT) << cut;
            continue;
        }
        ASSERT_EQ(r.open, OG_REPLAY_OK) << cut;
        // This counts the blocks that lie wholly before the cut and the items in them; a block
        // past the listed ones is the end block with its one item. With a cut one byte before the
        // second block ends, whole is 1 and want_items is 2. With the full file they are 4 and 2 +
        // 2 + 1 + 1 = 6.
        size_t whole = 0, want_items = 0;
        while (whole + 1 < ends.size() && ends[whole + 1] <= cut) {
            want_items += whole < blocks.size() ? blocks[whole].size() : 1;
            whole++;
        }
        EXPECT_EQ(r.items.size(), want_items) << cut;
        bool at_boundary = ends[whole] == cut;
        // A file that stops exactly between two blocks shows no damage, even though its end is
        // gone. Only the ended flag tells such a file from a complete one.
        EXPECT_EQ(r.damage, at_boundary ? 0 : OG_REPLAY_CUT) << cut;
        EXPECT_EQ(r.ended, cut == file.size()) << cut;
    }
}

// A changed byte anywhere is found: in the header the file is refused, in a block that block
// and all after it are left unread. Blocks out of order are found too.
TEST(ReplayFormat, DamageStopsTheReadAtTheDamagedBlock)
{
    std::vector<og_replay_item> items = every_item();
    bytes file = recording({{items[1]}, {items[5], items[9]}}, false);
    og_replay_header h = header();
    uint8_t head[OG_REPLAY_HEADER_MAX];
    size_t header_size = og_replay_put_header(head, sizeof head, &h);
    // The offset where the second block's head begins. A change before it costs both blocks, and a
    // change from here on leaves the one item of the first block readable.
    size_t second = header_size + OG_REPLAY_BLOCK_HEAD + payload_of({items[1]}).size();
    for (size_t at = 0; at < file.size(); at++) {
        bytes bad = file;
        bad[at] ^= 0x10;
        read_back r = read_all(bad);
        if (at < header_size) {
            // Which refusal comes back depends on the header field that was hit, so the test asks
            // only that the file is not opened.
            EXPECT_NE(r.open, OG_REPLAY_OK) << at;
            continue;
        }
        ASSERT_EQ(r.open, OG_REPLAY_OK) << at;
        EXPECT_EQ(r.items.size(), at < second ? 0u : 1u) << at;
        EXPECT_NE(r.damage, 0) << at;
    }

    // The same two blocks swapped: each is whole, but not where it was written.
    bytes swapped(file.begin(), file.begin() + (long)header_size);
    // The heads now carry index 1 and then index 0. The reader expects 0 first, so it stops at
    // once and hands out nothing, though both blocks have matching checksums.
    swapped.insert(swapped.end(), file.begin() + (long)second, file.end());
    swapped.insert(swapped.end(), file.begin() + (long)header_size, file.begin() + (long)second);
    read_back r = read_all(swapped);
    EXPECT_TRUE(r.items.empty());
    EXPECT_EQ(r.damage, OG_REPLAY_DAMAGED);
}

// Items that no writer makes, in a block whose checksum is right: the items before them are
// read, then the read stops as at damage.
TEST(ReplayFormat, MalformedItemsAreDamage)
{
    // In a step the first byte holds 0x80 and flags for the parts that follow: 0x01 periods, 0x02
    // keys, 0x04 fields. Periods are a varint with seven bits a byte, low bits first: 0x85 0x00 is
    // 5 in two bytes where one would do, and 0x80 0x80 0x04 is 4 x 128 x 128 = 65536. The other
    // integers are little-endian, so 0xFE 0xFF 0xFF 0xFF is -2, and 0x10 asks for 16 bytes where
    // two are left.
    const struct {
        const char *what;
        bytes payload;
    } cases[] = {
        {"unknown tag", {0x08}},
        {"unknown step flag", {0x90}},
        {"zero periods", {0x81, 0x00}},
        {"periods in a longer form than needed", {0x81, 0x85, 0x00}},
        {"periods beyond three varint bytes", {0x81, 0xFF, 0xFF, 0xFF, 0x01}},
        {"periods beyond the limit", {0x81, 0x80, 0x80, 0x04}},
        {"no scan codes", {0x82, 0x00}},
        {"more scan codes than the block holds", {0x82, 0x03, 0x1C, 0x9C}},
        {"an empty field mask", {0x84, 0x00}},
        {"a field cut short", {0x84, 0x08, 0x01}},
        {"hour 24", {0x01, 24, 0, 0, 0}},
        {"exists neither 0 nor 1", {0x02, 0x02}},
        {"a read result below -1", {0x03, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"a read longer than its block", {0x03, 0x10, 0x00, 0x00, 0x00, 1, 2}},
        {"a list name without its zero",
         {0x05, 0x01, 0x00, 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A'}},
        {"a list cut short", {0x05, 0x02, 0x00, 'A', 0}},
    };
    std::vector<og_replay_item> items = every_item();
    for (const auto &c : cases) {
        bytes file = recording({{items[1], items[9]}}, false);
        // A good item goes ahead of the malformed one in the same block. Two items from the first
        // block and this one make the three expected below, which shows that a block is not thrown
        // away as a whole for a bad item in it.
        bytes payload = payload_of({items[9]});
        payload.insert(payload.end(), c.payload.begin(), c.payload.end());
        add_block(&file, 1, payload);
        read_back r = read_all(file);
        ASSERT_EQ(r.open, OG_REPLAY_OK) << c.what;
        EXPECT_EQ(r.items.size(), 3u) << c.what;
        EXPECT_EQ(r.damage, OG_REPLAY_DAMAGED) << c.what;
    }
}

TEST(ReplayFormat, HeadersThatAreRefused)
{
    bytes good = recording({});
    og_replay_header h = header();
    uint8_t head[OG_REPLAY_HEADER_MAX];
    size_t header_size = og_replay_put_header(head, sizeof head, &h);
    // A header changed at `at` and sealed again with a right checksum.
    auto resealed = [&](size_t at, uint8_t value) {
        bytes b = good;
        b[at] = value;
        // The header's checksum is 32-bit FNV-1a over all its bytes but the last four, which store
        // it low byte first. Without a new sum every changed header would fail on the checksum,
        // and the checks on the single fields would never be reached.
        uint32_t sum = 2166136261u;
        for (size_t i = 0; i < header_size - 4; i++) {
            sum ^= b[i];
            sum *= 16777619u;
        }
        for (int i = 0; i < 4; i++)
            b[header_size - 4 + (size_t)i] = (uint8_t)(sum >> (8 * i));
        return b;
    };
    const struct {
        const char *what;
        bytes file;
        int result;
    } cases[] = {
        {"empty", {}, OG_REPLAY_NOT_RECORDING},
        {"an executable", {'M', 'Z', 0x90, 0, 3, 0, 0, 0, 4, 0}, OG_REPLAY_NOT_RECORDING},
        {"the magic cut", bytes(good.begin(), good.begin() + 5), OG_REPLAY_CUT},
        {"a later format", resealed(8, 2), OG_REPLAY_OTHER_FORMAT},
        {"a header longer than any", resealed(11, 1), OG_REPLAY_DAMAGED},
        {"a sound device of 3", resealed(20, 3), OG_REPLAY_DAMAGED},
        {"minute 60", resealed(22, 60), OG_REPLAY_DAMAGED},
        {"a version text with a control byte", resealed(26, 0x07), OG_REPLAY_DAMAGED},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read_all(c.file).open, c.result) << c.what;
}

TEST(ReplayFormat, TheDigestSkipsTheHostHeaderOnly)
{
    // The structures are static because og_game is too large for the stack. They are cleared with
    // memset so that they start equal in every byte, padding included.
    static og_game a, b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    // The pointer only has to be something other than null and is not followed. Host addresses
    // differ from run to run, so a digest that took them in could not be compared between a live
    // run and its replay.
    b.io = reinterpret_cast<const og_io *>(&b);
    b.host_reserved[7] = 1;
    EXPECT_EQ(og_replay_digest(&a), og_replay_digest(&b));
    b.fixes = 1;
    EXPECT_NE(og_replay_digest(&a), og_replay_digest(&b));
    // Each change is undone before the next one, so every inequality rests on a single field.
    b.fixes = 0;
    b.mouse_buttons = 1;  // a field near the end
    EXPECT_NE(og_replay_digest(&a), og_replay_digest(&b));
    b.mouse_buttons = 0;
    b.event_count = 1;  // the last field
    EXPECT_NE(og_replay_digest(&a), og_replay_digest(&b));
    b.event_count = 0;
    // Tail padding, whose length differs between 64-bit and 32-bit builds, is not game state.
    const size_t end = offsetof(og_game, event_count) + sizeof b.event_count;
    // This relies on event_count being the last field. A field added behind it would be
    // overwritten here as if it were padding, and the digest check would then fail. Where there is
    // no padding the length is 0 and nothing is written.
    memset(reinterpret_cast<uint8_t *>(&b) + end, 0xA5, sizeof b - end);
    EXPECT_EQ(og_replay_digest(&a), og_replay_digest(&b));
}

// ---- the host's recorder and replayer

// Standard error into a string while a block runs.
struct capture_stderr {
    std::string path;
    // A duplicate of the real standard error, needed to put it back. There is no destructor, so a
    // capture has to be ended by one call of done(); until then everything written to descriptor 2
    // goes to the file.
    int kept;
    explicit capture_stderr(const std::string &file) : path(file)
    {
        // Text that is still buffered belongs to the old destination and has to leave before
        // descriptor 2 is switched. done() flushes first for the same reason, so that the captured
        // text reaches the file before the switch back.
        fflush(stderr);
        kept = dup(2);
        FILE *f = fopen(path.c_str(), "w");
        // After this, descriptor 2 refers to the file by itself, so closing f gives up only the
        // extra descriptor.
        dup2(fileno(f), 2);
        fclose(f);
    }
    std::string done()
    {
        fflush(stderr);
        dup2(kept, 2);
        close(kept);
        bytes b = tk_read(path);
        return std::string(b.begin(), b.end());
    }
};

// The recorder and the replayer keep their state behind free functions, so one test's open file
// would reach into the next. TearDown closes both even after a failed assertion, and does so
// before the folder goes. Tests have often closed them already, so closing with nothing open has
// to do no harm.
class Recorder : public ::testing::Test {
  protected:
    std::string dir, file;
    char why[2000];
    void SetUp() override
    {
        dir = tk_temp_dir("record");
        file = dir + "/run.ffr";
    }
    void TearDown() override
    {
        record_close();
        replay_close();
        tk_remove_tree(dir);
    }
};

// A scripted pump: what a live pump would hand over, step by step.
struct pump_script {
    std::vector<uint8_t> keys;
    // dx and dy are added to the motion the game has not yet taken, while buttons replaces the old
    // state. A joy_x of 0 leaves the joystick fields as they are.
    int dx, dy, buttons, joy_x;
    uint32_t periods;
};

// The calls have a fixed order: record_pump_begin before the first change to the game,
// record_pump_end after the last, then record_step with the periods that passed. Each scan code is
// given both to the game and to the recorder.
void live_pump(og_game *g, const pump_script &p)
{
    record_pump_begin(g);
    for (uint8_t k : p.keys) {
        og_key_event(g, k);
        record_key(k);
    }
    g->mouse_present = 1;
    // The sum is made in unsigned 16-bit arithmetic so that it wraps like the game's own counter:
    // 32000 + 32000 = 64000, which is stored as -1536.
    g->mouse_dx = (int16_t)(uint16_t)((uint16_t)g->mouse_dx + (uint16_t)p.dx);
    g->mouse_dy = (int16_t)(uint16_t)((uint16_t)g->mouse_dy + (uint16_t)p.dy);
    g->mouse_buttons = (uint8_t)p.buttons;
    if (p.joy_x) {
        g->joy_present = 1;
        g->joy_x = (int16_t)p.joy_x;
    }
    record_pump_end(g, 0);
    record_step(p.periods);
}

// What the pump changed comes back exactly, including motion that wraps and fields that the
// game changed between pumps; steps that changed nothing are left out except a pass's first.
TEST_F(Recorder, PumpedInputComesBackInTheReplay)
{
    const pump_script script[] = {
        {{}, 0, 0, 0, 0, 0},  // pass 1: first step, nothing
        {{0x1C, 0x9C}, 5, -3, 1, 0, 1},
        {{}, 0, 0, 1, 0, 0},                   // dropped: changed nothing
        {{0xE0, 0x48}, 32000, 0, 0, 1500, 2},  // pass 2
        {{0xE0, 0xC8}, 32000, 0, 2, 1500, 0},  // wraps mouse_dx
    };
    static og_game live, replayed;
    memset(&live, 0, sizeof live);
    memset(&replayed, 0, sizeof replayed);
    og_replay_header h = header();
    ASSERT_EQ(record_open(file.c_str(), &h), 0);
    for (size_t i = 0; i < sizeof script / sizeof script[0]; i++) {
        if (i == 3) {
            record_pass_end();
            // This change happens outside a pump, so the recording cannot supply it. The replay
            // loop below makes the same change at the same point, as the game itself would.
            live.mouse_dx = 0;  // the game took the motion
        }
        live_pump(&live, script[i]);
    }
    record_pass_end();
    record_close();

    ASSERT_EQ(replay_open(file.c_str(), h.exe_digest, h.grf_digest, &h, why, sizeof why), 0);
    uint32_t periods = 0, total = 0;
    int quit = 0, steps = 0;
    for (int pass = 0; pass < 2; pass++) {
        // replay_step returns 0 when the pass has no more steps, and replay_pass_end then has to
        // be called before the steps of the next pass are asked for.
        while (replay_step(&replayed, &periods, &quit)) {
            total += periods;
            steps++;
        }
        if (pass == 0)
            replayed.mouse_dx = 0;
        EXPECT_EQ(replay_pass_end(), 1);
    }
    // Five pumps less the dropped one leave two steps in each pass. Their periods are 0 + 1 and 2
    // + 0, three in all.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(total, 3u);
    EXPECT_TRUE(replay_done());
    EXPECT_EQ(replay_passes(), 2);
    EXPECT_EQ(og_replay_digest(&replayed), og_replay_digest(&live));
    EXPECT_EQ(replayed.mouse_dx, live.mouse_dx);
    EXPECT_EQ(live.mouse_dx, (int16_t)(uint16_t)64000);
}

// The recorder keeps the file a whole recording at every moment: an older recording at the
// path is replaced at once by an empty recording, and a run killed before it closes the file
// leaves the passes of every block written so far.
TEST_F(Recorder, AKilledRecordingReplaysUpToItsLastBlock)
{
    static og_game live;
    memset(&live, 0, sizeof live);
    og_replay_header h = header();
    ASSERT_EQ(record_open(file.c_str(), &h), 0);
    live_pump(&live, {{0x1C}, 0, 0, 0, 0, 1});
    record_pass_end();
    record_close();
    ASSERT_FALSE(read_all(tk_read(file)).items.empty());
    capture_stderr replaced(dir + "/replaced");
    ASSERT_EQ(record_open(file.c_str(), &h), 0);
    EXPECT_EQ(replaced.done(), file + ": the recording there is replaced\n");
    // The file is read while the recorder still has it open, so the header must already be on disk
    // before the first pass ends.
    read_back r = read_all(tk_read(file));
    EXPECT_EQ(r.open, OG_REPLAY_OK);
    EXPECT_TRUE(r.items.empty());
    for (int pass = 0; pass < 60; pass++) {
        live_pump(&live, {{0x39}, 0, 0, 0, 0, 1});
        record_pass_end();
    }
    bytes killed = tk_read(file);  // as a kill now would leave it
    record_close();
    auto passes_in = [](const read_back &rb) {
        int n = 0;
        for (const og_replay_item &it : rb.items)
            n += it.kind == OG_REPLAY_PASS_END;
        return n;
    };
    r = read_all(killed);
    EXPECT_EQ(r.damage, 0);
    EXPECT_FALSE(r.ended);
    int kept = passes_in(r);
    // Passes reach the disk a block at a time, so some of the 60 are there and the latest are
    // still in memory. The bounds are loose so that the test does not depend on where exactly a
    // block is closed.
    EXPECT_GE(kept, 25);
    EXPECT_LT(kept, 60);
    r = read_all(tk_read(file));
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(passes_in(r), 60);

    // Replaying the killed file says so in one line, and replays what it has.
    ASSERT_TRUE(tk_write(file, killed));
    capture_stderr cap(dir + "/said");
    int opened = replay_open(file.c_str(), h.exe_digest, h.grf_digest, &h, why, sizeof why);
    // Standard error is put back before the assertion, which would otherwise leave the test with
    // the capture still running.
    std::string said = cap.done();
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(said,
              file + ": cut off after pass " + std::to_string(kept) + ": replayed up to there\n");
}

TEST_F(Recorder, ReplaysOfOtherGameFilesOrOfNoRecordingAreRefusedWithTheReason)
{
    og_replay_header h = header();
    ASSERT_EQ(record_open(file.c_str(), &h), 0);
    record_close();
    ASSERT_TRUE(tk_write_text(dir + "/text.ffr", "hello"));
    const struct {
        std::string path;
        uint32_t exe, grf;
        std::string says;
    } cases[] = {
        {file, h.exe_digest ^ 1, h.grf_digest,
         file + ": recorded on another ORVAX.EXE than this one: not replayed\n"},
        {file, h.exe_digest, 0,
         file + ": recorded on another ORVAX.GRF than this one: not replayed\n"},
        {dir + "/text.ffr", h.exe_digest, h.grf_digest,
         dir + "/text.ffr: not a Farfold recording: nothing to replay\n"},
        {dir + "/none.ffr", h.exe_digest, h.grf_digest,
         dir + "/none.ffr: cannot be read: not found: nothing to replay\n"},
    };
    for (const auto &c : cases) {
        og_replay_header got;
        // The text is cleared for each case so that a reason left from the case before cannot pass
        // for this one.
        why[0] = 0;
        EXPECT_EQ(replay_open(c.path.c_str(), c.exe, c.grf, &got, why, sizeof why), -1) << c.says;
        EXPECT_EQ(std::string(why), c.says);
        EXPECT_FALSE(replay_on());
    }
}

// What --record finds at its path: an earlier recording is replaced, and says so; anything
// else that is there is left exactly as it was, with one line, and the game runs unrecorded.
// (Replacing the name would turn a link, a pipe or a device node into a plain file.)
TEST_F(Recorder, OnlyAnEarlierRecordingIsReplaced)
{
    og_replay_header h = header();
    // This recording is what the read-only and the recording cases copy, and kept.txt is the file
    // that the link case points to.
    std::string earlier = dir + "/earlier.ffr";
    ASSERT_EQ(record_open(earlier.c_str(), &h), 0);
    record_close();
    ASSERT_TRUE(tk_write_text(dir + "/kept.txt", "the player's own"));
    const struct {
        const char *name;
        const char *make;  // shell command making $F in the folder
        const char *why;   // empty: replaced
    } cases[] = {
        {"link", "ln -s kept.txt \"$F\"", "not a regular file"},
        {"dangling", "ln -s nowhere \"$F\"", "not a regular file"},
        {"pipe", "mkfifo \"$F\"", "not a regular file"},
        {"device", "mknod \"$F\" c 1 3", "not a regular file"},
        {"folder", "mkdir \"$F\"", "not a regular file"},
        {"text", "echo notes > \"$F\"", "not a recording, and only a recording is replaced"},
        {"read-only", "cp earlier.ffr \"$F\" && chmod 444 \"$F\"", "read-only"},
        {"recording", "cp earlier.ffr \"$F\"", ""},
        {"empty", ": > \"$F\"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + c.name;
        if (tk_run("cd '" + dir + "' && F='" + c.name + "'; " + c.make, nullptr) != 0) {
            EXPECT_STREQ(c.name, "device") << "only a device node may need rights we lack";
            continue;
        }
        struct stat before, after;
        // lstat looks at the link itself. stat would follow it, describing kept.txt in the link
        // case and failing in the dangling one.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        capture_stderr cap(dir + "/said");
        // Opening a pipe for reading normally waits for a writer, and none comes here. A test that
        // hangs at this call means the path was opened before its kind was looked at.
        int opened = record_open(path.c_str(), &h);
        record_close();
        std::string said = cap.done();
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        if (c.why[0]) {
            EXPECT_EQ(opened, -1);
            EXPECT_EQ(said, path + ": " + c.why + ": the game is not recorded\n");
            // A replaced file would show a new inode, and one written in place a new size or
            // modification time, so the four checks together cover both ways of losing it.
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same file is there";
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtime, before.st_mtime);
        } else {
            EXPECT_EQ(opened, 0);
            // An empty file is replaced without a word, since it held no recording that could be
            // lost.
            EXPECT_EQ(said, before.st_size ? path + ": the recording there is replaced\n" : "");
            EXPECT_TRUE(S_ISREG(after.st_mode));
            bytes b = tk_read(path);
            og_replay_reader r;
            og_replay_header got;
            EXPECT_EQ(og_replay_open(&r, b.data(), b.size(), &got), OG_REPLAY_OK)
                << "a new recording";
        }
    }
    // The checks in the loop look at the link and not at its target, so a write that went through
    // the link would show only here.
    std::vector<uint8_t> kept = tk_read(dir + "/kept.txt");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the player's own");
}

// ---- file operations

int inner_calls;
// The zero in the middle and the byte after it show whether file contents are handled by length
// and not as text.
const uint8_t commander[6] = {'C', 'M', 'D', 'R', 0, 7};

int fake_exists(void *, const char *)
{
    inner_calls++;
    return 1;
}
long fake_read(void *, const char *, void *buffer, long capacity)
{
    inner_calls++;
    long n = capacity < (long)sizeof commander ? capacity : (long)sizeof commander;
    memcpy(buffer, commander, (size_t)n);
    return n;
}
long fake_write(void *, const char *, const void *, long)
{
    inner_calls++;
    // The write fails on purpose, so that the replay has to bring back a failure and not just
    // assume success.
    return -1;
}
int fake_list(void *, char (*out)[13], int max)
{
    inner_calls++;
    if (max < 2)
        return 0;
    // The lengths include the closing zero: 5 + 1 and 11 + 1.
    memcpy(out[0], "A.CDR", 6);
    memcpy(out[1], "JAMESON.CDR", 12);
    return 2;
}
int fake_origin(void *, const char *)
{
    inner_calls++;
    return OG_FROM_GAME;
}
const og_io fake_io = {nullptr, fake_exists, fake_read, fake_write, fake_list, fake_origin};

// The game's file operations are answered from the recording, without the disk; asked in
// another order than recorded, the replay is out of step and stops.
TEST_F(Recorder, FileOperationsAreAnsweredFromTheRecording)
{
    og_replay_header h = header();
    ASSERT_EQ(record_open(file.c_str(), &h), 0);
    og_io rec = record_io_calls;
    // The recorder's operations pass each call on to the table in their context and record the
    // answer. The cast is needed because the context pointer is not const.
    rec.context = const_cast<og_io *>(&fake_io);
    uint8_t buffer[16];
    char listed[4][13];
    inner_calls = 0;
    EXPECT_EQ(rec.exists(rec.context, "A.CDR"), 1);
    EXPECT_EQ(rec.read_file(rec.context, "A.CDR", buffer, sizeof buffer), 6);
    EXPECT_EQ(rec.write_file(rec.context, "A.CDR", buffer, 6), -1);
    EXPECT_EQ(rec.list(rec.context, listed, 4), 2);
    EXPECT_EQ(rec.origin(rec.context, "A.CDR"), OG_FROM_GAME);
    EXPECT_EQ(rec.exists(rec.context, "B.CDR"), 1);
    EXPECT_EQ(inner_calls, 6);
    record_pass_end();
    record_close();

    ASSERT_EQ(replay_open(file.c_str(), h.exe_digest, h.grf_digest, &h, why, sizeof why), 0);
    const og_io &rep = replay_io_calls;
    // Both buffers still hold what the recording run put there. They are cleared so that the
    // checks below can succeed only with data from the file.
    memset(buffer, 0, sizeof buffer);
    memset(listed, 0, sizeof listed);
    inner_calls = 0;
    EXPECT_EQ(rep.exists(rep.context, "A.CDR"), 1);
    EXPECT_EQ(rep.read_file(rep.context, "A.CDR", buffer, sizeof buffer), 6);
    EXPECT_EQ(memcmp(buffer, commander, 6), 0);
    EXPECT_EQ(rep.write_file(rep.context, "A.CDR", buffer, 6), -1);
    EXPECT_EQ(rep.list(rep.context, listed, 4), 2);
    EXPECT_STREQ(listed[1], "JAMESON.CDR");
    EXPECT_EQ(rep.origin(rep.context, "A.CDR"), OG_FROM_GAME);
    // A recording made before the question existed holds no answer: it is taken as 0 and the
    // replay goes on in step.
    EXPECT_EQ(rep.origin(rep.context, "A.CDR"), 0);
    // The next recorded answer is the exists for B.CDR. The unanswered origin question leaves it
    // in place and does not end the replay.
    EXPECT_FALSE(replay_done());
    EXPECT_EQ(inner_calls, 0);
    EXPECT_FALSE(replay_done());
    capture_stderr cap(dir + "/said");
    // The replay still stands at that exists, so a read finds an answer of another kind. It fails
    // with -1 as a missing file would, and the replay is over from here on.
    EXPECT_EQ(rep.read_file(rep.context, "B.CDR", buffer, sizeof buffer),
              -1);  // an exists was recorded
    std::string said = cap.done();
    EXPECT_TRUE(replay_done());
    EXPECT_EQ(said, file + ": the replay went out of step at pass 1 (recorded by Farfold 1.2.3): "
                           "it stops there\n");
}

}  // namespace
