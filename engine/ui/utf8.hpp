#pragma once
// UTF-8 text as code points: interface texts draw one glyph per code point, and input fields
// count their character limit in code points, never cutting a character in half.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The code points of `text`. A malformed or truncated sequence gives one U+FFFD per bad byte
/// when `keepInvalid`, and nothing otherwise.
std::vector<char32_t> decodeUtf8(std::string_view text, bool keepInvalid = true);

/// Appends the UTF-8 form of `cp` to `out` (U+FFFD for values that are not code points).
void appendUtf8(std::string& out, char32_t cp);

}  // namespace tw
