#pragma once
// The harvester head's cutter (a trigger on the head). Its bar is set to a maximum of 200 when
// it starts. Each wheat stalk (a collider tagged "wheet") it touches is cut: gone 0.2 seconds
// later, 0.8 added to the bar (250 stalks fill it). The grain spray `WheetPartical` shows two
// seconds after a cut and hides three seconds after a stalk has left, in whatever order those
// moments fall: the two waits do not cancel each other.
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/gameflow/level/sliderfilling.hpp"

class WheetCutterManager : public tw::Component {
    TW_COMPONENT(WheetCutterManager, tw::Component)
public:
    tw::Ref<Sliderfilling> sliderValue;
    tw::Ref<tw::GameObject> WheetPartical;

    static constexpr float barMaximum = 200.0f;
    static constexpr float perStalk = 0.8f;
    static constexpr double stalkLingers = 0.2;
    static constexpr const char* stalkTag = "wheet";

    /// False from a cut until a stalk leaves the cutter.
    bool isIn() const { return IsIn; }

    static void describe(tw::TypeBuilder<WheetCutterManager>& t) {
        t.field("sliderValue", &WheetCutterManager::sliderValue).field("WheetPartical", &WheetCutterManager::WheetPartical);
    }

protected:
    void start() override { sliderValue->MaxValue = barMaximum; }
    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;

private:
    tw::Routine grainOn();
    tw::Routine grainOff();

    bool IsIn = true;
};
