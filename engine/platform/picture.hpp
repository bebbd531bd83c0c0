#pragma once
// A decoded picture: 8-bit RGBA pixels, rows from the top, and its size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool empty() const { return rgba.empty(); }
};

/// Decodes PNG, JPEG, GIF, BMP or TGA bytes into `out`. Pictures of more than `maxPixels`
/// pixels are refused before decoding. Returns an empty string on success, else the reason.
std::string decodePicture(std::string_view bytes, Picture& out, std::size_t maxPixels);

}  // namespace tw
