/*
 * Copies a picture into the engine's picture library under a name numbered by a running counter,
 * and hands that name back.
 */
#include "game/remote/promotion_picture.hpp"

#include <memory>

#include "engine/render/picture_library.hpp"

std::string keepPromotionPicture(tw::Engine& engine, const tw::Picture& picture) {
    static unsigned long long serial = 0;  // main thread only, like the library itself
    std::string name = "downloaded/promotion/" + std::to_string(++serial);
    tw::pictureLibrary(engine).add(name, std::make_shared<const tw::Picture>(picture));
    return name;
}
