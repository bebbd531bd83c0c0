// The ByteBrew kit: initialisation that completes later (or fails), events held until then,
// the text parameters it can carry, and ad events.
#include "kits/bytebrew/byte_brew_sdk.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

// Drives the ByteBrew kit through its calls and judges it by what reaches the shared analytics
// event log. An event is recorded there either as sent or as dropped, so the tests can tell one
// still waiting from one given up.
class ByteBrewTest : public KitTest {
protected:
    // Lists sent events only; passing false as the second argument of eventsOf() includes the
    // dropped ones.
    std::vector<const AnalyticsEvent*> sent() { return analyticsEventLog(engine).eventsOf("ByteBrew"); }
};

TEST_F(ByteBrewTest, EventsWaitForTheInitialisationAndThenGoOutInOrder) {
    configure("[sandbox.bytebrew]\ninit_latency = 0.5\n");
    ByteBrewSdk& bb = byteBrew(engine);
    bb.initializeByteBrew();
    bb.newCustomEvent("menu_open");
    bb.newCustomEvent("ad_impression", {{"ad_platform", "admob"}, {"value", "4000"}});
    // 0.4 s falls short of the 0.5 s latency; the 0.2 s below brings the total to 0.6 s and past
    // it.
    seconds(0.4);
    EXPECT_FALSE(bb.isByteBrewInitialized());
    EXPECT_TRUE(sent().empty());
    seconds(0.2);
    EXPECT_TRUE(bb.isByteBrewInitialized());
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0]->name, "menu_open");
    // Compared as text, so the parameters must keep the order they were given in, and "4000" must
    // stay a string.
    EXPECT_EQ(sent()[1]->parameters.dump(), R"({"ad_platform":"admob","value":"4000"})");
}

TEST_F(ByteBrewTest, AFailedInitialisationDropsTheEvents) {
    configure("[sandbox.bytebrew]\ninit_latency = 0.1\ninit_error = \"invalid SDK key\"\n");
    ByteBrewSdk& bb = byteBrew(engine);
    bb.initializeByteBrew();
    bb.newCustomEvent("menu_open");
    seconds(0.5);
    EXPECT_FALSE(bb.isByteBrewInitialized());
    EXPECT_TRUE(logged(LogLevel::Error, "ByteBrew: initialisation failed: invalid SDK key"));
    bb.newCustomEvent("menu_close");
    EXPECT_TRUE(sent().empty());
    // Both events are on record though neither was sent: menu_open, which was waiting when the
    // initialisation failed, and menu_close, which came afterwards.
    EXPECT_EQ(analyticsEventLog(engine).eventsOf("ByteBrew", false).size(), 2u);
}

TEST_F(ByteBrewTest, ParametersThatItsTextFormCannotCarryAreRefused) {
    ByteBrewSdk& bb = byteBrew(engine);
    bb.initializeByteBrew();
    seconds(1);
    // One fault each: a semicolon in a key, an equals sign in a value, and an empty key. The
    // initialisation is over by now, so waiting cannot be what keeps these events back.
    const std::vector<ByteBrewParameters> bad = {{{"a;b", "1"}}, {{"a", "1=2"}}, {{"", "1"}}};
    for (const auto& p : bad) bb.newCustomEvent("event", p);
    bb.newCustomEvent("bad;name");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(logged(LogLevel::Warning, "ByteBrew: event"));
}

TEST_F(ByteBrewTest, AnAdEventNamesTypeProviderUnitLocationAndRevenue) {
    ByteBrewSdk& bb = byteBrew(engine);
    bb.initializeByteBrew();
    seconds(1);
    bb.trackAdEvent(ByteBrewAdTypes::Reward, "Max", "unit-7", 0.0125, "coin store");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0]->name, "ad_event");
    // Unlike the values of a custom event, the revenue is written as a JSON number, and it comes
    // last although the location is passed after it.
    EXPECT_EQ(sent()[0]->parameters.dump(),
              R"({"ad_type":"Reward","ad_provider":"Max","ad_unit_id":"unit-7","ad_location":"coin store","revenue":0.0125})");
}

}  // namespace
}  // namespace tw::testing
