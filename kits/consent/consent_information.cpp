/*
 * Runs the two steps of consent gathering against a simulated server and keeps the result in a
 * JSON file. Waits and file work go to the worker; each submitted job returns a continuation that
 * does its work on the main loop. update() settles the status, loadAndShowConsentFormIfRequired()
 * waits for the form, and the form reports back through formAnswered() or formClosed(). formDone_
 * holds the caller's callback from the request until then and so marks a form as pending. Status
 * changes go through setStatus(), which also saves, except in load() and reset().
 */
#include "kits/consent/consent_information.hpp"

#include <utility>

#include "engine/loop/engine.hpp"
#include "engine/platform/atomic_file.hpp"
#include "kits/consent/consent_form.hpp"
#include "kits/kitcore/kit_setup.hpp"

namespace {

constexpr const char* kStateFileName = "consent.json";
constexpr const char* kFormAlreadyShowing = "The consent form is already being shown";
constexpr const char* kFormClosed = "The consent form was closed without an answer";

nlohmann::json describe(const ConsentRequestParameters& r) {
    nlohmann::json geography = nullptr;
    if (r.debugGeography) geography = *r.debugGeography == ConsentDebugGeography::Eea ? "EEA" : "NotEEA";
    return {{"tagForUnderAgeOfConsent", r.tagForUnderAgeOfConsent},
            {"debugGeography", geography},
            {"testDeviceHashedIds", r.testDeviceHashedIds}};
}

}  // namespace

ConsentInformation::ConsentInformation(tw::Engine& engine, ConsentSandbox sandbox, std::optional<std::filesystem::path> stateFile)
    : engine_(engine), sandbox_(std::move(sandbox)), stateFile_(std::move(stateFile)), worker_(engine, "consent") {
    load();
}

ConsentInformation::~ConsentInformation() {
    // The form outlives the service only during the engine's own shutdown; it must not call back.
    if (ConsentForm* form = form_.get()) form->detach();
    worker_.drain();  // the last state reaches its file
}

void ConsentInformation::update(const ConsentRequestParameters& request, ConsentCallback done) {
    ++updates_;
    lastRequest_ = describe(request);
    // Copied, so the job on the worker thread does not read the member.
    const ConsentSandbox s = sandbox_;
    // The consent server's side: whether a form is needed where the user is.
    worker_.submit(s.updateLatencySeconds, [this, s, request, done = std::move(done)]() -> KitWorker::Continuation {
        std::optional<std::string> error;
        bool required = false;
        // An error text wins over everything else, and the under-age tag leaves required false. A
        // debug geography outranks the region, so NotEea with region "eea" gives NotRequired.
        if (!s.updateError.empty()) error = s.updateError;
        else if (!request.tagForUnderAgeOfConsent)
            required = request.debugGeography ? *request.debugGeography == ConsentDebugGeography::Eea : s.region == "eea";
        return [this, error, required, done] {
            lastError_ = error;
            // An error leaves the status alone. Obtained survives an update that still requires
            // consent, so the user is not asked again, but NotRequired replaces it.
            if (!error) setStatus(!required ? ConsentStatus::NotRequired
                                  : status_ == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                                       : ConsentStatus::Required);
            if (done) done(error);
        };
    });
}

void ConsentInformation::loadAndShowConsentFormIfRequired(ConsentCallback done) {
    // formDone_ is set while the form still loads, when formShowing() is false, so a second
    // request in that time is refused too.
    if (formShowing() || formDone_) {
        later(std::move(done), kFormAlreadyShowing);
        return;
    }
    if (status_ != ConsentStatus::Required) {
        later(std::move(done), std::nullopt);
        return;
    }
    formDone_ = std::move(done);
    // An empty function would read as no form pending, so a do-nothing one takes its place.
    if (!formDone_) formDone_ = [](const std::optional<std::string>&) {};
    // The form loads from the consent server before it shows.
    worker_.submit(sandbox_.formLatencySeconds, [this]() -> KitWorker::Continuation { return [this] { showForm(); }; });
}

void ConsentInformation::gatherConsent(const ConsentRequestParameters& request, ConsentCallback done) {
    update(request, [this, done = std::move(done)](const std::optional<std::string>& error) {
        if (error) {
            if (done) done(error);
            return;
        }
        loadAndShowConsentFormIfRequired(done);
    });
}

void ConsentInformation::showForm() {
    if (status_ != ConsentStatus::Required) {  // reset or answered elsewhere while it loaded
        // The exchange empties formDone_ at once, so a new form can be requested as early as in
        // the callback.
        later(std::exchange(formDone_, nullptr), std::nullopt);
        return;
    }
    form_ = ConsentForm::show(engine_, *this);
    if (sandbox_.unattendedAnswer == "none") return;
    const bool consent = sandbox_.unattendedAnswer == "consent";
    worker_.submit(sandbox_.unattendedAnswerSeconds, [this, consent]() -> KitWorker::Continuation {
        return [this, consent] {
            // The player may have answered during the wait; the reference is then empty and
            // nothing happens.
            if (ConsentForm* form = form_.get()) consent ? form->Consent() : form->DoNotConsent();
        };
    });
}

void ConsentInformation::formAnswered(bool consented) {
    // Cleared here because the form destroys its object only after this call returns;
    // formShowing() is false from now on.
    form_.reset();
    // Stored before setStatus(), which saves the answer together with the status.
    answer_ = consented;
    setStatus(ConsentStatus::Obtained);
    later(std::exchange(formDone_, nullptr), std::nullopt);
}

void ConsentInformation::formClosed() {
    form_.reset();
    later(std::exchange(formDone_, nullptr), kFormClosed);
}

void ConsentInformation::reset() {
    status_ = ConsentStatus::Unknown;
    answer_.reset();
    lastError_.reset();
    if (!stateFile_) return;
    // Removal runs on the same worker as the saves; a missing file is no error, as ec is ignored.
    worker_.post([file = *stateFile_] {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
}

void ConsentInformation::later(ConsentCallback done, std::optional<std::string> error) {
    if (!done) return;
    // The queue belongs to the engine and can outlive the service; the weak pointer then drops the
    // callback.
    engine_.mainLoopQueue().enqueue([alive = std::weak_ptr<int>(alive_), done = std::move(done), error = std::move(error)] {
        if (!alive.expired()) done(error);
    });
}

void ConsentInformation::setStatus(ConsentStatus status) {
    status_ = status;
    save();
}

void ConsentInformation::save() {
    if (!stateFile_) return;
    nlohmann::json state = {{"status", toString(status_)}, {"answer", answer_ ? nlohmann::json(*answer_) : nlohmann::json(nullptr)}};
    worker_.post([file = *stateFile_, text = state.dump(2) + "\n", log = engine_.sharedLog()] {
        if (std::string error = tw::replaceFileContents(file, text); !error.empty()) log->warning("consent: " + error);
    });
}

void ConsentInformation::load() {
    if (!stateFile_) return;
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(*stateFile_, ec) || !tw::readFileContents(*stateFile_, text)) return;
    // With exceptions off, broken text gives a discarded value, which is not an object and so ends
    // in the warning below.
    const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    std::optional<ConsentStatus> status;
    if (state.is_object() && state.contains("status") && state["status"].is_string())
        status = consentStatusFromName(state["status"].get<std::string>());
    if (!status) {
        engine_.log().warning("consent: " + stateFile_->string() + " is not a consent state; starting from Unknown");
        return;
    }
    // Assigned directly, since setStatus() would write back the file just read.
    status_ = *status;
    if (state.contains("answer") && state["answer"].is_boolean()) answer_ = state["answer"].get<bool>();
}

nlohmann::json ConsentInformation::dump() const {
    return {{"status", toString(status_)},
            {"canRequestAds", canRequestAds()},
            {"answer", answer_ ? nlohmann::json(*answer_ ? "consent" : "decline") : nlohmann::json(nullptr)},
            {"formShowing", formShowing()},
            {"updates", updates_},
            {"lastError", lastError_ ? nlohmann::json(*lastError_) : nlohmann::json(nullptr)},
            {"lastRequest", lastRequest_},
            {"region", sandbox_.region}};
}

ConsentInformation& consentInformation(tw::Engine& engine) {
    return kitOf<ConsentInformation>(engine, "consent", [&engine] {
        std::optional<std::filesystem::path> file;
        // Without a data directory, file stays empty and the state lasts only for this run.
        if (auto dir = kitDataDirectory(engine)) file = *dir / kStateFileName;
        return std::make_shared<ConsentInformation>(engine, readKitSandbox<ConsentSandbox>(engine, "consent"), std::move(file));
    });
}
