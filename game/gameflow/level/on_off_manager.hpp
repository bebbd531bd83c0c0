#pragma once
// Switches groups of scene objects for level-specific attach-and-rotate behaviour. Starting
// it sets the time scale to 1 (ending the near-freeze under the objective dialog in the first
// frame) and reads "LevelNo", which no part of the game writes: at 0 the frame step does
// nothing, so only the button handlers act, on the joint particle and the rotation flag.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class OnOffManager : public tw::Component {
    TW_COMPONENT(OnOffManager, tw::Component)
public:
    std::vector<tw::Ref<tw::GameObject>> On;
    std::vector<tw::Ref<tw::GameObject>> Off;
    std::vector<tw::Ref<tw::GameObject>> FirstOffObjects;
    tw::Ref<tw::GameObject> JointPointPartical;
    tw::Ref<tw::GameObject> AnimateButton;
    tw::Ref<tw::GameObject> UnAnimateButton;
    tw::Ref<tw::GameObject> jointButton;
    tw::Ref<tw::GameObject> UnjointButton;
    float rotationSpeed = 0.01f;
    bool IsRotating = false;
    bool IsUpRotating = false;
    int levelno = 0;

    /// Hides the joint particle.
    void animateButton() { JointPointPartical->setActive(false); }
    /// Shows the joint particle.
    void UNanimateButton() { JointPointPartical->setActive(true); }
    void AnimationButtonDown() { IsRotating = true; }
    void AnimationButtonUp() { IsRotating = false; }
    void AnimateButtonFunction() { IsRotating = !IsRotating; }

    static void describe(tw::TypeBuilder<OnOffManager>& t);

protected:
    void start() override;

private:
    bool IsUp = true;
    bool IsFirstTime = true;
    bool isChecking = true;
};
