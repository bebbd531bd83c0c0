/*
 * Drives the menu's sliding parts through one helper, move(), which starts a tween and returns at
 * once. At start the stored "NameEnter" flag decides between the name dialog and the button
 * entrance. The entrance is a routine because its buttons start one after another; the other
 * motions start together in the call that asks for them.
 */
#include "game/gameflow/menus/menu_tween_animation.hpp"

#include "engine/loop/engine.hpp"
#include "engine/tween/tweens.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

namespace {
constexpr const char* kNameEnter = GameFlowKeys::NameEnter;
}  // namespace

// The object is dereferenced right away, so the reference must be set before any motion that uses
// it. `to` is a local position, relative to the object's parent.
void MenuTweenAnimation::move(const tw::Ref<tw::GameObject>& object, glm::vec3 to, double seconds, tw::Ease ease) {
    tw::tweens(engine()).moveLocal(*object, to, seconds, ease);
}

void MenuTweenAnimation::start() {
    // Has to come before the call below, which reaches the menu group and the greeting through
    // `gun` on later visits.
    gun = engine().findObjectOfType<GettingUserName>();
    ShowingUsernameDialouge();
}

void MenuTweenAnimation::ShowingUsernameDialouge() {
    // An absent flag reads as 0 and counts as the first visit.
    if (engine().prefs().getInt(kNameEnter, 0) != 0) {
        gun->Dialaogemainmenue->setActive(true);
        gun->panalusername->setActive(true);
        ShowingMainmenueDialouge();
        return;
    }
    ShowingUsernameDialougeAgain();
}

void MenuTweenAnimation::ShowingUsernameDialougeAgain() {
    move(Dialaogeusername, DialaogeusernameOnPos, 1.0, tw::Ease::OutBounce);
    // Recorded as soon as the slide starts, not when a name is confirmed: a player who leaves
    // without typing one still gets the entrance next time.
    engine().prefs().setInt(kNameEnter, 1);
}

void MenuTweenAnimation::HiddinngUsernameDialouge() { move(Dialaogeusername, DialaogeusernameOffPos, 1.0, tw::Ease::Linear); }

void MenuTweenAnimation::ShowingMainmenueDialouge() {
    // The routine and the group's slide overlap: the group travels for 1 s while the first buttons
    // are already moving inside it.
    startRoutine(entrance());
    move(Dialaogemainmenue, DialaogemainmenueOnPos, 1.0, tw::Ease::Linear);
}

// Counting the waits alone, the buttons start at 0.01, 0.51, 1.01 and 1.51 s. Each moves for 1 s,
// so neighbours overlap by half a second and the last settles at about 2.5 s. The waits set only
// the starts; no step waits for a motion to end.
tw::Routine MenuTweenAnimation::entrance() {
    co_await tw::wait::seconds(0.01);
    move(Moreappsbtn, MoreappsbtnOnPos, 1.0, tw::Ease::Spring);
    co_await tw::wait::seconds(0.5);
    move(RateUsbtn, RateUsbtnOnPos, 1.0, tw::Ease::OutBounce);
    co_await tw::wait::seconds(0.5);
    move(Settingbtn, SettingbtnOnPos, 1.0, tw::Ease::OutBounce);
    co_await tw::wait::seconds(0.5);
    move(Playbtn, PlaybtnOnPos, 1.0, tw::Ease::OutBounce);
}

void MenuTweenAnimation::HiddinngMainmenueDialouge() {
    move(Dialaogemainmenue, DialaogemainmenueOffPos, 1.0, tw::Ease::Linear);
    ResetPlaybtn();
}

// All four start together but take different times: the play button arrives after 1 s, the rate
// button last, after 3 s.
void MenuTweenAnimation::ResetPlaybtn() {
    move(Moreappsbtn, MoreappsbtnOffPos, 2.0, tw::Ease::Spring);
    move(RateUsbtn, RateUsbtnOffPos, 3.0, tw::Ease::OutBounce);
    move(Settingbtn, SettingbtnOffPos, 2.0, tw::Ease::OutBounce);
    move(Playbtn, PlaybtnOffPos, 1.0, tw::Ease::OutBounce);
}

void MenuTweenAnimation::ShowingSettinDialouge() { move(SettingDialouge, SettingDialougeOnPos, 1.0, tw::Ease::OutBounce); }

void MenuTweenAnimation::HiddinngSettingDialouge() { move(SettingDialouge, SettingDialougeOffPos, 1.0, tw::Ease::OutBounce); }

// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was. `gun` is not listed because start() looks it up.
void MenuTweenAnimation::describe(tw::TypeBuilder<MenuTweenAnimation>& t) {
    using Self = MenuTweenAnimation;
    t.field("Playbtn", &Self::Playbtn)
        .field("Settingbtn", &Self::Settingbtn)
        .field("RateUsbtn", &Self::RateUsbtn)
        .field("Moreappsbtn", &Self::Moreappsbtn)
        .field("SettingDialouge", &Self::SettingDialouge)
        .field("Dialaogeusername", &Self::Dialaogeusername)
        .field("Dialaogemainmenue", &Self::Dialaogemainmenue)
        .field("PlaybtnOnPos", &Self::PlaybtnOnPos)
        .field("SettingbtnOnPos", &Self::SettingbtnOnPos)
        .field("RateUsbtnOnPos", &Self::RateUsbtnOnPos)
        .field("MoreappsbtnOnPos", &Self::MoreappsbtnOnPos)
        .field("SettingDialougeOnPos", &Self::SettingDialougeOnPos)
        .field("DialaogeusernameOnPos", &Self::DialaogeusernameOnPos)
        .field("DialaogemainmenueOnPos", &Self::DialaogemainmenueOnPos)
        .field("PlaybtnOffPos", &Self::PlaybtnOffPos)
        .field("SettingbtnOffPos", &Self::SettingbtnOffPos)
        .field("RateUsbtnOffPos", &Self::RateUsbtnOffPos)
        .field("MoreappsbtnOffPos", &Self::MoreappsbtnOffPos)
        .field("SettingDialougeOffPos", &Self::SettingDialougeOffPos)
        .field("DialaogeusernameOffPos", &Self::DialaogeusernameOffPos)
        .field("DialaogemainmenueOffPos", &Self::DialaogemainmenueOffPos)
        .op("ShowingUsernameDialouge", &Self::ShowingUsernameDialouge)
        .op("ShowingUsernameDialougeAgain", &Self::ShowingUsernameDialougeAgain)
        .op("HiddinngUsernameDialouge", &Self::HiddinngUsernameDialouge)
        .op("ShowingMainmenueDialouge", &Self::ShowingMainmenueDialouge)
        .op("HiddinngMainmenueDialouge", &Self::HiddinngMainmenueDialouge)
        .op("ResetPlaybtn", &Self::ResetPlaybtn)
        .op("ShowingSettinDialouge", &Self::ShowingSettinDialouge)
        .op("HiddinngSettingDialouge", &Self::HiddinngSettingDialouge);
}
