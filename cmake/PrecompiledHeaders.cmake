# The headers nearly every source of a library includes, parsed once per library instead of
# once per source. Only standard and platform headers: a game header in the game's set would
# let a file of the data floor compile against the shell without naming it.
# Left out where it would cost more than it saves:
#   - under ccache as the compiler launcher: ccache refuses to cache a compile that reads a
#     precompiled header (unless its own sloppiness settings allow it), and a cached object
#     saves the whole compile, not only the headers;
#   - in the fuzz build, whose per-file sanitizer options differ from the header's.

set(QUORLITH_PCH_STD
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <utility> <vector>)

function(quorlith_precompile target)
  if(NOT QUORLITH_PCH OR QUORLITH_FUZZ OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${QUORLITH_PCH_STD} ${ARGN})
endfunction()
