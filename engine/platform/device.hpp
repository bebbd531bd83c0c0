#pragma once
// What the game may ask of the device: screen size (the picture drawn) and native screen (the
// display's own resolution), density, graphics memory, the screen's
// sleep time-out, and the Android-only facilities (short toasts, runtime permissions), which
// this platform records without showing or asking anything. Values come from the front end or
// from settings (the configuration, tests). The state dump's "device" section shows them.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace tw {

class Engine;

/// The operating system the game runs as: it decides which platform-only steps run (the
/// tracking prompt on iOS, runtime permissions on Android).
enum class DevicePlatform { Android, Ios };
const char* toString(DevicePlatform p);

struct DeviceSettings {
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160.0f;
    int graphicsMemoryMB = 2048;
    DevicePlatform platform = DevicePlatform::Android;
};

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

/// Called with the permission's name when a request is answered.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class Device {
public:
    /// The screen never dims while the game runs.
    static constexpr int kNeverSleep = -1;
    /// The screen dims after the device's own setting.
    static constexpr int kSystemSetting = -2;

    Device() = default;
    /// The configured screen is the native screen too.
    explicit Device(const DeviceSettings& s)
        : platform_(s.platform),
          width_(s.screenWidth),
          height_(s.screenHeight),
          nativeWidth_(s.screenWidth),
          nativeHeight_(s.screenHeight),
          dpi_(s.dpi),
          graphicsMemoryMB_(s.graphicsMemoryMB) {}

    /// The operating system the game runs as.
    DevicePlatform platform() const { return platform_; }
    void setPlatform(DevicePlatform p) { platform_ = p; }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// The display's own resolution (a phone's panel, a desktop's display mode), whatever size
    /// the picture is drawn at.
    int nativeScreenWidth() const { return nativeWidth_; }
    int nativeScreenHeight() const { return nativeHeight_; }
    void setNativeScreenSize(int width, int height) {
        nativeWidth_ = width;
        nativeHeight_ = height;
    }
    /// Dots per inch of the screen.
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi; }
    /// Graphics memory in MB.
    int graphicsMemoryMB() const { return graphicsMemoryMB_; }
    void setGraphicsMemoryMB(int mb) { graphicsMemoryMB_ = mb; }

    /// Seconds without input before the screen dims, or kNeverSleep / kSystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    /// Shows `message` briefly (an Android toast); recorded here.
    void showToast(std::string message) { toasts_.push_back(std::move(message)); }
    const std::vector<std::string>& toasts() const { return toasts_; }

    /// True when the user has granted the runtime permission `name`.
    bool hasPermission(std::string_view name) const { return granted_.find(name) != granted_.end(); }
    /// Asks the user for `name`; recorded here, and answered only through answerPermission.
    void requestPermission(std::string name, PermissionCallbacks callbacks = {});
    /// Answers the pending request for `name` (tests, QA): grants it or not and runs the
    /// matching callback. Without a pending request only the grant changes.
    void answerPermission(const std::string& name, PermissionAnswer answer);
    /// Every permission requested so far, in order.
    const std::vector<std::string>& permissionRequests() const { return requested_; }

    /// Screen, sleep time-out, toasts and permissions as JSON, for the state dump.
    nlohmann::json dump() const;

private:
    DevicePlatform platform_ = DevicePlatform::Android;
    int width_ = 1280, height_ = 720;
    int nativeWidth_ = 1280, nativeHeight_ = 720;
    float dpi_ = 160.0f;
    int graphicsMemoryMB_ = 2048;
    int sleepTimeout_ = kSystemSetting;
    std::vector<std::string> toasts_;
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> requested_;
    std::vector<std::pair<std::string, PermissionCallbacks>> pending_;
};

/// The screen's size in pixels: the Device service's, or the 1280 x 720 reference when the
/// engine has none (or it reports no size).
glm::ivec2 screenPixels(const Engine& engine);

/// Adds the "device" section (Device::dump of `device`) to the engine's state dump.
void addDeviceSection(Engine& engine, std::shared_ptr<Device> device);

}  // namespace tw
