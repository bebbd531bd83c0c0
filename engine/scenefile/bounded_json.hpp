#pragma once
// Reads the JSON of a scene or template file within limits, so that no file can make the game
// recurse without end: lists and objects nest at most kMaxJsonDepth deep.
#include <cstddef>
#include <istream>

#include <nlohmann/json.hpp>

namespace tw {

/// How deep lists and objects may nest in a scene or template file.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// Parses `in`. Throws ValueError saying what is wrong and where (a path of keys and indexes,
/// "/objects/0/children/2") when lists and objects nest deeper than kMaxJsonDepth, and
/// nlohmann::json::parse_error for text that is not JSON.
nlohmann::json parseBoundedJson(std::istream& in);

}  // namespace tw
