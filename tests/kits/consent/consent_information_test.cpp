// The consent kit: the information update on its worker thread, the consent form answered
// through its panel, failures, and the state file that the next launch reads.
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/atomic_file.hpp"
#include "engine/ui/button.hpp"
#include "kits/consent/consent_form.hpp"
#include "kits/consent/consent_information.hpp"
#include "tests/support/kit_fixture.hpp"

namespace tw::testing {
namespace {

// Plays a game asking for consent. gather() starts the request and runs frames until either the
// callback comes or the form is up, tap() answers the form through its buttons, and the callback
// then fills in calls and error. The service keeps its state in consent.json, so dropping the
// service and asking for it again stands for a new launch.
class ConsentTest : public KitTest {
protected:
    /// Gathers consent and runs frames until it calls back; the error it gave, or none.
    std::optional<std::string> gather(const ConsentRequestParameters& request = {}) {
        calls = 0;
        // The callback writes to members and not to locals of gather(), because with a form
        // showing gather() returns first and the callback comes only after the answer.
        consentInformation(engine).gatherConsent(request, [this](const std::optional<std::string>& e) {
            ++calls;
            error = e;
        });
        // Waiting for the callback alone would not end while the form is up, since the form waits
        // for a tap. Calls still at 0 afterwards means that the form is showing.
        until([this] { return calls > 0 || consentInformation(engine).formShowing(); });
        return error;
    }
    /// Taps a button of the consent form by its path, as a script's `click` does.
    void tap(const std::string& name) {
        GameObject* button = engine.findByPath(std::string("/ConsentForm/Panel/") + name);
        // A failed ASSERT returns from this helper only, not from the test, and it needs the
        // helper to return void.
        ASSERT_NE(button, nullptr) << name;
        button->getComponent<Button>()->onPointerClick();
    }
    std::string stateFile() {
        std::string text;
        readFileContents(dir / "consent.json", text);
        return text;
    }

    int calls = 0;
    std::optional<std::string> error;
};

TEST_F(ConsentTest, OutsideTheRegionNoFormIsNeededAndAdsMayBeRequested) {
    ConsentInformation& c = consentInformation(engine);
    EXPECT_EQ(c.consentStatus(), ConsentStatus::Unknown);
    // Unknown does not allow ads: permission comes only with an update's result or with a stored
    // one.
    EXPECT_FALSE(c.canRequestAds());
    EXPECT_EQ(gather(), std::nullopt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(c.consentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(c.canRequestAds());
    EXPECT_EQ(engine.findByPath("/ConsentForm"), nullptr);
}

TEST_F(ConsentTest, TheUpdateAnswersOnlyOnceItsLatencyHasPassed) {
    configure("[sandbox.consent]\nupdate_latency = 0.5\n");
    ConsentInformation& c = consentInformation(engine);
    bool answered = false;
    c.update({}, [&](const std::optional<std::string>&) { answered = true; });
    // 0.45 s is just short of the 0.5 s latency; with the 0.1 s below it comes to 0.55 s.
    seconds(0.45);
    EXPECT_FALSE(answered);
    EXPECT_EQ(c.consentStatus(), ConsentStatus::Unknown);
    seconds(0.1);
    EXPECT_TRUE(answered);
}

TEST_F(ConsentTest, InTheRegionTheFormShowsAndEitherAnswerObtainsConsent) {
    for (const char* button : {"Consent", "DoNotConsent"}) {
        configure("[sandbox.consent]\nregion = \"eea\"\n");
        // Drops the service, so that the next line creates one anew.
        engine.provide<ConsentInformation>(nullptr);
        ConsentInformation& c = consentInformation(engine);
        // The first pass leaves Obtained in the state file, which the new service reads. Without
        // the reset no form would show for the second button.
        c.reset();
        gather();
        ASSERT_TRUE(c.formShowing()) << button;
        EXPECT_EQ(calls, 0);  // no answer yet
        EXPECT_EQ(c.consentStatus(), ConsentStatus::Required);
        EXPECT_FALSE(c.canRequestAds());
        tap(button);
        frames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(c.consentStatus(), ConsentStatus::Obtained);
        // Declining allows ad requests too. Obtained says that the question was answered;
        // formAnswer() tells which way.
        EXPECT_TRUE(c.canRequestAds());
        EXPECT_EQ(c.formAnswer(), std::string(button) == "Consent");
        EXPECT_EQ(engine.findByPath("/ConsentForm"), nullptr) << "the form goes once answered";
    }
}

TEST_F(ConsentTest, AFailedUpdateReportsItsErrorAndKeepsTheStatus) {
    // The region would call for a form, so its absence below is due to the failed update.
    configure("[sandbox.consent]\nupdate_error = \"Consent server unreachable\"\nregion = \"eea\"\n");
    ConsentInformation& c = consentInformation(engine);
    EXPECT_EQ(gather(), std::optional<std::string>("Consent server unreachable"));
    EXPECT_EQ(c.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(c.canRequestAds());
    EXPECT_FALSE(c.formShowing());
}

TEST_F(ConsentTest, ASecondFormWhileOneShowsIsRefused) {
    configure("[sandbox.consent]\nregion = \"eea\"\n");
    ConsentInformation& c = consentInformation(engine);
    gather();
    ASSERT_TRUE(c.formShowing());
    std::optional<std::string> second;
    // The "none" tells a callback without an error from one that never came, which would leave
    // second empty.
    c.loadAndShowConsentFormIfRequired([&](const std::optional<std::string>& e) { second = e.value_or("none"); });
    frames(1);
    EXPECT_EQ(second, std::optional<std::string>("The consent form is already being shown"));
    // The refusal leaves the first form in place, still waiting for its answer.
    EXPECT_TRUE(c.formShowing());
}

TEST_F(ConsentTest, AnUnattendedRunAnswersTheFormAsTheSandboxSays) {
    configure("[sandbox.consent]\nregion = \"eea\"\nunattended_answer = \"decline\"\nunattended_answer_after = 0.5\n");
    ConsentInformation& c = consentInformation(engine);
    gather();
    ASSERT_TRUE(c.formShowing());
    // Nobody taps here: after 0.5 s the sandbox's own answer has to bring the callback.
    EXPECT_TRUE(until([&] { return calls > 0; }));
    EXPECT_EQ(c.consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(c.formAnswer(), false);
}

TEST_F(ConsentTest, TheNextLaunchReadsTheStoredConsentAndAsksNoMore) {
    configure("[sandbox.consent]\nregion = \"eea\"\n");
    gather();
    tap("Consent");
    frames(2);
    engine.provide<ConsentInformation>(nullptr);  // the service goes, its file stays: a later launch
    EXPECT_NE(stateFile().find("\"Obtained\""), std::string::npos) << stateFile();

    ConsentInformation& next = consentInformation(engine);
    // Read from the file when the service was created, before this launch has asked for any
    // update.
    EXPECT_EQ(next.consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(next.canRequestAds());
    // The region still requires consent, but the stored answer satisfies it, so the callback comes
    // without a form.
    EXPECT_EQ(gather(), std::nullopt);
    EXPECT_FALSE(next.formShowing());
    EXPECT_EQ(next.consentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, AnUnreadableStateFileStartsFromUnknown) {
    // JSON cut off in the middle of a value. It must be on disk before the first
    // consentInformation() call, which reads it; the temporary stream closes at the end of this
    // statement.
    std::ofstream(dir / "consent.json") << "{\"status\": \"Obtai";
    ConsentInformation& c = consentInformation(engine);
    EXPECT_EQ(c.consentStatus(), ConsentStatus::Unknown);
    EXPECT_TRUE(logged(LogLevel::Warning, "is not a consent state"));
}

TEST_F(ConsentTest, ABadSandboxValueNamesTheKey) {
    configure("[sandbox.consent]\nregion = \"moon\"\n");
    try {
        // The configuration is accepted as text; the bad value is found when the service is
        // created and reads its keys.
        consentInformation(engine);
        FAIL() << "accepted";
    } catch (const ConfigError& e) {
        // Column 10 is where the value starts after "region = ". The line number counts what the
        // fixture puts ahead of the configured text, so it shifts when that changes.
        EXPECT_NE(std::string(e.what()).find("test.toml:10:10: key \"sandbox.consent.region\": expected one of \"eea\", \"other\""),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace tw::testing
