#pragma once
// The values the AdMob sandbox hands its callers: errors, paid values, response information,
// initialisation status, rewards, banner sizes and positions.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::admob {

/// A failed load or show: the network's code, its text and the domain that raised it.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.google.android.gms.ads";
};

/// How exact a paid value is.
enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
/// "estimated", "publisher_provided", "precise"; anything else is Unknown.
AdValuePrecision precisionFromText(const std::string& text);
/// The category's name as the SDK spells it: "Unknown", "Estimated", "PublisherProvided",
/// "Precise".
inline const char* precisionName(AdValuePrecision precision) {
    switch (precision) {
    case AdValuePrecision::Estimated: return "Estimated";
    case AdValuePrecision::PublisherProvided: return "PublisherProvided";
    case AdValuePrecision::Precise: return "Precise";
    case AdValuePrecision::Unknown: break;
    }
    return "Unknown";
}

/// What an impression earned: whole micro-units (millionths) of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

/// The mediation adapter that loaded an ad: its ad source and the instance of that source
/// in the mediation set-up.
struct AdapterResponseInfo {
    std::string adSourceName = "Sandbox Network";
    std::string adSourceInstanceName = "Sandbox Network (default)";
};

/// Where an ad came from: the response id, the mediation adapter class that served it and
/// what that adapter reports of itself.
struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName = "SandboxAdapter";
    AdapterResponseInfo loadedAdapterResponseInfo{};
    /// "Response ID: ..., Adapter: ...", as logs show it.
    std::string toString() const { return "Response ID: " + responseId + ", Adapter: " + adapterClassName; }
};

/// A mediation adapter's state after initialisation.
struct AdapterStatus {
    std::string name;
    std::string state;  // "Ready" or "NotReady"
    std::string description;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

/// The reward a rewarded ad grants when watched to the end.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

/// A banner size in density-independent pixels (dp: 160 per inch).
struct AdSize {
    enum class Kind { Banner, MediumRectangle, IABBanner, Leaderboard, AnchoredAdaptive };
    Kind kind = Kind::Banner;
    int widthDp = 320;
    int heightDp = 50;

    static AdSize banner() { return {Kind::Banner, 320, 50}; }
    static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    static AdSize iabBanner() { return {Kind::IABBanner, 468, 60}; }
    static AdSize leaderboard() { return {Kind::Leaderboard, 728, 90}; }
    /// The landscape anchored adaptive banner for a width in dp: the height grows with the
    /// width, from 50 dp up to 90 dp.
    static AdSize landscapeAnchoredAdaptive(int widthDp);
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace tw::admob
