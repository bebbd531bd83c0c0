#pragma once
// A prop that fades out when the camera comes close: with d the distance from `cameraTarget` to
// the camera, the renderer is off closer than `hideDistance`; from there to `fadeDistance` its
// colour's opacity rises linearly from 0 to 1, and beyond it the prop is opaque. The renderer's
// colour keeps its red, green and blue; an opacity below 1 draws it see-through.
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class CloseCameraFade : public tw::Component {
    TW_COMPONENT(CloseCameraFade, tw::Component)
public:
    /// The watching camera; unset: the main camera at start.
    tw::Ref<tw::Camera> camera;
    /// Where the distance is measured from; unset: this object.
    tw::Ref<tw::GameObject> cameraTarget;
    /// The renderer faded; unset: this object's.
    tw::Ref<tw::MeshRenderer> renderer;
    float fadeDistance = 2.0f;
    float hideDistance = 1.0f;
    /// Starts after the level's set-up, which shows the player's ship and with it the main
    /// camera, and before a cut-scene hides that camera.
    static constexpr int kAfterLevelSetUp = 50;

    /// The opacity the prop takes at distance `d` (it is hidden below `hideDistance`).
    float opacityAt(float d) const;

    static void describe(tw::TypeBuilder<CloseCameraFade>& t) {
        t.field("camera", &CloseCameraFade::camera)
            .field("cameraTarget", &CloseCameraFade::cameraTarget)
            .field("renderer", &CloseCameraFade::renderer)
            .field("fadeDistance", &CloseCameraFade::fadeDistance)
            .field("hideDistance", &CloseCameraFade::hideDistance)
            .order(kAfterLevelSetUp);
    }

protected:
    /// Fills the unset references; with one still missing logs which and disables itself.
    void start() override;
    void update() override;
};
