#pragma once
// The full promotion panel of one list: every game at once with its picture, name and
// description. While any of the catalogue's first four pictures is missing it copies from the
// catalogue again every second. It shows only while the device reports network reachability.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/remote/custom_promotion_view.hpp"

class CustomNativeAdvanceAdAutoLoader : public CustomPromotionView {
    TW_COMPONENT(CustomNativeAdvanceAdAutoLoader, CustomPromotionView)
public:
    /// The list this panel shows (0 or 1; any other value keeps the last valid list).
    int customPrmotionalListNo = 0;
    /// Picture slots, one per game.
    std::vector<tw::Ref<tw::Image>> GameImageArray;
    /// Name and description texts, one per game.
    std::vector<tw::Ref<tw::Text>> GameNamesArray;
    std::vector<tw::Ref<tw::Text>> GameDescriptionArray;
    /// The panel's content.
    tw::Ref<tw::GameObject> IconObject;

    /// With network reachability: shows the content and every slot that holds a picture.
    void showIcons();
    /// Hides the content.
    void HideIcons();
    /// Opens link `id` + 1 (id 0 to 3); any other id does nothing.
    void ShowGameWithId(int id);
    /// Copies from the catalogue and shows again; repeats in a second while a picture is missing.
    void CheckForAllImagesToDownload();

    void HideCustomPromotion() override { HideIcons(); }

    /// The list in use.
    int listNoToGo() const { return listNoToGo_; }
    /// The copied links 1 to 5.
    const std::array<std::string, 5>& gameUrls() const { return gameUrls_; }

    static void describe(tw::TypeBuilder<CustomNativeAdvanceAdAutoLoader>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void copyFromCatalogue();

    int listNoToGo_ = 0;
    std::array<std::string, 5> gameUrls_;
};
