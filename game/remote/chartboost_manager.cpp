/*
 * Fetches the house-ad file and then one picture, as routines that wait for their requests without
 * blocking the game. The file's answer picks the game, and the store link and the picture address
 * follow from that one choice. The panel methods read the results: isImageDownloaded decides
 * between showing the panel and trying the picture again, and GameURL is opened by the button. A
 * failed step is logged or dropped and leaves the earlier state in place.
 */
#include "game/remote/chartboost_manager.hpp"

#include <memory>

#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/remote/promotion_download.hpp"
#include "game/remote/promotion_files.hpp"
#include "game/remote/promotion_picture.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"

namespace {
/// The running app's package identifier: the deployment's, else the game's own constant.
std::string ownPackage(const tw::Engine& engine) {
    // Both a missing configuration service and an empty identifier lead to the constant.
    if (const auto* config = engine.service<tw::GameConfig>(); config != nullptr && !config->app.packageId.empty())
        return config->app.packageId;
    return Constant::Package_Name;
}
}  // namespace

void ChartboostManager::describe(tw::TypeBuilder<ChartboostManager>& t) {
    t.field("serverlink", &ChartboostManager::serverlink)
        .field("ChartboostImageLink", &ChartboostManager::ChartboostImageLink)
        .field("ChartboostSecondImageLink", &ChartboostManager::ChartboostSecondImageLink)
        .field("ChartboostImage", &ChartboostManager::ChartboostImage)
        .field("ChartboostBg", &ChartboostManager::ChartboostBg)
        .op("showchartBoost", &ChartboostManager::showchartBoost)
        .op("GoToPlayStore", &ChartboostManager::GoToPlayStore)
        .op("CloseChartBoost", &ChartboostManager::CloseChartBoost);
}

void ChartboostManager::start() {
    // The addresses are resolved in place and before the routine starts, since both downloads read
    // these fields directly.
    serverlink = promotionAddress(engine(), serverlink);
    ChartboostImageLink = promotionAddress(engine(), ChartboostImageLink);
    ChartboostSecondImageLink = promotionAddress(engine(), ChartboostSecondImageLink);
    startRoutine(downloadHouseAd());
}

tw::Routine ChartboostManager::downloadHouseAd() {
    if (!internetAvailable(engine())) {
        co_await tw::wait::nextFrame();
        co_return;
    }
    const std::shared_ptr<tw::HttpRequest> request = promotionHttp(engine()).getText(serverlink, poster(), {});
    // The lambda holds its own reference to the request, which keeps it alive for as long as the
    // wait polls it.
    auto finished = [request] { return request->isDone(); };
    co_await tw::wait::until(finished);
    std::string error;
    const std::optional<HouseAdFile> file = readPromotionFile(*request, parseHouseAd, error);
    if (!file) {
        DebugLogExtensions::Log(error, false);
        co_return;
    }
    // True when the first promoted game is another app. If the file names this app, the flag turns
    // false, and Gameurl2 goes with the second picture.
    firstChartboostImageFlag = file->FirstGameBundleID != ownPackage(engine());
    GameURL = firstChartboostImageFlag ? file->Gameurl1 : file->Gameurl2;
    // Started last, because the picture routine chooses its address by the flag set above.
    startRoutine(downloadPicture());
}

tw::Routine ChartboostManager::downloadPicture() {
    if (!internetAvailable(engine())) {
        DebugLogExtensions::Log("internet is not available for images downloading", false);
        co_return;
    }
    const std::string url = firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
    const std::shared_ptr<tw::HttpRequest> request = promotionHttp(engine()).getPicture(url, poster(), {});
    auto finished = [request] { return request->isDone(); };
    co_await tw::wait::until(finished);
    if (!request->succeeded()) {
        DebugLogExtensions::Log(request->error(), false);
        // isImageDownloaded stays false here, so the next showchartBoost tries the picture again.
        co_return;
    }
    // The sprite is set before the flag, so a true flag means that the panel has its picture.
    ChartboostImage->sprite = keepPromotionPicture(engine(), request->picture());
    isImageDownloaded = true;
}

void ChartboostManager::showchartBoost() {
    // Asked even when the picture is already there, so the panel stays closed while offline.
    if (!internetAvailable(engine())) {
        DebugLogExtensions::Log("internet is not available", false);
        return;
    }
    if (isImageDownloaded) {
        ChartboostBg->setActive(true);
        return;
    }
    // Only the picture is requested again, not the house-ad file. The panel does not open when it
    // arrives; that takes another call.
    startRoutine(downloadPicture());
}

void ChartboostManager::GoToPlayStore() {
    ChartboostBg->setActive(false);
    openPromotionLink(engine(), GameURL);
}

void ChartboostManager::CloseChartBoost() { ChartboostBg->setActive(false); }
