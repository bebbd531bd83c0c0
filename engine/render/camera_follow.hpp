#pragma once
// Moves its object (a camera, usually) after a target each frame, after the frame's updates:
//   Chase    `distance` behind the target and `height` above it, looking at the target;
//   TopDown  `height` above the target (and `distance` behind), looking down at it;
//   LookAt   stays where it is and turns to the target;
//   Mounted  rides at `offset` in the target's own frame, looking where the target looks.
// With `damping` above 0 the camera closes the gap to its place by that rate per second (on
// the real clock, so a slowed game does not leave it behind); it jumps there on its first frame.
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

class CameraFollow : public Component {
    TW_COMPONENT(CameraFollow, Component)
public:
    enum class Mode { Chase, TopDown, LookAt, Mounted };

    Ref<GameObject> target;
    Mode mode = Mode::Chase;
    float distance = 10.0f;
    float height = 4.0f;
    /// The point looked at, above the target's origin.
    float lookHeight = 1.0f;
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    float damping = 5.0f;

    /// Puts the camera at its place at once.
    void Snap();

    static void describe(TypeBuilder<CameraFollow>& t);

protected:
    void lateUpdate() override;

private:
    void follow(float dt);
    bool placed_ = false;
};

}  // namespace tw
