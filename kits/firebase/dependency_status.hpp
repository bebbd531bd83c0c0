#pragma once
// The answer of the Firebase kit's dependency check.
#include <optional>
#include <string_view>

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

/// The status's name as written above ("Available", "UnavailableMissing", ...).
const char* toString(DependencyStatus s);
/// The status named `name`, or nothing.
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);
