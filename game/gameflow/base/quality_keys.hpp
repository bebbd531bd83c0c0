#pragma once
// The preferences keys of the device and quality settings (PrefsHandlerExtensions and the
// quality controller), by the names under which they are stored. Never change a text: they are
// the saved data of every install.
struct QualityKeys {
    /// int: the device's graphics memory in MB, stored on first use.
    static constexpr const char* MobileRam = "MobileRam";
    /// int, default 0: the post-processing level.
    static constexpr const char* PostProcessingSettings = "PostProcessingSettings";
    /// int, default 0: the engine quality level.
    static constexpr const char* CurrentQualitySettings = "CurrentQualitySettings";
    /// int, default 0: the quality level the game's own components follow.
    static constexpr const char* CurrentScriptQualitySettings = "CurrentScriptQualitySettings";
    /// int, default 0: 1 = the first run's screen size is stored under width and height.
    static constexpr const char* IsResSetted = "IsResSetted";
    /// int: the screen width of the first run.
    static constexpr const char* width = "width";
    /// int: the screen height of the first run.
    static constexpr const char* height = "height";
};
