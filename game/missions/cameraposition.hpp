#pragma once
// A camera that glides to a viewpoint and then circles: each frame, while gliding, `Cameraa`
// closes the frame time's share of the gap to `Targetedpofrocame` (rotation and position, both
// by spherical interpolation). Once the camera has pitched down far enough (the x component of
// its rotation quaternion above 0.6, about 74 degrees of pure pitch) the glide ends for good and
// the camera turns about the world vertical at 15 degrees a second. A viewpoint that never
// pitches it that far keeps it gliding and never circling.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class cameraposition : public tw::Component {
    TW_COMPONENT(cameraposition, tw::Component)
public:
    /// The camera moved.
    tw::Ref<tw::GameObject> Cameraa;
    /// The viewpoint it glides to.
    tw::Ref<tw::GameObject> Targetedpofrocame;

    /// Still gliding (not yet circling).
    bool gliding() const { return camLerp; }

    static void describe(tw::TypeBuilder<cameraposition>& t) {
        t.field("Cameraa", &cameraposition::Cameraa).field("Targetedpofrocame", &cameraposition::Targetedpofrocame);
    }

protected:
    void update() override;

private:
    bool camLerp = true;
};
