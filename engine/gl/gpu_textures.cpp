/*
 * Turns pictures into OpenGL textures and remembers them by picture address. A path goes through
 * the picture library first and then takes the same route as a picture. The cache holds only weak
 * references, so it does not keep pictures alive, and `collect` deletes the textures of those that
 * are gone. A result of 0 means there is no texture to show.
 */
#include "engine/gl/gpu_textures.hpp"

#include <cstring>
#include <vector>

#include "engine/loop/engine.hpp"
#include "engine/render/picture_library.hpp"

namespace tw::gl {

namespace {
GLuint uploadRgba(int width, int height, const std::uint8_t* rowsFromBottom, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rowsFromBottom);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter expects mipmaps; without this line a texture that has none
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}
}  // namespace

TextureCache::~TextureCache() {
    if (white_ != 0) glDeleteTextures(1, &white_);
    for (auto& [p, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint TextureCache::white() {
    if (white_ == 0) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = uploadRgba(1, 1, px, false);
    }
    return white_;
}

GLuint TextureCache::get(const std::shared_ptr<const Picture>& picture) {
    // The buffer must cover every row copied below: a 2 by 2 picture needs 16 bytes.
    if (!picture || picture->empty() || picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4) return 0;
    if (auto it = entries_.find(picture.get()); it != entries_.end()) {
        // An expired entry means a new picture now sits at a destroyed one's address, so the old
        // texture must not be returned for it.
        if (!it->second.picture.expired()) return it->second.id;
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    const auto w = static_cast<std::size_t>(picture->width), h = static_cast<std::size_t>(picture->height);
    std::vector<std::uint8_t> flipped(w * h * 4);
    // OpenGL takes the bottom row first: with h = 3, picture row 0 lands in row 2.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&flipped[(h - 1 - y) * w * 4], &picture->rgba[y * w * 4], w * 4);
    const GLuint id = uploadRgba(picture->width, picture->height, flipped.data(), true);
    entries_.emplace(picture.get(), Entry{picture, id});
    return id;
}

GLuint TextureCache::get(Engine& engine, const std::string& path) {
    // A path recorded as missing returns 0 at once, so a texture asked for each frame does not
    // repeat the load and the warning.
    if (path.empty() || missing_.count(path) != 0) return 0;
    try {
        return get(pictureLibrary(engine).load(path));
    } catch (const std::exception& e) {
        missing_.insert(path);
        engine.log().warning(std::string("texture not shown: ") + e.what());
        return 0;
    }
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing returns the next iterator, which keeps the walk valid while entries are removed.
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw::gl
