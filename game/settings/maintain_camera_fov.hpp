#pragma once
// Keeps one camera's field of view equal to another's, every frame (an overlay camera that must
// zoom with the main one).
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

class MaintainCameraFOV : public tw::Component {
    TW_COMPONENT(MaintainCameraFOV, tw::Component)
public:
    tw::Ref<tw::Camera> cameraToGetFOV;
    tw::Ref<tw::Camera> cameraToSetFOV;

    static void describe(tw::TypeBuilder<MaintainCameraFOV>& t) {
        t.field("cameraToGetFOV", &MaintainCameraFOV::cameraToGetFOV).field("cameraToSetFOV", &MaintainCameraFOV::cameraToSetFOV);
    }

protected:
    /// Copies the field of view when both cameras are set.
    void update() override {
        if (cameraToGetFOV && cameraToSetFOV) cameraToSetFOV->fieldOfView = cameraToGetFOV->fieldOfView;
    }
};
