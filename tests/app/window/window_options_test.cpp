// The window front end's command-line values and the script's screenshot command.
#include "app/script.hpp"
#include "app/window/window_options.hpp"
#include "engine/window/sdl_input.hpp"
#include "tests/support/engine_fixture.hpp"

#include <SDL.h>

namespace tw::testing {
namespace {

// Tests how text and SDL codes turn into the window's own values, then how a script's screenshot
// command behaves. The first three tests compare plain functions with tables of expected results.
// The last one runs one parsed script through two players, one without a screenshot handler inside
// the engine's frames, the other with a handler and stepped by hand.
TEST(WindowOptionsTest, ScreenSizesAreWidthByHeight) {
    // A size is two positive whole numbers around one x of either case, with nothing before or
    // after. 99999x720 has the right form and is still refused, so there is an upper limit as
    // well.
    const struct {
        const char* text;
        std::optional<glm::ivec2> size;
    } cases[] = {
        {"1280x720", glm::ivec2(1280, 720)}, {"800X600", glm::ivec2(800, 600)}, {"1x1", glm::ivec2(1, 1)},
        {"1280", std::nullopt},              {"x720", std::nullopt},            {"1280x", std::nullopt},
        {"0x720", std::nullopt},             {"-5x720", std::nullopt},          {"1280x720x3", std::nullopt},
        {"99999x720", std::nullopt},         {" 1280x720", std::nullopt},       {"12a0x720", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseScreenSize(c.text), c.size);
    }
}

// Letters come out in upper case, and a key without an engine name gives an empty string.
TEST(WindowOptionsTest, KeysTakeTheEngineNames) {
    const struct {
        int key;
        const char* name;
    } cases[] = {{SDLK_UP, "Up"},       {SDLK_LEFT, "Left"},     {SDLK_w, "W"},         {SDLK_d, "D"},
                 {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_RETURN, "Return"}, {SDLK_7, "7"},
                 {SDLK_F11, "F11"},     {SDLK_PRINTSCREEN, ""}};
    for (const auto& c : cases) EXPECT_EQ(SdlInput::keyName(c.key), c.name) << c.name;
}

TEST(WindowOptionsTest, ControllerButtonsStandForKeys) {
    // Start pauses and resumes as Escape does; the d-pad steers as the arrows do.
    EXPECT_STREQ(SdlInput::controllerButtonKey(SDL_CONTROLLER_BUTTON_START), "Escape");
    EXPECT_STREQ(SdlInput::controllerButtonKey(SDL_CONTROLLER_BUTTON_BACK), "Escape");
    EXPECT_STREQ(SdlInput::controllerButtonKey(SDL_CONTROLLER_BUTTON_DPAD_UP), "Up");
    EXPECT_STREQ(SdlInput::controllerButtonKey(SDL_CONTROLLER_BUTTON_A), "Space");
    // A button that stands for no key gives a null pointer, not an empty string, so callers must
    // test for it.
    EXPECT_EQ(SdlInput::controllerButtonKey(SDL_CONTROLLER_BUTTON_Y), nullptr);
}

class ScreenshotCommandTest : public EngineTest {
protected:
    ScreenshotCommandTest() { engine.createScene("Test"); }
};

TEST_F(ScreenshotCommandTest, TheWindowTakesItAndAHeadlessRunNotesItWasNotTaken) {
    ScriptError e{};
    auto script = Script::parse("screenshot a.png\nframes 1\nscreenshot b.png\n", &e);
    ASSERT_TRUE(script) << e.message;
    ScriptPlayer headless(engine, *script, 60);
    // The stage holds the player by reference, so the player must outlive the frames run below.
    engine.addInputStage([&] { headless.step(); });
    frames(3);
    EXPECT_TRUE(headless.finished());
    EXPECT_FALSE(headless.failure());
    // Without a handler the command only logs a warning, and the script still finishes without
    // failure.
    EXPECT_TRUE(logged(LogLevel::Warning, "screenshot a.png not taken"));

    std::vector<std::string> taken;
    ScriptPlayer windowed(engine, *script, 60);
    windowed.setExtension("screenshot", [&](const ScriptCommand& c) { taken.push_back(c.args[0]); });
    // One step stops at "frames 1", so b.png is not asked for yet.
    windowed.step();
    EXPECT_EQ(taken, (std::vector<std::string>{"a.png"}));

    // The command takes exactly one file name; none or two fail at parsing.
    EXPECT_FALSE(Script::parse("screenshot\n", &e));
    EXPECT_FALSE(Script::parse("screenshot a.png b.png\n", &e));
}

}  // namespace
}  // namespace tw::testing
