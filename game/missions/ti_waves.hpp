#pragma once
// Rolling waves on a water grid: after each frame's updates, every inner vertex of an 11 × 11
// grid mesh (indices 11..109 that are on neither side column) is raised to
// `wavesHeight` × sin(t) × cos(t × `force`), t = frame time + index + phase; the border stays
// flat. The phase advances by `speed` every frame.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

class TI_Waves : public tw::Component {
    TW_COMPONENT(TI_Waves, tw::Component)
public:
    float wavesHeight = 0.2f;
    float speed = 0.05f;
    float force = 0.1f;

    static void describe(tw::TypeBuilder<TI_Waves>& t) {
        t.field("wavesHeight", &TI_Waves::wavesHeight).field("speed", &TI_Waves::speed).field("force", &TI_Waves::force);
    }

protected:
    void start() override;
    void lateUpdate() override;

private:
    float buf = 0.0f;       // the index of the vertex being moved
    float iterator = 0.0f;  // the wave phase
    int meshCounter = 0;
    std::vector<glm::vec3> lastDy;  // the offset each vertex got in the previous frame
};
