#pragma once
// Screen-scale helpers for interface code laid out on the 1280 x 720 reference design, and
// on/off helpers for arrays of scene objects. No state: every call reads the current screen
// size from the running engine's Device (the reference size when there is none).
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"

struct AppController_Pandrel {
    /// Declared for callers; nothing in the game reads it.
    static inline bool adShowing = false;

    /// A width on the reference design, on the screen: pWidth x 100 / 1280 / 100 x screen width.
    static float getMWidth(float pWidth);
    /// A height on the reference design, on the screen: pHeight x 100 / 720 / 100 x screen height.
    static float getMHeight(float pHeight);
    /// A screen width back on the reference design: pWidth x 100 / screen width / 100 x 1280.
    static float getRWidth(float pWidth);
    /// A screen height back on the reference design: pHeight x 100 / screen height / 100 x 720.
    static float getRHeight(float pHeight);

    /// Shows (true) or hides (false) every object of `offButton`. A missing entry is a scene
    /// set-up error; the objects before it are already switched.
    static void ButtonsOff(const std::vector<tw::Ref<tw::GameObject>>& offButton, bool trueOrFalse);
    /// Enables or disables the 2D collider of every object of `offCollider`. A missing entry or
    /// an object without a 2D collider is a scene set-up error.
    static void CollidersOff(const std::vector<tw::Ref<tw::GameObject>>& offCollider, bool trueOrFalse);
};
