/*
 * Checks that a picture's pixel buffer matches its size, then has stb write it as four-channel
 * PNG, turning failures into messages.
 */
#include "engine/render/picture_file.hpp"

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

namespace tw {

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        if (error) *error = "empty or malformed picture";
        return false;
    }
    // Cleared first, so that an error left by an earlier call is not reported.
    errno = 0;
    if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) == 0) {
        if (error) *error = errno != 0 ? std::strerror(errno) : "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace tw
