#pragma once
// How a sandbox ad network behaves, read from its table in the deployment configuration
// ([sandbox.admob] or [sandbox.max] in content/config/game.toml). A missing key keeps its
// default; a key of the wrong type or out of range is refused with the file and the key named.
//
//   [sandbox.<kit>]            seed, init_delay, init_fails, close_button_delay,
//                              headless_close_after, banner_refresh, banner_height
//   [sandbox.<kit>.<format>]   fill_rate, latency, fail_next, error_code, error_text,
//                              revenue (dollars per impression), precision
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw::adsandbox {

/// The ad formats a sandbox network serves. Rewarded is AdMob's rewarded interstitial and
/// MAX's rewarded ad.
enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
inline constexpr std::size_t kFormatCount = 4;

/// The configuration name of a format in a kit's table ("rewarded_interstitial" for AdMob,
/// "rewarded" for MAX, "banner", "interstitial", "app_open").
std::string_view formatKey(AdFormat format, bool admob);

class SandboxSettingsError : public std::runtime_error {
public:
    explicit SandboxSettingsError(const std::string& what) : std::runtime_error(what) {}
};

struct FormatBehaviour {
    double fillRate = 1.0;         // share of loads that fill, 0..1
    double latencySeconds = 0.5;   // from the load request to its outcome
    int failNext = 0;              // the next this-many loads fail whatever the fill rate
    int errorCode = 3;             // reported by a load that does not fill
    std::string errorText = "No fill.";
    double revenue = 0.004;        // dollars per impression (AdMob reports micro-units of it)
    std::string precision = "estimated";
};

struct SandboxSettings {
    std::uint64_t seed = 1;              // seeds fill decisions: the same seed, the same run
    double initDelaySeconds = 0.5;       // initialisation completes this long after it is asked
    bool initFails = false;              // initialisation completes without a status
    double closeButtonDelaySeconds = 5;  // the test ad's close (or skip) button appears after
    double headlessCloseAfterSeconds = 6;  // a headless run closes the test ad by itself after
    double bannerRefreshSeconds = 60;    // a shown banner with auto-refresh loads again after
    int bannerHeightPixels = 50;         // a standard banner's height at 160 dpi
    std::array<FormatBehaviour, kFormatCount> formats{};

    FormatBehaviour& format(AdFormat f) { return formats[static_cast<std::size_t>(f)]; }
    const FormatBehaviour& format(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }

    /// The defaults of a kit: AdMob's no-fill error is code 3 "No fill.", MAX's 204 "No Fill".
    static SandboxSettings defaults(bool admob);
    /// Reads [sandbox.admob] (admob true) or [sandbox.max] from TOML `text`; `source` names it
    /// in errors. A text without the table gives the defaults.
    static SandboxSettings parse(std::string_view text, const std::string& source, bool admob);
    /// Reads the table from the configuration file `file`.
    static SandboxSettings load(const std::filesystem::path& file, bool admob);
};

}  // namespace tw::adsandbox
