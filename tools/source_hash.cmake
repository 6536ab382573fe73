# Writes OUT, a header defining NAME as a hash of the FILES (a ';' list): the version of
# the code whose results the game keeps in its disk cache. Rewritten only when it changes,
# so an unchanged hash rebuilds nothing.
set(all "")
foreach(f IN LISTS FILES)
  file(SHA256 "${f}" h)
  get_filename_component(n "${f}" NAME)
  string(APPEND all "${n}:${h}\n")
endforeach()
string(SHA256 total "${all}")
string(SUBSTRING "${total}" 0 16 short)
set(text "// Generated at build time from the sources that make cached results; do not edit.\n#pragma once\n#define ${NAME} \"${short}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
