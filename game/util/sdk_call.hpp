#pragma once
// The failure guard around every call of the service layer into an ad or analytics SDK: an
// exception is written with DebugLogExtensions::LogError, as its message text alone, and the
// operation ends.
#include <exception>

#include "game/util/debug_log_extensions.hpp"

/// Runs `call`; returns false when it threw (and the failure was logged).
template <class F>
bool sdkCall(F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        DebugLogExtensions::LogError(e.what(), false);
    }
    return false;
}
