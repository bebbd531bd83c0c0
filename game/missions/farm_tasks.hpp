#pragma once
// The farm mission's tasks, one after another (plough, sow, harvest). Each task has, by the
// same index: its progress bar (`bars`), its tool (`tools`, shown in the yard while the task is
// on), its field zone (`zones`, optional: on while the task is on), its destination on the
// minimap (`destinations`, an object tagged "endpoint", shown while the task is on), what the
// field looks like once done (`doneLooks`, optional) and its line on the HUD (`taskTexts`, in
// `taskLabel`). Only the task in hand shows its bar, tool, zone and destination, so only its
// tool can be hooked and only its field works.
//
// When the task's bar is full the field work ends at once (the zone's marks and dust go,
// dust::GameFinish), the tractor (`hitch`) releases the tool, which is put away (its hook
// button goes with it), the field
// takes its done look and the next task begins. When the last one is done the mission is
// complete: the HUD's level-complete sequence starts and its on-screen controls hide, as the
// finish trigger of the ship levels does.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/level/sliderfilling.hpp"
#include "game/missions/farming_tool_controle.hpp"

class FarmTasks : public tw::Component {
    TW_COMPONENT(FarmTasks, tw::Component)
public:
    std::vector<tw::Ref<Sliderfilling>> bars;
    std::vector<tw::Ref<tw::GameObject>> tools;
    std::vector<tw::Ref<tw::GameObject>> zones;
    std::vector<tw::Ref<tw::GameObject>> destinations;
    std::vector<tw::Ref<tw::GameObject>> doneLooks;
    std::vector<std::string> taskTexts;
    tw::Ref<tw::Text> taskLabel;
    tw::Ref<FarmingToolControle> hitch;

    /// The task in hand (0 first); the number of tasks once all are done.
    int currentTask() const { return current_; }
    bool allDone() const { return current_ >= taskCount(); }
    int taskCount() const { return static_cast<int>(bars.size()); }

    static void describe(tw::TypeBuilder<FarmTasks>& t);

protected:
    void start() override;
    void update() override;

private:
    /// Shows what belongs to task `task` (or hides it).
    void showTask(int task, bool on);
    void finishTask(int task);
    template <class T>
    static T* at(const std::vector<tw::Ref<T>>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].get() : nullptr;
    }

    int current_ = 0;
};
