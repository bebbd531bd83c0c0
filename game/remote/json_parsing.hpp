#pragma once
// The catalogue of one cross-promotion list: store links, names, descriptions and icon pictures
// of up to four games of the studio (a fifth link stays the designer's). When it first runs it
// downloads, side by side, the links file, the names-and-descriptions file and the pictures (one
// after another, in game order); there is no retry, and nothing is stored on the device. Until a
// download arrives the designer's values stand; a failed or unreadable download logs its error
// text and changes nothing. Without network reachability nothing is requested.
//
// The views (CustomNativeAdAutoLoader, CustomNativeAdvanceAdAutoLoader) copy from it; it also
// has a small view of its own that cycles over games 1 to 3, four seconds each.
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "game/remote/promotion_files.hpp"

class JsonParsing : public tw::Component {
    TW_COMPONENT(JsonParsing, tw::Component)
public:
    /// Addresses without a scheme are relative to the configuration's cross-promotion base.
    /// Address of the links file.
    std::string ServerUrlForLinks;
    /// Address of the names-and-descriptions file.
    std::string ServerUrlForNameAndDescription;
    /// Store links of games 1 to 5; 1 to 4 are replaced by the links file when it arrives.
    std::string Game1UrlWithoutInternet, Game2UrlWithoutInternet, Game3UrlWithoutInternet, Game4UrlWithoutInternet,
        Game5UrlWithoutInternet;
    /// Addresses of the icon pictures, in game order.
    std::vector<std::string> GameImagesURLs;
    /// One picture slot per game; a downloaded picture goes into the slot of its index. A slot
    /// holds a picture when its image names one.
    std::vector<tw::Ref<tw::Image>> GameImageArray;
    /// The component's own small view.
    tw::Ref<tw::GameObject> IconObject;
    /// Game names and descriptions 1 to 4 (at least four entries each, made by the designer).
    std::vector<std::string> gameNames;
    std::vector<std::string> gameDescriptions;

    /// Starts the picture downloads again.
    void DownloadImagesHandler();
    /// With network reachability: shows IconObject and starts the own cycle at game 1.
    void showIcons();
    /// Hides IconObject.
    void HideIcons();
    /// Logs and opens the link of the game on display in the own view.
    void ShowGame();
    /// The own cycle: game 1, 2, 3, 4 seconds each.
    void ChangeGame1();
    void ChangeGame2();
    void ChangeGame3();

    /// Link N (1 to 5) of this list; empty for any other N.
    const std::string& gameUrl(int n) const;
    /// True when picture slot `index` exists and holds a picture.
    bool slotHoldsPicture(std::size_t index) const;
    /// The link of the game on display in the own view.
    const std::string& genaricUrl() const { return GenaricURL; }

    static void describe(tw::TypeBuilder<JsonParsing>& t);

protected:
    void start() override;

private:
    tw::Routine downloadLinks();
    tw::Routine downloadNamesAndDescriptions();
    tw::Routine downloadPictures();
    void showOnly(int game, const std::string& link, const char* step, const char* next);

    std::string GenaricURL;
};
