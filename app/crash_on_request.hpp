#pragma once
// Crashing the game on purpose, for the tests of crash reporting (`tidewater --crash KIND`,
// an option left out of --help): after the first frame, so that the crash handler is in place.
#include <string>
#include <vector>

namespace tw {

/// The kinds of crash: "null-dereference" (SIGSEGV), "uncaught-exception" (std::terminate)
/// and "abort" (SIGABRT).
const std::vector<std::string>& crashKinds();

/// Crashes the process as `kind` says; does nothing for an unknown kind.
void crashOnRequest(const std::string& kind);

}  // namespace tw
