/*
 * Reads a window size by splitting the text at its first x and converting both halves strictly.
 */
#include "app/window/window_options.hpp"

#include <charconv>

namespace tw {

std::optional<glm::ivec2> parseScreenSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The `end` test rejects trailing text: in 1280x720x2 the second half is 720x2, where the
        // conversion stops at the x.
        if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 1 || v > 16384) return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace tw
