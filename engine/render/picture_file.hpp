#pragma once
// Writes pictures to files: PNG, for screenshots.
#include <string>

#include "engine/platform/picture.hpp"

namespace tw {

/// Writes `picture` to `path` as a PNG; false, with the reason in `error`, when it cannot.
bool writePng(const std::string& path, const Picture& picture, std::string* error = nullptr);

}  // namespace tw
