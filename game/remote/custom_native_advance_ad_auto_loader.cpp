/*
 * Fills a panel with all games of a list and keeps refreshing it until the pictures are in.
 * Enabling picks the list, copies links, pictures and texts from the catalogue, shows what is
 * there and schedules the recheck. Each recheck copies and shows again, then reschedules itself
 * only while one of the first four pictures is missing. Disabling cancels that timer and hides the
 * content.
 */
#include "game/remote/custom_native_advance_ad_auto_loader.hpp"

#include "engine/loop/engine.hpp"
#include "game/remote/promotion_download.hpp"
#include "game/remote/promotion_view_copy.hpp"
#include "game/util/internet_available.hpp"

namespace {
constexpr double kRecheckSeconds = 1.0;

// Copies as many entries as both sides have: four names and three texts fill the three texts.
// Unset text elements are passed over.
void copyTexts(const std::vector<std::string>& from, std::vector<tw::Ref<tw::Text>>& to) {
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (to[i]) to[i]->text = from[i];
}
}  // namespace

void CustomNativeAdvanceAdAutoLoader::describe(tw::TypeBuilder<CustomNativeAdvanceAdAutoLoader>& t) {
    t.field("customPrmotionalListNo", &CustomNativeAdvanceAdAutoLoader::customPrmotionalListNo)
        .field("GameImageArray", &CustomNativeAdvanceAdAutoLoader::GameImageArray)
        .field("GameNamesArray", &CustomNativeAdvanceAdAutoLoader::GameNamesArray)
        .field("GameDescriptionArray", &CustomNativeAdvanceAdAutoLoader::GameDescriptionArray)
        .field("IconObject", &CustomNativeAdvanceAdAutoLoader::IconObject)
        .op("showIcons", &CustomNativeAdvanceAdAutoLoader::showIcons)
        .op("HideIcons", &CustomNativeAdvanceAdAutoLoader::HideIcons)
        .op("ShowGameWithId", &CustomNativeAdvanceAdAutoLoader::ShowGameWithId)
        .op("CheckForAllImagesToDownload", &CustomNativeAdvanceAdAutoLoader::CheckForAllImagesToDownload);
}

void CustomNativeAdvanceAdAutoLoader::copyFromCatalogue() {
    const JsonParsing& catalogue = promotionCatalogue(listNoToGo_);
    copyLinksAndPictures(catalogue, gameUrls_, GameImageArray);
    copyTexts(catalogue.gameNames, GameNamesArray);
    copyTexts(catalogue.gameDescriptions, GameDescriptionArray);
}

void CustomNativeAdvanceAdAutoLoader::onEnable() {
    choosePromotionList(customPrmotionalListNo, listNoToGo_);
    copyFromCatalogue();
    showIcons();
    invoke("CheckForAllImagesToDownload", kRecheckSeconds);
}

void CustomNativeAdvanceAdAutoLoader::onDisable() {
    cancelInvoke();
    if (IconObject) IconObject->setActive(false);
}

void CustomNativeAdvanceAdAutoLoader::showIcons() {
    if (!internetAvailable(engine())) return;
    IconObject->setActive(true);
    // Slots are only switched on here. An empty one keeps its state until a later call finds a
    // picture in it.
    for (std::size_t i = 0; i < GameImageArray.size(); ++i)
        if (holdsPicture(GameImageArray, i)) GameImageArray[i]->gameObject().setActive(true);
}

void CustomNativeAdvanceAdAutoLoader::HideIcons() { IconObject->setActive(false); }

void CustomNativeAdvanceAdAutoLoader::CheckForAllImagesToDownload() {
    const JsonParsing& catalogue = promotionCatalogue(listNoToGo_);
    bool allThere = true;
    // Only slots 0 to 3 count, so a missing fifth picture does not keep the recheck going.
    for (std::size_t i = 0; i < 4; ++i) allThere = allThere && catalogue.slotHoldsPicture(i);
    // The copy runs on the last pass too, so the picture that completes the set still reaches the
    // panel.
    copyFromCatalogue();
    showIcons();
    if (!allThere) invoke("CheckForAllImagesToDownload", kRecheckSeconds);
}

void CustomNativeAdvanceAdAutoLoader::ShowGameWithId(int id) {
    if (id < 0 || id > 3) return;
    openPromotionLink(engine(), gameUrls_[static_cast<std::size_t>(id)]);
}
