/*
 * Packs the instance's presence and its two switches into one atomic word, so that other threads
 * can decide about a message without touching the instance. The main thread refreshes the word on
 * waking, every frame, on destruction and whenever it asks for the switches. Messages that pass go
 * to the current engine's log and are dropped when there is no engine.
 */
#include "game/util/debug_log_extensions.hpp"

#include "engine/platform/device.hpp"

// Both defaults on give 1 + 2 + 4 = 7; 0 can only mean that there is no instance.
unsigned DebugLogExtensions::bitsOf(const DebugLogExtensions* instance) {
    if (instance == nullptr) return 0;
    return kPresent | (instance->debugEnabled ? kDebugEnabled : 0u) | (instance->onlyDebugInEditorMode ? kOnlyInEditor : 0u);
}

unsigned DebugLogExtensions::switches() {
    // Until an instance has woken, the stored id is the empty one, which matches no running
    // thread, so callers get the initial 0.
    if (std::this_thread::get_id() != mainThread_.load()) return published_.load();
    const unsigned bits = bitsOf(Instance());
    published_.store(bits);
    return bits;
}

void DebugLogExtensions::write(tw::LogLevel level, std::string text, bool forced) {
    if (!forced) {
        const unsigned s = switches();
        const bool enabled = (s & kPresent) != 0 && (s & kDebugEnabled) != 0;
        // With bits 7 a device build stops here, while bits 3 (present and enabled) pass in either
        // environment.
        const bool here = (s & kOnlyInEditor) == 0 || inDevelopmentEnvironment_.load();
        if (!enabled || !here) return;
    }
    if (tw::Engine* engine = tw::Engine::currentOrNull()) engine->log().write(level, std::move(text));
}

bool DebugLogExtensions::DebugEnabled_Static() {
    const unsigned s = switches();
    return (s & kPresent) != 0 && (s & kDebugEnabled) != 0;
}

bool DebugLogExtensions::OnlyDebugInEditorMode_Static() {
    const unsigned s = switches();
    return (s & kPresent) == 0 || (s & kOnlyInEditor) != 0;
}

void DebugLogExtensions::ShowAndroidToastMessage(const std::string& message) {
    tw::Engine* engine = tw::Engine::currentOrNull();
    if (engine == nullptr) return;
    if (std::this_thread::get_id() != mainThread_.load()) {
        // Like the phone's UI thread: the toast is shown from the main loop.
        engine->mainLoopQueue().enqueue([message] { ShowAndroidToastMessage(message); });
        return;
    }
    if (tw::Device* device = engine->service<tw::Device>()) device->showToast(message);
    else engine->log().info(message);
}

void DebugLogExtensions::awake() {
    Singleton::awake();
    mainThread_.store(std::this_thread::get_id());
    // Published at once, so other threads need not wait for the first update to see the switches.
    published_.store(bitsOf(Instance()));
}

void DebugLogExtensions::update() { published_.store(bitsOf(Instance())); }

void DebugLogExtensions::onDestroy() {
    Singleton::onDestroy();
    // Runs after the base step, so the word reflects whatever Instance() gives once that step is
    // done.
    published_.store(bitsOf(Instance()));
}

void DebugLogExtensions::describe(tw::TypeBuilder<DebugLogExtensions>& t) {
    // Woken before the other components of its scene, so that their creation steps can log.
    t.field("onlyDebugInEditorMode", &DebugLogExtensions::onlyDebugInEditorMode)
        .field("debugEnabled", &DebugLogExtensions::debugEnabled)
        .order(-1000);
}
