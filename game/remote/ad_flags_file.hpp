#pragma once
// The ad-flags file on the studio's web server: one JSON object whose "AdIds" array holds one
// entry per app, matched by package identifier. Booleans are JSON booleans; the three delays
// are JSON strings holding a whole number of seconds in decimal ("120", not 120). A key missing
// from an entry leaves the default below; keys this version does not know are ignored.
//
// Reading is strict about shape: text that is not JSON, a root that is not an object, "AdIds"
// that is not an array, an entry that is not an object, or a known key holding a value of the
// wrong JSON type makes the whole file unreadable (nothing of it is applied). The delay texts
// are read as they stand; whether they hold a number is decided when they are applied.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One entry: the switches and delays of one app. The member names are the file's keys.
struct AdsToShowFlagStruct {
    std::optional<std::string> BundleId;  // none: the entry applies to no app
    bool ShowAdsFlag = false;
    bool DoShowMediatedBanner = false;
    bool DoShowMediatedAppOpen = false;
    bool DoShowAppOpenAfterAd = false;
    bool ShowCustomNativeAdsFlag = false;
    bool ShowBannerAdsFlag = true;
    bool ShowAppOpenAdsFlag = true;
    bool ShowRewardedAdsFlag = true;
    bool ShowInGameAds = true;
    std::string InGameAdsDelayTime = "120";
    bool IsAdmobLimited = false;
    bool DoShowAdsOnVehiclePickup = true;
    std::optional<std::string> BundleVersionCode;  // none: no version is switched off
    std::string InterstitialAdDelayTime = "10";
    std::string RewardedAdDelayTime = "30";
};

/// The whole file. `AdIds` is nothing when the file has no "AdIds" key, and is set back to
/// nothing once its entries have been applied.
struct AdsToShowFlagStructList {
    std::optional<std::vector<AdsToShowFlagStruct>> AdIds;
};

/// Reads an ad-flags file. On a file that is not readable (see above) returns nothing and, when
/// `error` is given, writes there what is wrong, naming the entry and key.
std::optional<AdsToShowFlagStructList> parseAdFlags(std::string_view text, std::string* error = nullptr);

/// A delay text as a whole number of seconds: an optional sign and decimal digits, nothing
/// else, within the range of a 32-bit integer. Nothing for any other text.
std::optional<std::int32_t> parseDelaySeconds(std::string_view text);

/// One finding of checkAdFlags.
struct AdFlagsProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    /// The index of the entry in "AdIds" it concerns; none for the file as a whole.
    std::optional<std::size_t> entry;
    /// Where and what: `AdIds[2] ("com.studio.game"): "RewardedAdDelayTime": expected ...`.
    std::string message;
};

/// Checks an ad-flags file a designer is about to upload: everything parseAdFlags refuses, and
/// beyond that, as errors, delays that are not plain decimal digits, entries without a
/// "BundleId" and two entries for one package; as warnings, keys this version does not know
/// (likely typos) and, when `ownPackage` is given, a file without an entry for it. Ordered by
/// entry (the file's own problems first); empty when the file is fine.
std::vector<AdFlagsProblem> checkAdFlags(std::string_view text, std::string_view ownPackage = {});

/// True when `problems` holds an error (not only warnings).
bool hasErrors(const std::vector<AdFlagsProblem>& problems);
