// The ping test: the 320 ms limit, the time-out on game time, one guarded ping at a time.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/game_config.hpp"
#include "game/connectivity/check_internet_connectivity_tavik.hpp"
#include "tests/game/connectivity/connectivity_fixture.hpp"

namespace tw::testing {
namespace {

class PingTest : public ConnectivityTest {
protected:
    PingTest() {
        auto config = std::make_shared<GameConfig>();
        config->network.pingTarget = "192.0.2.7";
        engine.provide<GameConfig>(config);
        // The check below is a member initializer, so it was created before this constructor's
        // body provided the config. This frame lets it start with the config in place and take its
        // address from there.
        frames(1);
    }
    /// Records the answers a callback gets.
    CheckInternetConnectivity_Tavik::Action recorder(std::vector<bool>& answers) {
        // The vector is held by reference, so it must outlive the ping that may still call back.
        return [&answers](bool reachable, const std::shared_ptr<Ping>&) { answers.push_back(reachable); };
    }

    CheckInternetConnectivity_Tavik& check = make<CheckInternetConnectivity_Tavik>("Ping");
};

struct PingRow {
    const char* name;
    int timeMs;
    bool reachable;
};

class PingLimit : public PingTest, public ::testing::WithParamInterface<PingRow> {};

TEST_P(PingLimit, AnswersByThePingTime) {
    std::vector<bool> answers;
    // Starts at -2 because -1 is a real result, that of a failed ping.
    int reported = -2;
    check.CheckInternetConnection([&](bool reachable, const std::shared_ptr<Ping>& ping) {
        answers.push_back(reachable);
        reported = ping->time();
    });
    // The ping starts within the call itself, with the address from the config.
    ASSERT_EQ(pinger->addresses, std::vector<std::string>{"192.0.2.7"});
    frames(2);
    pinger->answer(GetParam().timeMs);
    // An answer is not handed on at once, so a few frames pass before the callback is expected.
    frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], GetParam().reachable);
    EXPECT_EQ(reported, GetParam().timeMs);
    // The guard is released for failed and slow pings too; otherwise one bad answer would block
    // later checks.
    EXPECT_FALSE(check.isBusy());
}

// The limit itself is already too slow: 319 ms passes and 320 ms does not. The failed ping's -1 is
// below the limit as a number, so it needs a test of its own in the code.
INSTANTIATE_TEST_SUITE_P(Rows, PingLimit,
                         ::testing::Values(PingRow{"Fast", 12, true}, PingRow{"JustUnderTheLimit", 319, true},
                                           PingRow{"AtTheLimit", 320, false}, PingRow{"Slow", 900, false},
                                           PingRow{"Failed", -1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PingTest, TwoChecksInOneFrameCallBackOnce) {
    std::vector<bool> first, second;
    check.CheckInternetConnection(recorder(first));
    check.CheckInternetConnection(recorder(second));
    EXPECT_EQ(pinger->addresses.size(), 1u);
    pinger->answer(40);
    frames(3);
    EXPECT_EQ(first, std::vector<bool>{true});
    // The second request is dropped, not queued, and its callback is never told. A caller cannot
    // count on an answer while the check is busy.
    EXPECT_TRUE(second.empty());
    // Once the first has answered, the next check goes through.
    check.CheckInternetConnection(recorder(second));
    pinger->answer(40);
    frames(3);
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(PingTest, NoAnswerWithinTheTimeOutIsNoConnection) {
    std::vector<bool> answers;
    check.timeOut = 0.5f;
    check.CheckInternetConnection(recorder(answers));
    // At 60 frames a second, 0.5 s is 30 frames: 25 are too few, and the 10 below bring it to 35.
    frames(25);
    EXPECT_TRUE(answers.empty());
    frames(10);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The pinger still holds the timed-out ping, so its late completion must be ignored and not
    // reported as a second answer.
    pinger->answer(10);  // too late: nothing more is called
    frames(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PingTest, WhileTheGameIsFrozenAPingCannotTimeOut) {
    std::vector<bool> answers;
    check.timeOut = 0.5f;
    engine.time().setTimeScale(0);
    check.CheckInternetConnection(recorder(answers));
    // 300 frames would be 5 s at normal speed, ten times the time-out, but with the time scale at
    // 0 no game time passes.
    frames(300);
    EXPECT_TRUE(answers.empty());
    // Waiting for the answer does not depend on game time, so a frozen game still gets its result.
    pinger->answer(30);
    frames(3);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PingTest, APingOfAnyAddressGoesThroughWhileTheCheckIsBusy) {
    std::vector<bool> guarded, any;
    check.CheckInternetConnection(recorder(guarded));
    // Unlike the guarded check, this call neither looks at the busy flag nor waits for the running
    // ping.
    check.CheckPing("198.51.100.1", recorder(any));
    EXPECT_EQ(pinger->addresses, (std::vector<std::string>{"192.0.2.7", "198.51.100.1"}));
    // The pinger answers the oldest ping first: 20 ms goes to the guarded check, and 500 ms, over
    // the limit, to the other address.
    pinger->answer(20);
    pinger->answer(500);
    frames(3);
    EXPECT_EQ(guarded, std::vector<bool>{true});
    EXPECT_EQ(any, std::vector<bool>{false});
}

TEST_F(PingTest, DeactivatedMidPingItNeverCallsBackAndTheNextCheckGoesThrough) {
    std::vector<bool> answers;
    check.CheckInternetConnection(recorder(answers));
    // Deactivation ends the wait but must also clear the busy state, or the check after
    // reactivation would be turned away.
    check.gameObject().setActive(false);
    // The abandoned ping is still pending in the pinger. Answering it shows that its result goes
    // nowhere, and leaves the next answer for the new ping.
    pinger->answer(20);
    frames(3);
    EXPECT_TRUE(answers.empty());
    check.gameObject().setActive(true);
    check.CheckInternetConnection(recorder(answers));
    pinger->answer(20);
    frames(3);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PingTest, TheFirstInstanceStaysTheInstance) {
    auto& later = make<CheckInternetConnectivity_Tavik>("Later");
    // A later component does not take over here, so callers keep the instance whose busy state
    // they share.
    EXPECT_EQ(CheckInternetConnectivity_Tavik::_instance.get(), &check);
    EXPECT_NE(CheckInternetConnectivity_Tavik::_instance.get(), &later);
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

using PingWithoutPinger = SharedBaseTest;

// The plain base fixture provides neither a pinger nor a config, so the address is set by hand.
TEST_F(PingWithoutPinger, AnswersNoConnectionWithTheReason) {
    auto& check = make<CheckInternetConnectivity_Tavik>("Ping");
    check.pingAddress = "192.0.2.7";
    std::vector<bool> answers;
    std::string error;
    check.CheckInternetConnection([&](bool reachable, const std::shared_ptr<Ping>& ping) {
        answers.push_back(reachable);
        // The callback gets a ping object even when none could be sent, and its error text carries
        // the reason.
        error = ping->error();
    });
    frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(error, "no pinger");
    // Failing to start must release the guard just as an answer does.
    EXPECT_FALSE(check.isBusy());
}

}  // namespace
}  // namespace tw::testing
