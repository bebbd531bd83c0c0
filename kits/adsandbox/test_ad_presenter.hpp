#pragma once
// What puts a sandbox's full-screen test ad in front of the player. The SDK asks its presenter
// on `show`; the presenter reports back (from any thread) that the ad is up, that it was
// clicked and that it closed, with or without the reward earned. The interface panel the
// window draws is one presenter; the timed presenter below, which closes each ad by itself,
// serves runs without a panel.
#include <functional>
#include <memory>
#include <string>

#include "kits/adsandbox/sandbox_ad_network.hpp"

namespace tw::adsandbox {

struct TestAdRequest {
    std::string network;   // "AdMob" or "MAX": shown on the ad
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    bool rewarded = false;         // a skip forfeits the reward; watching to the end earns it
    double closeButtonDelaySeconds = 5;
    double autoCloseSeconds = 6;   // runs without a player close the ad by themselves
};

struct TestAdCallbacks {
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void(bool rewardEarned)> closed;
};

class TestAdPresenter {
public:
    virtual ~TestAdPresenter() = default;
    /// Puts the ad up (main thread). Returns false when it cannot (another ad is up), and then
    /// calls none of the callbacks.
    virtual bool present(const TestAdRequest& request, TestAdCallbacks callbacks) = 0;
};

/// Shows nothing: each ad is "up" at once and closes, its reward earned, after the request's
/// auto-close time on the network's clock (the worker thread reports it).
class TimedTestAdPresenter final : public TestAdPresenter {
public:
    explicit TimedTestAdPresenter(SandboxAdNetwork& network) : network_(network) {}
    bool present(const TestAdRequest& request, TestAdCallbacks callbacks) override {
        if (callbacks.shown) callbacks.shown();
        auto closed = std::move(callbacks.closed);
        network_.after(request.autoCloseSeconds, [closed] {
            if (closed) closed(true);
        });
        return true;
    }

private:
    SandboxAdNetwork& network_;
};

}  // namespace tw::adsandbox
