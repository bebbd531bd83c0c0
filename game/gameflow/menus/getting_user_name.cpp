/*
 * Keeps the greeting label and the stored player name in step. At start the label is built from
 * the saved name; on confirm it is built from the input field, and the same text is then saved for
 * the next start.
 */
#include "game/gameflow/menus/getting_user_name.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

namespace {
constexpr const char* kUserName = GameFlowKeys::UserName;
// The trailing space separates greeting and name, since the name is appended directly.
constexpr const char* kGreeting = "Helo ";
}  // namespace

void GettingUserName::start() { txtusername->text = kGreeting + engine().prefs().getString(kUserName); }

void GettingUserName::GettingSettingUsername() {
    // The text is taken once and used as typed for both label and storage; an empty field
    // therefore stores an empty name and leaves only the greeting.
    const std::string name = inputusername->text();
    txtusername->text = kGreeting + name;
    engine().log().info("user enter" + name);
    engine().prefs().setString(kUserName, name);
    Dialaogemainmenue->setActive(true);
    panalusername->setActive(true);
}

void GettingUserName::HiddinngDialouge() {
    Dialaogemainmenue->setActive(true);
    panalusername->setActive(true);
}

void GettingUserName::ShowingDialouge() {
    engine().log().info("Showing user name dialouge");
    Dialaogeuseername->setActive(true);
    panalusername->setActive(false);
}

void GettingUserName::describe(tw::TypeBuilder<GettingUserName>& t) {
    t.field("inputusername", &GettingUserName::inputusername)
        .field("txtusername", &GettingUserName::txtusername)
        .field("Dialaogeuseername", &GettingUserName::Dialaogeuseername)
        .field("Dialaogemainmenue", &GettingUserName::Dialaogemainmenue)
        .field("panalusername", &GettingUserName::panalusername)
        .op("GettingSettingUsername", &GettingUserName::GettingSettingUsername)
        .op("HiddinngDialouge", &GettingUserName::HiddinngDialouge)
        .op("ShowingDialouge", &GettingUserName::ShowingDialouge);
}
