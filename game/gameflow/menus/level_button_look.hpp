#pragma once
// How a level button of level selection looks: while its level is locked (above "unlockLevel")
// it shows its lock mark, once the level was completed its done mark. A tap on a locked button
// (which the button itself ignores) shakes it and shows the notice saying what opens it, for a
// moment. The look is refreshed each time the button is shown.
#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/text.hpp"

class LevelButtonLook : public tw::Component, public tw::PointerEvents {
    TW_COMPONENT(LevelButtonLook, tw::Component)
public:
    /// The button's level, 1 to 10.
    int level = 1;
    tw::Ref<tw::GameObject> lockMark;
    tw::Ref<tw::GameObject> doneMark;
    /// The notice shown on a tap on a locked level (shared by the buttons); its text is written.
    tw::Ref<tw::Text> lockedNotice;
    /// How long the notice stays, seconds of real time.
    float noticeTime = 2.0f;

    /// Whether the level is locked now.
    bool locked() const;
    /// Shows the marks for the stored progress.
    void Refresh();

    void onPointerClick() override;

    static void describe(tw::TypeBuilder<LevelButtonLook>& t);

protected:
    void onEnable() override { Refresh(); }
    void onDisable() override;

private:
    tw::Routine shake();
    tw::Routine hideNoticeLater();

    bool shaking_ = false;
    glm::vec3 home_{0.0f};
};
