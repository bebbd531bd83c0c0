#pragma once
// The house ad of one cross-promotion list: one large picture of a single game of the studio and
// a button to its store page. When it first runs it downloads the house-ad file once; the file
// names the first promoted game, and when that game is this app the alternative game is promoted
// instead. Then it downloads the chosen game's picture. `showchartBoost` shows the panel once the
// picture is there, and otherwise starts the picture's download again and shows nothing.
// Without network reachability nothing is requested or shown.
#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"

class ChartboostManager : public tw::Component {
    TW_COMPONENT(ChartboostManager, tw::Component)
public:
    /// Addresses without a scheme are relative to the configuration's cross-promotion base.
    /// Address of the house-ad file.
    std::string serverlink;
    /// Address of the first promoted game's picture.
    std::string ChartboostImageLink;
    /// Address of the alternative game's picture.
    std::string ChartboostSecondImageLink;
    /// Receives the downloaded picture.
    tw::Ref<tw::Image> ChartboostImage;
    /// The house-ad panel.
    tw::Ref<tw::GameObject> ChartboostBg;

    /// Shows the panel when its picture is there; otherwise starts its download and returns.
    void showchartBoost();
    /// Hides the panel and opens the promoted game's store link.
    void GoToPlayStore();
    /// Hides the panel.
    void CloseChartBoost();

    /// The store link of the promoted game; empty until the house-ad file arrived.
    const std::string& gameUrl() const { return GameURL; }
    /// True once the picture is in ChartboostImage.
    bool imageDownloaded() const { return isImageDownloaded; }
    /// True while the first game's picture is the one chosen.
    bool firstImageChosen() const { return firstChartboostImageFlag; }

    static void describe(tw::TypeBuilder<ChartboostManager>& t);

protected:
    void start() override;

private:
    tw::Routine downloadHouseAd();
    tw::Routine downloadPicture();

    std::string GameURL;
    bool isImageDownloaded = false;
    bool firstChartboostImageFlag = true;
};
