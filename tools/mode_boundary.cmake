# Only platform/ includes SDL or Box2D. Their libraries are linked PRIVATE, so their include
# folders are on no other code's path and `#include <SDL.h>` finds nothing there. What the
# compiler's default folders still offer (`<SDL2/...>`, `<box2d/...>`) is shadowed, on the path
# of the app, the modes and main/, by headers of the same names that stop the build and say
# why. ctest shows both: a probe compiled with a mode's include path fails on either header.

set(crew_boundary_dir ${CMAKE_BINARY_DIR}/mode_boundary)

# The include folders a library target asks for, through the targets it links (the static
# installs' wrappers name the real target there).
function(crew_library_include_dirs out target)
  set(dirs)
  if(TARGET ${target})
    get_target_property(own ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(own)
      list(APPEND dirs ${own})
    endif()
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(l ${links})
      if(TARGET ${l})
        get_target_property(more ${l} INTERFACE_INCLUDE_DIRECTORIES)
        if(more)
          list(APPEND dirs ${more})
        endif()
      endif()
    endforeach()
  endif()
  list(FILTER dirs EXCLUDE REGEX "\\$<")
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

function(crew_shadow header why)
  file(CONFIGURE OUTPUT ${crew_boundary_dir}/${header}
       CONTENT "#error \"<${header}>: ${why}\"\n" @ONLY)
endfunction()

set(crew_sdl_why "only platform/ includes SDL; a mode uses the platform's headers")
set(crew_box2d_why "only platform/ includes Box2D; a mode uses platform/physics")
set(crew_sdl_dirs)
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image)
  crew_library_include_dirs(d ${lib})
  list(APPEND crew_sdl_dirs ${d})
endforeach()
foreach(dir /usr/include ${crew_sdl_dirs})
  # SDL's headers sit in a folder named SDL2, reached either as that folder or through it.
  if(dir MATCHES "/SDL2/?$")
    file(GLOB names RELATIVE ${dir} ${dir}/*.h)
  else()
    file(GLOB names RELATIVE ${dir}/SDL2 ${dir}/SDL2/*.h)
  endif()
  foreach(n ${names})
    crew_shadow(SDL2/${n} "${crew_sdl_why}")
  endforeach()
endforeach()
crew_library_include_dirs(crew_box2d_dirs box2d::box2d)
foreach(dir /usr/include ${crew_box2d_dirs})
  file(GLOB names RELATIVE ${dir}/box2d ${dir}/box2d/*.h)
  foreach(n ${names})
    crew_shadow(box2d/${n} "${crew_box2d_why}")
  endforeach()
endforeach()

# `target` (the app, a mode or main/) gets the shadowing headers first on its path; outside
# the browser build, ctest compiles a probe with its include path: one including a platform
# header must compile, and ones including <SDL.h> or <box2d/box2d.h> must fail for the
# boundary's reasons (not found, or the shadow's message).
function(crew_mode_boundary target)
  target_include_directories(${target} BEFORE PRIVATE ${crew_boundary_dir})
  if(EMSCRIPTEN)
    return()
  endif()
  string(REGEX REPLACE "^crew_" "" mode ${target})
  set(compile ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>"
      ${CMAKE_SOURCE_DIR}/tests/boundary/include_probe.cpp)
  add_test(NAME ModeBoundary.${mode}_PlatformHeaderCompiles
           COMMAND ${compile} "-DCREW_PROBE_HEADER=\"platform/core/math.h\"" COMMAND_EXPAND_LISTS)
  # Name, header, what the compiler must say.
  foreach(probe "Sdl|<SDL.h>|SDL\\.h: No such file|'SDL\\.h' file not found"
                "SdlFolder|<SDL2/SDL.h>|only platform/ includes SDL"
                "Box2d|<box2d/box2d.h>|only platform/ includes Box2D")
    string(REPLACE "|" ";" probe "${probe}")
    list(POP_FRONT probe name header)
    list(JOIN probe "|" says)
    add_test(NAME ModeBoundary.${mode}_${name}HeaderDoesNotBuild
             COMMAND ${compile} "-DCREW_PROBE_HEADER=${header}" COMMAND_EXPAND_LISTS)
    set_tests_properties(ModeBoundary.${mode}_${name}HeaderDoesNotBuild PROPERTIES PASS_REGULAR_EXPRESSION "${says}")
  endforeach()
endfunction()
