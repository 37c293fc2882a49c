# The program for a browser page: farfold.js and farfold.wasm, built with emscripten by
# scripts/web.sh, and the site around them: the page (with the project's version), its
# script, and the stand-in release made by the native generator (FARFOLD_STANDIN).
set(FARFOLD_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the site is put together")
set(FARFOLD_STANDIN "" CACHE PATH "The stand-in release made by the native generator")

set_target_properties(farfold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FARFOLD_SITE} SUFFIX .js)
# The main loop blocks as on the desktop: asyncify turns its sleeps into returns to the
# browser. The page makes one instance per game (MODULARIZE) and starts it with the command
# line it chooses; a quit ends the instance. Saves go to IndexedDB through IDBFS.
target_link_options(farfold PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sMODULARIZE=1 -sEXPORT_NAME=createFarfold -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain -lidbfs.js
  # The link's own optimizer works for size: the download is what a player waits for, and
  # the game runs many times faster than it needs to either way.
  -Os
  # SDL's audio needs two runtime functions that nothing else names; CMake would swallow
  # their leading $ on the command line.
  "SHELL:@${CMAKE_CURRENT_LIST_DIR}/link.rsp")
set_property(TARGET farfold APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/link.rsp)

configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${FARFOLD_SITE}/index.html @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/page.js ${FARFOLD_SITE}/page.js COPYONLY)

# The stand-in release as plain files beside a list of their names, which the page fetches
# and puts in the game folder just as it does a folder the player picks.
if(FARFOLD_STANDIN)
  file(GLOB STANDIN_FILES ${FARFOLD_STANDIN}/*)
  set(names "")
  foreach(f ${STANDIN_FILES})
    get_filename_component(name ${f} NAME)
    configure_file(${f} ${FARFOLD_SITE}/standin/${name} COPYONLY)
    string(APPEND names "${name}\n")
  endforeach()
  file(WRITE ${FARFOLD_SITE}/standin/files.txt "${names}")
endif()
