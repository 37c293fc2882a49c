// The command-line parser over arbitrary arguments (the input split at its 0 bytes): every
// value it keeps must be the argument right after its option, and a screenshot name made
// from the folder it kept must fit or be refused.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/main.h"

enum { MAX_ARGS = 64 };

static void check_value(const char *value, const char *option, char **argv, int argc)
{
    if (!value)
        return;
    for (int i = 2; i < argc; i++)
        if (argv[i] == value && strcmp(argv[i - 1], option) == 0)
            return;
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> words(1, "farfold");
    words.emplace_back();
    for (size_t i = 0; i < size && words.size() <= MAX_ARGS; i++) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += (char)data[i];
    }
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    int argc = (int)words.size();

    host_options o;
    host_parse(argc, argv.data(), &o);
    check_value(o.data, "--data", argv.data(), argc);
    check_value(o.saves, "--saves", argv.data(), argc);
    check_value(o.shots, "--shots", argv.data(), argc);
    check_value(o.theme, "--theme", argv.data(), argc);
    if (o.shots) {
        char name[64];
        if (host_shot_name(name, sizeof name, o.shots, 123456) && strlen(name) >= sizeof name)
            abort();
    }
    return 0;
}
