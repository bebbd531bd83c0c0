#pragma once
// The ad-flags part of `tidewater check`: the shipped example files of the content folder, or
// one file a designer is about to upload (`tidewater check --ad-flags FILE`).
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace tw {

struct AdFlagsCheck {
    bool readable = true;  // false when the file could not be read at all
    int errors = 0;
    int warnings = 0;
};

/// Checks `file` (see checkAdFlags) and writes each finding as "FILE: message", warnings as
/// "FILE: warning: message". `ownPackage` is the app's package identifier (may be empty).
AdFlagsCheck checkAdFlagsFile(const std::filesystem::path& file, std::string_view ownPackage, std::ostream& out);

/// The ad-flags files shipped in the content folder `content`: studio/adflags/*.json, by name.
std::vector<std::filesystem::path> adFlagsFilesIn(const std::filesystem::path& content);

}  // namespace tw
