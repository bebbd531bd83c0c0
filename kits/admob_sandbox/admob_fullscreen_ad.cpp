/*
 * Takes a full-screen ad through one showing: the state moves from Loaded to Showing, a request
 * and its callbacks go to the current presenter, and closing moves the state to Shown. The
 * presenter's callbacks update the tally and the unit's debug state directly, while the ad's own
 * events go through the network's event delivery. A refusal by the presenter puts the ad back to
 * Loaded.
 */
#include "kits/admob_sandbox/admob_fullscreen_ad.hpp"

#include <cmath>

#include "kits/adsandbox/sandbox_tally.hpp"

#include "kits/admob_sandbox/admob_core.hpp"

namespace tw::admob {

AdmobFullScreenAd::AdmobFullScreenAd(std::shared_ptr<AdmobCore> core, adsandbox::AdFormat format,
                                     std::string adUnitId, ResponseInfo info)
    : core_(std::move(core)), format_(format), adUnitId_(std::move(adUnitId)), info_(std::move(info)) {}

bool AdmobFullScreenAd::canShowAd() const { return state_.load() == State::Loaded; }

void AdmobFullScreenAd::raise(std::function<void(AdmobFullScreenAd&)> event) {
    auto self = shared_from_this();
    // The captured pointer keeps the ad alive until delivery, and the destroyed test is made at
    // that moment, so events still queued when the ad is destroyed are dropped.
    core_->network.raise([self, event = std::move(event)] {
        if (!self->destroyed()) event(*self);
    });
}

void AdmobFullScreenAd::failToOpen(int code, std::string message) {
    core_->unitState(adUnitId_, "failed to open: " + message);
    raise([code, message](AdmobFullScreenAd& ad) { ad.onAdFullScreenContentFailed(AdError{code, message}); });
}

void AdmobFullScreenAd::show(std::function<void(Reward)> onReward) {
    State expected = State::Loaded;
    // The exchange is atomic, so of two simultaneous calls only one can take the ad from Loaded to
    // Showing. On failure it writes the state it found into expected, which selects the message
    // below.
    if (!state_.compare_exchange_strong(expected, State::Showing)) {
        failToOpen(1, expected == State::Destroyed ? "The ad has been destroyed." : "The ad has already been shown.");
        return;
    }
    const adsandbox::SandboxSettings s = core_->network.settings();
    const adsandbox::FormatBehaviour& behaviour = s.format(format_);
    AdValue value;
    // A revenue of 0.02 is stored as 20000 millionths; the tally below divides by the same factor.
    value.valueMicros = std::llround(behaviour.revenue * 1e6);
    value.precision = precisionFromText(behaviour.precision);

    adsandbox::TestAdRequest request;
    request.network = "AdMob";
    request.adUnitId = adUnitId_;
    request.format = format_;
    request.rewarded = format_ == adsandbox::AdFormat::Rewarded;
    request.closeButtonDelaySeconds = s.closeButtonDelaySeconds;
    request.autoCloseSeconds = s.headlessCloseAfterSeconds;

    auto self = shared_from_this();
    adsandbox::TestAdCallbacks callbacks;
    // The paid value was fixed when show was called, so the tally and the paid event report the
    // same amount.
    callbacks.shown = [self, value] {
        adsandbox::SandboxTally::process().fullScreenShown(self->format_);
        adsandbox::SandboxTally::process().impressionPaid(self->format_, static_cast<double>(value.valueMicros) / 1e6);
        self->core_->unitState(self->adUnitId_, "showing");
        self->raise([value](AdmobFullScreenAd& ad) {
            ad.onAdFullScreenContentOpened();
            ad.onAdImpressionRecorded();
            ad.onAdPaid(value);
        });
    };
    callbacks.clicked = [self] {
        self->core_->network.record(self->adUnitId_ + ": clicked");
        self->raise([](AdmobFullScreenAd& ad) { ad.onAdClicked(); });
    };
    // Copied into a local because the request does not outlive this call, while the closed
    // callback may run later.
    const bool rewarded = request.rewarded;
    callbacks.closed = [self, rewarded, onReward = std::move(onReward)](bool earned) {
        self->state_.store(State::Shown);
        adsandbox::SandboxTally::process().fullScreenClosed(self->format_);
        self->core_->unitState(self->adUnitId_, earned && rewarded ? "closed, reward earned" : "closed");
        self->raise([rewarded, earned, onReward](AdmobFullScreenAd& ad) {
            // The reward comes before the closed event, so a listener that continues the game on
            // closing finds it already granted. A rewarded ad closed early skips this call but
            // still raises the closed event.
            if (rewarded && earned && onReward) onReward(Reward{});
            ad.onAdFullScreenContentClosed();
        });
    };
    if (!core_->presenterNow().present(request, std::move(callbacks))) {
        // Nothing was shown, so the ad is not used up and a later show can try again.
        state_.store(State::Loaded);
        failToOpen(3, "Another full-screen ad is being shown.");
    }
}

void AdmobFullScreenAd::destroy() {
    // Any later show fails its exchange, since the state is no longer Loaded.
    state_.store(State::Destroyed);
    core_->unitState(adUnitId_, "destroyed");
}

}  // namespace tw::admob
