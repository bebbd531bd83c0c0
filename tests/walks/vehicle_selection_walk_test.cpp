// Browsing the ships of the real vehicle-selection scene: the price shows with the Buy button,
// for the ship in view, and the Buy button says what it does.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

const std::string kPrice = "/Canvas/Buy/Price";

struct BrowseCase {
    const char* steps;   // the clicks after the screen opens, ship 2 already owned
    const char* ship;    // the ship in view
    bool buyShown;       // and with it its price
    const char* price;   // the price label when shown
};
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.steps; }

class VehicleBrowsing : public Walk, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(VehicleBrowsing, ThePriceShowsOnlyWithBuyForTheShipInView) {
    const BrowseCase c = GetParam();
    std::string script = "set-pref VehicleBuy2 int 1\n";
    for (const char* s = c.steps; *s != '\0'; ++s) script += *s == 'N' ? "click /Canvas/Next\n" : "click /Canvas/Previous\n";
    const auto d = runFresh(script + "wait 0.1\n", "VehicleSelect");
    EXPECT_TRUE(shown(d, std::string("/Ships/") + c.ship));
    EXPECT_EQ(shown(d, "/Canvas/Buy"), c.buyShown);
    EXPECT_EQ(shown(d, "/Canvas/Play"), !c.buyShown);
    EXPECT_EQ(shown(d, kPrice), c.buyShown);
    if (c.buyShown) {
        EXPECT_EQ(text(d, kPrice), c.price);
    }
    EXPECT_EQ(text(d, "/Canvas/Buy/Label"), "BUY");
}

INSTANTIATE_TEST_SUITE_P(Steps, VehicleBrowsing,
                         ::testing::Values(BrowseCase{"N", "Ship1", true, "500"},     // forward to a ship for sale
                                           BrowseCase{"NN", "Ship2", false, ""},         // on to an owned one
                                           BrowseCase{"NNN", "Ship3", true, "3000"},  // on to the dearest
                                           BrowseCase{"NNNP", "Ship2", false, ""},       // back to the owned one
                                           BrowseCase{"NNNPP", "Ship1", true, "500"},    // back to one for sale
                                           BrowseCase{"NP", "Ship0", false, ""}));       // back to the first ship

}  // namespace
}  // namespace tw::testing
