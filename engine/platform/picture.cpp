/*
 * Turns encoded image bytes into RGBA pixels with stb_image. The header is read first, so that the
 * size can be checked against the caller's limit before the pixels are decoded. A failure comes
 * back as text and leaves the output picture empty.
 */
#include "engine/platform/picture.hpp"

#include <stb_image.h>

#include <climits>

namespace tw {

std::string decodePicture(std::string_view bytes, Picture& out, std::size_t maxPixels) {
    out = Picture{};
    if (bytes.empty()) return "cannot decode the picture: no data";
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "cannot decode the picture: too much data";
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0)
        return std::string("cannot decode the picture: ") + stbi_failure_reason();
    if (w <= 0 || h <= 0 || static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > maxPixels)
        return "cannot decode the picture: " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
    // The final 4 asks for four channels whatever the data holds, so the copy below takes width *
    // height * 4 bytes: 2 x 3 pixels give 24.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (pixels == nullptr) return std::string("cannot decode the picture: ") + stbi_failure_reason();
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return {};
}

}  // namespace tw
