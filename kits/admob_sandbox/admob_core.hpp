#pragma once
// What the AdMob sandbox and the ads it made share: the network machinery, the presenter of
// full-screen ads and the screen metrics. Kept alive by every ad, so an ad may outlive the SDK
// object (the network is shut down with the SDK; the ad then does nothing).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kits/adsandbox/sandbox_ad_network.hpp"
#include "kits/adsandbox/test_ad_presenter.hpp"

namespace tw::admob {

class AdmobBannerView;

struct AdmobCore {
    AdmobCore(adsandbox::SandboxSettings s, std::shared_ptr<adsandbox::SandboxClock> clock)
        : network(std::move(s), std::move(clock)), timedPresenter(network) {}

    adsandbox::SandboxAdNetwork network;
    adsandbox::TimedTestAdPresenter timedPresenter;

    std::mutex mutex;
    adsandbox::TestAdPresenter* presenter = nullptr;  // null: the timed presenter
    double dpi = 160;
    std::uint64_t responses = 0;
    /// Per unit, the state the debugger shows ("loading", "loaded", "showing", "failed: ...").
    std::map<std::string, std::string> units;
    /// The banner views made, for whoever draws them (expired ones are dropped as they are met).
    std::vector<std::weak_ptr<AdmobBannerView>> banners;

    void unitState(const std::string& unit, const std::string& state) {
        {
            std::lock_guard lock(mutex);
            units[unit] = state;
        }
        network.record(unit + ": " + state);
    }
    std::string nextResponseId() {
        std::lock_guard lock(mutex);
        return "sandbox-" + std::to_string(++responses);
    }
    adsandbox::TestAdPresenter& presenterNow() {
        std::lock_guard lock(mutex);
        return presenter != nullptr ? *presenter : static_cast<adsandbox::TestAdPresenter&>(timedPresenter);
    }
};

}  // namespace tw::admob
