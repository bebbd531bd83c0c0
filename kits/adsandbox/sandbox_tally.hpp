#pragma once
// What the sandbox ad networks of this process have done, per format: loads asked and filled,
// full-screen ads put up and taken down, paid impressions and their revenue, and which banners
// are on screen now. Like an ad SDK's own bookkeeping it is one per process; both sandbox SDKs
// add to it as they go, and a front end that wants figures (`tidewater adsim`) reads it. Safe
// from any thread.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "kits/adsandbox/sandbox_settings.hpp"

namespace tw::adsandbox {

/// The counts of one format.
struct FormatTally {
    std::uint64_t loads = 0;        // loads decided
    std::uint64_t fills = 0;        // of them, filled
    std::uint64_t shows = 0;        // full-screen ads put up (banners: paid impressions)
    std::uint64_t impressions = 0;  // paid impressions
    double revenue = 0;             // dollars, over the paid impressions
};

class SandboxTally {
public:
    /// The process's tally.
    static SandboxTally& process();

    /// A load of `format` was decided, filled or not.
    void loadDecided(AdFormat format, bool filled);
    /// A full-screen ad of `format` is up.
    void fullScreenShown(AdFormat format);
    /// A full-screen ad of `format` has gone (ignored when none is up).
    void fullScreenClosed(AdFormat format);
    /// An impression of `format` was paid `dollars`.
    void impressionPaid(AdFormat format, double dollars);
    /// The banner `key` (unique per banner view) is shown or not.
    void setBannerVisible(const std::string& key, bool visible);

    /// The counts of `format` so far.
    FormatTally of(AdFormat format) const;
    /// How many full-screen ads of `format` are up now.
    int fullScreenUp(AdFormat format) const;
    /// How many banners are shown now.
    int bannersVisible() const;
    /// Forgets everything (tests).
    void reset();

private:
    mutable std::mutex mutex_;
    std::array<FormatTally, kFormatCount> formats_{};
    std::array<int, kFormatCount> up_{};
    std::map<std::string, bool> banners_;
};

}  // namespace tw::adsandbox
