/*
 * Keeps device, quality and boolean settings as ints in the current engine's preferences, fetched
 * anew on each call, so nothing is cached here. The quality getters fall back to 0 without writing
 * it, and the Initialize functions fill in only a missing key, so a stored choice survives later
 * runs. Graphics memory and screen size come from the Device service the first time they are asked
 * for and from the store after that.
 */
#include "game/gameflow/base/prefs_handler_extensions.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "game/gameflow/base/quality_keys.hpp"

namespace {
constexpr const char* kMobileRam = QualityKeys::MobileRam;
constexpr const char* kPostProcessing = QualityKeys::PostProcessingSettings;
constexpr const char* kQuality = QualityKeys::CurrentQualitySettings;
constexpr const char* kScriptQuality = QualityKeys::CurrentScriptQualitySettings;
constexpr const char* kResolutionStored = QualityKeys::IsResSetted;
constexpr const char* kWidth = QualityKeys::width;
constexpr const char* kHeight = QualityKeys::height;

tw::Preferences& prefs() { return tw::Engine::current().prefs(); }

const tw::Device& device() { return tw::require(tw::Engine::current().service<tw::Device>(), "Device service"); }

// Tests for the key and not for 0, so a stored 0 counts as set: with 0 stored, a call with 2
// leaves 0.
void initialize(const char* key, int value) {
    if (!prefs().hasKey(key)) prefs().setInt(key, value);
}

/// Stores the device's native screen size once, on the first run.
void captureScreenSize() {
    if (prefs().getInt(kResolutionStored, 0) != 0) return;
    const tw::Device& d = device();
    prefs().setInt(kWidth, d.nativeScreenWidth());
    prefs().setInt(kHeight, d.nativeScreenHeight());
    // Written after both sizes, because this flag alone decides whether the Device is asked again;
    // later changes of the native size do not reach the stored values.
    prefs().setInt(kResolutionStored, 1);
}
}  // namespace

int PrefsHandlerExtensions::MobileRam() {
    if (!prefs().hasKey(kMobileRam)) prefs().setInt(kMobileRam, device().graphicsMemoryMB());
    // The fallback argument is evaluated even when the key exists, so every call needs the Device
    // service.
    return prefs().getInt(kMobileRam, device().graphicsMemoryMB());
}

int PrefsHandlerExtensions::CurrentPostProcessingSettings() { return prefs().getInt(kPostProcessing, 0); }
void PrefsHandlerExtensions::CurrentPostProcessingSettings(int value) { prefs().setInt(kPostProcessing, value); }
void PrefsHandlerExtensions::InitializePostProcessingSettings(int value) { initialize(kPostProcessing, value); }

int PrefsHandlerExtensions::CurrentQualitySettings() { return prefs().getInt(kQuality, 0); }
void PrefsHandlerExtensions::CurrentQualitySettings(int value) { prefs().setInt(kQuality, value); }
void PrefsHandlerExtensions::InitializeCurrentQualitySettings(int value) { initialize(kQuality, value); }

int PrefsHandlerExtensions::CurrentScriptQualitySettings() { return prefs().getInt(kScriptQuality, 0); }
void PrefsHandlerExtensions::CurrentScriptQualitySettings(int value) { prefs().setInt(kScriptQuality, value); }
void PrefsHandlerExtensions::InitializeCurrentScriptQualitySettings(int value) { initialize(kScriptQuality, value); }

int PrefsHandlerExtensions::ScreenWidth() {
    captureScreenSize();
    return prefs().getInt(kWidth, 0);
}

int PrefsHandlerExtensions::ScreenHeight() {
    captureScreenSize();
    return prefs().getInt(kHeight, 0);
}

// Any non-zero int reads as true, 2 or -1 included, though SetBool stores only 1 or 0.
bool PrefsHandlerExtensions::GetBool(std::string_view key) { return prefs().getInt(key, 0) != 0; }

void PrefsHandlerExtensions::SetBool(std::string_view key, bool value) { prefs().setInt(key, value ? 1 : 0); }
