#pragma once
// The consent status of the consent kit: what the consent service knows about this user.
#include <optional>
#include <string_view>

enum class ConsentStatus {
    Unknown,      // not yet known: the information has never been updated successfully
    NotRequired,  // no consent is needed where the user is
    Required,     // consent is needed and the form has not been answered
    Obtained,     // the user has answered the form
};

/// "Unknown", "NotRequired", "Required", "Obtained".
const char* toString(ConsentStatus s);
/// The status named by `name` (as toString writes it), or nothing.
std::optional<ConsentStatus> consentStatusFromName(std::string_view name);

/// Whether ads may be requested in `status`: once consent is not required or obtained.
constexpr bool adsMayBeRequested(ConsentStatus status) {
    return status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained;
}
