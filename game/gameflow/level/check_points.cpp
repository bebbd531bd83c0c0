/*
 * Prepares a chain of checkpoints at start and keeps its "passed / total" label, which each
 * checkpoint moves on through UpdateTargetCount.
 */
#include "game/gameflow/level/check_points.hpp"

#include <string>

#include "engine/loop/engine.hpp"

void checkPoints::start() {
    CheckPointTarget->setActive(true);
    // The total counts the child objects and not the entries of CheckPoints, so with 5 children
    // the label ends in "/ 5" whatever the list holds.
    maxTargetCount = static_cast<int>(gameObject().childCount());
    engine().log().info("max target cont is" + std::to_string(maxTargetCount));
    writeLabel();
    if (CheckPoints.empty()) throw tw::SceneSetupError("CheckPoints is empty");
    tw::GameObject& first = *CheckPoints[0];
    first.setActive(true);
    engine().log().info("Checkpoint is true" + first.name());
    // Begins at 1 to leave the first one shown; each later checkpoint is shown by the one before
    // it.
    for (std::size_t i = 1; i < CheckPoints.size(); ++i) CheckPoints[i]->setActive(false);
}

void checkPoints::UpdateTargetCount() {
    ++currentTargetCount;
    writeLabel();
}

void checkPoints::writeLabel() {
    TargetText->text = std::to_string(currentTargetCount) + " / " + std::to_string(maxTargetCount);
}

void checkPoints::describe(tw::TypeBuilder<checkPoints>& t) {
    t.field("CheckPoints", &checkPoints::CheckPoints)
        .field("CheckPointTarget", &checkPoints::CheckPointTarget)
        .field("TargetText", &checkPoints::TargetText);
    t.op("UpdateTargetCount", &checkPoints::UpdateTargetCount);
}
