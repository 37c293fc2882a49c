# One place for warnings and sanitizers, applied to every target of the project.
if(FARFOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Windows builds link the C and C++ runtimes and the threads library into each program, so it
# needs no DLL beyond Windows' own; a release build drops the symbol table from what is shipped.
# Their printf family is mingw's C99 one (%zu, %lld), as the C++ runtime already chooses.
if(MINGW)
  add_link_options(-static $<$<CONFIG:Release>:-s>)
  add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
endif()

function(farfold_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wformat=2
    -Wno-missing-field-initializers)
  # There GCC checks format attributes against Microsoft's printf, which the program does not
  # call; the formats are checked in the other builds.
  if(MINGW)
    target_compile_options(${target} PRIVATE -Wno-format)
  endif()
endfunction()

# Coverage instrumentation for the libraries the fuzz targets link; FARFOLD_FUZZING for the
# few limits the fuzz build keeps smaller.
if(FARFOLD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_compile_definitions(FARFOLD_FUZZING)
  # The screen's drawing compares on every pixel: its comparisons are not traced (its branches
  # still count), or they would cost a third of every input that composes frames.
  # So do the FM chip's per-sample loops, which every target that makes sound runs for each
  # output sample (the chip reads no outside file; the theme target's MP3 is parsed elsewhere).
  set_source_files_properties(${PROJECT_SOURCE_DIR}/host/screen.cpp
    ${PROJECT_SOURCE_DIR}/chip/opl.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
endif()
