#pragma once
// Writing a whole file so that a crash or a full disk at any moment leaves either the old file
// or the new one, never a part: the text goes to a temporary file beside it, is flushed to the
// disk, and takes the file's place in one rename.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

/// Replaces `file` with `text` (readable and writable by the user only); false, with the reason
/// in `error`, when it cannot, the old file then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error);

}  // namespace tw
