#pragma once
// GPU copies of pictures: the main textures of materials and the pictures of sprites and
// interface images. A picture is uploaded once (its rows turned so that picture coordinate
// v = 0 is its bottom row, as meshes and interface vertices use it) and freed when the picture is.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/platform/picture.hpp"

namespace tw {
class Engine;
}

namespace tw::gl {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A 1 x 1 opaque white texture.
    GLuint white();
    /// The texture of `picture` (0 for null or empty pictures).
    GLuint get(const std::shared_ptr<const Picture>& picture);
    /// The texture of the resource at `path` in the engine's picture library; 0 when there is no
    /// such picture (logged once per path).
    GLuint get(Engine& engine, const std::string& path);
    /// Frees the textures of pictures that are gone.
    void collect();

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        GLuint id = 0;
    };
    GLuint white_ = 0;
    std::unordered_map<const Picture*, Entry> entries_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace tw::gl
