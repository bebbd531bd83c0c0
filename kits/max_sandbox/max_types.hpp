#pragma once
// The values the MAX sandbox hands its listeners: ad information with revenue in dollars and
// its precision, error information with the network's codes, rewards, the SDK configuration,
// banner positions and colours.
#include <string>

namespace tw::max {

/// What a loaded or shown ad is: its unit, format ("INTER", "REWARDED", "APPOPEN", "BANNER"),
/// the network that served it, and what its impression earned.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName = "Sandbox";
    std::string creativeIdentifier;
    std::string placement;
    double revenue = -1;          // dollars for the impression; -1 before it is shown
    std::string revenuePrecision; // "exact", "publisher_defined", "estimated" or "undefined"
};

/// The error codes MAX reports.
enum class MaxErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
/// The code's name ("NoFill", ...), or "Unspecified" for a code MAX does not name.
std::string errorCodeName(int code);

struct MaxErrorInfo {
    int code = static_cast<int>(MaxErrorCode::Unspecified);
    std::string message;
};

struct MaxReward {
    std::string label = "coins";
    int amount = 1;
};

/// What initialisation reports.
struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode = "US";
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

}  // namespace tw::max
