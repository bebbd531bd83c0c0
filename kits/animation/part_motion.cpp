/*
 * Computes a part's offset from its rest pose purely from its own fields and `t`, so times may be
 * sampled in any order.
 */
#include "kits/animation/part_motion.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {
float swing(double t, float phase) { return static_cast<float>(std::sin(glm::two_pi<double>() * (t + static_cast<double>(phase)))); }
}  // namespace

glm::vec3 PartMotion::rotationAt(double t) const {
    switch (motion) {
        case Motion::Pose: return rotation;
        case Motion::Swing: return rotation * swing(t, phase);
        // The turn is not wrapped: rotation 360 with phase 0.25 gives 630 degrees at t = 1.5.
        case Motion::Spin: return rotation * static_cast<float>(t + static_cast<double>(phase));
    }
    return glm::vec3(0.0f);
}

glm::vec3 PartMotion::positionAt(double t) const {
    switch (motion) {
        case Motion::Pose: return position;
        case Motion::Swing: return position * swing(t, phase);
        case Motion::Spin: return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}
