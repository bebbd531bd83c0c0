#pragma once
// Touch-input queries and small helpers for 2D screens. The touch used is always the first
// one; world positions go through the main camera (tw::Camera::main) at depth 0, and the click
// tests ask the 2D colliders what lies under the platform's pointer position (which follows the
// first touch on a phone). A missing main camera or touch is a scene-set-up error.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"

struct Utility {
    /// The result of the last click test.
    static inline bool status = false;
    /// The phase of the last touch queried with getTouched_Phase2D.
    static inline tw::TouchPhase touchPhase = tw::TouchPhase::Began;
    /// The last world position returned by getPositionVector2 (zero at first).
    static inline glm::vec2 vector2D_getPositonVector2{0.0f};

    /// A wait of `time` whole seconds of game time, for use inside another waiting routine.
    static tw::Wait Waiting(int time) { return tw::wait::seconds(time); }

    /// True when exactly one finger touches the screen.
    static bool isTouched();
    /// True when exactly one finger touches and its touch began this frame.
    static bool isTouchedDown();
    /// Screen position of the first touch in pixels, z = 0. Throws when there is no touch.
    static glm::vec3 touchPosition();
    /// isDown 1: the touch position when exactly one finger touches; isDown 0: the same, but only
    /// in the touch's first frame; otherwise (and any other isDown) the zero vector.
    static glm::vec3 getPositionVector3(int isDown);
    /// When exactly one finger touches: the world position under it, which is remembered;
    /// otherwise the last remembered position.
    static glm::vec2 getPositionVector2();
    /// The phase of touch `touchedIndex` (also kept in touchPhase). Throws when there is none.
    static tw::TouchPhase getTouched_Phase2D(int touchedIndex);
    /// True when exactly one finger touches, its touch began this frame, and the 2D collider at
    /// the world point under the pointer, among the layers of `detectedLayer`, is `target`.
    /// The result is kept in status.
    static bool isClicked_2D(const tw::Collider2D* target, std::uint32_t detectedLayer);
    /// The same over all layers.
    static bool isClicked_2D(const tw::Collider2D* target);
    /// The 2D collider at the world point under a touch that began this frame, or null.
    static tw::Collider2D* isClicked_2D();
    /// Loads the picture at the resource path `spriteAddress` from the packaged resources and
    /// shows it on `renderer`. Throws SceneSetupError for a missing renderer, a refused path or
    /// a missing picture (the renderer keeps its picture).
    static void ChangeSprite(tw::SpriteRenderer* renderer, const std::string& spriteAddress);
};
