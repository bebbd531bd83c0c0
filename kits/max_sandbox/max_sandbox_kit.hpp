#pragma once
// The run's MAX sandbox SDK, as the game links the mediation SDK: one per engine, made on first
// use from [sandbox.max] of the deployment configuration. Its latencies are timed by the
// engine's real clock (the virtual clock in a headless run): in every frame's render phase the
// kit moves the SDK's clock on to the engine's real time and waits until the work due by then
// has run on the SDK's worker, so the events of a frame reach the main-loop queue before its
// queue phase and a headless run repeats exactly. The events themselves still come on the
// worker thread, as MAX raises them.
//
// Full-screen ads go up on the run's test-ad panel (the first TestAdPanel live in the run, or
// one the kit keeps on an object of its own), drawn over the game. By default each closes by
// itself after headless_close_after seconds; a window front end lets the player close them.
// Main thread, except where the SDK says otherwise.
#include <memory>

#include <nlohmann/json.hpp>

#include "kits/adsandbox/sandbox_clock.hpp"
#include "kits/adsandbox/test_ad_panel.hpp"
#include "kits/max_sandbox/max_sandbox.hpp"

namespace tw {
class Engine;
}

namespace tw::max {

class MaxSandboxKit {
public:
    /// An SDK behaving as `settings` say, presenting on `engine`'s test-ad panel.
    MaxSandboxKit(Engine& engine, adsandbox::SandboxSettings settings);
    ~MaxSandboxKit();
    MaxSandboxKit(const MaxSandboxKit&) = delete;
    MaxSandboxKit& operator=(const MaxSandboxKit&) = delete;

    MaxSandbox& sdk() { return sdk_; }
    /// Moves the SDK's clock on to `seconds` (never back) and waits until the work due by then
    /// has run on its worker.
    void catchUp(double seconds);
    /// Whether test ads close by themselves when their countdown ends (true) or wait for the
    /// player's close or skip (false). Applies from the next ad.
    void setTestAdsCloseByThemselves(bool close) { closeByThemselves_ = close; }
    /// The state dump's section: the debugger text, line by line.
    nlohmann::json dump() const;

private:
    /// Puts each ad on the run's test-ad panel, making one when none is live.
    class PanelPresenter final : public adsandbox::TestAdPresenter {
    public:
        explicit PanelPresenter(MaxSandboxKit& kit) : kit_(kit) {}
        bool present(const adsandbox::TestAdRequest& request, adsandbox::TestAdCallbacks callbacks) override;

    private:
        MaxSandboxKit& kit_;
        Ref<adsandbox::TestAdPanel> panel_;
    };

    Engine& engine_;
    std::shared_ptr<adsandbox::ManualSandboxClock> clock_ = std::make_shared<adsandbox::ManualSandboxClock>();
    PanelPresenter presenter_{*this};  // before the SDK, which points at it until it ends
    MaxSandbox sdk_;
    bool closeByThemselves_ = true;
};

/// The MAX sandbox of `engine`: the one provided, or one made from [sandbox.max] of the
/// engine's GameConfig (the defaults without one) and provided. Throws tw::ConfigError naming
/// the file and the key for a bad table.
MaxSandboxKit& maxSandboxKit(Engine& engine);
/// Makes a kit with `settings` and provides it to `engine`, which must not have one yet (tests
/// that set the sandbox up in code).
MaxSandboxKit& provideMaxSandboxKit(Engine& engine, adsandbox::SandboxSettings settings);

}  // namespace tw::max
