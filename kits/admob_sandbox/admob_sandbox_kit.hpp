#pragma once
// The AdMob sandbox of a run: one MobileAdsSandbox for the whole process, as the linked SDK
// would be, made from the `[sandbox.admob]` table of the deployment configuration. It is timed
// by the engine's real clock (the virtual clock in a headless run): once per frame, in the input
// phase, its clock is moved on to the engine's real time and the work that fell due runs before
// the frame goes on, so the events it raises through the main-loop queue arrive in the frame
// they fall due in, whatever the threads do, and headless runs repeat.
//
// Full-screen test ads close by themselves after `headless_close_after` seconds in runs without
// a player (headless); in a window the player closes them.
#include <memory>

#include <nlohmann/json.hpp>

#include "kits/adsandbox/sandbox_clock.hpp"
#include "kits/adsandbox/sandbox_settings.hpp"
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"

namespace tw {
class Engine;
}

namespace tw::admob {

class AdmobSandboxKit {
public:
    /// An SDK behaving as `settings` say, advanced every frame by `engine`'s real clock.
    AdmobSandboxKit(Engine& engine, adsandbox::SandboxSettings settings, bool adsCloseByThemselves = true);
    AdmobSandboxKit(const AdmobSandboxKit&) = delete;
    AdmobSandboxKit& operator=(const AdmobSandboxKit&) = delete;

    MobileAdsSandbox& sdk() { return *sdk_; }
    /// True in runs without a player: the test ad panel closes each ad by itself.
    bool adsCloseByThemselves() const { return adsCloseByThemselves_; }
    /// The front end's setting: true for headless runs (the default), false in a window.
    void setAdsCloseByThemselves(bool byThemselves) { adsCloseByThemselves_ = byThemselves; }
    /// Moves the sandbox's clock to the engine's real time and runs what fell due (main thread;
    /// the engine calls it once per frame).
    void step();

    /// The "admob" section of the state dump: the debugger screen's text, line by line.
    nlohmann::json dump() const;

private:
    Engine& engine_;
    std::shared_ptr<adsandbox::ManualSandboxClock> clock_ = std::make_shared<adsandbox::ManualSandboxClock>();
    double clockAt_ = 0;  // the engine real time the clock was last moved to
    std::unique_ptr<MobileAdsSandbox> sdk_;
    bool adsCloseByThemselves_;
};

/// Makes `engine`'s AdMob sandbox, behaving as `settings` say, stepped every frame, with its
/// "admob" dump section (tests; at most once per engine, before anything asks for it).
AdmobSandboxKit& provideAdmobSandbox(Engine& engine, adsandbox::SandboxSettings settings);

/// The AdMob sandbox of `engine`: the one provided, or one made now from the configuration's
/// `[sandbox.admob]` table (the defaults when there is none), with its "admob" dump section.
/// Throws adsandbox::SandboxSettingsError for a bad table.
AdmobSandboxKit& admobSandbox(Engine& engine);

}  // namespace tw::admob
