#pragma once
// On the tractor: hooks a tool onto it and releases it. Driving up to a tool (a collider tagged
// "tool") shows the hook button and makes it the tool in hand; driving away hides the button.
//
//   hook     the tool's arm (the animator of its first child) goes to work ("cutterOn"), the
//            tool's capsule collider goes off and the tool is parked on the hitch point (the
//            object named "toolchild"); the joint-point markers hide, the release and tool
//            animation buttons show; the minimap marks the destination (the marker of the
//            object tagged "endpoint") instead of the tool yard (of "mapmarker").
//   release  the tool stands where it is again with its collider on and its arm's body under
//            gravity; the buttons and markers go back.
//   animate  flips between the tool arm working ("cutterOn" on `anim`) and the cutter
//            turning ("rotate" on `cutterAnim`).
//
// The tool in hand is the one last touched: touching a second tool while one is hooked makes the
// second the one that the release button releases.
#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"

class FarmingToolControle : public tw::Component {
    TW_COMPONENT(FarmingToolControle, tw::Component)
public:
    tw::Ref<tw::Button> connectbtn;
    tw::Ref<tw::Button> Unconnectbtn;
    /// Joint-point markers, hidden while a tool is hooked.
    tw::Ref<tw::GameObject> PariclarJointpointTH;
    tw::Ref<tw::GameObject> PariclarJointpointCutert;
    /// The tool animation button, shown while a tool is hooked.
    tw::Ref<tw::Button> animation;
    tw::Ref<tw::Animator> anim;
    tw::Ref<tw::Animator> cutterAnim;
    /// Not used.
    tw::Ref<tw::GameObject> rotaingOject;
    bool isAnimating = true;

    static constexpr const char* toolTag = "tool";
    static constexpr const char* hitchName = "toolchild";
    static constexpr const char* yardMarkerName = "mapmarker";
    static constexpr const char* destinationTag = "endpoint";

    /// The tool last touched (and hooked); null before any.
    tw::GameObject* toolInHand() const { return temp.get(); }
    /// Whether `tool` is parked on a hitch point.
    static bool hooked(const tw::GameObject& tool) { return tool.parent() != nullptr && tool.parent()->name() == hitchName; }

    /// The hook button.
    void ConnectingManager();
    /// The release button.
    void UnConnectingManager();
    /// The tool animation button.
    void AnimationHandling();

    static void describe(tw::TypeBuilder<FarmingToolControle>& t);

protected:
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    /// Switches the minimap markers: the tool yard's on and the destination's off, or the
    /// other way round.
    void showYardOnMap(bool yard);

    bool isConnect = true;
    tw::Ref<tw::GameObject> temp;
};
