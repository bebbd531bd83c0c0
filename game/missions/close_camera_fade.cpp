/*
 * Each frame the distance between target and camera decides whether the renderer is off, or on
 * with a matching alpha. update uses all three references untested, so start has to fill them
 * first and disables the component when one is still missing.
 */
#include "game/missions/close_camera_fade.hpp"

#include <glm/geometric.hpp>

#include "engine/loop/engine.hpp"

void CloseCameraFade::start() {
    if (!cameraTarget) cameraTarget = gameObject();
    if (!renderer) renderer = gameObject().getComponent<tw::MeshRenderer>();
    if (!camera) camera = tw::Camera::main();
    const char* missing = !cameraTarget ? "No camera target assigned. Please correct and restart."
                          : !renderer   ? "No renderer assigned. Please correct and restart."
                          : !camera     ? "No camera assigned. Please correct and restart."
                                        : nullptr;
    if (missing == nullptr) return;
    engine().log().error(missing);
    setEnabled(false);
}

float CloseCameraFade::opacityAt(float d) const {
    if (d >= fadeDistance) return 1.0f;
    // With the defaults 2 and 1, d = 1.5 gives 1 - 0.5 / 1 = 0.5. Equal distances never reach this
    // division from update, as d is then either hidden or opaque.
    return 1.0f - (fadeDistance - d) / (fadeDistance - hideDistance);
}

void CloseCameraFade::update() {
    const float d = glm::distance(cameraTarget->transform().position(), camera->transform().position());
    if (d < hideDistance) {
        renderer->setEnabled(false);
        return;
    }
    renderer->setEnabled(true);
    const float a = opacityAt(d);
    glm::vec4& colour = renderer->material.color;
    if (colour.a == a) return;
    colour.a = a;
}
