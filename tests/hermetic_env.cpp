// Every test program starts in the same surroundings, whether ctest or a developer runs it:
// SDL's dummy video and audio (a developer may still ask for a real driver), and a per-user
// data folder of the build's own, so no test reads or writes the settings or commanders of
// whoever runs it. (ctest cannot give gtest's discovered tests more than one variable.)
#include <cstdlib>

namespace {
int set_test_environment()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_DATA_HOME", FARFOLD_TEST_USER_DATA, 1);
    return 0;
}
const int environment_set = set_test_environment();
}  // namespace
