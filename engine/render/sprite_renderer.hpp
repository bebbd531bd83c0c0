#pragma once
// Shows a 2D picture of the packaged resources on its object, tinted by its colour.
#include <memory>
#include <string>

#include "engine/render/graphic.hpp"
#include "engine/render/picture_library.hpp"

namespace tw {

class SpriteRenderer : public Graphic {
    TW_COMPONENT(SpriteRenderer, Graphic)
public:
    /// Resource path of the picture shown (see PictureLibrary); empty: none.
    const std::string& sprite() const { return sprite_; }
    /// The picture shown, or null when none has been loaded.
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

    /// Loads the picture at `resourcePath` from the engine's picture library and shows it.
    /// Throws SceneSetupError (and keeps the current picture) when the path is refused or
    /// there is no such picture.
    void setSprite(const std::string& resourcePath);

private:
    std::string sprite_;
    std::shared_ptr<const Picture> picture_;
};

}  // namespace tw
