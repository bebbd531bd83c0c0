#pragma once
// Downloaded promotion pictures become pictures of the engine's picture library under names of
// their own, so that interface images show them by name like packaged pictures.
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/platform/picture.hpp"

/// Keeps `picture` in the engine's picture library and returns the name images draw it by
/// (a new name for every picture, so a window's texture of an older one is never reused).
std::string keepPromotionPicture(tw::Engine& engine, const tw::Picture& picture);
