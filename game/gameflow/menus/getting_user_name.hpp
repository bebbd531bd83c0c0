#pragma once
// The player's name: the name-entry dialog and the menu greeting "Helo " followed by the name
// saved under "UserName" (empty on the first run).
#include "engine/scene/game_object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

class GettingUserName : public tw::Component {
    TW_COMPONENT(GettingUserName, tw::Component)
public:
    /// Where the player types the name.
    tw::Ref<tw::InputField> inputusername;
    /// The greeting label.
    tw::Ref<tw::Text> txtusername;
    /// The name-entry dialog, the main-menu button group and the greeting panel.
    tw::Ref<tw::GameObject> Dialaogeuseername;
    tw::Ref<tw::GameObject> Dialaogemainmenue;
    tw::Ref<tw::GameObject> panalusername;

    /// The dialog's confirm button: greets with the typed name, saves it and shows the menu
    /// buttons and the greeting.
    void GettingSettingUsername();
    /// Shows the menu buttons and the greeting.
    void HiddinngDialouge();
    /// Shows the name dialog and hides the greeting.
    void ShowingDialouge();

    static void describe(tw::TypeBuilder<GettingUserName>& t);

protected:
    /// Greets with the saved name.
    void start() override;
};
