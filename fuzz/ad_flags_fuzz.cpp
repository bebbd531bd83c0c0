// libFuzzer target for the ad-flags file, the one text the game reads from a server. For every
// input: reading and checking never crash, throw or leak; the check finds an error whenever
// reading refuses the file; a file the check passes is read, with every delay a whole number;
// and what was read, written back as JSON, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/remote/ad_flags_file.hpp"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

nlohmann::json toJson(const AdsToShowFlagStruct& e) {
    nlohmann::json j{{"ShowAdsFlag", e.ShowAdsFlag},
                     {"DoShowMediatedBanner", e.DoShowMediatedBanner},
                     {"DoShowMediatedAppOpen", e.DoShowMediatedAppOpen},
                     {"DoShowAppOpenAfterAd", e.DoShowAppOpenAfterAd},
                     {"ShowCustomNativeAdsFlag", e.ShowCustomNativeAdsFlag},
                     {"ShowBannerAdsFlag", e.ShowBannerAdsFlag},
                     {"ShowAppOpenAdsFlag", e.ShowAppOpenAdsFlag},
                     {"ShowRewardedAdsFlag", e.ShowRewardedAdsFlag},
                     {"ShowInGameAds", e.ShowInGameAds},
                     {"InGameAdsDelayTime", e.InGameAdsDelayTime},
                     {"IsAdmobLimited", e.IsAdmobLimited},
                     {"DoShowAdsOnVehiclePickup", e.DoShowAdsOnVehiclePickup},
                     {"InterstitialAdDelayTime", e.InterstitialAdDelayTime},
                     {"RewardedAdDelayTime", e.RewardedAdDelayTime}};
    if (e.BundleId) j["BundleId"] = *e.BundleId;
    if (e.BundleVersionCode) j["BundleVersionCode"] = *e.BundleVersionCode;
    return j;
}

bool same(const AdsToShowFlagStruct& a, const AdsToShowFlagStruct& b) { return toJson(a) == toJson(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<AdsToShowFlagStructList> list = parseAdFlags(text, &error);
    const std::vector<AdFlagsProblem> problems = checkAdFlags(text, "com.tidewater.shipdriving");
    for (const AdFlagsProblem& p : problems) require(!p.message.empty());

    if (!list) {
        require(!error.empty());
        require(hasErrors(problems));
        return 0;
    }
    if (!hasErrors(problems) && list->AdIds)
        for (const AdsToShowFlagStruct& e : *list->AdIds)
            require(parseDelaySeconds(e.InGameAdsDelayTime) && parseDelaySeconds(e.InterstitialAdDelayTime) &&
                    parseDelaySeconds(e.RewardedAdDelayTime) && e.BundleId);

    nlohmann::json written = nlohmann::json::object();
    if (list->AdIds) {
        written["AdIds"] = nlohmann::json::array();
        for (const AdsToShowFlagStruct& e : *list->AdIds) written["AdIds"].push_back(toJson(e));
    }
    const std::optional<AdsToShowFlagStructList> again = parseAdFlags(written.dump());
    require(again.has_value() && again->AdIds.has_value() == list->AdIds.has_value());
    if (list->AdIds) {
        require(again->AdIds->size() == list->AdIds->size());
        for (std::size_t i = 0; i < list->AdIds->size(); ++i) require(same((*again->AdIds)[i], (*list->AdIds)[i]));
    }
    return 0;
}
