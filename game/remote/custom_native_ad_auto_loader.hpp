#pragma once
// The rotating icon ad of one promotion list (in the menu and in play): one game at a time,
// four seconds each, games without a picture skipped at 0.2-second steps. It shows only when the
// ad policy allows the studio's promotions and the device reports network reachability; a click
// opens the full promotion panel of the same list.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/remote/custom_promotion_view.hpp"

class CustomNativeAdAutoLoader : public CustomPromotionView {
    TW_COMPONENT(CustomNativeAdAutoLoader, CustomPromotionView)
public:
    /// The list this view shows (0 or 1; any other value keeps the last valid list).
    int customPrmotionalListNo = 0;
    /// Five picture slots, one per game.
    std::vector<tw::Ref<tw::Image>> GameImageArray;
    /// The icon, its close button and its caption.
    tw::Ref<tw::GameObject> IconObject;
    tw::Ref<tw::GameObject> crossButton;
    tw::Ref<tw::GameObject> label;

    /// With network reachability: shows the icon, close button and caption and starts the cycle.
    void showIcons();
    /// Hides the icon, close button and caption (the cycle goes on).
    void HideIcons();
    /// Logs and opens the link of the game on display.
    void ShowGame();
    /// Opens link `id` + 1 (id 0 to 3); any other id does nothing.
    void ShowGameWithId(int id);
    /// Opens the full panel of the same list.
    void CustomNativeIconClicked();
    /// The cycle's steps, one per game.
    void ChangeGame1();
    void ChangeGame2();
    void ChangeGame3();
    void ChangeGame4();
    void ChangeGame5();

    void HideCustomPromotion() override { HideIcons(); }

    /// The list in use.
    int listNoToGo() const { return listNoToGo_; }
    /// The link of the game on display.
    const std::string& genaricUrl() const { return GenaricURL; }
    /// The copied links 1 to 5.
    const std::array<std::string, 5>& gameUrls() const { return gameUrls_; }

    static void describe(tw::TypeBuilder<CustomNativeAdAutoLoader>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void changeGame(int game);
    void copyFromCatalogue();
    void switchIcon(bool on);

    int listNoToGo_ = 0;
    std::string GenaricURL;
    std::array<std::string, 5> gameUrls_;
};
