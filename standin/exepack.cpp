// The DOS executable wrapper of the stand-in image: an MZ header, our own EXEPACK-style
// packer, its 16-byte header and a small DOS stub.
//
// Packed load module: [packed data, L bytes][header, 16 bytes][stub]. The packed data is the
// image's first `prefix` bytes as they stand, then records that the unpacker reads from the
// end backwards, each writing the next lower stretch of the image from its top down:
//   fill: [byte][count u16][0xB0]      copy: [count bytes][count u16][0xB2]
// The record met last (the first in the file) has bit 0 of its command set. 0xFF bytes pad
// the data to a whole paragraph; the header follows at L = initial CS x 16, and the entry
// point is CS:0010, the stub.
#include <string.h>

#include "standin/image.h"
#include "standin/standin.h"

static const size_t MAX_COUNT = 0xFFFF;

enum {
    MZ_HEADER = 32,  // bytes (2 paragraphs), no relocations
    EXEPACK_HEADER = 16,
    FILL = 0xB0,
    COPY = 0xB2,
    LAST = 1,
    MIN_FILL = 5,  // a fill record costs 4 bytes: shorter runs stay in a copy
    STACK_BYTES = 0x200,
};

std::vector<uint8_t> standin_dos_stub(uint16_t origin)
{
    static const char message[] = "This is game data for Farfold, not a program.\r\n$";
    uint16_t text = (uint16_t)(origin + 14);
    const uint8_t code[14] = {
        0x0E, 0x1F,                                 // push cs; pop ds
        0xBA, (uint8_t)text, (uint8_t)(text >> 8),  // mov dx, message
        0xB4, 0x09,                                 // mov ah, 9
        0xCD, 0x21,                                 // int 21h: print
        0xB8, 0x01,          0x4C,                  // mov ax, 4C01h
        0xCD, 0x21,                                 // int 21h: exit 1
    };
    std::vector<uint8_t> stub;
    for (uint8_t c : code)
        stub.push_back(c);
    for (size_t i = 0; message[i]; i++)
        stub.push_back((uint8_t)message[i]);
    return stub;
}

struct record {
    size_t start;
    size_t count;
    int fill;
};

static void emit(std::vector<uint8_t> *out, const std::vector<uint8_t> &image, const record &r,
                 int last)
{
    if (r.fill)
        out->push_back(image[r.start]);
    else
        out->insert(out->end(), image.begin() + (long)r.start,
                    image.begin() + (long)(r.start + r.count));
    out->push_back((uint8_t)r.count);
    out->push_back((uint8_t)(r.count >> 8));
    out->push_back((uint8_t)((r.fill ? FILL : COPY) | (last ? LAST : 0)));
}

std::vector<uint8_t> standin_exepack(const std::vector<uint8_t> &image, size_t prefix)
{
    if (prefix >= image.size())
        standin_fail("the packer needs at least one byte to pack");
    // Split [prefix, size) into runs worth filling and stretches to copy, in image order.
    std::vector<record> records;
    size_t i = prefix;
    size_t copy_start = prefix;
    while (i < image.size()) {
        size_t j = i + 1;
        while (j < image.size() && image[j] == image[i] && j - i < MAX_COUNT)
            j++;
        if (j - i >= MIN_FILL) {
            for (size_t s = copy_start; s < i; s += MAX_COUNT)
                records.push_back({s, i - s < MAX_COUNT ? i - s : MAX_COUNT, 0});
            records.push_back({i, j - i, 1});
            copy_start = j;
        }
        i = j;
    }
    for (size_t s = copy_start; s < image.size(); s += MAX_COUNT)
        records.push_back({s, image.size() - s < MAX_COUNT ? image.size() - s : MAX_COUNT, 0});

    std::vector<uint8_t> out(image.begin(), image.begin() + (long)prefix);
    for (size_t k = 0; k < records.size(); k++)
        emit(&out, image, records[k], k == 0);
    while (out.size() % 16)
        out.push_back(0xFF);
    return out;
}

static void put16(std::vector<uint8_t> *b, size_t at, size_t v)
{
    (*b)[at] = (uint8_t)v;
    (*b)[at + 1] = (uint8_t)(v >> 8);
}

static std::vector<uint8_t> mz_file(const std::vector<uint8_t> &module, size_t ip, size_t cs)
{
    size_t size = MZ_HEADER + module.size();
    std::vector<uint8_t> file(MZ_HEADER, 0);
    file[0] = 'M';
    file[1] = 'Z';
    put16(&file, 2, size % 512);
    put16(&file, 4, (size + 511) / 512);
    put16(&file, 6, 0);  // relocations
    put16(&file, 8, MZ_HEADER / 16);
    size_t need = OG_IMAGE_SIZE + STACK_BYTES;  // memory the unpacked image needs
    size_t extra = need > module.size() ? (need - module.size() + 15) / 16 : 0;
    put16(&file, 10, extra);        // minimum extra paragraphs
    put16(&file, 12, 0xFFFF);       // maximum extra paragraphs
    put16(&file, 14, 0x2571);       // stack segment
    put16(&file, 16, STACK_BYTES);  // stack pointer
    put16(&file, 20, ip);
    put16(&file, 22, cs);
    put16(&file, 24, 0x1C);  // relocation table (empty)
    file.insert(file.end(), module.begin(), module.end());
    return file;
}

std::vector<uint8_t> standin_wrap_packed(const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> module = data;
    while (module.size() % 16)
        module.push_back(0xFF);
    size_t L = module.size();
    std::vector<uint8_t> stub = standin_dos_stub(EXEPACK_HEADER);
    uint8_t header[EXEPACK_HEADER] = {0};
    // Words the program does not read, set as a DOS unpacker would expect them: the real
    // entry point (0:0, the stub at the image start), this block's size, a stack.
    header[6] = (uint8_t)(EXEPACK_HEADER + stub.size());
    header[8] = (uint8_t)STACK_BYTES;
    header[9] = (uint8_t)(STACK_BYTES >> 8);
    header[10] = 0x71;  // stack segment: just above the image
    header[11] = 0x25;
    header[12] = 0x71;  // destination length: 0x2571 paragraphs
    header[13] = 0x25;
    header[14] = 'R';
    header[15] = 'B';
    module.insert(module.end(), header, header + sizeof header);
    module.insert(module.end(), stub.begin(), stub.end());
    return mz_file(module, EXEPACK_HEADER, L / 16);
}

std::vector<uint8_t> standin_pack_exe(const std::vector<uint8_t> &image, int packed)
{
    if (image.size() != OG_IMAGE_SIZE)
        standin_fail("the load image has %zu bytes, not %d", image.size(), OG_IMAGE_SIZE);
    if (!packed)
        return mz_file(image, 0, 0);  // entry 0:0, the stub at the image start
    std::vector<uint8_t> data = standin_exepack(image, 0);
    if (data.size() > OG_IMAGE_SIZE)
        standin_fail("the packed image (%zu bytes) is larger than the image", data.size());
    return standin_wrap_packed(data);
}
