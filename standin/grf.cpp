// The stand-in picture file: each picture run-length coded, records back to back after a
// 16-byte header.
#include "standin/grf.h"

#include <stdio.h>

#include <filesystem>

#include "standin/standin.h"

enum {
    LONGEST_REPEAT = 129,
    LONGEST_LITERAL = 128,
    HEADER = 16,
    SEED_PICTURES = 24,          // the fuzz seeds' file: at most this many pictures,
    SEED_PICTURE_PIXELS = 1024,  // each this small
};

// Length of the run of equal bytes at pixels[i], at most LONGEST_REPEAT.
static size_t run_at(const uint8_t *pixels, size_t n, size_t i)
{
    size_t k = i + 1;
    while (k < n && k - i < LONGEST_REPEAT && pixels[k] == pixels[i])
        k++;
    return k - i;
}

void standin_grf_code(const uint8_t *pixels, size_t n, std::vector<uint8_t> *out)
{
    size_t i = 0;
    while (i < n) {
        size_t run = run_at(pixels, n, i);
        if (run >= 2) {
            out->push_back((uint8_t)(257 - run));
            out->push_back(pixels[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next run of three or more (a run of two costs the same
        // either way, so it stays in the literal).
        size_t k = i + 1;
        while (k < n && k - i < LONGEST_LITERAL && run_at(pixels, n, k) < 3)
            k++;
        out->push_back((uint8_t)(k - i - 1));
        out->insert(out->end(), pixels + i, pixels + k);
        i = k;
    }
}

static void put_u16(std::vector<uint8_t> *out, unsigned v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void standin_grf_file(const std::vector<standin_picture> &pictures, std::vector<uint8_t> *out)
{
    out->clear();
    const char *tag = "PICTURES";  // the ten leading bytes are not read
    for (int i = 0; i < 10; i++)
        out->push_back(i < 8 ? (uint8_t)tag[i] : 0);
    put_u16(out, HEADER);
    put_u16(out, 0);
    put_u16(out, (unsigned)pictures.size());
    for (const standin_picture &p : pictures) {
        put_u16(out, (unsigned)p.width | (p.transparent ? 0x8000u : 0));
        out->push_back((uint8_t)p.height);
        size_t n = (size_t)p.width * (size_t)p.height;
        if (n > p.pixels.size())
            n = p.pixels.size();
        standin_grf_code(p.pixels.data(), n, out);
    }
}

void standin_grf_bytes(std::vector<uint8_t> *out)
{
    std::vector<standin_picture> pictures;
    standin_pictures(&pictures);
    standin_grf_file(pictures, out);
}

int standin_write_grf(const std::string &dir)
{
    std::vector<uint8_t> bytes;
    standin_grf_bytes(&bytes);
    return standin_write_file(standin_path(dir, "ORVAX.GRF"), bytes);
}

static void set_u16(std::vector<uint8_t> *b, size_t at, unsigned v)
{
    if (at + 1 < b->size()) {
        (*b)[at] = (uint8_t)v;
        (*b)[at + 1] = (uint8_t)(v >> 8);
    }
}

int standin_write_grf_seeds(const std::string &dir)
{
    std::string folder = dir + "/fuzz_grf";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        fprintf(stderr, "farfold-standin: %s: cannot create the folder\n", folder.c_str());
        return -1;
    }
    // The release's small pictures (its icons, marks and pieces, transparent and not) make a
    // file of every kind of record and run at a few kilobytes: the fuzzer runs it hundreds of
    // times faster than the whole release, and the whole release is read by the tests.
    std::vector<standin_picture> pictures, some;
    standin_pictures(&pictures);
    for (const standin_picture &p : pictures)
        if ((size_t)p.width * (size_t)p.height <= SEED_PICTURE_PIXELS &&
            some.size() < SEED_PICTURES)
            some.push_back(p);
    std::vector<uint8_t> whole;
    standin_grf_file(some, &whole);

    struct seed {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<seed> seeds;
    seeds.push_back({"small-pictures.grf", whole});
    seeds.push_back(
        {"header-only.grf", std::vector<uint8_t>(whole.begin(), whole.begin() + HEADER)});
    seeds.push_back({"cut-half.grf",
                     std::vector<uint8_t>(whole.begin(), whole.begin() + (long)whole.size() / 2)});
    seeds.push_back({"cut-end.grf", std::vector<uint8_t>(whole.begin(), whole.end() - 3)});
    std::vector<uint8_t> b = whole;
    set_u16(&b, 14, 200);
    seeds.push_back({"count-200.grf", b});
    b = whole;
    set_u16(&b, HEADER, 0x7FFF);
    seeds.push_back({"wide.grf", b});

    // Small hand-made files: an empty picture, a repeat run past the end of its picture, a
    // literal run cut by the end of the file.
    std::vector<standin_picture> small(3);
    small[0] = {0, 4, 0, {}};
    small[1] = {3, 2, 1, {0, 1, 2, 3, 4, 5}};
    small[2] = {2, 2, 0, {9, 9, 9, 9}};
    standin_grf_file(small, &b);
    seeds.push_back({"small.grf", b});
    std::vector<uint8_t> over(b.begin(), b.begin() + HEADER);
    const uint8_t records[] = {2, 0, 2, 0x80, 7, 1, 0, 1, 5, 1, 2, 3};
    over.insert(over.end(), records, records + sizeof records);
    set_u16(&over, 14, 2);
    seeds.push_back({"runs-past-end.grf", over});

    for (const seed &s : seeds)
        if (standin_write_file(standin_path(folder, s.name), s.bytes) != 0)
            return -1;
    return 0;
}
