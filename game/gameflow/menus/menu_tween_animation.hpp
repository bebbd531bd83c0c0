#pragma once
// The main menu's motions: the entrance of the menu buttons, the name dialog (offered once per
// install: the first visit slides it in and records "NameEnter"; later visits go straight to
// the entrance) and the settings dialog. Every motion moves an object's local position to one
// of its two designer-set positions (on screen, off screen) over a time along an easing curve,
// starting at once and running on its own.
#include <glm/vec3.hpp>

#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/easing.hpp"
#include "game/gameflow/menus/getting_user_name.hpp"

class MenuTweenAnimation : public tw::Component {
    TW_COMPONENT(MenuTweenAnimation, tw::Component)
public:
    tw::Ref<tw::GameObject> Playbtn;
    tw::Ref<tw::GameObject> Settingbtn;
    tw::Ref<tw::GameObject> RateUsbtn;
    tw::Ref<tw::GameObject> Moreappsbtn;
    tw::Ref<tw::GameObject> SettingDialouge;
    tw::Ref<tw::GameObject> Dialaogeusername;
    tw::Ref<tw::GameObject> Dialaogemainmenue;

    glm::vec3 PlaybtnOnPos{0.0f};
    glm::vec3 SettingbtnOnPos{0.0f};
    glm::vec3 RateUsbtnOnPos{0.0f};
    glm::vec3 MoreappsbtnOnPos{0.0f};
    glm::vec3 SettingDialougeOnPos{0.0f};
    glm::vec3 DialaogeusernameOnPos{0.0f};
    glm::vec3 DialaogemainmenueOnPos{0.0f};

    glm::vec3 PlaybtnOffPos{0.0f};
    glm::vec3 SettingbtnOffPos{0.0f};
    glm::vec3 RateUsbtnOffPos{0.0f};
    glm::vec3 MoreappsbtnOffPos{0.0f};
    glm::vec3 SettingDialougeOffPos{0.0f};
    glm::vec3 DialaogeusernameOffPos{0.0f};
    glm::vec3 DialaogemainmenueOffPos{0.0f};

    /// The scene's name dialog and greeting, found at start.
    tw::Ref<GettingUserName> gun;

    /// After the first visit: the menu buttons, the greeting and the entrance. On the first:
    /// the name dialog slides in (out-bounce, 1 s) and "NameEnter" is recorded.
    void ShowingUsernameDialouge();
    /// The name dialog slides in again and "NameEnter" is recorded.
    void ShowingUsernameDialougeAgain();
    /// The name dialog slides out (linear, 1 s).
    void HiddinngUsernameDialouge();
    /// The entrance sequence, and the menu button group slides in (linear, 1 s).
    void ShowingMainmenueDialouge();
    /// The menu button group slides out (linear, 1 s), then ResetPlaybtn.
    void HiddinngMainmenueDialouge();
    /// Every menu button slides to its off position.
    void ResetPlaybtn();
    /// The settings dialog slides in (out-bounce, 1 s).
    void ShowingSettinDialouge();
    /// The settings dialog slides out (out-bounce, 1 s).
    void HiddinngSettingDialouge();

    static void describe(tw::TypeBuilder<MenuTweenAnimation>& t);

protected:
    /// Finds the scene's GettingUserName, then ShowingUsernameDialouge.
    void start() override;

private:
    void move(const tw::Ref<tw::GameObject>& object, glm::vec3 to, double seconds, tw::Ease ease);
    /// The buttons one after the other, half a second apart (game time).
    tw::Routine entrance();
};
