#pragma once
// A field zone (a trigger). On every physics step while a tool's collider is in it, the field's
// dust (the particle effect of the object tagged "dust") plays and, while the tractor (the body
// of the object tagged "Player") goes faster than the tool's working speed, the tool works and
// adds to the mission bar `sliderValue` per step:
//
//   tool tag         faster than  at speed                                       below    per step
//   "hull"  plough   1.5          a plough mark ("mark") at its marking point   -        0.05
//   "dril"  drill    1.2          seeds fall ("particaldrop"), the roller turns  no seed  0.04
//   "disc"  harrow   1.5          the blades turn, a disc mark                   -        0.05
//   "water_machine"  1.5          water ("particalWater", first child)           dry      0.04
//   "spray_machine"  1.4          spray (every child of "particalWater")         dry 1st  0.04
//
// A tool's marking point is the first child of its collider's object; a mark is a copy of the
// template, `Xpos`, `Ypos`, `Zpos` from it, with its rotation. When the tractor leaves the zone
// every mark (of every zone) goes two seconds later (`Destroying`); a tool leaving stops the
// dust and its effect.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/template_ref.hpp"
#include "game/gameflow/level/sliderfilling.hpp"

class dust : public tw::Component {
    TW_COMPONENT(dust, tw::Component)
public:
    /// The plough's and the disc's mark.
    tw::TemplateRef obj;
    tw::TemplateRef ForDisc;
    tw::Ref<Sliderfilling> sliderValue;
    /// The disc harrow's blades.
    std::vector<tw::Ref<tw::GameObject>> RotateableDisks;
    /// The drill's turning part.
    tw::Ref<tw::GameObject> DrillRotator;
    /// Offset of a new mark from the tool's marking point.
    float Xpos = 0.0f;
    float Ypos = 0.0f;
    float Zpos = 0.0f;

    /// Working speeds (units per second, strictly above) and progress per physics step.
    static constexpr float ploughSpeed = 1.5f, drillSpeed = 1.2f, discSpeed = 1.5f, waterSpeed = 1.5f, spraySpeed = 1.4f;
    static constexpr float ploughProgress = 0.05f, drillProgress = 0.04f, discProgress = 0.05f, waterProgress = 0.04f,
                           sprayProgress = 0.04f;
    static constexpr const char* markTag = "mark";
    /// Seconds from the tractor leaving to the marks going.
    static constexpr double marksLinger = 2.0;

    /// Stops the dust and destroys every mark.
    void Destroying();
    /// Clears the field work at once.
    void GameFinish() { Destroying(); }

    static void describe(tw::TypeBuilder<dust>& t);

protected:
    void onTriggerStay(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    /// A mark of `mark` at the marking point of the tool whose collider is `tool`.
    void leaveMark(const tw::TemplateRef& mark, const tw::Collider& tool);
    void addProgress(float amount);
    /// The first child of the object named `name`.
    tw::GameObject& firstChildOf(const char* name) const;
    void showChildren(const char* name, bool on) const;
    void stopDust() const;
};
