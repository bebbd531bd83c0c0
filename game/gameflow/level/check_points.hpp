#pragma once
// The parent of a level's checkpoints. At start it shows the checkpoint target, writes the
// counter label as "0 / N" (N its number of direct children), shows the first checkpoint and
// hides the others. `UpdateTargetCount` moves the counter on by one; each checkpoint of the
// chain calls it when it is passed.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"

class checkPoints : public tw::Component {
    TW_COMPONENT(checkPoints, tw::Component)
public:
    /// The checkpoints in order.
    std::vector<tw::Ref<tw::GameObject>> CheckPoints;
    tw::Ref<tw::GameObject> CheckPointTarget;
    tw::Ref<tw::Text> TargetText;

    /// One more checkpoint counted, and the label rewritten.
    void UpdateTargetCount();
    int currentCount() const { return currentTargetCount; }
    int maxCount() const { return maxTargetCount; }

    static void describe(tw::TypeBuilder<checkPoints>& t);

protected:
    void start() override;

private:
    void writeLabel();

    int currentTargetCount = 0;
    int maxTargetCount = 0;
};
