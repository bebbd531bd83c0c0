/*
 * Simulates an ad SDK: network_ decides the outcomes and runs the delayed steps, and listeners
 * hear the results. A full-screen unit goes from Idle to Loading, Ready, Showing and back to Idle
 * through load() and show(), while a banner runs a repeating chain of loads and refresh timers
 * until it is destroyed. Units, initialisation state and presenter are guarded by mutex_, which is
 * released before listeners are called so that they can call back in. Each unit's round number
 * tells a delayed step whether it still belongs to the current load or banner.
 */
#include "kits/max_sandbox/max_sandbox.hpp"

#include <cmath>
#include <sstream>

#include "kits/adsandbox/sandbox_tally.hpp"

namespace tw::max {

using adsandbox::AdFormat;

// Takes a plain int, so a number that matches no case also gives "Unspecified".
std::string errorCodeName(int code) {
    switch (static_cast<MaxErrorCode>(code)) {
        case MaxErrorCode::NoFill: return "NoFill";
        case MaxErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MaxErrorCode::NetworkError: return "NetworkError";
        case MaxErrorCode::NoNetwork: return "NoNetwork";
        case MaxErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MaxErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MaxErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

namespace {
const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "INTER";
}
}  // namespace

MaxSandbox::MaxSandbox(adsandbox::SandboxSettings settings, std::shared_ptr<adsandbox::SandboxClock> clock)
    : network_(std::move(settings), std::move(clock)), timedPresenter_(network_) {}

MaxSandbox::~MaxSandbox() {
    // Expiring the token first makes presenter callbacks that arrive during or after the shutdown
    // return at once.
    alive_.reset();
    network_.shutdown();
}

void MaxSandbox::setSdkKey(std::string key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = std::move(key);
}

// Only the first call has an effect, and a failed start is final because init_ does not go back to
// NotStarted. The key is read here, so setSdkKey() must come first; without a key the start fails
// after the usual delay.
void MaxSandbox::initializeSdk() {
    bool keyed = false;
    {
        std::lock_guard lock(mutex_);
        if (init_ != Init::NotStarted) return;
        init_ = Init::Running;
        keyed = !sdkKey_.empty();
    }
    const adsandbox::SandboxSettings s = network_.settings();
    const bool ok = keyed && !s.initFails;
    network_.record("initialisation requested");
    network_.after(s.initDelaySeconds, [this, ok] {
        {
            // The state is stored and the lock released before the event, so a listener that calls
            // isInitialized() gets the new answer.
            std::lock_guard lock(mutex_);
            init_ = ok ? Init::Done : Init::Failed;
        }
        network_.record(ok ? "initialisation complete" : "initialisation failed");
        onSdkInitialized(MaxSdkConfiguration{ok});
    });
}

bool MaxSandbox::isInitialized() const {
    std::lock_guard lock(mutex_);
    return init_ == Init::Done;
}

void MaxSandbox::setScreenDpi(double dpi) {
    std::lock_guard lock(mutex_);
    // A zero or negative density is ignored and the previous one stays.
    if (dpi > 0) dpi_ = dpi;
}

// The presenter is not owned and must stay valid while ads may be shown through it. Null puts
// show() back on timedPresenter_.
void MaxSandbox::setPresenter(adsandbox::TestAdPresenter* presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = presenter;
}

// The tally is shared by the whole process, so the object's address keeps two instances with the
// same unit name apart.
std::string MaxSandbox::bannerKey(const std::string& unit) const {
    return "MAX " + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + " " + unit;
}

// Serves the full-screen formats; banner code uses the `banner` events directly.
MaxFullScreenEvents& MaxSandbox::events(AdFormat format) {
    if (format == AdFormat::Rewarded) return rewarded;
    if (format == AdFormat::AppOpen) return appOpen;
    return interstitial;
}

// The caller must hold mutex_, because creatives_ is read here. Without `withRevenue` the revenue
// fields keep their defaults.
MaxAdInfo MaxSandbox::info(AdFormat format, const std::string& unit, bool withRevenue) const {
    MaxAdInfo i;
    i.adUnitIdentifier = unit;
    i.adFormat = formatName(format);
    i.creativeIdentifier = "sandbox-creative-" + std::to_string(creatives_);
    if (withRevenue) {
        const adsandbox::FormatBehaviour b = network_.settings().format(format);
        i.revenue = b.revenue;
        i.revenuePrecision = b.precision;
    }
    return i;
}

// Takes mutex_ itself, so it must be called with the lock released.
void MaxSandbox::note(const std::string& unit, const std::string& outcome) {
    {
        std::lock_guard lock(mutex_);
        units_[unit].lastOutcome = outcome;
    }
    network_.record(unit + ": " + outcome);
}

// Starts a load only for an idle unit; a call while it is loading, ready or showing is ignored
// without an event. The outcome is decided at once but applied and reported after its latency.
void MaxSandbox::load(AdFormat format, const std::string& unit) {
    std::uint64_t round = 0;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[unit];
        if (u.state != UnitState::Idle) return;
        u.format = format;
        u.state = UnitState::Loading;
        round = ++u.round;
    }
    note(unit, "loading");
    adsandbox::LoadOutcome outcome = network_.decideLoad(format);
    // An empty unit name overrides whatever was decided, yet the failure still arrives after the
    // decided latency.
    if (unit.empty()) {
        outcome.filled = false;
        outcome.errorCode = static_cast<int>(MaxErrorCode::AdLoadFailed);
        outcome.errorText = "Invalid ad unit identifier.";
    }
    network_.after(outcome.latencySeconds, [this, format, unit, outcome, round] {
        MaxAdInfo i;
        {
            std::lock_guard lock(mutex_);
            Unit& u = units_[unit];
            // Drops an answer that no longer belongs to this load: one started as round 1 is
            // ignored once the unit has moved to round 2.
            if (u.round != round || u.state != UnitState::Loading) return;
            // The state changes before the event is raised, so a listener can call show() from
            // onAdLoaded, or load() again after a failure.
            u.state = outcome.filled ? UnitState::Ready : UnitState::Idle;
            // Counted before info() runs, so the new ad reports its own number.
            if (outcome.filled) ++creatives_;
            i = info(format, unit, false);
        }
        note(unit, outcome.filled ? "loaded" : "failed: " + outcome.errorText);
        if (outcome.filled) events(format).onAdLoaded(unit, i);
        else events(format).onAdLoadFailed(unit, MaxErrorInfo{outcome.errorCode, outcome.errorText});
    });
}

bool MaxSandbox::ready(AdFormat format, const std::string& unit) const {
    std::lock_guard lock(mutex_);
    // Uses find() rather than operator[], so asking about an unknown unit does not create it.
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

// Claims a ready ad, hands it to the presenter and turns the presenter's callbacks into tally
// entries and listener events. The unit returns to Idle when the ad closes, or to Ready when the
// presenter refuses it.
void MaxSandbox::show(AdFormat format, const std::string& unit) {
    adsandbox::TestAdPresenter* presenter = nullptr;
    MaxAdInfo plain;
    {
        std::lock_guard lock(mutex_);
        plain = info(format, unit, false);
        auto it = units_.find(unit);
        if (it == units_.end() || it->second.format != format || it->second.state != UnitState::Ready) {
            // mutex_ is held here, so the failure is handed to network_ instead of calling the
            // listener directly. The unit's state is untouched, so a load under way carries on.
            network_.after(0, [this, format, unit, plain] {
                events(format).onAdDisplayFailed(
                    unit, MaxErrorInfo{static_cast<int>(MaxErrorCode::FullscreenAdNotReady), "Ad not ready."}, plain);
            });
            return;
        }
        // Set under the same lock as the check, so a second show() cannot claim the same ad.
        it->second.state = UnitState::Showing;
        presenter = presenter_ != nullptr ? presenter_ : &timedPresenter_;
    }
    const adsandbox::SandboxSettings s = network_.settings();
    adsandbox::TestAdRequest request;
    request.network = "MAX";
    request.adUnitId = unit;
    request.format = format;
    request.rewarded = format == AdFormat::Rewarded;
    request.closeButtonDelaySeconds = s.closeButtonDelaySeconds;
    request.autoCloseSeconds = s.headlessCloseAfterSeconds;

    // Built once and captured by the callbacks, so the display, revenue, click, reward and close
    // events and the tally agree even if the settings change while the ad is up.
    const MaxAdInfo paid = [&] {
        std::lock_guard lock(mutex_);
        return info(format, unit, true);
    }();
    // A panel may report after this SDK has gone: the callbacks then do nothing.
    const std::weak_ptr<int> alive = alive_;
    adsandbox::TestAdCallbacks callbacks;
    callbacks.shown = [this, alive, format, unit, paid] {
        if (alive.expired()) return;
        adsandbox::SandboxTally::process().fullScreenShown(format);
        adsandbox::SandboxTally::process().impressionPaid(format, paid.revenue);
        note(unit, "showing");
        network_.raise([this, format, unit, paid] {
            // Both events go in one raise, which keeps the display ahead of its revenue.
            events(format).onAdDisplayed(unit, paid);
            events(format).onAdRevenuePaid(unit, paid);
        });
    };
    callbacks.clicked = [this, alive, format, unit, paid] {
        if (alive.expired()) return;
        note(unit, "clicked");
        network_.raise([this, format, unit, paid] { events(format).onAdClicked(unit, paid); });
    };
    const bool isRewarded = request.rewarded;
    callbacks.closed = [this, alive, format, unit, paid, isRewarded](bool earned) {
        if (alive.expired()) return;
        {
            std::lock_guard lock(mutex_);
            // Idle is set before onAdHidden, so a listener can load the next ad from that event.
            units_[unit].state = UnitState::Idle;
        }
        adsandbox::SandboxTally::process().fullScreenClosed(format);
        note(unit, earned && isRewarded ? "hidden, reward earned" : "hidden");
        network_.raise([this, format, unit, paid, isRewarded, earned] {
            // The reward comes before the hidden event, and `earned` counts for rewarded ads only.
            if (isRewarded && earned) events(format).onAdReceivedReward(unit, MaxReward{}, paid);
            events(format).onAdHidden(unit, paid);
        });
    };
    if (!presenter->present(request, std::move(callbacks))) {
        {
            std::lock_guard lock(mutex_);
            // The ad was not used up, so it becomes ready again and can be shown later without
            // another load.
            units_[unit].state = UnitState::Ready;
        }
        network_.after(0, [this, format, unit, plain] {
            events(format).onAdDisplayFailed(
                unit, MaxErrorInfo{static_cast<int>(MaxErrorCode::FullscreenAdAlreadyShowing), "Another ad is showing."}, plain);
        });
    }
}

// Makes a hidden banner with auto-refresh on and starts its first load. For a banner that already
// exists, only the position is updated.
void MaxSandbox::createBanner(const std::string& unit, BannerPosition position) {
    std::uint64_t round = 0;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[unit];
        u.format = AdFormat::Banner;
        u.position = position;
        if (u.bannerMade) return;
        u.bannerMade = true;
        u.visible = false;
        u.autoRefresh = true;
        // A fresh round cuts off steps left from an earlier banner: create, destroy and create
        // again gives rounds 1, 2 and 3, so an answer from round 1 is dropped.
        round = ++u.round;
    }
    loadBanner(unit, round);
}

void MaxSandbox::loadBanner(const std::string& unit, std::uint64_t round) {
    note(unit, "banner loading");
    const adsandbox::LoadOutcome outcome = network_.decideLoad(AdFormat::Banner);
    network_.after(outcome.latencySeconds, [this, unit, outcome, round] {
        MaxAdInfo i;
        bool visible = false;
        {
            std::lock_guard lock(mutex_);
            Unit& u = units_[unit];
            if (!u.bannerMade || u.round != round) return;
            // Visibility is copied once under the lock, so the revenue in the info, the tally and
            // the paid event follow the same answer. A load that completes while the banner is
            // hidden earns nothing.
            visible = u.visible;
            if (outcome.filled) ++creatives_;
            i = info(AdFormat::Banner, unit, visible);
        }
        note(unit, outcome.filled ? "banner loaded" : "banner failed: " + outcome.errorText);
        if (outcome.filled) {
            banner.onAdLoaded(unit, i);
            if (visible) {
                adsandbox::SandboxTally::process().impressionPaid(AdFormat::Banner, i.revenue);
                banner.onAdRevenuePaid(unit, i);
            }
        } else {
            banner.onAdLoadFailed(unit, MaxErrorInfo{outcome.errorCode, outcome.errorText});
        }
        // Runs after failures too, so an unfilled banner gets another try at the next refresh. If
        // a listener has just destroyed the banner, the round check in the timer ends the chain.
        scheduleBannerRefresh(unit, round);
    });
}

void MaxSandbox::scheduleBannerRefresh(const std::string& unit, std::uint64_t round) {
    const double every = network_.settings().bannerRefreshSeconds;
    // Written as a negated comparison so that NaN, like zero or a negative interval, turns
    // refreshing off.
    if (!(every > 0)) return;
    network_.after(every, [this, unit, round] {
        bool go = false;
        {
            std::lock_guard lock(mutex_);
            Unit& u = units_[unit];
            if (!u.bannerMade || u.round != round) return;
            go = u.visible && u.autoRefresh;
        }
        // A hidden or paused banner loads nothing but keeps its timer going. With a 30 second
        // interval, a banner shown 10 seconds after a tick loads again about 20 seconds later.
        if (go) loadBanner(unit, round);
        else scheduleBannerRefresh(unit, round);
    });
}

void MaxSandbox::setBannerBackgroundColor(const std::string& unit, Colour colour) {
    std::lock_guard lock(mutex_);
    // Creates the entry when needed, and createBanner() leaves the colour alone, so it can be set
    // before the banner is made.
    units_[unit].background = colour;
}

void MaxSandbox::showBanner(const std::string& unit) {
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[unit];
        // Needs createBanner() first; otherwise the call does nothing, and neither the tally nor
        // the event record changes.
        if (!u.bannerMade) return;
        u.visible = true;
    }
    adsandbox::SandboxTally::process().setBannerVisible(bannerKey(unit), true);
    network_.record(unit + ": banner shown");
}

void MaxSandbox::hideBanner(const std::string& unit) {
    {
        std::lock_guard lock(mutex_);
        units_[unit].visible = false;
    }
    adsandbox::SandboxTally::process().setBannerVisible(bannerKey(unit), false);
    network_.record(unit + ": banner hidden");
}

void MaxSandbox::destroyBanner(const std::string& unit) {
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[unit];
        u.bannerMade = false;
        u.visible = false;
        // Invalidates pending loads and refresh timers. The entry is kept, not erased, because a
        // restarted count could match the round of an old answer.
        ++u.round;
    }
    adsandbox::SandboxTally::process().setBannerVisible(bannerKey(unit), false);
    note(unit, "banner destroyed");
}

void MaxSandbox::startBannerAutoRefresh(const std::string& unit) {
    std::lock_guard lock(mutex_);
    units_[unit].autoRefresh = true;
}

void MaxSandbox::stopBannerAutoRefresh(const std::string& unit) {
    std::lock_guard lock(mutex_);
    // The timer keeps running and merely skips its loads, so refreshing can resume later. Call
    // this after createBanner(), which switches auto-refresh on.
    units_[unit].autoRefresh = false;
}

int MaxSandbox::bannerHeightPixels(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    const auto it = units_.find(unit);
    if (it == units_.end() || !it->second.bannerMade) return 0;
    // Converts a height of 50 units at 160 dpi to pixels: 320 dpi gives 100, and 420 dpi gives
    // 131.25, rounded to 131.
    return static_cast<int>(std::lround(50 * dpi_ / 160.0));
}

bool MaxSandbox::bannerVisible(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.visible;
}

std::string MaxSandbox::debuggerText() const {
    // Both tables are indexed by enum value, so their order must match Init and UnitState.
    static constexpr const char* kInit[] = {"not started", "under way", "complete", "failed"};
    static constexpr const char* kState[] = {"idle", "loading", "ready", "showing"};
    std::ostringstream out;
    {
        std::lock_guard lock(mutex_);
        out << "MAX sandbox\nInitialisation: " << kInit[static_cast<int>(init_)] << "\nUnits:\n";
        for (const auto& [unit, u] : units_) {
            out << "  " << unit << " (" << formatName(u.format) << "): ";
            // Banners do not use the load state, so their visibility and refresh setting are
            // printed instead.
            if (u.format == AdFormat::Banner)
                out << (u.bannerMade ? (u.visible ? "shown" : "hidden") : "none") << (u.autoRefresh ? ", auto-refresh" : "");
            else
                out << kState[static_cast<int>(u.state)];
            out << "; last: " << u.lastOutcome << "\n";
        }
    }
    out << "Last events:\n";
    for (const std::string& e : network_.lastEvents()) out << "  " << e << "\n";
    return out.str();
}

}  // namespace tw::max
