# Precompiled headers for the large targets. Most of a translation unit's compile time here is
# parsing the standard library, glm and nlohmann's JSON again for every file; a precompiled set per
# target parses them once. Only third-party headers go in, never the project's own, so a change to
# a project header rebuilds what it always did. Turn TW_PCH off to check that every file includes
# what it uses (the precompiled set hides a missing standard include).
option(TW_PCH "Precompile the common standard and third-party headers of the large targets" ON)

set(TW_PCH_COMMON
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional>
  <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
  <unordered_map> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# tw_precompile_common(target [TESTS]): precompiles the common set for `target`; TESTS adds
# GoogleTest's header.
function(tw_precompile_common target)
  if(NOT TW_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ARG "TESTS" "" "")
  set(headers ${TW_PCH_COMMON})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
