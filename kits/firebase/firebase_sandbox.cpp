/*
 * Builds the kit's sandbox behaviour from its settings table, with the struct's initial values as
 * fallbacks.
 */
#include "kits/firebase/firebase_sandbox.hpp"

#include <string>
#include <vector>

#include "engine/platform/sandbox_settings.hpp"

FirebaseSandbox FirebaseSandbox::read(const tw::SandboxSettings& t) {
    FirebaseSandbox s;
    std::vector<std::string_view> names;
    // Needs UnavailableOther to stay the last enumerator and the values to run from 0 without
    // gaps.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) names.push_back(toString(static_cast<DependencyStatus>(i)));
    s.dependencyStatus = *dependencyStatusFromName(t.choice("dependency_status", toString(s.dependencyStatus), names));
    s.dependencyLatencySeconds = t.number("dependency_latency", s.dependencyLatencySeconds, 0, 60);
    return s;
}
