// Typed preference helpers and the status helpers of the fixed values.
#include "game/gameflow/base/constant.hpp"
#include "game/gameflow/base/prefs_handler_extensions.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

using PrefsHandlerTest = SharedBaseTest;

// Asking for the height alone must capture both dimensions. The width is first read after the
// device has changed to 800 x 600 and still has to be 1280 from the earlier screen.
TEST_F(PrefsHandlerTest, ScreenSizeIsCapturedOnceAndKeptAfterTheDeviceChanges) {
    device->setNativeScreenSize(1280, 720);
    device->setScreenSize(640, 360);  // the picture drawn is not the native screen
    EXPECT_EQ(PrefsHandlerExtensions::ScreenHeight(), 720);
    device->setNativeScreenSize(800, 600);
    EXPECT_EQ(PrefsHandlerExtensions::ScreenWidth(), 1280);
    EXPECT_EQ(PrefsHandlerExtensions::ScreenHeight(), 720);
    EXPECT_EQ(engine.prefs().getInt("IsResSetted"), 1);
}

// The second reading comes after the device reports 1024, so an answer of 3072 can only come from
// the stored value.
TEST_F(PrefsHandlerTest, MobileRamStoresTheGraphicsMemoryOnFirstUse) {
    device->setGraphicsMemoryMB(3072);
    EXPECT_EQ(PrefsHandlerExtensions::MobileRam(), 3072);
    device->setGraphicsMemoryMB(1024);
    EXPECT_EQ(PrefsHandlerExtensions::MobileRam(), 3072);
}

TEST_F(PrefsHandlerTest, InitializersWriteOnlyMissingKeys) {
    // One row per setting, held as plain function pointers so that a single loop can put all three
    // through the same steps.
    struct Setting {
        const char* key;
        void (*initialize)(int);
        int (*current)();
    };
    const Setting settings[] = {
        {"PostProcessingSettings", PrefsHandlerExtensions::InitializePostProcessingSettings,
         [] { return PrefsHandlerExtensions::CurrentPostProcessingSettings(); }},
        {"CurrentQualitySettings", PrefsHandlerExtensions::InitializeCurrentQualitySettings,
         [] { return PrefsHandlerExtensions::CurrentQualitySettings(); }},
        {"CurrentScriptQualitySettings", PrefsHandlerExtensions::InitializeCurrentScriptQualitySettings,
         [] { return PrefsHandlerExtensions::CurrentScriptQualitySettings(); }},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        // Reading a missing key gives 0 and must not store that 0; if it did, initialize(2) would
        // find the key present and leave it alone.
        EXPECT_EQ(s.current(), 0);
        s.initialize(2);
        // The key now exists, so this call must change nothing: the value stays 2 and does not
        // become 3.
        s.initialize(3);
        EXPECT_EQ(s.current(), 2);
        EXPECT_EQ(engine.prefs().getInt(s.key), 2);
    }
}

// Reading accepts any non-zero number, negatives included, but writing true stores exactly 1. A
// missing key reads as false.
TEST_F(PrefsHandlerTest, GetBoolIsTrueForAnyNonZeroInt) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{2, true}, {1, true}, {-1, true}, {0, false}};
    for (const auto& c : cases) {
        engine.prefs().setInt("flag", c.stored);
        EXPECT_EQ(PrefsHandlerExtensions::GetBool("flag"), c.expected) << c.stored;
    }
    EXPECT_FALSE(PrefsHandlerExtensions::GetBool("missing"));
    PrefsHandlerExtensions::SetBool("flag", true);
    EXPECT_EQ(engine.prefs().getInt("flag"), 1);
}

// Stricter than GetBool: a stored 2 is true there but false here, because only 1 counts. Code that
// writes these keys directly has to use 1 for true.
TEST_F(PrefsHandlerTest, StatusHelpersReadOneAsTrue) {
    engine.prefs().setInt("Sound", 2);
    EXPECT_FALSE(Constant::GetSoundStatus());
    engine.prefs().setInt("Sound", 1);
    EXPECT_TRUE(Constant::GetSoundStatus());
    Constant::SetRateUsStatus(true);
    EXPECT_EQ(engine.prefs().getInt("RateUs"), 1);
    EXPECT_TRUE(Constant::GetRateUsStatus());
    Constant::SetRateUsStatus(false);
    EXPECT_FALSE(Constant::GetRateUsStatus());
}

}  // namespace
