#pragma once
// Analytics reports are made on the main thread, where the engine, the preferences store and
// the analytics kits live. A report that arrives on another thread (an ad SDK callback that was
// not brought back) is queued for the main loop instead of being made there and then, so that
// two reports never run at once: the read, the addition and the store of a revenue total stay
// one step.
#include <utility>

#include "engine/loop/engine.hpp"
#include "engine/threads/main_loop_poster.hpp"

/// False on `engine`'s main thread. Elsewhere posts `report` through `mainLoop` (a poster the
/// reporter made on the main thread) and returns true.
template <class Report>
bool handedToMainLoop(const tw::Engine& engine, const tw::MainLoopPoster& mainLoop, Report&& report) {
    if (engine.mainThread().current()) return false;
    mainLoop.post(std::forward<Report>(report));
    return true;
}
