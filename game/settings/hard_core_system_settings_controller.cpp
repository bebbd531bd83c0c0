/*
 * Turns the stored memory figure into a device class and sets levels, frame rate and render
 * resolution from it. awake stores the class's levels where missing and sets the frame rate; start
 * then picks the resolution step and applies the stored quality level, so it depends on awake
 * having run first. Both public resolution methods end in setResolutionLines, which works from the
 * stored native screen size.
 */
#include "game/settings/hard_core_system_settings_controller.hpp"

#include <cmath>
#include <string>

#include "engine/render/quality_settings.hpp"
#include "game/gameflow/base/prefs_handler_extensions.hpp"

namespace {

// Inclusive, unlike kHdClassesEnd: 2100 is still in the lowest class and 2101 is not. ClassOf and
// start share both limits, so classes and resolution steps change together.
constexpr int kLowestClassTop = 2100;
constexpr int kHdClassesEnd = 4150;  // the classes below this one draw 720 lines

/// Whole pixels of `pixels`, truncated toward zero; a result a hair below a whole number by
/// binary rounding (1080 x 0.7f) counts as that number.
int wholePixels(double pixels) { return static_cast<int>(std::floor(pixels + 1e-3)); }

/// Sets the engine's render resolution to `height` lines (fractional) of the native shape.
void setResolutionLines(double height, const char* caller) {
    tw::Engine& engine = tw::Engine::current();
    const int nativeWidth = PrefsHandlerExtensions::ScreenWidth();
    const int nativeHeight = PrefsHandlerExtensions::ScreenHeight();
    // Written as a negated comparison so that a NaN height is refused too. The check on
    // nativeHeight also keeps the width calculation from dividing by zero.
    if (nativeWidth <= 0 || nativeHeight <= 0 || !(height >= 1.0)) {
        engine.log().error(std::string(caller) + ": no render resolution from a native screen of " + std::to_string(nativeWidth) + " x " +
                           std::to_string(nativeHeight) + " and " + std::to_string(height) + " lines");
        return;
    }
    // On a 2400 x 1080 screen with 0.7f, `height` is about 755.99999; the result is 1680 x 756,
    // where plain truncation would give 1679 x 755.
    const int h = wholePixels(height);
    // Width before dividing, so whole results stay whole.
    const int w = wholePixels(height * nativeWidth / nativeHeight);
    tw::qualitySettings(engine).setResolution(w, h);
}

}  // namespace

DeviceClass HardCoreSystemSettingsController::ClassOf(int m) {
    // The tests run upwards, so each needs only its upper limit: 4096 fails the first two and
    // gives _4GB. A figure of 0 or below lands in the lowest class.
    if (m <= kLowestClassTop) return {RamType::_2GB, 0, 0, 0, 30};
    if (m < 3150) return {RamType::_3GB, 1, 1, 0, 30};
    if (m < kHdClassesEnd) return {RamType::_4GB, 2, 1, 0, 30};
    if (m < 6200) return {RamType::_6GB, 3, 2, 1, 60};
    if (m < 8400) return {RamType::_8GB, 3, 2, 2, 60};
    return {RamType::_12GB, 3, 3, 3, 60};
}

void HardCoreSystemSettingsController::InitializeMobileSettings() {
    const DeviceClass c = ClassOf(PrefsHandlerExtensions::MobileRam());
    PrefsHandlerExtensions::InitializePostProcessingSettings(c.postProcessing);
    PrefsHandlerExtensions::InitializeCurrentQualitySettings(c.quality);
    PrefsHandlerExtensions::InitializeCurrentScriptQualitySettings(c.scriptQuality);
    tw::Engine::current().time().setTargetFrameRate(c.targetFrameRate);
}

RamType HardCoreSystemSettingsController::GetCurrentRamType() { return ClassOf(PrefsHandlerExtensions::MobileRam()).ramType; }

void HardCoreSystemSettingsController::SetResolutionToCustom(float resPercentage) {
    // Multiplied as double and passed on unrounded, so that height and width are both worked out
    // from the same fractional value.
    setResolutionLines(PrefsHandlerExtensions::ScreenHeight() * static_cast<double>(resPercentage), "SetResolutionToCustom");
}

void HardCoreSystemSettingsController::SetResolutionWRT_Height(int height) { setResolutionLines(height, "SetResolutionWRT_Height"); }

void HardCoreSystemSettingsController::SetQualityLevel(int level) {
    // Stores the level setLevel returns, which can differ from the requested one when the engine
    // has no such level.
    PrefsHandlerExtensions::CurrentQualitySettings(tw::qualitySettings(engine()).setLevel(level));
}

void HardCoreSystemSettingsController::awake() {
    Singleton::awake();
    if (doRunOnStart) InitializeMobileSettings();
}

void HardCoreSystemSettingsController::start() {
    if (!doRunOnStart) return;
    const int m = PrefsHandlerExtensions::MobileRam();
    // From kHdClassesEnd upwards neither branch runs and the resolution is left alone.
    if (m <= kLowestClassTop) SetResolutionToCustom(0.7f);
    else if (m < kHdClassesEnd) SetResolutionWRT_Height(720);
    const int stored = PrefsHandlerExtensions::CurrentQualitySettings();
    // A stored level the engine lacks is replaced for this run only; the stored number is not
    // rewritten here.
    const int applied = tw::qualitySettings(engine()).setLevel(stored);
    if (applied != stored)
        engine().log().warning("HardCoreSystemSettingsController: no quality level " + std::to_string(stored) + "; using " + std::to_string(applied));
}

void HardCoreSystemSettingsController::describe(tw::TypeBuilder<HardCoreSystemSettingsController>& t) {
    t.field("doRunOnStart", &HardCoreSystemSettingsController::doRunOnStart).op("SetQualityLevel", &HardCoreSystemSettingsController::SetQualityLevel);
}
