// Device quality by the memory figure: the class table and its boundaries, the first run fixing
// the levels, render resolutions from the stored native screen, the quality level applied and a
// settings screen's choice.
#include "engine/render/quality_settings.hpp"
#include "game/gameflow/base/prefs_handler_extensions.hpp"
#include "game/settings/hard_core_system_settings_controller.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

/// A wide phone screen (width x height).
constexpr int kNativeWidth = 2340, kNativeHeight = 1080;

// Each test puts a memory figure on a simulated device, launches a settings controller and checks
// what it left behind in the stored preferences, the engine's frame rate and the render quality.
// Preferences written before launch() stand for an earlier run; a device changed after it stands
// for a later, different report. The screen size is set in the constructor so that it is known
// before a controller can store it.
class DeviceQualityTest : public SharedBaseTest {
protected:
    DeviceQualityTest() { device->setNativeScreenSize(kNativeWidth, kNativeHeight); }

    /// A controller on a device with `mobileRamMB` of graphics memory, created and started.
    HardCoreSystemSettingsController& launch(int mobileRamMB, bool doRunOnStart = true) {
        // Comes before the controller is created, since the first run stores the figure it finds.
        device->setGraphicsMemoryMB(mobileRamMB);
        tw::GameObject& o = liveScene().createObject("Settings");
        // Kept inactive until doRunOnStart is set; on an active object the controller could start
        // with its default instead. The frame below then lets it start.
        o.setActive(false);
        auto& c = o.addComponent<HardCoreSystemSettingsController>();
        c.doRunOnStart = doRunOnStart;
        o.setActive(true);
        frames(1);
        return c;
    }
    tw::QualitySettings& quality() { return tw::qualitySettings(engine); }
    // -1 marks a missing key, which 0 could not do because 0 is a valid level.
    int stored(const char* key) { return engine.prefs().getInt(key, -1); }
};

// A memory figure in MB and what a first run makes of it: the class, three stored levels, the
// frame rate and the requested resolution.
struct ClassCase {
    int mobileRam;
    RamType ramType;
    int post, quality, script, frameRate;
    glm::ivec2 resolution;  // (0, 0): the native one
};

class DeviceClasses : public DeviceQualityTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(DeviceClasses, StoreTheirLevelsAndSetFrameRateAndResolution) {
    const ClassCase& c = GetParam();
    launch(c.mobileRam);
    EXPECT_EQ(HardCoreSystemSettingsController::GetCurrentRamType(), c.ramType);
    EXPECT_EQ(stored("MobileRam"), c.mobileRam);
    EXPECT_EQ(stored("PostProcessingSettings"), c.post);
    EXPECT_EQ(stored("CurrentQualitySettings"), c.quality);
    EXPECT_EQ(stored("CurrentScriptQualitySettings"), c.script);
    EXPECT_EQ(engine.time().targetFrameRate(), c.frameRate);
    EXPECT_EQ(quality().requestedResolution(), c.resolution);
    EXPECT_EQ(quality().level(), c.quality) << "the stored level is the engine's";
}

// The rows sit on both sides of each limit: 2100/2101, 3149/3150, 4149/4150, 6199/6200 and
// 8399/8400. A resolution of 720 lines keeps the screen's shape: 2340 * 720 / 1080 = 1560. From
// 4150 upwards the native screen is used.
INSTANTIATE_TEST_SUITE_P(Boundaries, DeviceClasses,
                         ::testing::Values(ClassCase{2000, RamType::_2GB, 0, 0, 0, 30, {1638, 756}},  // 70 % of 2340 x 1080
                                           ClassCase{2100, RamType::_2GB, 0, 0, 0, 30, {1638, 756}},
                                           ClassCase{2101, RamType::_3GB, 1, 1, 0, 30, {1560, 720}},
                                           ClassCase{3000, RamType::_3GB, 1, 1, 0, 30, {1560, 720}},
                                           ClassCase{3149, RamType::_3GB, 1, 1, 0, 30, {1560, 720}},
                                           ClassCase{3150, RamType::_4GB, 2, 1, 0, 30, {1560, 720}},
                                           ClassCase{4149, RamType::_4GB, 2, 1, 0, 30, {1560, 720}},
                                           ClassCase{4150, RamType::_6GB, 3, 2, 1, 60, {0, 0}},
                                           ClassCase{6199, RamType::_6GB, 3, 2, 1, 60, {0, 0}},
                                           ClassCase{6200, RamType::_8GB, 3, 2, 2, 60, {0, 0}},
                                           ClassCase{8399, RamType::_8GB, 3, 2, 2, 60, {0, 0}},
                                           ClassCase{8400, RamType::_12GB, 3, 3, 3, 60, {0, 0}}),
                         [](const auto& p) { return "M" + std::to_string(p.param.mobileRam); });

TEST_F(DeviceQualityTest, TheFirstRunFixesTheLevelsAndLaterRunsKeepThem) {
    engine.prefs().setInt("CurrentQualitySettings", 1);  // an earlier run, on a device classed lower
    // 9000 lies above the last limit of 8400, so a fresh device would store 3 here. The level that
    // is already stored wins.
    launch(9000);
    EXPECT_EQ(stored("CurrentQualitySettings"), 1);
    EXPECT_EQ(quality().level(), 1);
    EXPECT_EQ(stored("PostProcessingSettings"), 3) << "only the missing levels are written";
    EXPECT_EQ(stored("CurrentScriptQualitySettings"), 3);
}

TEST_F(DeviceQualityTest, TheMemoryFigureOfTheFirstRunStays) {
    launch(2000);
    device->setGraphicsMemoryMB(16000);  // the driver says more later on
    // 16000 would be the highest class; the answer comes from the 2000 stored at launch.
    EXPECT_EQ(HardCoreSystemSettingsController::GetCurrentRamType(), RamType::_2GB);
}

TEST_F(DeviceQualityTest, ResolutionsComeFromTheStoredNativeScreenSoTheyDoNotCompound) {
    launch(8400);
    HardCoreSystemSettingsController::SetResolutionWRT_Height(720);
    HardCoreSystemSettingsController::SetResolutionWRT_Height(720);
    EXPECT_EQ(quality().requestedResolution(), glm::ivec2(1560, 720));
    // Taken from the 1560 x 720 requested just before, half would be 780 x 360.
    HardCoreSystemSettingsController::SetResolutionToCustom(0.5f);
    EXPECT_EQ(quality().requestedResolution(), glm::ivec2(1170, 540)) << "half the native screen, not half of 720 lines";
    device->setNativeScreenSize(1280, 720);  // a later report of the screen changes nothing
    // 70 % of the new report would be 896 x 504; the result still follows the 2340 x 1080 stored
    // at launch.
    HardCoreSystemSettingsController::SetResolutionToCustom(0.7f);
    EXPECT_EQ(quality().requestedResolution(), glm::ivec2(1638, 756));
}

TEST_F(DeviceQualityTest, ResolutionsOfNothingAreRefused) {
    // This class runs at the native resolution, requested as (0, 0), so the check below shows that
    // neither refused call changed the request.
    launch(8400);
    HardCoreSystemSettingsController::SetResolutionToCustom(0.0f);
    HardCoreSystemSettingsController::SetResolutionWRT_Height(-720);
    EXPECT_EQ(quality().requestedResolution(), glm::ivec2(0, 0));
    EXPECT_TRUE(logged(tw::LogLevel::Error, "SetResolutionToCustom: no render resolution"));
    EXPECT_TRUE(logged(tw::LogLevel::Error, "SetResolutionWRT_Height: no render resolution"));
}

TEST_F(DeviceQualityTest, WithoutDoRunOnStartNothingIsStoredOrChanged) {
    // Read before the launch, because the test compares with whatever the engine had and not with
    // a fixed number.
    const int frameRate = engine.time().targetFrameRate();
    launch(2000, false);
    EXPECT_FALSE(engine.prefs().hasKey("CurrentQualitySettings"));
    EXPECT_FALSE(engine.prefs().hasKey("MobileRam"));
    EXPECT_EQ(engine.time().targetFrameRate(), frameRate);
    EXPECT_EQ(quality().requestedResolution(), glm::ivec2(0, 0));
    // Untouched, the engine stands at its highest level; levels count from 0, hence the minus one.
    EXPECT_EQ(quality().level(), quality().levelCount() - 1);
}

TEST_F(DeviceQualityTest, AStoredLevelBeyondTheEnginesIsHeldToTheHighest) {
    // A stored level is kept as it is by the first run, so an out-of-range one reaches the engine
    // and has to be limited there: 7 becomes 3, the highest.
    engine.prefs().setInt("CurrentQualitySettings", 7);
    launch(8400);
    EXPECT_EQ(quality().level(), 3);
    EXPECT_TRUE(logged(tw::LogLevel::Warning, "no quality level 7; using 3"));
}

TEST_F(DeviceQualityTest, ASettingsScreensChoiceAppliesAtOnceAndIsRemembered) {
    auto& c = launch(8400);
    c.SetQualityLevel(1);
    EXPECT_EQ(quality().level(), 1);
    EXPECT_EQ(quality().current().name, "Low");
    EXPECT_EQ(PrefsHandlerExtensions::CurrentQualitySettings(), 1);
    // Storing 12 as given would bring the out-of-range level back at the next start.
    c.SetQualityLevel(12);
    EXPECT_EQ(PrefsHandlerExtensions::CurrentQualitySettings(), 3) << "the level used is stored";
}

TEST_F(DeviceQualityTest, ADuplicateControllerRemovesItself) {
    auto& first = launch(8400);
    // The returned reference is dropped on purpose, as this second controller does not outlive the
    // test's next frame.
    launch(8400);
    frames(1);
    // The earlier controller stays the instance; the newcomer is the one that goes.
    EXPECT_EQ(HardCoreSystemSettingsController::Instance(), &first);
    EXPECT_EQ(engine.findObjectsOfType<HardCoreSystemSettingsController>().size(), 1u);
}

}  // namespace
