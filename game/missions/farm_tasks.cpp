/*
 * Runs a list of tasks one at a time and moves on when the current progress bar is full. The start
 * shows the first task and hides the rest; each update then polls one bar, closes its task and
 * shows the next. All lists share one index, and the length of bars alone sets the number of
 * tasks. Once current_ reaches that number, updates return at once, so the completion dialog is
 * requested a single time.
 */
#include "game/missions/farm_tasks.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/missions/dust.hpp"

void FarmTasks::describe(tw::TypeBuilder<FarmTasks>& t) {
    t.field("bars", &FarmTasks::bars)
        .field("tools", &FarmTasks::tools)
        .field("zones", &FarmTasks::zones)
        .field("destinations", &FarmTasks::destinations)
        .field("doneLooks", &FarmTasks::doneLooks)
        .field("taskTexts", &FarmTasks::taskTexts)
        .field("taskLabel", &FarmTasks::taskLabel)
        .field("hitch", &FarmTasks::hitch);
}

void FarmTasks::start() {
    for (int i = 0; i < taskCount(); ++i) {
        showTask(i, i == 0);
        if (tw::GameObject* look = at(doneLooks, i)) look->setActive(false);
    }
    current_ = 0;
}

void FarmTasks::showTask(int task, bool on) {
    // The bar is required and an index outside the list throws, while a missing zone, tool or
    // destination is skipped by the null check.
    bars.at(static_cast<std::size_t>(task))->gameObject().setActive(on);
    // The zone first: a tool put away must not be heard leaving a field it no longer works.
    for (const auto* list : {&zones, &tools, &destinations})
        if (tw::GameObject* o = at(*list, task)) o->setActive(on);
    if (on && taskLabel) {
        const auto index = static_cast<std::size_t>(task);
        // The first of three tasks with the text "Plough" reads "TASK 1/3: Plough", and without a
        // text just "TASK 1/3".
        taskLabel->text = "TASK " + std::to_string(task + 1) + "/" + std::to_string(taskCount()) +
                          (index < taskTexts.size() ? ": " + taskTexts[index] : std::string());
    }
}

void FarmTasks::update() {
    // With no bars this holds from the first update, so an empty list never brings up the
    // completion dialog.
    if (allDone()) return;
    const Sliderfilling& bar = *bars.at(static_cast<std::size_t>(current_));
    if (!bar.isFull()) return;
    finishTask(current_);
    ++current_;
    if (!allDone()) {
        showTask(current_, true);
        return;
    }
    Gameplayhud& hud = sceneHud(engine());
    hud.ShowLevelCompleteDialog();
    hud.controls->setActive(false);
}

void FarmTasks::finishTask(int task) {
    // The zone's work is ended while the zone is still on, because showTask below switches it off.
    if (tw::GameObject* zone = at(zones, task))
        if (dust* work = zone->getComponent<dust>()) work->GameFinish();
    FarmingToolControle& tractor = *hitch;
    tw::GameObject* tool = at(tools, task);
    // Only a tool parked on the hitch is released; one that was merely touched has nothing to
    // undo. This comes before showTask so that the tool is hidden after it has left the tractor.
    // Releasing shows the hook button, which is why it is hidden again below.
    if (tool != nullptr && tractor.toolInHand() == tool && FarmingToolControle::hooked(*tool)) tractor.UnConnectingManager();
    showTask(task, false);
    // The tool is put away: nothing is left to hook where it was released.
    if (tool != nullptr && tractor.toolInHand() == tool) tractor.connectbtn->gameObject().setActive(false);
    if (tw::GameObject* look = at(doneLooks, task)) look->setActive(true);
    if (taskLabel && allDone()) taskLabel->text = "ALL TASKS DONE";
}
