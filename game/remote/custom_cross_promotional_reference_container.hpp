#pragma once
// The hub the cross-promotion views find the catalogue through: the catalogue (JsonParsing) and
// the house ad (ChartboostManager) of each promotion list, indexed by CustomPrmotionalListNo,
// and the full promotion panel.
#include <vector>

#include "game/gameflow/base/singleton.hpp"
#include "game/remote/chartboost_manager.hpp"
#include "game/remote/json_parsing.hpp"

class CustomNativeAdvanceAdAutoLoader;
class ShowNativeChartboost;

/// The store platform of the build.
enum class CurrentPlateform { Android = 0, IOS = 1, Amazon = 2 };

class CustomCrossPromotionalReferenceContainer : public Singleton<CustomCrossPromotionalReferenceContainer> {
    TW_COMPONENT(CustomCrossPromotionalReferenceContainer, Singleton<CustomCrossPromotionalReferenceContainer>)
public:
    /// The catalogue of each list (index 0: ListNo1, 1: ListNo2).
    std::vector<tw::Ref<JsonParsing>> jsonParsersArray;
    /// The house ad of each list, same index.
    std::vector<tw::Ref<ChartboostManager>> chartboostManagersArray;
    /// The full promotion panel.
    tw::Ref<CustomNativeAdvanceAdAutoLoader> customNativeAdvanceAdAutoLoader;
    /// The store platform of the build (0 Android, 1 iOS, 2 Amazon).
    int currentPlateform = static_cast<int>(CurrentPlateform::Android);

    /// Opens the full panel for list `customPrmotionalListNo`: the panel's list is set, the
    /// house-ad trigger among the panel's children (looked up once, active or not) gets the same list and
    /// is switched on, then the panel. Throws SceneSetupError when the panel holds no trigger.
    void ShowCustomNativePanel(int customPrmotionalListNo);

    /// The catalogue of list `listNo`; throws SceneSetupError when the designer set none.
    JsonParsing& catalogue(int listNo) const;
    /// The house ad of list `listNo`; throws SceneSetupError when the designer set none.
    ChartboostManager& houseAd(int listNo) const;

    static void describe(tw::TypeBuilder<CustomCrossPromotionalReferenceContainer>& t);

private:
    tw::Ref<ShowNativeChartboost> showNativeChartboostScript;
};
