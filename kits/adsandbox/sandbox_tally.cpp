/*
 * Keeps running totals per format together with what is on screen at the moment. Totals grow until
 * reset(), while the full-screen counts and the banner set go up and down with what is shown. One
 * mutex guards all of it, so each call sees and leaves a consistent state.
 */
#include "kits/adsandbox/sandbox_tally.hpp"

#include <algorithm>

namespace tw::adsandbox {
namespace {
std::size_t index(AdFormat f) { return static_cast<std::size_t>(f); }
}  // namespace

SandboxTally& SandboxTally::process() {
    static SandboxTally tally;
    return tally;
}

void SandboxTally::loadDecided(AdFormat format, bool filled) {
    std::lock_guard lock(mutex_);
    FormatTally& t = formats_[index(format)];
    ++t.loads;
    if (filled) ++t.fills;
}

void SandboxTally::fullScreenShown(AdFormat format) {
    std::lock_guard lock(mutex_);
    ++formats_[index(format)].shows;
    ++up_[index(format)];
}

// Stops at 0 because a close can arrive without a counted show, for instance when reset() ran
// while the ad was up; the count would otherwise become -1.
void SandboxTally::fullScreenClosed(AdFormat format) {
    std::lock_guard lock(mutex_);
    int& up = up_[index(format)];
    up = std::max(0, up - 1);
}

void SandboxTally::impressionPaid(AdFormat format, double dollars) {
    std::lock_guard lock(mutex_);
    FormatTally& t = formats_[index(format)];
    ++t.impressions;
    t.revenue += dollars;
    // Banners do not go through the full-screen calls, so each paid impression stands for a show.
    if (format == AdFormat::Banner) ++t.shows;
}

// Hidden banners are erased rather than stored as false, so the map's size is the visible count.
// Repeating a call for the same key changes nothing.
void SandboxTally::setBannerVisible(const std::string& key, bool visible) {
    std::lock_guard lock(mutex_);
    if (visible) banners_[key] = true;
    else banners_.erase(key);
}

// Returns a copy made under the lock, so its figures belong together and do not change afterwards.
FormatTally SandboxTally::of(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return formats_[index(format)];
}

int SandboxTally::fullScreenUp(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return up_[index(format)];
}

int SandboxTally::bannersVisible() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(banners_.size());
}

void SandboxTally::reset() {
    std::lock_guard lock(mutex_);
    formats_ = {};
    up_ = {};
    banners_.clear();
}

}  // namespace tw::adsandbox
