#pragma once
// What one simulated session saw of the ads, per format: what the ad policy was asked and what
// it refused (by reason), what the sandbox networks loaded, filled, showed and earned, and how
// long ads were on screen. A session process writes it as JSON; the simulator reads it back
// and adds the sessions up (ad_report.hpp).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kits/adsandbox/sandbox_settings.hpp"

namespace tw::adsim {

using Format = adsandbox::AdFormat;
inline constexpr std::size_t kFormats = adsandbox::kFormatCount;
/// The formats in report order.
inline constexpr std::array<Format, kFormats> kAllFormats = {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen};

/// The report's name of a format: "banner", "interstitial", "rewarded", "app-open".
std::string_view formatName(Format f);

struct FormatCounts {
    std::uint64_t requests = 0;  // times the policy was asked for this format
    std::uint64_t sent = 0;      // of them, sent to a network (banners: passed to one)
    std::map<std::string, std::uint64_t> refusals;  // requests not sent, by reason
    std::uint64_t loads = 0;     // loads the networks decided
    std::uint64_t fills = 0;     // of them, filled
    std::uint64_t shows = 0;     // ads put on screen (banners: paid impressions)
    double revenue = 0;          // dollars
    double secondsOnScreen = 0;  // real seconds with an ad of this format up

    bool operator==(const FormatCounts&) const = default;
};

struct SessionResult {
    int index = 0;
    std::uint64_t seed = 0;
    double playSeconds = 0;     // game time played (the app in the foreground)
    double sessionSeconds = 0;  // real time of the whole session, ads and pauses included
    int levelsStarted = 0;
    int levelsCompleted = 0;
    int levelsFailed = 0;
    std::optional<double> adStartUpAt;  // game time at which the policy started loading ads
    std::string adStartUpWait;          // while it has not: what it last waited for
    std::array<FormatCounts, kFormats> formats{};

    FormatCounts& at(Format f) { return formats[static_cast<std::size_t>(f)]; }
    const FormatCounts& at(Format f) const { return formats[static_cast<std::size_t>(f)]; }
    bool operator==(const SessionResult&) const = default;
};

nlohmann::json toJson(const FormatCounts& c);
nlohmann::json toJson(const SessionResult& r);
/// Reads what toJson wrote; throws std::runtime_error naming what is missing or wrong.
SessionResult sessionResultFromJson(const nlohmann::json& j);

}  // namespace tw::adsim
