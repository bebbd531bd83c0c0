#pragma once
// The consent service of the consent kit: what this user has agreed to about ads, kept in its
// own file in the data directory (consent.json, replaced whole, so a kill never leaves half a
// file) and read back at the next launch.
//
// Gathering consent is two steps. The information update asks the (pretend) consent server
// whether a form is needed where the user is: it takes the sandbox's latency on the kit's
// worker thread and then answers on the main loop; it can be set to fail with an error text,
// which leaves the status as it was. Then, when the status is Required, the consent form (an
// interface panel of the kit's own, see ConsentForm) shows until the user answers it; either
// answer makes the status Obtained. Callbacks always run on the main loop, at the end of a
// frame, with an error text or none.
//
// Main thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ref.hpp"
#include "kits/consent/consent_sandbox.hpp"
#include "kits/consent/consent_status.hpp"
#include "kits/kitcore/kit_worker.hpp"

namespace tw {
class Engine;
}
class ConsentForm;

/// Where the consent server should believe the user is, for test runs.
enum class ConsentDebugGeography { Eea, NotEea };

struct ConsentRequestParameters {
    /// The user is under the age of consent: no form is shown and consent is not required.
    bool tagForUnderAgeOfConsent = false;
    /// Overrides the region rule when set.
    std::optional<ConsentDebugGeography> debugGeography;
    /// Devices treated as test devices (recorded with the request).
    std::vector<std::string> testDeviceHashedIds;
};

/// Called with an error text, or none on success.
using ConsentCallback = std::function<void(const std::optional<std::string>& error)>;

class ConsentInformation {
public:
    /// A service run by `engine`'s main loop, behaving as `sandbox` says, keeping its state in
    /// `stateFile` (none: nothing is kept between launches).
    ConsentInformation(tw::Engine& engine, ConsentSandbox sandbox, std::optional<std::filesystem::path> stateFile);
    ~ConsentInformation();

    /// What is known about the user's consent.
    ConsentStatus consentStatus() const { return status_; }
    /// Whether ads may be requested: consent is not required or obtained.
    bool canRequestAds() const { return adsMayBeRequested(status_); }
    /// The user's answer in the form: true consented, false declined; nothing before one.
    std::optional<bool> formAnswer() const { return answer_; }
    /// Whether the consent form is on screen.
    bool formShowing() const { return form_.get() != nullptr; }

    /// Updates the consent information as above and calls `done` on the main loop.
    void update(const ConsentRequestParameters& request, ConsentCallback done);
    /// Shows the consent form when the status is Required and calls `done` once it is
    /// answered; otherwise calls `done` at once (at the end of the frame). A second call while
    /// the form shows is refused with an error.
    void loadAndShowConsentFormIfRequired(ConsentCallback done);
    /// The update, then the form when required; `done` gets the first error, or none.
    void gatherConsent(const ConsentRequestParameters& request, ConsentCallback done);
    /// Forgets the stored consent (status Unknown, the file removed), as a privacy reset does.
    void reset();

    /// Called by the form with the user's answer.
    void formAnswered(bool consented);
    /// Called by the form when it goes without an answer (its object was destroyed).
    void formClosed();

    /// The sandbox in use.
    const ConsentSandbox& sandbox() const { return sandbox_; }
    /// Status, answer, form and the last update, for the state dump's "consent" section.
    nlohmann::json dump() const;

private:
    void setStatus(ConsentStatus status);
    void save();
    void load();
    void later(ConsentCallback done, std::optional<std::string> error);
    void showForm();

    tw::Engine& engine_;
    ConsentSandbox sandbox_;
    std::optional<std::filesystem::path> stateFile_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> answer_;
    tw::Ref<ConsentForm> form_;
    ConsentCallback formDone_;
    int updates_ = 0;
    std::optional<std::string> lastError_;
    nlohmann::json lastRequest_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    KitWorker worker_;  // last: stopped first
};

/// The consent service of `engine`: made on first use from the configuration's
/// `[sandbox.consent]` table, keeping its state in the data directory, with its "consent" dump
/// section. Throws tw::ConfigError for a bad table.
ConsentInformation& consentInformation(tw::Engine& engine);
