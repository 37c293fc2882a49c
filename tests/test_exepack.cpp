// The stand-in's EXEPACK packer against the loader's unpacker: whatever is packed comes back.
#include <gtest/gtest.h>

#include "game/state/og_data.h"
#include "standin/standin.h"

namespace {

// A test image: runs of one byte (short ones that stay literal, long ones past the 65535
// count limit), literal stretches longer than one record and a 0xFF tail that touches the
// filler the packer pads with.
std::vector<uint8_t> mixed_image(uint32_t seed)
{
    std::vector<uint8_t> img(OG_IMAGE_SIZE);
    uint32_t x = seed;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    size_t i = 0;
    int long_run = 0, long_literal = 0;
    while (i < img.size()) {
        size_t n = 1 + next() % 40;
        int literal = next() % 4 == 0;
        if (!long_run && i >= 1000)
            n = 70000, literal = 0, long_run = 1;  // longer than one fill record
        else if (!long_literal && i >= 80000)
            n = 68000, literal = 1, long_literal = 1;  // longer than one copy record
        uint8_t run = (uint8_t)(next() >> 24);
        for (size_t k = 0; k < n && i < img.size(); k++, i++)
            img[i] = literal ? (uint8_t)(next() >> 24) : run;
    }
    for (size_t k = img.size() - 300; k < img.size(); k++)
        img[k] = 0xFF;
    return img;
}

// Unpacks through the loader: the digest it reports is the unpacked image's.
uint32_t unpacked_digest(const std::vector<uint8_t> &file)
{
    uint32_t digest = 0;
    og_data_load_ex(file.data(), file.size(), &digest);
    return digest;
}

}  // namespace

TEST(Exepack, RoundTrip)
{
    std::vector<uint8_t> standin;
    standin_build_image(&standin);
    struct image_case {
        const char *name;
        std::vector<uint8_t> image;
        size_t prefix;
    };
    const image_case cases[] = {
        {"stand-in", standin, 0},
        {"stand-in, raw prefix", standin, 4096},
        {"mixed", mixed_image(1), 0},
        {"mixed, raw prefix", mixed_image(7), 333},
        {"all zero", std::vector<uint8_t>(OG_IMAGE_SIZE, 0), 0},
        {"all 0xFF", std::vector<uint8_t>(OG_IMAGE_SIZE, 0xFF), 0},
    };
    for (const image_case &c : cases) {
        std::vector<uint8_t> data = standin_exepack(c.image, c.prefix);
        EXPECT_EQ(data.size() % 16, 0u) << c.name;
        EXPECT_TRUE(std::equal(c.image.begin(), c.image.begin() + (long)c.prefix, data.begin()))
            << c.name;
        std::vector<uint8_t> file = standin_wrap_packed(data);
        EXPECT_EQ(unpacked_digest(file), og_data_digest(c.image.data(), c.image.size())) << c.name;
    }
}

TEST(Exepack, PacksTheStandInSmall)
{
    std::vector<uint8_t> standin;
    standin_build_image(&standin);
    std::vector<uint8_t> file = standin_pack_exe(standin, 1);
    EXPECT_LT(file.size(), standin.size() / 2);
    EXPECT_EQ(file[20] | file[21] << 8, 16);  // entry IP of the stub
}
