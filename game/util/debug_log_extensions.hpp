#pragma once
// The service layer's logging wrapper. A message is written to the platform log when it is
// forced, or when the instance's `debugEnabled` is on and either `onlyDebugInEditorMode` is
// off or the game runs inside the development environment. With the defaults a device build
// writes nothing through it; with no instance nothing unforced is written. The text is passed
// on unchanged: no prefix, time stamp or tag.
//
// Inside the development environment or not is a run-time setting of the front end
// (SetRunningInDevelopmentEnvironment); until it says otherwise the game behaves as a device
// build.
//
// Safe from any thread. On the thread the instance woke on (the main thread) the switches are
// read from the instance at every call; other threads (ad-network callbacks) see the switches
// as the main thread last published them, which it does every frame and at every call.
#include <atomic>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/util/log_text.hpp"

class DebugLogExtensions : public Singleton<DebugLogExtensions> {
    TW_COMPONENT(DebugLogExtensions, Singleton<DebugLogExtensions>)
public:
    /// When true, messages are written only inside the development environment.
    bool onlyDebugInEditorMode = true;
    /// Master switch: when false only forced messages are written.
    bool debugEnabled = true;

    template <class M>
    static void Log(const M& message, bool showForcefully) {
        write(tw::LogLevel::Info, logText(message), showForcefully);
    }
    /// `context` is the scene object the entry concerns; the platform log keeps the text only.
    template <class M>
    static void Log(const M& message, const tw::GameObject* /*context*/, bool showForcefully) {
        write(tw::LogLevel::Info, logText(message), showForcefully);
    }
    template <class M>
    static void LogWarning(const M& message, bool showForcefully) {
        write(tw::LogLevel::Warning, logText(message), showForcefully);
    }
    template <class M>
    static void LogWarning(const M& message, const tw::GameObject* /*context*/, bool showForcefully) {
        write(tw::LogLevel::Warning, logText(message), showForcefully);
    }
    template <class M>
    static void LogError(const M& message, bool showForcefully) {
        write(tw::LogLevel::Error, logText(message), showForcefully);
    }
    template <class M>
    static void LogError(const M& message, const tw::GameObject* /*context*/, bool showForcefully) {
        write(tw::LogLevel::Error, logText(message), showForcefully);
    }

    /// The instance's `debugEnabled`; false when there is no instance.
    static bool DebugEnabled_Static();
    /// The instance's `onlyDebugInEditorMode`; true when there is no instance.
    static bool OnlyDebugInEditorMode_Static();

    /// Shows `message` briefly to the player as a toast, through the Device (which records it
    /// on this platform), or as an information entry of the platform log when there is no
    /// Device. From another thread it is shown from the main loop, at the end of the frame.
    static void ShowAndroidToastMessage(const std::string& message);

    /// Tells the wrapper whether the game runs inside the development environment (the
    /// front end's setting); false, the default, means a device build.
    static void SetRunningInDevelopmentEnvironment(bool inside) { inDevelopmentEnvironment_.store(inside); }
    static bool RunningInDevelopmentEnvironment() { return inDevelopmentEnvironment_.load(); }

    static void describe(tw::TypeBuilder<DebugLogExtensions>& t);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    /// Switch bits as last published by the main thread.
    enum : unsigned { kPresent = 1, kDebugEnabled = 2, kOnlyInEditor = 4 };

    static void write(tw::LogLevel level, std::string text, bool forced);
    /// The switches now: from the instance on the main thread (publishing them), else the
    /// published ones.
    static unsigned switches();
    static unsigned bitsOf(const DebugLogExtensions* instance);

    static inline std::atomic<unsigned> published_{0};
    static inline std::atomic<std::thread::id> mainThread_{};
    static inline std::atomic<bool> inDevelopmentEnvironment_{false};
};
