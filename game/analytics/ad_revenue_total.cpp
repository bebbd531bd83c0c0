/*
 * Accumulates small ad payments per ad unit as decimal text in preferences and hands the sum to a
 * callback once it is large enough. add converts the payment, parses the stored text, rounds the
 * sum and then either reports and resets or stores it. Conversions go through to_chars and
 * from_chars, which ignore the locale, so stored text reads back the same under any language
 * setting.
 */
#include "game/analytics/ad_revenue_total.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/preferences.hpp"
#include "game/analytics/ad_revenue_keys.hpp"

namespace {

/// `value` rounded to `digits` significant decimal digits.
double significant(double value, int digits) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    // Starts as the input, so a failed read back would return the number unrounded.
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

double AdRevenueTotal::currencyUnits(std::int64_t valueMicros) {
    // A float holds 24 significant bits, so large amounts lose their last units: 16,777,217
    // micro-units become 16.777216 here and 16.77722 after the seven-digit step.
    const float units = static_cast<float>(valueMicros) / 1000000.0f;
    char buffer[32];
    // Going through text removes the float's binary tail: 4,000 micro-units give a float slightly
    // off 0.004, which prints as "0.004" and reads back as the double nearest to 0.004.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::general, 7);
    double value = 0;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

std::optional<double> AdRevenueTotal::parse(std::string_view text) {
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here. A second sign, as
    // in "--1", then fails the first-character test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and hexadecimal forms: only decimal digits here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The end check refuses leftovers such as the comma in "1,5"; the error check catches a lone
    // "." and out-of-range numbers such as "1e999".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string AdRevenueTotal::text(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

double AdRevenueTotal::add(tw::Preferences& prefs, std::string_view adUnitId, std::int64_t valueMicros,
                           const std::function<void(double total)>& report) {
    const double amount = currencyUnits(valueMicros);
    const std::string key = AdRevenueKeys::tROASOf(adUnitId);
    const std::string stored = prefs.getString(key, "0");
    const std::optional<double> previous = parse(stored);
    if (!previous) throw AdRevenueTotalError("The stored ad revenue total \"" + stored + "\" under " + key + " is not a number");
    // Rounded before the comparison, so that a binary sum a hair below 0.01 still reaches the
    // threshold.
    const double total = significant(*previous + amount, 15);
    if (total >= kReportThreshold) {
        // Reported before the reset: if the callback throws, the earlier total stays stored,
        // without this payment.
        report(total);
        // The whole total was reported, so nothing carries over: 0.008 plus 0.004 reports 0.012
        // and leaves "0", not "0.002".
        prefs.setString(key, "0");
    } else {
        prefs.setString(key, text(total));
    }
    return total;
}
