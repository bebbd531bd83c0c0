/*
 * Converts a dependency-check answer to its name and back. The reverse lookup runs the known
 * statuses through toString and compares, so both directions share one spelling.
 */
#include "kits/firebase/dependency_status.hpp"

#include <array>

namespace {
// Holds the statuses a name can resolve to; an enumerator left out here would still print its
// name, yet dependencyStatusFromName would return nothing for it.
constexpr std::array<DependencyStatus, 8> kAll = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,       DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,  DependencyStatus::UnavailablePermission,     DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableOther};
}

const char* toString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value cast from outside the enumerators.
    return "UnavailableOther";
}

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
    for (DependencyStatus s : kAll)
        if (name == toString(s)) return s;
    return std::nullopt;
}
