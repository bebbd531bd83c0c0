// The decimal texts of the ad revenue totals: read whatever the device's language, written so
// that they read back exactly; and the conversion of micro-units.
#include <gtest/gtest.h>

#include "game/analytics/ad_revenue_total.hpp"

namespace {

TEST(AdRevenueTotal, ReadsDecimalTextOnly) {
    const std::pair<const char*, double> readable[] = {
        {"0", 0}, {"0.004", 0.004}, {" +1.5e-3 ", 0.0015}, {"-0.25", -0.25}, {".5", 0.5}, {"7.", 7}, {"3E-06", 3e-6},
    };
    // The comparison is exact, so the parser must give the same double as the compiler's own
    // literal.
    for (const auto& [text, value] : readable) {
        ASSERT_TRUE(AdRevenueTotal::parse(text).has_value()) << text;
        EXPECT_EQ(*AdRevenueTotal::parse(text), value) << text;
    }
    // 1e400 is beyond the range of a double and must be refused, not read as infinity. Text after
    // a good number, as in "0.004 USD", spoils the whole.
    for (const char* text : {"", " ", "abc", "0,004", "1.0.0", "1e", "--1", "+-1", "inf", "-nan", "0x1p3", "1e400", "0.004 USD"})
        EXPECT_FALSE(AdRevenueTotal::parse(text).has_value()) << text;
}

TEST(AdRevenueTotal, TextReadsBackExactly) {
    // 0.1 + 0.2 is 0.30000000000000004, which a text cut to 15 or 16 digits would lose.
    for (double value : {0.0, 0.004, 0.009999, 3e-06, 1.0 / 3.0, 0.1 + 0.2, -0.002, 123.4568}) {
        const std::string text = AdRevenueTotal::text(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(AdRevenueTotal::parse(text), value) << text;
    }
    EXPECT_EQ(AdRevenueTotal::text(0.004), "0.004");
}

TEST(AdRevenueTotal, MicroUnitsKeepSevenSignificantDigits) {
    EXPECT_EQ(AdRevenueTotal::currencyUnits(4000), 0.004);
    EXPECT_EQ(AdRevenueTotal::currencyUnits(10000), 0.01);
    EXPECT_EQ(AdRevenueTotal::currencyUnits(1), 0.000001);
    // 123456789 micro-units are 123.456789; seven significant digits round that to 123.4568.
    // Leading zeros don't count, so 1 micro-unit above keeps its value.
    EXPECT_EQ(AdRevenueTotal::currencyUnits(123456789), 123.4568);
}

}  // namespace
