#pragma once
// Reads the JSON of a scene or template file within limits, so that no file can make the game
// recurse without end (lists and objects nest at most kMaxJsonDepth deep), and without keys
// that an object repeats (of which JSON parsers keep one or the other).
#include <cstddef>
#include <istream>

#include <nlohmann/json.hpp>

namespace tw {

/// How deep lists and objects may nest in a scene or template file.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// Parses `in`. Throws ValueError saying what is wrong and where (a path of keys and indexes,
/// "/objects/0/children/2") when lists and objects nest deeper than kMaxJsonDepth or an object
/// repeats a key, and nlohmann::json::exception for text that is not JSON.
nlohmann::json parseBoundedJson(std::istream& in);

}  // namespace tw
