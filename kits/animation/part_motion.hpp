#pragma once
// One part's share of a clip, for rigid-part animation: while its figure's Animator plays a
// state whose clip is `clip`, the part (this object) moves off its rest pose by
//
//   Pose    `rotation` (Euler degrees) and `position`, held: a lowered arm, a seated leg;
//   Swing   `rotation` and `position` times sin(2π (t + `phase`)), t in lengths of the clip:
//           one back-and-forth per clip length, a walking leg (legs half a cycle apart);
//   Spin    `rotation` times t: that many degrees per clip length, a turning reel or shaft.
//
// A figure's ClipPlayer poses its parts; a part may carry one PartMotion per clip.
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"

class PartMotion : public tw::Component {
    TW_COMPONENT(PartMotion, tw::Component)
public:
    enum class Motion { Pose, Swing, Spin };

    std::string clip;
    Motion motion = Motion::Pose;
    glm::vec3 rotation{0.0f};
    glm::vec3 position{0.0f};
    float phase = 0.0f;

    /// The rotation (Euler degrees) and position off the rest pose `t` clip lengths into the clip.
    glm::vec3 rotationAt(double t) const;
    glm::vec3 positionAt(double t) const;

    static void describe(tw::TypeBuilder<PartMotion>& t) {
        t.field("clip", &PartMotion::clip)
            .field("motion", &PartMotion::motion, {{"Pose", 0}, {"Swing", 1}, {"Spin", 2}})
            .field("rotation", &PartMotion::rotation)
            .field("position", &PartMotion::position)
            .field("phase", &PartMotion::phase);
    }
};
