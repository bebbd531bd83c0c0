// The consent steps of the real start-up scene: the first-launch panel over a frozen game, its
// stored answer and the later launches that skip it; and the consent form of the consent
// service, required by the region rule and answered by a script through the form's panel.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

using ConsentWalk = Walk;

const std::string kNo = "click " + kConsentPanel + "/No\n";
const std::string kGather = "call /Services/ConsentController:ConsentController GatherConsent\n";

TEST_F(ConsentWalk, TheFirstLaunchWaitsBehindThePanelWithTheGameStandingStill) {
    const auto d = runFresh("wait 5\n");
    EXPECT_EQ(d["activeScene"], "Startup");
    EXPECT_TRUE(shown(d, kConsentPanel));
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_EQ(text(d, "/LoadingCanvas/Loading/LoadingScreen/Percent"), "LOADING...     0%") << "the loader waits for the answer";
    EXPECT_TRUE(pref(d, "IsConsentSetted").is_null());
    EXPECT_EQ(d["device"]["sleepTimeout"], -1) << "the screen never dims";
}

TEST_F(ConsentWalk, NoIsStoredAndTheNextSceneLoadsThroughTheLoader) {
    auto d = runFresh("wait 1\n" + kNo + "frames 2\n");
    EXPECT_FALSE(shown(d, kConsentPanel));
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(pref(d, "IsConsentSetted"), 1);
    EXPECT_EQ(pref(d, "ConsentValue"), 0);
    EXPECT_EQ(d["activeScene"], "Startup") << "the loader's two seconds have only begun";

    d = runFresh("wait 1\n" + kNo + "wait 3\n");
    EXPECT_EQ(d["activeScene"], "Menu");
}

TEST_F(ConsentWalk, YesIsStoredAsOne) {
    const auto d = runFresh(kAnswerConsent + "wait 3\n");
    EXPECT_EQ(pref(d, "IsConsentSetted"), 1);
    EXPECT_EQ(pref(d, "ConsentValue"), 1);
    EXPECT_EQ(d["activeScene"], "Menu");
}

TEST_F(ConsentWalk, TappingBothButtonsAtOnceKeepsTheFirstAnswerAndLoadsOnce) {
    const auto d = runFresh(kAnswerConsent + kNo + "wait 3\n");
    EXPECT_EQ(pref(d, "ConsentValue"), 1);
    EXPECT_EQ(d["activeScene"], "Menu");
    EXPECT_EQ(linesWith(d, "abandoned"), 0);
}

TEST_F(ConsentWalk, ALaterLaunchSkipsThePanel) {
    runFresh(kNo + "wait 1\n");
    auto d = runAgain("frames 1\n");
    EXPECT_FALSE(shown(d, kConsentPanel));
    EXPECT_EQ(d["timeScale"], 0.0) << "only while AdMob gathers consent";
    d = runAgain("wait 1\n");
    EXPECT_EQ(d["timeScale"], 1.0);
    d = runAgain("wait 3\n");
    EXPECT_EQ(d["activeScene"], "Menu");
    EXPECT_EQ(pref(d, "ConsentValue"), 0) << "the first answer stays";
}

TEST_F(ConsentWalk, TheRequiredConsentFormIsAnsweredThroughItsPanel) {
    config = shippedConfigWith({{"region = \"other\"", "region = \"eea\""}});
    // AdMob gathers consent as the game starts: the form comes up by itself.
    auto d = runFresh(kAnswerConsent + "wait-until /ConsentForm/Panel shown 5\n" + "click /ConsentForm/Panel/DoNotConsent\n" +
                      "wait 0.5\n");
    EXPECT_EQ(d["consent"]["status"], "Obtained");
    EXPECT_EQ(d["consent"]["canRequestAds"], true);
    EXPECT_EQ(d["consent"]["answer"], "decline");
    EXPECT_EQ(count(d, "/ConsentForm"), 0);
    EXPECT_EQ(d["consent"]["lastRequest"]["testDeviceHashedIds"][1], "33BE2250B43518CCDA7DE426D04EE231") << "the AdMob test devices";

    // The consent service keeps its answer: the next launch needs no form.
    d = runAgain(kGather + "wait 2\n");
    EXPECT_EQ(count(d, "/ConsentForm"), 0);
    EXPECT_EQ(d["consent"]["status"], "Obtained");
    EXPECT_TRUE(logged(d, "Consent gathering finished: Obtained"));
}

TEST_F(ConsentWalk, WithoutAnAnswerTheFormStaysAndAdsMayNotBeRequested) {
    config = shippedConfigWith({{"region = \"other\"", "region = \"eea\""}});
    const auto d = runFresh(kAnswerConsent + kGather + "wait 10\n");
    EXPECT_TRUE(shown(d, "/ConsentForm/Panel"));
    EXPECT_EQ(d["consent"]["status"], "Required");
    EXPECT_EQ(d["consent"]["canRequestAds"], false);
}

}  // namespace
}  // namespace tw::testing
