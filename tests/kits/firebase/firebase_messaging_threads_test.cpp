// Firebase Messaging's callbacks come on the kit's own thread: messages delivered from several
// threads at once, while the main loop hands out the token and adds listeners, each reach every
// listener once.
#include <atomic>
#include <thread>
#include <vector>

#include "kits/firebase/firebase_sdk.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

using FirebaseMessagingThreads = KitTest;

TEST_F(FirebaseMessagingThreads, MessagesFromManyThreadsReachEveryListenerOnce) {
    FirebaseSdk& sdk = firebase(engine);
    std::atomic<int> first{0}, second{0}, tokens{0};
    sdk.messaging().addMessageReceivedListener([&](const FirebaseMessage&) { ++first; });
    sdk.messaging().addTokenReceivedListener([&](const std::string&) { ++tokens; });
    bool available = false;
    sdk.checkAndFixDependenciesAsync([&](DependencyStatus s) { available = s == DependencyStatus::Available; });

    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&sdk, t] {
            for (int i = 0; i < 250; ++i) sdk.messaging().deliver({"/topics/t" + std::to_string(t), std::to_string(i), {}});
        });
    frames(5);
    sdk.messaging().addMessageReceivedListener([&](const FirebaseMessage&) { ++second; });  // joins while messages arrive
    for (std::thread& s : senders) s.join();
    seconds(1);
    sdk.worker().drain();

    EXPECT_TRUE(available);
    EXPECT_EQ(first, 1000);
    EXPECT_LE(second, 1000);
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(sdk.messaging().dump()["messagesReceived"], 1000);
}

}  // namespace
}  // namespace tw::testing
