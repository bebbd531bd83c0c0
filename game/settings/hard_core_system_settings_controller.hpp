#pragma once
// Device quality by the device's memory figure. At creation the controller classes the device by
// "MobileRam" (stored on the first run, see PrefsHandlerExtensions), stores the class's quality,
// post-processing and script quality levels when they are not stored yet (so the first run fixes
// them) and sets the target frame rate; at start it lowers the render resolution on weak devices
// and applies the stored quality level to the engine.
//
//    MobileRam (MB)   class    post  quality  script  frames/s  render resolution
//    up to 2100       _2GB     0     0        0       30        70 % of the native size
//    2101 - 3149      _3GB     1     1        0       30        720 lines, native shape
//    3150 - 4149      _4GB     2     1        0       30        720 lines, native shape
//    4150 - 6199      _6GB     3     2        1       60        native
//    6200 - 8399      _8GB     3     2        2       60        native
//    8400 and up      _12GB    3     3        3       60        native
//
// Resolutions are worked out from the native screen size stored on the first run, so applying
// one again does not compound.
#include "game/gameflow/base/singleton.hpp"

enum class RamType { _2GB = 0, _3GB = 1, _4GB = 2, _6GB = 3, _8GB = 4, _12GB = 5 };

/// One row of the table above.
struct DeviceClass {
    RamType ramType;
    int postProcessing;
    int quality;
    int scriptQuality;
    int targetFrameRate;
};

class HardCoreSystemSettingsController : public Singleton<HardCoreSystemSettingsController> {
    TW_COMPONENT(HardCoreSystemSettingsController, Singleton<HardCoreSystemSettingsController>)
public:
    /// False: the controller does nothing at creation or start.
    bool doRunOnStart = true;

    /// The class of a device with `mobileRamMB` MB (the table above).
    static DeviceClass ClassOf(int mobileRamMB);
    /// Stores the three levels of the device's class where they are missing and sets the target
    /// frame rate.
    static void InitializeMobileSettings();
    /// The class of the device's stored memory figure.
    static RamType GetCurrentRamType();
    /// Render resolution: `resPercentage` (a fraction, 0.7 for 70 %) of the native height, as wide
    /// as the native shape makes it; the full-screen mode stays.
    static void SetResolutionToCustom(float resPercentage);
    /// Render resolution: `height` lines, as wide as the native shape makes them; the full-screen
    /// mode stays.
    static void SetResolutionWRT_Height(int height);

    /// A settings screen's choice: applies quality level `level` at once and stores it under
    /// "CurrentQualitySettings", so the next start applies it too.
    void SetQualityLevel(int level);

    static void describe(tw::TypeBuilder<HardCoreSystemSettingsController>& t);

protected:
    /// The single-instance step, then (with doRunOnStart) InitializeMobileSettings.
    void awake() override;
    /// With doRunOnStart: the class's resolution step, then the stored quality level.
    void start() override;
};
