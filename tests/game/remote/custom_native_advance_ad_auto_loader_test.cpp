// The full promotion panel: names and descriptions, the re-check every second while a picture
// is missing, and opening it from the icon with its house ad.
#include "game/remote/custom_native_advance_ad_auto_loader.hpp"

#include "game/remote/custom_native_ad_auto_loader.hpp"
#include "game/remote/show_native_chartboost.hpp"
#include "tests/game/remote/promotion_fixture.hpp"

namespace tw::testing {
namespace {

// Opens the full panel over a catalogue whose pictures may be incomplete. Enabling fills in names,
// descriptions and the pictures already there, switches on the filled slots and keeps a timed
// re-check going while one of the four slots lacks its picture. The constructor switches the slots
// off, so a slot that is on was filled by the panel.
class PanelTest : public PromotionTest {
protected:
    PanelTest() {
        makeCatalogue();
        serve("/names.json", R"({"GameName1": "Harbour Rush", "GameName2": "Tug Boss", "GameDesc1": "Dock fast"})");
        panel = &makeInactive<CustomNativeAdvanceAdAutoLoader>("Panel");
        GameObject& root = panel->gameObject();
        panel->IconObject = engine.createObject("Content", &root);
        panel->GameImageArray = slots(*panel->IconObject, 4);
        for (auto& slot : panel->GameImageArray) slot->gameObject().setActive(false);
        for (int i = 0; i < 4; ++i) {
            panel->GameNamesArray.emplace_back(&engine.createObject("Name" + std::to_string(i), &*panel->IconObject).addComponent<Text>());
            panel->GameDescriptionArray.emplace_back(&engine.createObject("Desc" + std::to_string(i), &*panel->IconObject).addComponent<Text>());
        }
    }
    CustomNativeAdvanceAdAutoLoader* panel = nullptr;
};

TEST_F(PanelTest, ReChecksEverySecondWhileAPictureIsMissing) {
    for (int i : {0, 1, 2}) servePicture("/icon" + std::to_string(i) + ".png");
    startCatalogue();
    playFor(0.5);
    // The checks follow without a frame in between, so the first fill happens in enabling and does
    // not wait for a re-check.
    panel->gameObject().setActive(true);
    EXPECT_EQ(panel->GameNamesArray[0]->text, "Harbour Rush");
    EXPECT_EQ(panel->GameDescriptionArray[0]->text, "Dock fast");
    EXPECT_TRUE(panel->IconObject->activeSelf());
    for (int i : {0, 1, 2}) EXPECT_TRUE(panel->GameImageArray[static_cast<std::size_t>(i)]->gameObject().activeSelf()) << i;
    EXPECT_FALSE(panel->GameImageArray[3]->gameObject().activeSelf());  // left as it was

    playFor(5);
    EXPECT_TRUE(panel->isInvoking("CheckForAllImagesToDownload"));
    // The fourth picture arrives late: the next re-check copies it and the re-checks stop.
    servePicture("/icon3.png");
    // Asks the server again, which now has the fourth picture. Playing 1.1 s covers one period of
    // the re-check. The address /icon4.png still answers 404, but the panel has four slots and
    // does not wait for a fifth picture.
    catalogue->DownloadImagesHandler();
    playFor(1.1);
    EXPECT_TRUE(panel->GameImageArray[3]->gameObject().activeSelf());
    EXPECT_FALSE(panel->isInvoking("CheckForAllImagesToDownload"));
}

TEST_F(PanelTest, WithoutReachabilityTheContentStaysHidden) {
    servePicture("/icon0.png");
    startCatalogue();
    playFor(0.5);
    // Hidden by hand because objects are created active. The picture had time to load before the
    // network went, so reachability is what keeps the content hidden.
    panel->IconObject->setActive(false);
    reachability->force(NetworkReachability::NotReachable);
    panel->gameObject().setActive(true);
    playFor(2);
    EXPECT_FALSE(panel->IconObject->activeSelf());
    panel->gameObject().setActive(false);
    EXPECT_FALSE(panel->isInvoking());
}

TEST_F(PanelTest, TheIconOpensThePanelOfItsListWithItsHouseAd) {
    serve("/housead.json", R"({"FirstGameBundleID": "a.one", "Gameurl1": "market://details?id=a.one"})");
    servePicture("/housead1.png");
    startCatalogue();
    playFor(0.5);
    container->customNativeAdvanceAdAutoLoader = panel;
    GameObject& trigger = engine.createObject("Trigger", &*panel->IconObject);
    trigger.addComponent<ShowNativeChartboost>();
    // Off here, as ChartboostBg is from the fixture, so both being on at the end comes from the
    // click.
    trigger.setActive(false);
    auto& icon = makeInactive<CustomNativeAdAutoLoader>("Icon");
    // Both entries of the container's arrays hold the same objects, so listNoToGo is what shows
    // that the icon passed its list on.
    icon.customPrmotionalListNo = 1;
    icon.gameObject().setActive(true);
    icon.CustomNativeIconClicked();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->listNoToGo(), 1);
    EXPECT_TRUE(trigger.activeSelf());
    EXPECT_TRUE(houseAd->ChartboostBg->activeSelf());
}

}  // namespace
}  // namespace tw::testing
