#pragma once
// Typed helpers over the preferences store for device and screen settings and for booleans
// (stored as 1 and 0). No state of their own; they use the current engine's store and Device.
#include <string_view>

struct PrefsHandlerExtensions {
    /// "MobileRam": on first use stores the device's graphics memory in MB; the stored value.
    static int MobileRam();

    /// "PostProcessingSettings", default 0.
    static int CurrentPostProcessingSettings();
    static void CurrentPostProcessingSettings(int value);
    /// Writes `value` only when the key is missing.
    static void InitializePostProcessingSettings(int value);

    /// "CurrentQualitySettings", default 0.
    static int CurrentQualitySettings();
    static void CurrentQualitySettings(int value);
    /// Writes `value` only when the key is missing.
    static void InitializeCurrentQualitySettings(int value);

    /// "CurrentScriptQualitySettings", default 0.
    static int CurrentScriptQualitySettings();
    static void CurrentScriptQualitySettings(int value);
    /// Writes `value` only when the key is missing.
    static void InitializeCurrentScriptQualitySettings(int value);

    /// The screen width stored on the first run ("width"); the first call of ScreenWidth or
    /// ScreenHeight stores the device's native screen size and sets "IsResSetted" to 1.
    static int ScreenWidth();
    /// The screen height stored on the first run ("height"), as ScreenWidth.
    static int ScreenHeight();

    /// True when the int under `key` (default 0) is not 0.
    static bool GetBool(std::string_view key);
    /// Writes 1 for true, 0 for false.
    static void SetBool(std::string_view key, bool value);
};
