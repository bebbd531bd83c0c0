#pragma once
// Plays the clips of a figure's Animator on its rigid parts: every frame, after the Animator
// has moved on, each part below this object that carries PartMotions is put at its rest pose
// (its local pose when the player woke) moved by the motions of the clips in play, each weighted
// by its state's share of the picture, so a cross-fade blends one clip into the next. The
// states' clips, lengths and cross-fades come from the Animator's controller (content/animators);
// without a controller the state last played names the clip. A disabled Animator holds its
// states where they are, and so the figure freezes in its pose.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "kits/animation/part_motion.hpp"

class ClipPlayer : public tw::Component {
    TW_COMPONENT(ClipPlayer, tw::Component)
public:
    /// The figure's Animator; when not set, the one on this object.
    tw::Ref<tw::Animator> animator;

    /// Poses the parts for the Animator's states now.
    void Apply();

    static void describe(tw::TypeBuilder<ClipPlayer>& t);

protected:
    void awake() override;
    void lateUpdate() override { Apply(); }

private:
    struct Part {
        tw::Ref<tw::GameObject> object;
        glm::vec3 restPosition;
        glm::quat restRotation;
        std::vector<tw::Ref<PartMotion>> motions;
    };
    /// A clip in play: its name, how far it has got (in lengths of it) and its weight.
    struct Playing {
        std::string clip;
        double time;
        float weight;
    };
    std::vector<Playing> playing() const;

    std::vector<Part> parts_;
};
