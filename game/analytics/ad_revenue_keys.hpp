#pragma once
// The preferences keys of the ad revenue totals, by the texts under which they are stored.
// Never change a text: they are the saved data of every install.
#include <string>
#include <string_view>

struct AdRevenueKeys {
    /// Followed directly by an AdMob ad unit identifier: decimal text, default "0": the revenue
    /// of that ad unit, in currency units, not yet reported to Firebase.
    static constexpr const char* tROAS = "tROAS";

    /// "tROAS" + `adUnitId`.
    static std::string tROASOf(std::string_view adUnitId) { return std::string(tROAS) + std::string(adUnitId); }
};
