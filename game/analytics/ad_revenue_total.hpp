#pragma once
// The running revenue total of one AdMob ad unit, kept in the preferences store under
// "tROAS" + the ad unit identifier. Each paid impression adds its amount; once the total
// reaches 0.01 currency units it is reported (to Firebase) and starts again from "0", so that
// Firebase hears of the unit's revenue in steps of at least a cent.
//
// Amounts arrive in micro-units and are converted as the studio's reports always have: through
// a 32-bit float, divided by 1,000,000 and kept to seven significant digits (4,000 micro-units
// are 0.004). Totals are added as decimals (kept to 15 significant digits, so 0.009 + 0.001
// is 0.01) and stored as the shortest text that reads back to the same number, with "." as the
// decimal point whatever the device's language.
//
// Main thread: the read, the addition and the store of one payment run in one go on the main
// loop, so two payments for the same unit cannot interleave and lose one another.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {
class Preferences;
}

/// A stored total that is not a number any more: the total is left as it is.
class AdRevenueTotalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AdRevenueTotal {
    /// A total this large or larger is reported and reset.
    static constexpr double kReportThreshold = 0.01;

    /// `valueMicros` in currency units, through a float and to seven significant digits.
    static double currencyUnits(std::int64_t valueMicros);
    /// Reads a decimal number: optional spaces, sign, digits with an optional "." and an
    /// optional exponent, optional spaces. Empty when the text is anything else, or is not finite.
    static std::optional<double> parse(std::string_view text);
    /// The shortest text that `parse` reads back as `value` exactly ("0.004", "1.5e-07").
    static std::string text(double value);

    /// Adds the payment of `valueMicros` to the total of `adUnitId` in `prefs`. When the new
    /// total reaches the threshold, calls `report` with it and then stores "0"; otherwise
    /// stores the new total. Returns the new total. Throws AdRevenueTotalError, storing
    /// nothing, when the stored text is not a number; when `report` throws, nothing is stored
    /// and the exception goes to the caller.
    static double add(tw::Preferences& prefs, std::string_view adUnitId, std::int64_t valueMicros,
                      const std::function<void(double total)>& report);
};
