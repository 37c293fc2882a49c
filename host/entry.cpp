// The program's entry point. SDL.h renames main to SDL_main where the platform needs it.
#include <SDL.h>

#include "host/main.h"

int main(int argc, char **argv) { return host_run(argc, argv); }
