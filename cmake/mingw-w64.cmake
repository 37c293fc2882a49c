# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers, in their -posix
# variants (C++ threads through winpthreads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FARFOLD_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FARFOLD_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FARFOLD_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${FARFOLD_MINGW}-windres)
set(CMAKE_AR ${FARFOLD_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${FARFOLD_MINGW}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the mingw sysroot and the prefixes given in
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH (the Windows builds of the dependencies), never
# from the build machine's own /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${FARFOLD_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine when a build step or test needs to execute them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
