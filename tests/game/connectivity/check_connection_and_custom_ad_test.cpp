// The promotion gate: its first child shows on enabling only when online and promotions are on.
#include <gtest/gtest.h>

#include "game/connectivity/check_connection_and_custom_ad.hpp"
#include "tests/game/connectivity/connectivity_fixture.hpp"

namespace tw::testing {
namespace {

struct GateRow {
    const char* name;
    bool online;
    bool promotions;
    bool shown;
};

// Each row runs as a test of its own with a fresh scene, so no policy or network state carries
// over.
class PromotionGate : public ConnectivityTest, public ::testing::WithParamInterface<GateRow> {};

TEST_P(PromotionGate, ShowsItsFirstChildOnlyWhenOnlineAndAllowed) {
    // Policy and network are set up before the holder is activated, because the gate decides at
    // that moment.
    make<RecordingPolicy>("Policy").promotions = GetParam().promotions;
    if (!GetParam().online) goOffline();
    auto& holder = liveScene().createObject("Promotion");
    // Held inactive until the child and the gate are both in place; activating it below is the
    // enabling under test.
    holder.setActive(false);
    GameObject& element = engine.createObject("Icon", &holder);
    // The child starts hidden, so a shown child can only be the gate's doing.
    element.setActive(false);
    holder.addComponent<CheckConnectionAndCustomAd>();
    holder.setActive(true);
    // No frame runs in between: the decision must be made during activation.
    EXPECT_EQ(element.activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, PromotionGate,
                         ::testing::Values(GateRow{"OnlineAndAllowed", true, true, true}, GateRow{"Offline", false, true, false},
                                           GateRow{"PromotionsOff", true, false, false}, GateRow{"Neither", false, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });


}  // namespace
}  // namespace tw::testing
