/*
 * Turns statuses into names and back; toString() is the single source of the names, so both
 * directions agree.
 */
#include "kits/consent/consent_status.hpp"

#include <array>

namespace {
// A status left out here could still be written to the state file but not read back.
constexpr std::array<ConsentStatus, 4> kAll = {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                                               ConsentStatus::Obtained};
}

const char* toString(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

std::optional<ConsentStatus> consentStatusFromName(std::string_view name) {
    for (ConsentStatus s : kAll)
        if (name == toString(s)) return s;
    return std::nullopt;
}
