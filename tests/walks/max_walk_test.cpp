// The MAX network in the real start-up: it initialises only once consent allows ads, an
// interstitial it shows stands the game still until it closes by itself, and a bad
// [sandbox.max] table refuses the run.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

class MaxWalk : public Walk {
protected:
    MaxWalk() {
        maxInitialises = true;
        config = shippedConfigWith({});
    }
};

const std::string kInterstitial = "call /ShowAdsController:ShowAdsController ShowInterstitialAd false false\n";

std::string debugger(const nlohmann::json& dump) {
    std::string text;
    for (const auto& line : dump["max_sandbox"]) text += line.get<std::string>() + "\n";
    return text;
}

TEST_F(MaxWalk, InitialisesAfterConsentAndItsInterstitialStandsThePlayStillUntilItCloses) {
    // Where the consent form is required and nobody answers it, MAX is never initialised.
    config = shippedConfigWith({{"region = \"other\"", "region = \"eea\""}});
    auto d = runFresh("wait 5\n");
    EXPECT_NE(debugger(d).find("Initialisation: not started"), std::string::npos) << debugger(d);

    // Consent not required: MAX initialises and the policy's start-up loads its interstitial;
    // asked for one past the gap after the first app-open ad, MAX shows it and the game clock
    // stops behind it.
    config = shippedConfigWith({});
    const std::string toTheAd = kAnswerConsent + "wait 14\n" + kInterstitial + "wait 2\n";
    d = runFresh(toTheAd);
    EXPECT_NE(debugger(d).find("Initialisation: complete"), std::string::npos);
    EXPECT_NE(debugger(d).find("(INTER): showing"), std::string::npos) << debugger(d);
    EXPECT_EQ(d["timeScale"], 0.0);

    // Headless runs close it by themselves; the game runs on and the next one is loaded.
    d = runFresh(toTheAd + "wait 6\n");
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_NE(debugger(d).find("(INTER): ready"), std::string::npos) << debugger(d);
    EXPECT_LT(d["gameClock"].get<double>(), d["realTime"].get<double>() - 5) << "game time stood still while the ad was up";
}

TEST_F(MaxWalk, ABadSandboxTableRefusesTheRun) {
    RunOptions o;
    o.config = shippedConfigWith({{"[sandbox.max]\nseed = 2", "[sandbox.max]\nseed = \"two\""}});
    o.dataDir = dataDir().string();
    o.frames = 1;
    std::ostringstream err;
    EXPECT_EQ(runHeadless(o, err), 2);
    EXPECT_NE(err.str().find("sandbox.max.seed"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tw::testing
