# One place for warnings and sanitizers, applied to every target of the project.
if(FARFOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Windows builds link the C and C++ runtimes and the threads library into each program, so it
# needs no DLL beyond Windows' own.
if(MINGW)
  add_link_options(-static)
endif()

function(farfold_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow -Wformat=2
    -Wno-missing-field-initializers)
endfunction()

# Coverage instrumentation for the libraries the fuzz targets link.
if(FARFOLD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
