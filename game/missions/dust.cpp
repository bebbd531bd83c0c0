/*
 * Turns tool contacts with the zone into field work. On each step of contact the tool's tag
 * selects a branch, the tractor's speed decides whether that branch works, and working adds to the
 * shared mission bar. Effects are found by object name or tag at each use instead of being kept,
 * so those names and tags in the scene must match the strings here. Marks are tracked by their tag
 * alone, which is how Destroying finds them again.
 */
#include "game/missions/dust.hpp"

#include <glm/geometric.hpp>

#include "engine/loop/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

tw::ParticleSystem& dustEffect(const tw::Engine& engine) {
    tw::GameObject& o = tw::require(engine.findWithTag("dust"), "an object tagged \"dust\"");
    return tw::require(o.getComponent<tw::ParticleSystem>(), "ParticleSystem on " + o.path());
}

// The speed is the length of the whole velocity vector, so reversing, sliding or falling counts
// like driving forward.
float tractorSpeed(const tw::Engine& engine) {
    tw::GameObject& o = tw::require(engine.findWithTag("Player"), "an object tagged \"Player\"");
    return glm::length(tw::require(o.getComponent<tw::Rigidbody>(), "Rigidbody on " + o.path()).velocity());
}

}  // namespace

void dust::describe(tw::TypeBuilder<dust>& t) {
    t.field("obj", &dust::obj)
        .field("ForDisc", &dust::ForDisc)
        .field("sliderValue", &dust::sliderValue)
        .field("RotateableDisks", &dust::RotateableDisks)
        .field("DrillRotator", &dust::DrillRotator)
        .field("Xpos", &dust::Xpos)
        .field("Ypos", &dust::Ypos)
        .field("Zpos", &dust::Zpos)
        .op("Destroying", &dust::Destroying)
        .op("GameFinish", &dust::GameFinish);
}

// The named object itself is never switched here, only its child, so the object can still be found
// by name on the next step.
tw::GameObject& dust::firstChildOf(const char* name) const {
    return tw::require(engine().find(name), std::string("the object named \"") + name + "\"").child(0);
}

void dust::showChildren(const char* name, bool on) const {
    for (const auto& child : tw::require(engine().find(name), std::string("the object named \"") + name + "\"").children())
        child->setActive(on);
}

void dust::stopDust() const { dustEffect(engine()).Stop(); }

void dust::addProgress(float amount) { sliderValue->currentValue += amount; }

// The tool's object needs at least one child, as child 0 is the marking point. The offset is added
// along the world axes and doesn't turn with the tool: Xpos = 1 shifts the mark 1 unit along world
// x whichever way the tool faces.
void dust::leaveMark(const tw::TemplateRef& mark, const tw::Collider& tool) {
    const tw::Transform& point = tool.gameObject().child(0).transform();
    tw::GameObject& copy = engine().instantiate(mark.resolve(engine().templates()));
    copy.transform().setPosition(point.position() + glm::vec3(Xpos, Ypos, Zpos));
    copy.transform().setRotation(point.rotation());
    copy.setTag(markTag);
}

void dust::onTriggerStay(tw::Collider& other) {
    const tw::GameObject& tool = other.gameObject();
    const bool hull = tool.compareTag("hull"), dril = tool.compareTag("dril"), disc = tool.compareTag("disc");
    const bool water = tool.compareTag("water_machine"), spray = tool.compareTag("spray_machine");
    // Leaves before the scene lookups below, so colliders that are not tools cost no search and
    // need no dust object.
    if (!hull && !dril && !disc && !water && !spray) return;
    tw::ParticleSystem& effect = dustEffect(engine());
    // Dust depends on contact alone, not on speed. The test keeps a running effect from being
    // started again on every step.
    if (!effect.isPlaying()) effect.Play();
    const float speed = tractorSpeed(engine());
    if (hull && speed > ploughSpeed) {
        leaveMark(obj, other);
        // Progress counts steps, not distance: 20 working steps add 20 * 0.05 = 1, however far
        // above the threshold the speed is.
        addProgress(ploughProgress);
    } else if (dril) {
        // Set on every step, so the seeds also stop when the tractor slows down inside the zone.
        firstChildOf("particaldrop").setActive(speed > drillSpeed);
        if (speed > drillSpeed) {
            DrillRotator->transform().rotate({10.0f, 0.0f, 0.0f}, true);
            addProgress(drillProgress);
        }
    } else if (disc && speed > discSpeed) {
        for (auto& blade : RotateableDisks) blade->transform().rotate({10.0f, 0.0f, 0.0f});
        leaveMark(ForDisc, other);
        addProgress(discProgress);
    } else if (water) {
        firstChildOf("particalWater").setActive(speed > waterSpeed);
        if (speed > waterSpeed) addProgress(waterProgress);
    } else if (spray) {
        if (speed > spraySpeed) {
            showChildren("particalWater", true);
            addProgress(sprayProgress);
        } else {
            firstChildOf("particalWater").setActive(false);
        }
    }
}

void dust::onTriggerExit(tw::Collider& other) {
    const tw::GameObject& o = other.gameObject();
    if (o.compareTag("Player")) {
        // The delay lets the marks stay for a while after the tractor has gone. The operation is
        // named by a string, which has to agree with the name registered in describe.
        invoke("Destroying", marksLinger);
    } else if (o.compareTag("water_machine")) {
        stopDust();
        firstChildOf("particalWater").setActive(false);
    } else if (o.compareTag("spray_machine")) {
        stopDust();
        showChildren("particalWater", false);
    } else if (o.compareTag("dril")) {
        stopDust();
        firstChildOf("particaldrop").setActive(false);
    }
}

void dust::Destroying() {
    stopDust();
    for (tw::GameObject* mark : engine().findGameObjectsWithTag(markTag)) engine().destroy(*mark);
}
