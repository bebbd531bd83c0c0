/*
 * Shows one promoted game at a time through a timer that keeps rescheduling itself. Enabling picks
 * the list, copies its links and pictures from the catalogue, and starts the cycle if the ad
 * policy and the network allow it. changeGame then either displays its slot and waits, or skips it
 * quickly, and in both cases names the next step to invoke. Picture and link have to change
 * together, since ShowGame opens whatever link the last displayed slot left in GenaricURL.
 */
#include "game/remote/custom_native_ad_auto_loader.hpp"

#include "engine/loop/engine.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/remote/custom_cross_promotional_reference_container.hpp"
#include "game/remote/promotion_download.hpp"
#include "game/remote/promotion_view_copy.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"

namespace {
constexpr double kShowSeconds = 4.0;
constexpr double kSkipSeconds = 0.2;
// Each entry has to match the name of an op registered in describe, because invoke is given the
// step by name.
constexpr const char* kSteps[] = {"ChangeGame1", "ChangeGame2", "ChangeGame3", "ChangeGame4", "ChangeGame5"};
}  // namespace

void CustomNativeAdAutoLoader::describe(tw::TypeBuilder<CustomNativeAdAutoLoader>& t) {
    t.field("customPrmotionalListNo", &CustomNativeAdAutoLoader::customPrmotionalListNo)
        .field("GameImageArray", &CustomNativeAdAutoLoader::GameImageArray)
        .field("IconObject", &CustomNativeAdAutoLoader::IconObject)
        .field("crossButton", &CustomNativeAdAutoLoader::crossButton)
        .field("label", &CustomNativeAdAutoLoader::label)
        .op("showIcons", &CustomNativeAdAutoLoader::showIcons)
        .op("HideIcons", &CustomNativeAdAutoLoader::HideIcons)
        .op("ShowGame", &CustomNativeAdAutoLoader::ShowGame)
        .op("ShowGameWithId", &CustomNativeAdAutoLoader::ShowGameWithId)
        .op("CustomNativeIconClicked", &CustomNativeAdAutoLoader::CustomNativeIconClicked)
        .op("ChangeGame1", &CustomNativeAdAutoLoader::ChangeGame1)
        .op("ChangeGame2", &CustomNativeAdAutoLoader::ChangeGame2)
        .op("ChangeGame3", &CustomNativeAdAutoLoader::ChangeGame3)
        .op("ChangeGame4", &CustomNativeAdAutoLoader::ChangeGame4)
        .op("ChangeGame5", &CustomNativeAdAutoLoader::ChangeGame5);
}

void CustomNativeAdAutoLoader::copyFromCatalogue() { copyLinksAndPictures(promotionCatalogue(listNoToGo_), gameUrls_, GameImageArray); }

void CustomNativeAdAutoLoader::onEnable() {
    // The list has to be chosen before the copy, which reads listNoToGo_.
    choosePromotionList(customPrmotionalListNo, listNoToGo_);
    copyFromCatalogue();
    const AdPolicy* policy = liveService<AdPolicy>(engine());
    if (policy != nullptr && policy->showCustomNativeAds()) showIcons();
}

void CustomNativeAdAutoLoader::onDisable() {
    // Drops the pending step, so the cycle does not run on while the view is disabled.
    cancelInvoke();
    switchIcon(false);
}

void CustomNativeAdAutoLoader::switchIcon(bool on) {
    for (const tw::Ref<tw::GameObject>* part : {&IconObject, &crossButton, &label})
        if (*part) (*part)->setActive(on);
}

void CustomNativeAdAutoLoader::showIcons() {
    if (!internetAvailable(engine())) return;
    switchIcon(true);
    ChangeGame1();
}

void CustomNativeAdAutoLoader::HideIcons() { switchIcon(false); }

void CustomNativeAdAutoLoader::changeGame(int game) {
    const auto slot = static_cast<std::size_t>(game - 1);
    // The game number is also the index of its successor, as kSteps starts at 0: game 2 gives
    // kSteps[2], "ChangeGame3", and game 5 gives 5 % 5 = 0, "ChangeGame1".
    const char* next = kSteps[game % 5];
    // When the slot has no picture, GenaricURL and the visible picture are left alone, so the
    // previous game stays on display through the skips.
    if (holdsPicture(GameImageArray, slot)) {
        GenaricURL = gameUrls_[slot];
        for (std::size_t i = 0; i < GameImageArray.size(); ++i)
            if (GameImageArray[i]) GameImageArray[i]->gameObject().setActive(i == slot);
        invoke(next, kShowSeconds);
        return;
    }
    // The last two steps pick up pictures that reached the catalogue after the view's copy.
    if (game >= 4) copyFromCatalogue();
    // With no pictures at all, a full round takes 5 × 0.2 = 1 second and copies from the catalogue
    // twice, after steps 4 and 5.
    invoke(next, kSkipSeconds);
}

void CustomNativeAdAutoLoader::ChangeGame1() { changeGame(1); }
void CustomNativeAdAutoLoader::ChangeGame2() { changeGame(2); }
void CustomNativeAdAutoLoader::ChangeGame3() { changeGame(3); }
void CustomNativeAdAutoLoader::ChangeGame4() { changeGame(4); }
void CustomNativeAdAutoLoader::ChangeGame5() { changeGame(5); }

void CustomNativeAdAutoLoader::ShowGame() {
    DebugLogExtensions::Log("GenaricURL" + GenaricURL, false);
    openPromotionLink(engine(), GenaricURL);
}

void CustomNativeAdAutoLoader::ShowGameWithId(int id) {
    // The range check also keeps the index valid: ids 0 to 3 read links 1 to 4.
    if (id < 0 || id > 3) return;
    openPromotionLink(engine(), gameUrls_[static_cast<std::size_t>(id)]);
}

void CustomNativeAdAutoLoader::CustomNativeIconClicked() {
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    if (container == nullptr) throw tw::SceneSetupError("no CustomCrossPromotionalReferenceContainer in the loaded scenes");
    container->ShowCustomNativePanel(customPrmotionalListNo);
}
