/*
 * Runs a banner's life as a chain of delayed steps on the shared network: a load is decided at
 * once, its outcome applied after the latency, and a refresh timer then leads to the next load.
 * Each step carries the round number it was started with and stops when the view has moved on to
 * another round or been destroyed. Visibility is reported to the process-wide tally alongside.
 */
#include "kits/admob_sandbox/admob_banner_view.hpp"

#include <cmath>
#include <cstdint>

#include "kits/adsandbox/sandbox_tally.hpp"

#include "kits/admob_sandbox/admob_core.hpp"

namespace tw::admob {

AdmobBannerView::AdmobBannerView(std::shared_ptr<AdmobCore> core, std::string adUnitId, AdSize size,
                                 AdPosition position)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

namespace {
// For example, 50 dp at 320 dpi gives 50 * 320 / 160 = 100 pixels.
int toPixels(int dp, double dpi) { return static_cast<int>(std::lround(dp * dpi / 160.0)); }
}  // namespace

int AdmobBannerView::heightInPixels() const {
    // The dpi belongs to the shared core, so it is read under the core's mutex.
    std::lock_guard lock(core_->mutex);
    return toPixels(size_.heightDp, core_->dpi);
}

int AdmobBannerView::widthInPixels() const {
    std::lock_guard lock(core_->mutex);
    return toPixels(size_.widthDp, core_->dpi);
}

ResponseInfo AdmobBannerView::responseInfo() const {
    std::lock_guard lock(infoMutex_);
    return info_;
}

std::string AdmobBannerView::tallyKey() const {
    // The object's address keeps two views of the same ad unit apart in the tally.
    return "AdMob " + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + " " + adUnitId_;
}

void AdmobBannerView::loadAd() {
    if (destroyed()) return;
    // Raising the round retires the timers of earlier loads: a step still pending from round 1
    // finds 2 here and returns.
    loadRound(++round_);
}

void AdmobBannerView::loadRound(std::uint64_t round) {
    core_->unitState(adUnitId_, "loading");
    const adsandbox::LoadOutcome outcome = core_->network.decideLoad(adsandbox::AdFormat::Banner);
    // The delayed step holds a shared pointer, so the view cannot be freed before it runs. This
    // requires the view to be owned by a shared_ptr.
    auto self = shared_from_this();
    core_->network.after(outcome.latencySeconds, [self, round, outcome] {
        if (self->destroyed() || self->round_.load() != round) return;
        const adsandbox::SandboxSettings s = self->core_->network.settings();
        if (!outcome.filled) {
            // loaded_ and info_ are left alone, so a view filled earlier still counts as loaded
            // after a failed refresh.
            self->core_->unitState(self->adUnitId_, "failed: " + outcome.errorText);
            AdError error{outcome.errorCode, outcome.errorText};
            self->core_->network.raise([self, error] {
                if (!self->destroyed()) self->onBannerAdLoadFailed(error);
            });
        } else {
            {
                std::lock_guard lock(self->infoMutex_);
                // nextResponseId takes the core's mutex while infoMutex_ is held; taking the two
                // in the opposite order elsewhere could deadlock.
                self->info_.responseId = self->core_->nextResponseId();
            }
            self->loaded_.store(true);
            self->core_->unitState(self->adUnitId_, "loaded");
            AdValue value;
            // Revenue is carried in millionths: 0.0125 becomes 12500.
            value.valueMicros = std::llround(s.format(adsandbox::AdFormat::Banner).revenue * 1e6);
            value.precision = precisionFromText(s.format(adsandbox::AdFormat::Banner).precision);
            // Read once, so that the tally and the events raised below agree even if the view is
            // hidden in between.
            const bool seen = self->visible();
            if (seen) adsandbox::SandboxTally::process().setBannerVisible(self->tallyKey(), true);
            self->core_->network.raise([self, value, seen] {
                // Checked again because the view may be destroyed between the raising of the event
                // and its delivery.
                if (self->destroyed()) return;
                self->onBannerAdLoaded();
                if (seen) {
                    adsandbox::SandboxTally::process().impressionPaid(adsandbox::AdFormat::Banner, static_cast<double>(value.valueMicros) / 1e6);
                    self->onAdImpressionRecorded();
                    self->onAdPaid(value);
                }
            });
        }
        // Banners keep trying: a failed load is retried, a filled one refreshed, at the
        // refresh interval while the view is shown.
        self->scheduleRefresh(round);
    });
}

void AdmobBannerView::scheduleRefresh(std::uint64_t round) {
    const double every = core_->network.settings().bannerRefreshSeconds;
    // Written as a negation so that NaN ends the refreshes too, as do zero and negative intervals.
    if (!(every > 0)) return;
    auto self = shared_from_this();
    core_->network.after(every, [self, round] {
        if (self->destroyed() || self->round_.load() != round) return;
        if (self->visible()) self->loadRound(round);
        else self->scheduleRefresh(round);
    });
}

void AdmobBannerView::show() {
    visible_.store(true);
    // A view is on screen once it holds an ad.
    if (loaded_.load()) adsandbox::SandboxTally::process().setBannerVisible(tallyKey(), true);
    core_->network.record(adUnitId_ + ": banner shown");
}

void AdmobBannerView::hide() {
    visible_.store(false);
    adsandbox::SandboxTally::process().setBannerVisible(tallyKey(), false);
    core_->network.record(adUnitId_ + ": banner hidden");
}

void AdmobBannerView::destroy() {
    destroyed_.store(true);
    // Pending load and refresh steps now carry an old round as well as meeting the destroyed flag.
    ++round_;
    adsandbox::SandboxTally::process().setBannerVisible(tallyKey(), false);
    core_->unitState(adUnitId_, "destroyed");
}

}  // namespace tw::admob
