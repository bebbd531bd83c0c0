#pragma once
// The main menu's camera over its harbour backdrop: it drifts slowly to and fro on an arc
// round `centre` (`radius` away on the water plane, `height` up), between `swing` degrees
// either side of `bearing` (0: looking north from the south), one sweep every `period`
// seconds, and looks at `centre` raised by `lookHeight`.
#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

class MenuCameraDrift : public tw::Component {
    TW_COMPONENT(MenuCameraDrift, tw::Component)
public:
    glm::vec3 centre{0.0f};
    float radius = 30.0f;
    float height = 8.0f;
    float bearing = 0.0f;
    float swing = 25.0f;
    float period = 40.0f;
    float lookHeight = 2.0f;

    static void describe(tw::TypeBuilder<MenuCameraDrift>& t);

protected:
    void start() override { place(); }
    void lateUpdate() override { place(); }

private:
    void place();
    double clock_ = 0.0;
    double lastTime_ = -1.0;
};
