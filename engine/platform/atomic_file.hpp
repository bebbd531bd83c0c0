#pragma once
// Replacing a small file so that a crash or a kill at any moment leaves either the old
// contents or the new ones, never half a file: the text goes to a temporary file next to the
// target, is flushed to the disk, and then takes the target's name in one rename.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

/// Writes `contents` to `file` as above, making its folder when needed. Returns an empty text
/// on success, otherwise what went wrong (the temporary file is removed).
std::string replaceFileContents(const std::filesystem::path& file, std::string_view contents);

/// Reads the whole of `file` into `out`; false (and `out` untouched) when it cannot be read.
bool readFileContents(const std::filesystem::path& file, std::string& out);

}  // namespace tw
