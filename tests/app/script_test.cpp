// Scripts: checked as a whole before running, then played against a running engine.
#include "app/script.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner.hpp"
#include "engine/platform/reachability.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Follows scripts through three stages: parsing alone, playing inside an engine, and whole
// headless runs. Parse tests expect a line number and part of the message. Play tests use two
// small components, Menu to record what a script did and in which frame, and Reveal to change an
// object after a known number of frames, so waits can be checked to the frame. Runner tests check
// the exit codes: 2 for input refused before the run, 3 for a line that fails while it plays.
TEST(ScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", 2, "unknown command \"fly\""},
        {"wait\n", 1, "wait takes 1 argument"},
        {"wait -1\n", 1, "wait needs seconds"},
        {"frames 2.5\n", 1, "whole number"},
        {"click Canvas/Play\n", 1, "object path starting with /"},
        {"call play PlayLevel 3\n", 1, "PATH:Type or @Type"},
        {"set-pref Coins double 3\n", 1, "int, float or string"},
        {"set-pref Coins int lots\n", 1, "whole number"},
        {"set-pref Coins int 2147483648\n", 1, "from -2147483648 to 2147483647"},
        {"set-pref Coins int -2147483649\n", 1, "from -2147483648 to 2147483647"},
        {"set-pref Coins int 99999999999999999999\n", 1, "whole number"},
        {"wait nan\n", 1, "wait needs seconds (a number from 0 to 31536000)"},
        {"wait inf\n", 1, "wait needs seconds"},
        {"wait 1e300\n", 1, "wait needs seconds"},
        {"frames 9223372036854775807\n", 1, "frames needs a count from 0 to 1000000000"},
        {"wait-until /Hud/LevelComplete hidden nan\n", 1, "timeout in seconds"},
        {"wait-until /Hud/LevelComplete hidden 1e300\n", 1, "timeout in seconds"},
        {"axis Horizontal nan\n", 1, "axis needs a number"},
        {"touch inf 2 began\n", 1, "touch needs X and Y numbers"},
        {"set-pref vol float 1e300\n", 1, "set-pref float needs a number"},
        {"set-pref vol float -nan\n", 1, "set-pref float needs a number"},
        {"key Space sideways\n", 1, "down or up"},
        {"touch 1 2 hover\n", 1, "began, moved or ended"},
        {"reachability maybe\n", 1, "on or off"},
        {"# comment\n\nclick \"/Canvas/Play\n", 3, "unterminated quote"},
        {"quit now\n", 1, "quit takes 0"},
        {"wait-until /Hud/LevelComplete shown\n", 1, "wait-until takes 3"},
        {"wait-until Hud/LevelComplete shown 5\n", 1, "object path starting with /"},
        {"wait-until /Hud/LevelComplete visible 5\n", 1, "shown or hidden"},
        {"wait-until /Hud/LevelComplete hidden -1\n", 1, "timeout in seconds"},
        {"wait-until /Hud/LevelComplete hidden soon\n", 1, "timeout in seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptError e{};
        // A refused script gives back nothing, and the reason comes through the error pointer.
        EXPECT_FALSE(Script::parse(c.text, &e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << e.message;
    }
}

TEST(ScriptParse, QuotesGroupWordsAndCommentsAreSkipped) {
    ScriptError e{};
    // The apostrophe in the first comment must not open a quote, and the comment after the quoted
    // name must end that line's arguments.
    auto s = Script::parse("# a player's first minutes\ncall @InputField SetText \"Captain Jack\"  # the name\nwait 0.5\n", &e);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->commands().size(), 2u);
    EXPECT_EQ(s->commands()[0].args, (std::vector<std::string>{"@InputField", "SetText", "Captain Jack"}));
    EXPECT_EQ(s->commands()[0].line, 2);
}

class Menu : public Component {
    TW_COMPONENT(Menu, Component)
public:
    int level = 0;
    std::string name;
    // Stays -1 until PlayLevel has been called, as no frame has that number.
    std::int64_t frameOfPlay = -1;
    void PlayLevel(int l) {
        level = l;
        // The frame number lets a test work out how long the commands before this call waited.
        frameOfPlay = engine().time().frameCount();
    }
    void SetName(std::string n) { name = std::move(n); }
    // Scripts and button bindings reach these methods by the names given here, so renaming one
    // breaks the scripts in the tests below.
    static void describe(TypeBuilder<Menu>& t) { t.op("PlayLevel", &Menu::PlayLevel).op("SetName", &Menu::SetName); }
};

/// Shows or hides an object of the scene a number of frames after it is asked to.
class Reveal : public Component {
    TW_COMPONENT(Reveal, Component)
public:
    // Not owned, and it must be set before a countdown starts, because update uses it without a
    // check.
    GameObject* target = nullptr;
    // Zero means that no countdown is running.
    int framesLeft = 0;
    bool show = true;
    void ShowIn(int frames) { schedule(frames, true); }
    void HideIn(int frames) { schedule(frames, false); }
    static void describe(TypeBuilder<Reveal>& t) { t.op("ShowIn", &Reveal::ShowIn).op("HideIn", &Reveal::HideIn); }

protected:
    void update() override {
        // The first test keeps a finished countdown at zero, so the object is switched once and
        // then left alone. ShowIn(1) takes effect in the very next update.
        if (framesLeft > 0 && --framesLeft == 0) target->setActive(show);
    }

private:
    // There is one countdown, so a new request replaces one that is still running.
    void schedule(int frames, bool s) {
        framesLeft = frames;
        show = s;
    }
};

class ScriptPlayTest : public EngineTest {
protected:
    ScriptPlayTest() {
        // Registered so that scripts can find the component types by name, as in @Menu or
        // /Canvas:Menu.
        ComponentRegistry::global().add<Menu>();
        ComponentRegistry::global().add<Button>();
        ComponentRegistry::global().add<Reveal>();
        Scene& s = engine.createScene("Menu");
        GameObject& canvas = s.createObject("Canvas");
        menu = &canvas.addComponent<Menu>();
        GameObject& b = s.createObject("Level3", &canvas);
        b.addComponent<Button>().onClick.bind(*menu, "PlayLevel", Value(std::int64_t{3}));
        GameObject& locked = s.createObject("Level4", &canvas);
        auto& lb = locked.addComponent<Button>();
        // The button is bound like the other one, so being not interactable is all that keeps a
        // click from calling PlayLevel(4).
        lb.interactable = false;
        lb.onClick.bind(*menu, "PlayLevel", Value(std::int64_t{4}));
        GameObject& hidden = s.createObject("Hidden", &canvas);
        hidden.setActive(false);
        // Reveal sits on the canvas and not on the object it switches, so its countdown does not
        // depend on that object being active.
        canvas.addComponent<Reveal>().target = &hidden;
        // Gives the reachability command a service to change, which the test then reads back.
        engine.provide<Reachability>(std::make_shared<FixedReachability>());
    }
    /// Plays `text` until it ends (at most `maxFrames`); returns the player.
    ScriptPlayer& play(const std::string& text, int maxFrames = 1000) {
        ScriptError e{};
        auto s = Script::parse(text, &e);
        EXPECT_TRUE(s) << e.message;
        // Replaces the player of an earlier call, so a reference returned by that call must not be
        // used any more.
        player.emplace(engine, std::move(*s), 60);
        // The stage looks at the member in each frame instead of holding one player, so the member
        // must be filled before frames run.
        engine.addInputStage([this] { player->step(); });
        // The limit ends the loop for a script that never finishes, so the test fails on its
        // expectations instead of hanging.
        for (int i = 0; i < maxFrames && !player->finished(); ++i) frames(1);
        return *player;
    }
    Menu* menu;
    // Empty until play is called, since a player needs a parsed script.
    std::optional<ScriptPlayer> player;
};

TEST_F(ScriptPlayTest, ClicksCallsPrefsAndWaitsOnTheVirtualClock) {
    auto& p = play(
        "click /Canvas/Level4\n"          // not interactable: nothing happens
        "wait 2\n"
        "click /Canvas/Level3\n"
        "call /Canvas:Menu SetName \"Captain Jack\"\n"
        "set-pref Coins int 900\n"
        "set-pref UserName string \"Ann Lee\"\n"
        "reachability off\n");
    EXPECT_FALSE(p.failure());
    EXPECT_EQ(menu->level, 3);
    // The script starts in frame 1, and two seconds at 60 frames each add 120, so the click lands
    // in frame 121.
    EXPECT_EQ(menu->frameOfPlay, 1 + 120) << "wait 2 is 120 frames at 60 fps";
    EXPECT_EQ(menu->name, "Captain Jack");
    EXPECT_EQ(engine.prefs().getInt("Coins"), 900);
    EXPECT_EQ(engine.prefs().getString("UserName"), "Ann Lee");
    EXPECT_FALSE(engine.service<Reachability>()->reachable());
}

TEST_F(ScriptPlayTest, ARunTimeFailureStopsTheScriptWithItsLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 0\nclick /Canvas/Nowhere\ncall @Menu PlayLevel 9\n", "no object at /Canvas/Nowhere"},
        {"wait 0\nclick /Canvas/Hidden\ncall @Menu PlayLevel 9\n", "/Canvas/Hidden is not active"},
        {"wait 0\ncall @Menu PlayLevel\ncall @Menu PlayLevel 9\n", "takes 1 argument(s), not 0"},
        {"wait 0\ncall @Nobody Run\ncall @Menu PlayLevel 9\n", "unknown component type Nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The menu is shared by the cases, so what one leaves behind must not count for the next.
        menu->level = 0;
        auto& p = play(c.text);
        ASSERT_TRUE(p.failure());
        EXPECT_EQ(p.failure()->line, 2);
        EXPECT_NE(p.failure()->message.find(c.fragment), std::string::npos) << p.failure()->message;
        EXPECT_EQ(menu->level, 0) << "nothing after the failing line runs";
    }
}

TEST_F(ScriptPlayTest, WaitUntilGoesOnInTheFrameTheObjectIsShownOrHidden) {
    struct Case {
        const char* text;
        std::int64_t frameOfPlay;
    };
    // Frames are counted from the start of each case. ShowIn 30 is called in frame 1, the object
    // appears in the update of frame 30, and the script sees it in frame 31. ShowIn 60 is seen
    // exactly when the one second is up and still counts. With a timeout of 0 a condition that
    // already holds passes in the same frame, and an object that does not exist counts as hidden.
    // In the last case HideIn is called in frame 3, so the script goes on in frame 13.
    const Case cases[] = {
        {"call @Reveal ShowIn 30\nwait-until /Canvas/Hidden shown 1\ncall @Menu PlayLevel 5\n", 1 + 30},
        {"call @Reveal ShowIn 60\nwait-until /Canvas/Hidden shown 1\ncall @Menu PlayLevel 5\n", 1 + 60},
        {"wait-until /Canvas/Level3 shown 0\ncall @Menu PlayLevel 5\n", 1},
        {"wait-until /Canvas/Nowhere hidden 0\ncall @Menu PlayLevel 5\n", 1},
        {"call @Reveal ShowIn 1\nframes 2\ncall @Reveal HideIn 10\nwait-until /Canvas/Hidden hidden 2\ncall @Menu PlayLevel 5\n", 3 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        menu->level = 0;
        // The engine keeps running from case to case, so its frame count does not start at zero
        // again.
        const std::int64_t start = engine.time().frameCount();
        auto& p = play(c.text);
        // GoogleTest evaluates the streamed message only when the expectation fails, so a missing
        // failure is never dereferenced here.
        EXPECT_FALSE(p.failure()) << p.failure()->message;
        EXPECT_EQ(menu->level, 5);
        EXPECT_EQ(menu->frameOfPlay - start, c.frameOfPlay);
        // Puts the object back to hidden, the state the next case starts from.
        engine.findByPath("/Canvas/Hidden")->setActive(false);
    }
}

TEST_F(ScriptPlayTest, WaitUntilTimesOutAsAFailureOfItsLine) {
    // One frame more than the longest wait that succeeds above: the object would be seen in frame
    // 62, but the second is up in frame 61.
    auto& p = play("call @Reveal ShowIn 61\nwait-until /Canvas/Hidden shown 1\ncall @Menu PlayLevel 5\n");
    ASSERT_TRUE(p.failure());
    EXPECT_EQ(p.failure()->line, 2);
    EXPECT_EQ(p.failure()->message, "wait-until: /Canvas/Hidden not shown within 1 s");
    EXPECT_EQ(menu->level, 0) << "nothing after the wait runs";
    EXPECT_EQ(engine.time().frameCount(), 1 + 60) << "the wait gives up when its time is up";
}

class RunnerTest : public ::testing::Test {
protected:
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder.
    RunnerTest() : dir(std::filesystem::temp_directory_path() / ("tw-runner-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~RunnerTest() override { std::filesystem::remove_all(dir); }
    // Returns the path as text, ready for the run options, and replaces an earlier file of the
    // same name.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    nlohmann::json dump() {
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }
    std::filesystem::path dir;
};

TEST_F(RunnerTest, DemoSceneRunsToItsSceneChangeAndDumpsState) {
    RunOptions o;
    o.scene = "Demo";
    o.seconds = 3;
    o.dataDir = (dir / "data").string();
    o.dumpState = (dir / "state.json").string();
    // The script is done after one second, and the run still goes on to its full three seconds,
    // which are 180 frames.
    o.script = write("s.txt", "wait 1\nset-pref Coins int 450\n");
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    auto d = dump();
    EXPECT_EQ(d["frameCount"], 180);
    EXPECT_EQ(d["scenes"][0], "DemoEnd");
    EXPECT_EQ(d["prefs"]["Coins"]["value"], 450);
    EXPECT_EQ(d["prefs"]["Coins"]["type"], "int");
    bool found = false;
    for (auto& t : d["texts"]) found |= t["text"] == "demo complete";
    EXPECT_TRUE(found);
    bool logged = false;
    for (auto& l : d["log"]) logged |= l["message"] == "demo finished after 4 ticks" && l["level"] == "info";
    EXPECT_TRUE(logged);
    // Checks only that the sections are there, since a section may be empty in this run.
    for (const char* section : {"sounds", "analytics", "ads", "objects"}) EXPECT_TRUE(d.contains(section)) << section;
}

TEST_F(RunnerTest, BadInputIsRefusedBeforeAnythingRuns) {
    // The three runs add to the same error text, so each check looks for words that only its own
    // run can produce.
    std::ostringstream err;
    RunOptions o;
    o.dataDir = (dir / "data").string();
    o.script = write("bad.txt", "wait 1\nclick nowhere\n");
    EXPECT_EQ(runHeadless(o, err), 2);
    EXPECT_NE(err.str().find("bad.txt:2: click needs an object path"), std::string::npos) << err.str();
    RunOptions o2;
    o2.dataDir = (dir / "data").string();
    o2.scene = "Atlantis";
    EXPECT_EQ(runHeadless(o2, err), 2);
    EXPECT_NE(err.str().find("no scene named \"Atlantis\""), std::string::npos);
    o.script = write("bad-until.txt", "wait-until /Hud/LevelComplete soon 5\n");
    EXPECT_EQ(runHeadless(o, err), 2);
    EXPECT_NE(err.str().find("bad-until.txt:1: wait-until needs shown or hidden"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, RunLengthsThatAreNotNumbersOrTooLargeAreRefused) {
    const std::numeric_limits<double> d;
    // Each case sets one of the two lengths and leaves the other empty, so the message can only be
    // about that one.
    struct Case {
        std::optional<double> seconds;
        std::optional<long> frames;
        const char* message;
    };
    const Case cases[] = {
        {d.quiet_NaN(), {}, "--seconds must be a number from 0 to 31536000, got nan"},
        {d.infinity(), {}, "--seconds must be a number from 0 to 31536000, got inf"},
        {1e300, {}, "--seconds must be a number from 0 to 31536000, got 1e+300"},
        {-1, {}, "--seconds must be a number from 0 to 31536000, got -1"},
        {{}, std::numeric_limits<long>::max(), "--frames must be a count from 0 to 1000000000, got 9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RunOptions o;
        o.scene = "Demo";
        o.dataDir = (dir / "data").string();
        o.seconds = c.seconds;
        o.frames = c.frames;
        std::ostringstream err;
        EXPECT_EQ(runHeadless(o, err), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(RunnerTest, TheCommandLineRefusesRunLengthsThatAreNotNumbers) {
    // The quotes keep a folder name with spaces in one piece when the shell splits the command.
    const std::string data = " --headless --data-dir '" + (dir / "data").string() + "' ";
    for (const char* option : {"--seconds nan", "--seconds -inf", "--frames -1"}) {
        SCOPED_TRACE(option);
        const CommandRun run = tidewater(data + option, 60);
        EXPECT_EQ(run.status, 2);
        // These words are common to both refusals, "must be a number" for seconds and "must be a
        // count" for frames.
        EXPECT_NE(run.output.find("must be a"), std::string::npos) << run.output;
    }
}

TEST_F(RunnerTest, AFailingScriptLineGivesExitCodeThree) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0.1\nclick /Nothing/Here\n", "s.txt:2: click: no object at /Nothing/Here"},
        {"wait 0.1\nwait-until /Nothing/Here shown 0.5\nquit\n", "s.txt:2: wait-until: /Nothing/Here not shown within 0.5 s"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        RunOptions o;
        o.scene = "Demo";
        o.dataDir = (dir / "data").string();
        o.script = write("s.txt", script);
        std::ostringstream err;
        EXPECT_EQ(runHeadless(o, err), 3);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace tw::testing
