# The browser build, included by the top-level CMakeLists.txt when emcmake configures it
# (tools/web/build.sh): the libraries come from the web prefix (tools/web/libs.sh), there are
# no tests or benchmarks, and crew-arcade links into a page with its assets packed beside it.

set(CREW_BENCH OFF CACHE BOOL "" FORCE)
set(CREW_WEB_ASSET_DIR "/assets")
set(CREW_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder of the page and everything it loads")

# Names the desktop build links against, for the parts the browser does without: PNG files
# are only written by the desktop's screenshot option, and the browser build has no threads.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
# The static-only installs name their targets "-static".
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# libc++ of this emscripten has coroutines only as <experimental/coroutine>.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
# The browser's own exceptions (not emulated through JavaScript: less code, no trampoline
# around every call that may throw) and float-to-int conversions as single instructions
# (the pictures are painted in floats): both are in every browser that runs WebAssembly
# on a phone of the last five years.
add_compile_options(-fwasm-exceptions -mnontrapping-fptoint -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The fonts cut down to the characters the game can show (tools/web/subset_fonts.py): a
# quarter of their size, the same pictures of every text. Debian's own Python has fontTools.
find_program(CREW_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

function(crew_web_page target)
  file(MAKE_DIRECTORY ${CREW_WEB_SITE})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CREW_WEB_SITE})
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(fonts ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans.ttf ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf)
  set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf)
  # The game's own texts and sources: every character they hold stays in the fonts.
  set(game_texts)
  foreach(dir assets app platform quiz maps tasks puzzle runner match3 tunnel main)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.json ${CMAKE_SOURCE_DIR}/${dir}/*.cpp
         ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.txt)
    list(APPEND game_texts ${found})
  endforeach()
  add_custom_command(OUTPUT ${web_fonts}
    COMMAND ${CREW_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${CMAKE_BINARY_DIR}/web-fonts
            ${fonts} -- ${game_texts}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${fonts} ${game_texts}
    COMMENT "Cutting the fonts down to the game's characters" VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${web_fonts})
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files} ${web_fonts}
               ${CMAKE_SOURCE_DIR}/tools/web/web_library.js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    # The renderer uses no WebGL extension: turning every one on costs a tenth of the start.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
    -lidbfs.js
    --js-library ${CMAKE_SOURCE_DIR}/tools/web/web_library.js
    # Everything under assets/ (the font's licence too), so a data file a mode adds is there;
    # the fonts as cut down above.
    # (SHELL: keeps each option with its value: a repeated option is not merged away.)
    "SHELL:--exclude-file '*/assets/fonts/DejaVuSans*.ttf'"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
endfunction()
