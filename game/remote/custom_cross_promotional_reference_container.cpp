/*
 * Connects callers to the parts of each cross-promotion list by its number. Opening the native
 * panel hands the number to the panel and its trigger and then switches both on, while the two
 * lookups return a list's catalogue or house ad. The arrays are indexed by the same zero-based
 * number, so their order in the scene has to agree.
 */
#include "game/remote/custom_cross_promotional_reference_container.hpp"

#include "engine/core/errors.hpp"
#include "game/remote/custom_native_advance_ad_auto_loader.hpp"
#include "game/remote/show_native_chartboost.hpp"

void CustomCrossPromotionalReferenceContainer::describe(tw::TypeBuilder<CustomCrossPromotionalReferenceContainer>& t) {
    t.field("jsonParsersArray", &CustomCrossPromotionalReferenceContainer::jsonParsersArray)
        .field("chartboostManagersArray", &CustomCrossPromotionalReferenceContainer::chartboostManagersArray)
        .field("customNativeAdvanceAdAutoLoader", &CustomCrossPromotionalReferenceContainer::customNativeAdvanceAdAutoLoader)
        .field("currentPlateform", &CustomCrossPromotionalReferenceContainer::currentPlateform)
        .op("ShowCustomNativePanel", &CustomCrossPromotionalReferenceContainer::ShowCustomNativePanel);
}

// The number is passed on unchecked here; the range tests are in catalogue and houseAd.
void CustomCrossPromotionalReferenceContainer::ShowCustomNativePanel(int customPrmotionalListNo) {
    CustomNativeAdvanceAdAutoLoader& panel = *customNativeAdvanceAdAutoLoader;
    panel.customPrmotionalListNo = customPrmotionalListNo;
    // The trigger is searched for once and then remembered, so later calls reuse it.
    if (!showNativeChartboostScript) {
        // The panel is closed (inactive) when it is first opened, so its children are searched
        // whether active or not; the trigger is switched on below in any case.
        if (auto* trigger = panel.gameObject().getComponentInChildren<ShowNativeChartboost>(true)) showNativeChartboostScript = trigger;
    }
    ShowNativeChartboost& trigger = *showNativeChartboostScript;  // none among the panel's children: a set-up error
    trigger.customPrmotionalListNo = customPrmotionalListNo;
    // Both numbers are set before either object is switched on, so code that runs on activation
    // already finds the chosen list.
    trigger.gameObject().setActive(true);
    panel.gameObject().setActive(true);
}

JsonParsing& CustomCrossPromotionalReferenceContainer::catalogue(int listNo) const {
    // With two parsers, 0 and 1 pass while -1 and 2 throw. The sign is tested before the cast
    // because size_t cannot hold a negative number.
    if (listNo < 0 || static_cast<std::size_t>(listNo) >= jsonParsersArray.size())
        throw tw::SceneSetupError("no catalogue for promotion list " + std::to_string(listNo));
    return *jsonParsersArray[static_cast<std::size_t>(listNo)];
}

ChartboostManager& CustomCrossPromotionalReferenceContainer::houseAd(int listNo) const {
    // Tested against its own array, so a list can have a catalogue and still throw here when no
    // house ad is set up for it.
    if (listNo < 0 || static_cast<std::size_t>(listNo) >= chartboostManagersArray.size())
        throw tw::SceneSetupError("no house ad for promotion list " + std::to_string(listNo));
    return *chartboostManagersArray[static_cast<std::size_t>(listNo)];
}
