/*
 * Turns SDK calls into timed work on a shared core. A request fixes its outcome at once, waits out
 * its delay on the network's worker, then hands the result to the caller through the network's
 * raise, which picks the thread. Queued work captures the core and the initialisation state by
 * shared pointer and never the SDK object itself. The core's mutex guards the density, presenter
 * and banner list, while the network does its own locking.
 */
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "kits/admob_sandbox/admob_core.hpp"

namespace tw::admob {

AdValuePrecision precisionFromText(const std::string& text) {
    if (text == "estimated") return AdValuePrecision::Estimated;
    if (text == "publisher_provided") return AdValuePrecision::PublisherProvided;
    if (text == "precise") return AdValuePrecision::Precise;
    return AdValuePrecision::Unknown;
}

AdSize AdSize::landscapeAnchoredAdaptive(int widthDp) {
    const int width = std::max(1, widthDp);
    // A tenth of the width, held to the range: 320 gives 32 and so 50, 700 gives 70, 1200 gives
    // 120 and so 90.
    const int height = std::clamp(static_cast<int>(std::lround(width * 0.1)), 50, 90);
    return {Kind::AnchoredAdaptive, width, height};
}

MobileAdsSandbox::MobileAdsSandbox(adsandbox::SandboxSettings settings, std::shared_ptr<adsandbox::SandboxClock> clock)
    : core_(std::make_shared<AdmobCore>(std::move(settings), std::move(clock))) {}

// Ads and banners share the core and may keep it alive after this object, so the worker is stopped
// here and not left to the core's destructor. Shutdown joins the worker, so this must not run on
// it.
MobileAdsSandbox::~MobileAdsSandbox() { core_->network.shutdown(); }

void MobileAdsSandbox::initialize(InitCallback done) {
    Init expected = Init::NotStarted;
    // Moves on only from NotStarted, so a repeated call leaves Done in place and initialized()
    // stays true while the second completion is pending.
    init_->compare_exchange_strong(expected, Init::Running);
    const adsandbox::SandboxSettings s = core_->network.settings();
    const bool fails = s.initFails;
    core_->network.record("initialisation requested");
    auto core = core_;
    auto state = init_;
    core_->network.after(s.initDelaySeconds, [core, state, fails, done = std::move(done)] {
        std::optional<InitializationStatus> status;
        if (!fails) {
            status = InitializationStatus{{AdapterStatus{"com.google.android.gms.ads.MobileAds", "Ready", "Sandbox"}}};
            // Stored before the completion is raised, so a callback that asks initialized()
            // already gets true.
            state->store(Init::Done);
        } else if (state->load() != Init::Done) {
            state->store(Init::Failed);
        }
        core->network.record(fails ? "initialisation failed" : "initialisation complete");
        core->network.raise([done, status] {
            if (done) done(status);
        });
    });
}

bool MobileAdsSandbox::initialized() const { return init_->load() == Init::Done; }

// The poster is looked up when an event is raised, not when its load was requested, so loads
// already pending follow the new choice too.
void MobileAdsSandbox::setRaiseAdEventsOnMainLoop(std::optional<MainLoopPoster> poster) {
    core_->network.setEventPoster(std::move(poster));
}

void MobileAdsSandbox::setScreenDpi(double dpi) {
    std::lock_guard lock(core_->mutex);
    // A zero or negative density is ignored and the previous one stays.
    if (dpi > 0) core_->dpi = dpi;
}

void MobileAdsSandbox::setPresenter(adsandbox::TestAdPresenter* presenter) {
    std::lock_guard lock(core_->mutex);
    core_->presenter = presenter;
}

void MobileAdsSandbox::load(adsandbox::AdFormat format, const std::string& adUnitId, LoadCallback done) {
    core_->unitState(adUnitId, "loading");
    // Decided on the calling thread, before the delay, so outcomes follow request order even when
    // latencies differ. An empty unit id also takes its draw, and uses up a pending forced
    // failure, before its result is overwritten below.
    adsandbox::LoadOutcome outcome = core_->network.decideLoad(format);
    if (adUnitId.empty()) {
        outcome.filled = false;
        outcome.errorCode = 1;
        outcome.errorText = "Invalid ad unit id.";
    }
    auto core = core_;
    core_->network.after(outcome.latencySeconds, [core, format, adUnitId, outcome, done = std::move(done)] {
        std::shared_ptr<AdmobFullScreenAd> ad;
        std::optional<AdError> error;
        if (outcome.filled) {
            // The ad and its response id are made only when the latency has passed, so ids are
            // handed out in order of completion.
            ad = std::make_shared<AdmobFullScreenAd>(core, format, adUnitId, ResponseInfo{core->nextResponseId()});
            core->unitState(adUnitId, "loaded");
        } else {
            error = AdError{outcome.errorCode, outcome.errorText};
            core->unitState(adUnitId, "failed: " + outcome.errorText);
        }
        // Exactly one of the two is set: the ad when the load filled, the error otherwise.
        core->network.raise([done, ad, error] {
            if (done) done(ad, error);
        });
    });
}

void MobileAdsSandbox::loadInterstitial(const std::string& adUnitId, LoadCallback done) {
    load(adsandbox::AdFormat::Interstitial, adUnitId, std::move(done));
}
void MobileAdsSandbox::loadRewardedInterstitial(const std::string& adUnitId, LoadCallback done) {
    load(adsandbox::AdFormat::Rewarded, adUnitId, std::move(done));
}
void MobileAdsSandbox::loadAppOpen(const std::string& adUnitId, LoadCallback done) {
    load(adsandbox::AdFormat::AppOpen, adUnitId, std::move(done));
}

std::shared_ptr<AdmobBannerView> MobileAdsSandbox::createBanner(const std::string& adUnitId, AdSize size,
                                                                AdPosition position) {
    core_->unitState(adUnitId, "banner made");
    auto view = std::make_shared<AdmobBannerView>(core_, adUnitId, size, position);
    std::lock_guard lock(core_->mutex);
    core_->banners.push_back(view);
    return view;
}

std::vector<std::shared_ptr<AdmobBannerView>> MobileAdsSandbox::banners() const {
    std::vector<std::shared_ptr<AdmobBannerView>> out;
    std::lock_guard lock(core_->mutex);
    auto& held = core_->banners;
    // The core holds banners weakly, so entries whose view was let go are pruned here. A destroyed
    // view that somebody still holds keeps its entry but is left out of the result.
    std::erase_if(held, [](const std::weak_ptr<AdmobBannerView>& w) { return w.expired(); });
    for (const auto& w : held)
        if (auto view = w.lock(); view && !view->destroyed()) out.push_back(view);
    return out;
}

adsandbox::SandboxAdNetwork& MobileAdsSandbox::network() { return core_->network; }

std::string MobileAdsSandbox::debuggerText() const {
    // Indexed by the value of Init, so the texts must stay in the order of its enumerators.
    static constexpr const char* kInit[] = {"not started", "under way", "complete", "failed"};
    std::ostringstream out;
    out << "AdMob sandbox\nInitialisation: " << kInit[static_cast<int>(init_->load())] << "\n"
        << "Events on the main loop: " << (core_->network.raisesOnMainLoop() ? "yes" : "no") << "\nUnits:\n";
    {
        // The lock covers only the walk over the units and is released before the network takes
        // its own for the events.
        std::lock_guard lock(core_->mutex);
        for (const auto& [unit, state] : core_->units) out << "  " << unit << ": " << state << "\n";
    }
    out << "Last events:\n";
    for (const std::string& e : core_->network.lastEvents()) out << "  " << e << "\n";
    return out.str();
}

}  // namespace tw::admob
