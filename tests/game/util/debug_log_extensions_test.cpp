// The logging switch: when wrapped messages are written, at which level, and from which thread.
#include <thread>

#include "game/util/debug_log_extensions.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

using DebugLogTest = SharedBaseTest;

// One row of the switch table: the state before a call to Log, and whether its message must reach
// the log. Without an instance the debugEnabled and onlyInEditor columns are not applied to
// anything.
struct SwitchCase {
    const char* name;
    bool instance;
    bool debugEnabled;
    bool onlyInEditor;
    bool inDevelopmentEnvironment;
    bool forced;
    bool written;
};

class SwitchTable : public DebugLogTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTable, WritesWhenForcedOrSwitchedOnWhereItRuns) {
    const SwitchCase c = GetParam();
    if (c.instance) {
        auto& logs = make<DebugLogExtensions>("Logs");
        logs.debugEnabled = c.debugEnabled;
        logs.onlyDebugInEditorMode = c.onlyInEditor;
    }
    // This is set through a static call and needs no instance, so the rows without one set it too.
    DebugLogExtensions::SetRunningInDevelopmentEnvironment(c.inDevelopmentEnvironment);
    DebugLogExtensions::Log("IsAplicationPaused : True", c.forced);
    EXPECT_EQ(logged(tw::LogLevel::Info, "IsAplicationPaused : True"), c.written);
    if (c.written) {
        // logged() shows that the message is there; this compares the whole text, so a prefix or
        // suffix added by the wrapper would fail.
        EXPECT_EQ(log->entries().back().message, "IsAplicationPaused : True");  // unchanged
    }
}

// The rows follow one rule: written if forced, or if there is an instance with debugEnabled on and
// either onlyInEditor is off or this is the development environment. "DefaultsOnADevice" has
// onlyInEditor on outside that environment, so nothing is written; "DeviceLogsSwitchedOn" turns
// onlyInEditor off, and the message appears.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTable,
    ::testing::Values(SwitchCase{"DefaultsOnADevice", true, true, true, false, false, false},
                      SwitchCase{"DefaultsOnADeviceForced", true, true, true, false, true, true},
                      SwitchCase{"DefaultsInTheDevelopmentEnvironment", true, true, true, true, false, true},
                      SwitchCase{"DeviceLogsSwitchedOn", true, true, false, false, false, true},
                      SwitchCase{"DisabledOnADevice", true, false, false, false, false, false},
                      SwitchCase{"DisabledInTheDevelopmentEnvironment", true, false, true, true, false, false},
                      SwitchCase{"DisabledForced", true, false, false, false, true, true},
                      SwitchCase{"NoInstance", false, true, false, true, false, false},
                      SwitchCase{"NoInstanceForced", false, true, false, false, true, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

TEST_F(DebugLogTest, EachOperationWritesAtItsLevel) {
    // The calls below all pass false for the forced argument, so they depend on the switches being
    // on.
    verboseLogging();
    tw::GameObject& context = liveScene().createObject("Context");
    // Values are turned into text by the wrapper: a bool becomes "True" with a capital letter, and
    // 1.5 below is written without trailing zeros.
    DebugLogExtensions::Log(true, false);
    DebugLogExtensions::Log(42, &context, false);
    DebugLogExtensions::LogWarning(std::string("careful"), false);
    DebugLogExtensions::LogWarning("with context", &context, false);
    DebugLogExtensions::LogError("failed", false);
    DebugLogExtensions::LogError(1.5, &context, false);
    const std::vector<std::pair<tw::LogLevel, std::string>> expected = {
        {tw::LogLevel::Info, "True"},       {tw::LogLevel::Info, "42"},     {tw::LogLevel::Warning, "careful"},
        {tw::LogLevel::Warning, "with context"}, {tw::LogLevel::Error, "failed"}, {tw::LogLevel::Error, "1.5"}};
    std::vector<std::pair<tw::LogLevel, std::string>> seen;
    for (const tw::LogEntry& e : log->entries()) seen.emplace_back(e.level, e.message);
    // The whole log is compared, so the order of the entries counts and no other entry may appear
    // among them.
    EXPECT_EQ(seen, expected);
}

TEST_F(DebugLogTest, StaticPropertiesFollowTheInstanceAtEveryCall) {
    // Without an instance the property reads false, although a new instance has the switch on.
    EXPECT_FALSE(DebugLogExtensions::DebugEnabled_Static());
    auto& logs = make<DebugLogExtensions>("Logs");
    EXPECT_TRUE(DebugLogExtensions::DebugEnabled_Static());
    EXPECT_TRUE(DebugLogExtensions::OnlyDebugInEditorMode_Static());
    // No frame runs between these changes and the checks, so on the main thread the properties
    // must read the instance itself.
    logs.debugEnabled = false;
    logs.onlyDebugInEditorMode = false;
    EXPECT_FALSE(DebugLogExtensions::DebugEnabled_Static());
    EXPECT_FALSE(DebugLogExtensions::OnlyDebugInEditorMode_Static());
}

TEST_F(DebugLogTest, OtherThreadsSeeTheSwitchesTheMainThreadPublished) {
    auto& logs = verboseLogging();
    // Other threads work from the switches published during a frame, so a change has to be
    // followed by one before a thread can see it.
    frames(1);
    // Joining at once means the message has been handled before the check, and the log is not read
    // while another thread writes to it.
    std::thread([] { DebugLogExtensions::Log("from a callback", false); }).join();
    EXPECT_TRUE(logged(tw::LogLevel::Info, "from a callback"));
    logs.debugEnabled = false;
    frames(1);
    std::thread([] { DebugLogExtensions::Log("after switching off", false); }).join();
    EXPECT_FALSE(logged(tw::LogLevel::Info, "after switching off"));
    engine.destroy(logs);
    frames(1);
    // A forced message needs neither the instance nor the published switches, so it is written
    // from this thread after the instance has been destroyed.
    std::thread([] { DebugLogExtensions::Log("forced without instance", true); }).join();
    EXPECT_TRUE(logged(tw::LogLevel::Info, "forced without instance"));
}

TEST_F(DebugLogTest, ToastsAreShownThroughTheDeviceOnTheMainLoop) {
    make<DebugLogExtensions>("Logs");
    DebugLogExtensions::ShowAndroidToastMessage("Reward claimed");
    std::thread([] { DebugLogExtensions::ShowAndroidToastMessage("From a callback"); }).join();
    // The main thread's toast is on the device at once. The one from the other thread waits,
    // though that thread has already ended, and is shown during the next frame.
    EXPECT_EQ(device->toasts(), std::vector<std::string>{"Reward claimed"});
    frames(1);
    EXPECT_EQ(device->toasts(), (std::vector<std::string>{"Reward claimed", "From a callback"}));
}

}  // namespace
