/*
 * Loads one promotion list from the server over the designer's values and serves it to the views.
 * start completes the addresses and then launches three independent routines, for links, for texts
 * and for pictures, which may finish in any order. Each one waits for its request without blocking
 * the frame and writes into the public fields only after success, so readers see either the old
 * value or the new one. The small view runs apart from this: ChangeGame1 to ChangeGame3 call
 * showOnly, which schedules the next of them by name.
 */
#include "game/remote/json_parsing.hpp"

#include <memory>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/link_opener.hpp"
#include "game/remote/promotion_download.hpp"
#include "game/remote/promotion_picture.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"

void JsonParsing::describe(tw::TypeBuilder<JsonParsing>& t) {
    t.field("ServerUrlForLinks", &JsonParsing::ServerUrlForLinks)
        .field("ServerUrlForNameAndDescription", &JsonParsing::ServerUrlForNameAndDescription)
        .field("Game1UrlWithoutInternet", &JsonParsing::Game1UrlWithoutInternet)
        .field("Game2UrlWithoutInternet", &JsonParsing::Game2UrlWithoutInternet)
        .field("Game3UrlWithoutInternet", &JsonParsing::Game3UrlWithoutInternet)
        .field("Game4UrlWithoutInternet", &JsonParsing::Game4UrlWithoutInternet)
        .field("Game5UrlWithoutInternet", &JsonParsing::Game5UrlWithoutInternet)
        .field("GameImagesURLs", &JsonParsing::GameImagesURLs)
        .field("GameImageArray", &JsonParsing::GameImageArray)
        .field("IconObject", &JsonParsing::IconObject)
        .field("gameNames", &JsonParsing::gameNames)
        .field("gameDescriptions", &JsonParsing::gameDescriptions)
        .op("DownloadImagesHandler", &JsonParsing::DownloadImagesHandler)
        .op("showIcons", &JsonParsing::showIcons)
        .op("HideIcons", &JsonParsing::HideIcons)
        .op("ShowGame", &JsonParsing::ShowGame)
        .op("ChangeGame1", &JsonParsing::ChangeGame1)
        .op("ChangeGame2", &JsonParsing::ChangeGame2)
        .op("ChangeGame3", &JsonParsing::ChangeGame3);
}

void JsonParsing::start() {
    // Addresses are completed before the routines start, because the routines read these fields.
    // An address that has already been given its scheme passes through unchanged.
    ServerUrlForLinks = promotionAddress(engine(), ServerUrlForLinks);
    ServerUrlForNameAndDescription = promotionAddress(engine(), ServerUrlForNameAndDescription);
    for (std::string& address : GameImagesURLs) address = promotionAddress(engine(), address);
    DebugLogExtensions::Log("start from json parsing", false);
    startRoutine(downloadLinks());
    startRoutine(downloadNamesAndDescriptions());
    startRoutine(downloadPictures());
}

tw::Routine JsonParsing::downloadLinks() {
    if (!internetAvailable(engine())) {
        co_await tw::wait::nextFrame();
        co_return;
    }
    const std::shared_ptr<tw::HttpRequest> request = promotionHttp(engine()).getText(ServerUrlForLinks, poster(), {});
    // The lambda holds its own reference to the request, so the request lives as long as something
    // may still ask whether it is done.
    auto finished = [request] { return request->isDone(); };
    co_await tw::wait::until(finished);
    std::string error;
    // Covers both kinds of failure, a request that did not succeed and a body that does not parse;
    // either way error holds the text to log.
    const std::optional<PromotionLinksFile> file = readPromotionFile(*request, parsePromotionLinks, error);
    if (!file) {
        DebugLogExtensions::Log(error, false);
        co_return;
    }
    // All four links are replaced together, and a key the file left out overwrites the designer's
    // link as well. Game5UrlWithoutInternet is not touched, since the file has only four links.
    Game1UrlWithoutInternet = file->Gameurl[0];
    Game2UrlWithoutInternet = file->Gameurl[1];
    Game3UrlWithoutInternet = file->Gameurl[2];
    Game4UrlWithoutInternet = file->Gameurl[3];
}

tw::Routine JsonParsing::downloadNamesAndDescriptions() {
    if (!internetAvailable(engine())) {
        co_await tw::wait::nextFrame();
        co_return;
    }
    const std::shared_ptr<tw::HttpRequest> request = promotionHttp(engine()).getText(ServerUrlForNameAndDescription, poster(), {});
    auto finished = [request] { return request->isDone(); };
    co_await tw::wait::until(finished);
    std::string error;
    const std::optional<PromotionNamesFile> file = readPromotionFile(*request, parsePromotionNames, error);
    if (!file) {
        DebugLogExtensions::Log(error, false);
        co_return;
    }
    // Names first, then descriptions; the copy ends at the first entry the designer did not make.
    for (std::size_t i = 0; i < 4; ++i) {
        // Returning here also skips the descriptions: with three names made, entries 0 to 2 are
        // filled and the routine ends at i = 3.
        if (i >= gameNames.size()) co_return;
        gameNames[i] = file->GameName[i];
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (i >= gameDescriptions.size()) co_return;
        gameDescriptions[i] = file->GameDesc[i];
    }
}

tw::Routine JsonParsing::downloadPictures() {
    if (!internetAvailable(engine())) {
        DebugLogExtensions::Log("internet is not available for images downloading", false);
        co_await tw::wait::nextFrame();
        co_return;
    }
    // The addresses as they stand now: a designer's change during the downloads starts anew.
    const std::vector<std::string> urls = GameImagesURLs;
    // One request at a time: the next picture is asked for only after the previous one has
    // finished, so slots fill in game order.
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const std::shared_ptr<tw::HttpRequest> request = promotionHttp(engine()).getPicture(urls[i], poster(), {});
        auto finished = [request] { return request->isDone(); };
        co_await tw::wait::until(finished);
        // A failed picture costs only its own slot, which keeps its old sprite; the loop goes on
        // with the next address.
        if (!request->succeeded()) {
            DebugLogExtensions::Log(request->error(), false);
            continue;
        }
        // The slot is checked after the wait, against the array as it is now, because the array
        // can change while the download runs. It also covers lists with more addresses than slots.
        if (i >= GameImageArray.size() || !GameImageArray[i]) {
            DebugLogExtensions::Log("no picture slot " + std::to_string(i) + " for " + urls[i], false);
            continue;
        }
        // The slot stores what keepPromotionPicture returns, and a non-empty sprite is what
        // slotHoldsPicture tests for.
        GameImageArray[i]->sprite = keepPromotionPicture(engine(), request->picture());
    }
}

// Fetches only the pictures again, from the current GameImagesURLs; links, names and descriptions
// stay as they are.
void JsonParsing::DownloadImagesHandler() { startRoutine(downloadPictures()); }

void JsonParsing::showIcons() {
    if (!internetAvailable(engine())) return;
    IconObject->setActive(true);
    ChangeGame1();
}

void JsonParsing::HideIcons() { IconObject->setActive(false); }

void JsonParsing::ShowGame() {
    DebugLogExtensions::Log("GenaricURL" + GenaricURL, false);
    openPromotionLink(engine(), GenaricURL);
}

// Makes `game` (counted from 1) the one on display and schedules `next`, which has to be the name
// of an op registered in describe. No picture is needed: a game whose slot is still empty gets its
// four seconds like the others.
void JsonParsing::showOnly(int game, const std::string& link, const char* step, const char* next) {
    DebugLogExtensions::Log(step, false);
    GenaricURL = link;
    // Slots count from 0 and games from 1, so game 3 switches on slot 2 and switches off every
    // other one.
    for (std::size_t i = 0; i < GameImageArray.size(); ++i)
        if (GameImageArray[i]) GameImageArray[i]->gameObject().setActive(static_cast<int>(i) == game - 1);
    invoke(next, 4.0);
}

void JsonParsing::ChangeGame1() { showOnly(1, Game1UrlWithoutInternet, "ChangeGame1", "ChangeGame2"); }
void JsonParsing::ChangeGame2() { showOnly(2, Game2UrlWithoutInternet, "ChangeGame2", "ChangeGame3"); }
// Leads back to game 1, which closes the cycle; games 4 and 5 are not part of it.
void JsonParsing::ChangeGame3() { showOnly(3, Game3UrlWithoutInternet, "ChangeGame3", "ChangeGame1"); }

const std::string& JsonParsing::gameUrl(int n) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    switch (n) {
    case 1: return Game1UrlWithoutInternet;
    case 2: return Game2UrlWithoutInternet;
    case 3: return Game3UrlWithoutInternet;
    case 4: return Game4UrlWithoutInternet;
    case 5: return Game5UrlWithoutInternet;
    default: return none;
    }
}

bool JsonParsing::slotHoldsPicture(std::size_t index) const {
    // The order matters: the bounds test guards the element access, and the test for a set
    // reference guards the read of its sprite.
    return index < GameImageArray.size() && GameImageArray[index] && !GameImageArray[index]->sprite.empty();
}
