/*
 * Runs the intro as a single routine begun in start: the label's text moves into `message`, comes
 * back character by character, and the controls are released only after the last one. Components
 * and named objects are looked up at the moment of use, and each of them is required to exist.
 */
#include "game/gameflow/level/auto_type.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/loop/engine.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"

namespace {

tw::GameObject& activeObject(const tw::Engine& engine, const char* name) {
    return tw::require(engine.find(name), std::string("active object ") + name);
}

template <class C>
C& componentOf(tw::GameObject& object) {
    return tw::require(object.getComponent<C>(), C::staticType().name() + " on " + object.path());
}

}  // namespace

void AutoType::start() {
    tw::Text& label = componentOf<tw::Text>(gameObject());
    message = label.text;
    label.text.clear();
    startRoutine(typeText());
}

tw::Routine AutoType::typeText() {
    // The slide is started but not awaited, so it overlaps what follows: when typing begins after
    // 2.5 s, 1.5 s of its 4 s are left.
    if (tw::GameObject* panel = gameObject().parent())
        tw::tweens(engine()).moveLocal(*panel, {0.0f, -70.0f, 0.0f}, 4.0, tw::Ease::OutBounce);
    co_await tw::wait::seconds(2.5);
    // Decoding first means a character of several bytes is appended whole; an empty message goes
    // straight to the release.
    for (char32_t c : tw::decodeUtf8(message)) {
        tw::appendUtf8(componentOf<tw::Text>(gameObject()).text, c);
        if (!sound.empty()) componentOf<tw::AudioSource>(gameObject()).playOneShot(sound);
        // Two suspensions for each character give the pace: 60 characters take about 120 frames,
        // or 2 s at 60 frames per second.
        co_await tw::wait::nextFrame();
        co_await tw::wait::seconds(0.0);
    }
    releaseControls();
}

void AutoType::releaseControls() {
    const tw::Engine& e = engine();
    activeObject(e, "Up").setActive(true);
    activeObject(e, "Down").setActive(true);
    componentOf<tw::Image>(activeObject(e, "Joystick")).setEnabled(true);
    componentOf<tw::Image>(activeObject(e, "MobileJoystick")).setEnabled(true);
    activeObject(e, "MiniMapCircle").transform().setLocalScale({1.0f, 1.0f, 1.0f});
    componentOf<tw::Button>(activeObject(e, "Pause")).setEnabled(true);
    componentOf<tw::Button>(activeObject(e, "Help")).setEnabled(true);
}

void AutoType::describe(tw::TypeBuilder<AutoType>& t) {
    t.field("letterPause", &AutoType::letterPause).field("sound", &AutoType::sound).field("controls", &AutoType::controls);
}
