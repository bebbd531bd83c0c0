// Delayed calls and messages: operations reached by name.
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

class Ticker : public Component {
    TW_COMPONENT(Ticker, Component)
public:
    int ticks = 0;
    int lastArg = 0;
    std::vector<std::string> got;
    // The handlers only count or record, so a test can tell how often and in which order they ran.
    void Tick() { ++ticks; }
    void TimesUp() { got.push_back("TimesUp"); }
    void Act(int n) {
        lastArg = n;
        got.push_back("Act");
    }
    // Operations are found by the strings given here and not by their C++ names, so a handler
    // missing from this list cannot be reached by invoke(), sendMessage() or callOperation().
    static void describe(TypeBuilder<Ticker>& t) {
        t.op("Tick", &Ticker::Tick).op("TimesUp", &Ticker::TimesUp).op("Act", &Ticker::Act);
    }
};

// A second component with its own "TimesUp", so that a message can be seen to reach more than one
// receiver on the same object.
class Other : public Component {
    TW_COMPONENT(Other, Component)
public:
    int hits = 0;
    void TimesUp() { ++hits; }
    static void describe(TypeBuilder<Other>& t) { t.op("TimesUp", &Other::TimesUp); }
};

class DelayedCallTest : public EngineTest {
protected:
    DelayedCallTest() {
        object = &engine.createScene("Live").createObject("T");
        ticker = &object->addComponent<Ticker>();
        // One frame passes first, so that the tests begin with a component already taken up by the
        // engine's frame loop.
        frames(1);
    }
    GameObject* object;
    Ticker* ticker;
};

TEST_F(DelayedCallTest, OnceAfterTheDelay) {
    ticker->invoke("Tick", 1.0);
    EXPECT_TRUE(ticker->isInvoking("Tick"));
    // The two steps bracket the due time: 0.95 is still too early, and 1.05 in all is just past
    // it.
    seconds(0.95);
    EXPECT_EQ(ticker->ticks, 0);
    seconds(0.1);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isInvoking());
}

TEST_F(DelayedCallTest, ZeroDelayRunsInTheNextFrame) {
    ticker->invoke("Tick", 0);
    // Even without a delay the operation must not run inside invoke() itself.
    EXPECT_EQ(ticker->ticks, 0);
    frames(1);
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(DelayedCallTest, RepeatingKeepsItsGridAndStopsAtTimeScaleZero) {
    ticker->invokeRepeating("Tick", 1.0, 0.5);
    // The extra hundredth keeps the call due at 3.0 clear of rounding.
    seconds(3.01);
    EXPECT_EQ(ticker->ticks, 5);  // 1.0, 1.5, 2.0, 2.5, 3.0
    engine.time().setTimeScale(0);
    // Game time stands still here, so the five seconds add no calls to catch up on. The next is
    // due at 3.5, and 3.01 + 0.5 = 3.51 reaches just that one.
    seconds(5);
    EXPECT_EQ(ticker->ticks, 5);
    engine.time().setTimeScale(1);
    seconds(0.5);
    EXPECT_EQ(ticker->ticks, 6);
}

TEST_F(DelayedCallTest, CancelByNameOrAll) {
    ticker->invokeRepeating("Tick", 0.1, 0.1);
    ticker->invoke("TimesUp", 0.1);
    ticker->cancelInvoke("Tick");
    EXPECT_FALSE(ticker->isInvoking("Tick"));
    EXPECT_TRUE(ticker->isInvoking("TimesUp"));
    ticker->cancelInvoke();
    EXPECT_FALSE(ticker->isInvoking());
    seconds(1);
    EXPECT_EQ(ticker->ticks, 0);
    EXPECT_TRUE(ticker->got.empty());
}

TEST_F(DelayedCallTest, GoesOnWhileDisabledAndEndsWithTheComponent) {
    ticker->invokeRepeating("Tick", 0.5, 0.5);
    // Neither a disabled component nor an inactive object holds the calls back: those at 0.5 and
    // 1.0 both run.
    ticker->setEnabled(false);
    object->setActive(false);
    seconds(1.01);
    EXPECT_EQ(ticker->ticks, 2);
    object->setActive(true);
    engine.destroy(*ticker);
    // Destruction takes effect at the end of a frame, so one has to pass before the pending call
    // is gone.
    frames(1);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

TEST_F(DelayedCallTest, UnknownOperationIsASceneSetupError) {
    // A bad name is reported when the call is set up and not when it falls due.
    EXPECT_THROW(ticker->invoke("Tock", 1), SceneSetupError);
    EXPECT_THROW(ticker->invoke("Act", 1), SceneSetupError) << "delayed calls take no arguments";
    // A period of 0 is refused, as the next call would never move past the last one.
    EXPECT_THROW(ticker->invokeRepeating("Tick", 1, 0), SceneSetupError);
}

TEST_F(DelayedCallTest, MessagesReachEveryComponentThatHandlesThem) {
    auto& other = object->addComponent<Other>();
    object->sendMessage("TimesUp");
    EXPECT_EQ(ticker->got, (std::vector<std::string>{"TimesUp"}));
    EXPECT_EQ(other.hits, 1);
    object->sendMessage("Act", Value(std::int64_t{7}));
    EXPECT_EQ(ticker->lastArg, 7);
    object->sendMessage("TimesUp", Value(std::string("ignored argument")));
    EXPECT_EQ(other.hits, 2) << "a one-argument message reaches parameterless handlers";
    object->sendMessage("NobodyListens");
    EXPECT_FALSE(logged(LogLevel::Error, "NobodyListens"));
    // Act needs an argument. For a message this ends in a logged error and not in an exception to
    // the sender.
    object->sendMessage("Act");
    EXPECT_TRUE(logged(LogLevel::Error, "Ticker on /T: message Act:"));
}

TEST_F(DelayedCallTest, OperationArgumentsAreConvertedOrRefused) {
    const Value three[] = {Value(std::string("3"))};
    // A direct call converts text that reads as a number, so "3" arrives as the int 3. Text that
    // does not convert is a ValueError, while a missing argument or operation is a
    // SceneSetupError.
    ticker->callOperation("Act", three);
    EXPECT_EQ(ticker->lastArg, 3);
    const Value bad[] = {Value(std::string("three"))};
    EXPECT_THROW(ticker->callOperation("Act", bad), ValueError);
    EXPECT_THROW(ticker->callOperation("Act"), SceneSetupError);
    EXPECT_THROW(ticker->callOperation("Missing"), SceneSetupError);
}

}  // namespace
}  // namespace tw::testing
