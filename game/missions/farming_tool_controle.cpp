/*
 * Couples a tool to the tractor and lets it go again, driven by trigger contacts and three button
 * operations. The trigger callbacks keep the touched tool in temp and switch the hook button;
 * hooking and releasing both act on temp, so a tool must have been touched before either runs.
 * Hooking moves the tool under the hitch and swaps the buttons and markers, and releasing swaps
 * them back. The animation toggle keeps its state in isAnimating, which hooking resets.
 */
#include "game/missions/farming_tool_controle.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/minimap/map_marker.hpp"

namespace {

tw::CapsuleCollider& capsuleOf(tw::GameObject& tool) {
    return tw::require(tool.getComponent<tw::CapsuleCollider>(), "CapsuleCollider on " + tool.path());
}

// The object and its marker are checked separately, so the message tells which of the two is
// missing.
MapMarker& markerOf(tw::GameObject* object, const std::string& what) {
    tw::GameObject& o = tw::require(object, what);
    return tw::require(o.getComponent<MapMarker>(), "MapMarker on " + o.path());
}

}  // namespace

void FarmingToolControle::describe(tw::TypeBuilder<FarmingToolControle>& t) {
    t.field("connectbtn", &FarmingToolControle::connectbtn)
        .field("Unconnectbtn", &FarmingToolControle::Unconnectbtn)
        .field("PariclarJointpointTH", &FarmingToolControle::PariclarJointpointTH)
        .field("PariclarJointpointCutert", &FarmingToolControle::PariclarJointpointCutert)
        .field("animation", &FarmingToolControle::animation)
        .field("anim", &FarmingToolControle::anim)
        .field("cutterAnim", &FarmingToolControle::cutterAnim)
        .field("rotaingOject", &FarmingToolControle::rotaingOject)
        .field("isAnimating", &FarmingToolControle::isAnimating)
        .op("ConnectingManager", &FarmingToolControle::ConnectingManager)
        .op("UnConnectingManager", &FarmingToolControle::UnConnectingManager)
        .op("AnimationHandling", &FarmingToolControle::AnimationHandling);
}

void FarmingToolControle::onTriggerEnter(tw::Collider& other) {
    if (!other.gameObject().compareTag(toolTag)) return;
    connectbtn->gameObject().setActive(true);
    temp = other.gameObject();
    engine().log().info(other.gameObject().name());
}

void FarmingToolControle::onTriggerExit(tw::Collider& other) {
    if (!other.gameObject().compareTag(toolTag)) return;
    connectbtn->gameObject().setActive(false);
    // Leaving stores the tool as well, so temp holds the tool of the latest contact, whether
    // entered or left, and is not cleared when the button hides.
    temp = other.gameObject();
    engine().log().info("exit");
}

void FarmingToolControle::showYardOnMap(bool yard) {
    // Both markers are looked up afresh on each call, and both must be found even though one of
    // them is only being switched off.
    markerOf(engine().find(yardMarkerName), std::string("the object named \"") + yardMarkerName + "\"").isActive = yard;
    markerOf(engine().findWithTag(destinationTag), std::string("an object tagged \"") + destinationTag + "\"").isActive = !yard;
}

void FarmingToolControle::ConnectingManager() {
    tw::GameObject& tool = tw::require(temp.get(), "a tool touched first");
    engine().log().info(tool.name());
    // The arm must stay the tool's first child: hooking needs an Animator on it and releasing
    // needs a Rigidbody.
    tw::GameObject& arm = tool.child(0);
    tw::require(arm.getComponent<tw::Animator>(), "Animator on " + arm.path()).SetBool("cutterOn", true);
    // False stands for the arm at work, so the first press of the animation button after hooking
    // turns "cutterOn" off and "rotate" on.
    isAnimating = false;
    engine().log().info(tool.name());
    capsuleOf(tool).setEnabled(false);
    tw::GameObject& hitch = tw::require(engine().find(hitchName), std::string("the object named \"") + hitchName + "\"");
    tool.setParent(&hitch, false);
    // A zero position and the identity rotation (w = 1) put the tool exactly on the hitch's own
    // pose, whatever its pose was when it was touched.
    tool.transform().setLocalPosition(glm::vec3(0.0f));
    tool.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    PariclarJointpointTH->setActive(false);
    PariclarJointpointCutert->setActive(false);
    Unconnectbtn->gameObject().setActive(true);
    animation->gameObject().setActive(true);
    showYardOnMap(false);
}

void FarmingToolControle::UnConnectingManager() {
    tw::GameObject& tool = tw::require(temp.get(), "a tool touched first");
    // The tool becomes a root object here, so hooked is false for it from this line on.
    tool.setParent(nullptr, true);
    capsuleOf(tool).setEnabled(true);
    tw::GameObject& arm = tool.child(0);
    tw::require(arm.getComponent<tw::Rigidbody>(), "Rigidbody on " + arm.path()).useGravity = true;
    Unconnectbtn->gameObject().setActive(false);
    // The tool is still where the tractor let it go, so it can be hooked again without a new
    // contact.
    connectbtn->gameObject().setActive(true);
    animation->gameObject().setActive(false);
    PariclarJointpointTH->setActive(true);
    PariclarJointpointCutert->setActive(true);
    showYardOnMap(true);
}

void FarmingToolControle::AnimationHandling() {
    // True means the cutter is turning and false that the arm is working. Each branch clears one
    // bool and sets the other, so the two motions alternate.
    if (isAnimating) {
        engine().log().info("tru");
        isAnimating = false;
        cutterAnim->SetBool("rotate", false);
        anim->SetBool("cutterOn", true);
    } else {
        engine().log().info("false");
        isAnimating = true;
        anim->SetBool("cutterOn", false);
        cutterAnim->SetBool("rotate", true);
    }
}
