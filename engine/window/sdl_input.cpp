/*
 * Translates SDL events into engine input, touches and interface pointer calls. handle passes
 * keys, mouse position and buttons on at once, while stick, triggers, mouse motion and wheel
 * gather in members. finishFrame turns those and the held keys into named axes, so it belongs
 * after the frame's events. Keyboard and controller holds live in separate sets that setKey
 * merges, and screen points are drawable pixels with y up.
 */
#include "engine/window/sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/loop/engine.hpp"
#include "engine/window/sdl_window.hpp"
#include "engine/window/ui_pointer.hpp"

namespace tw {

namespace {

constexpr float kStickDeadZone = 0.15f;

float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    // Rescales what lies beyond the dead zone so that the value grows from 0 without a jump: 0.575
    // gives (0.575 - 0.15) / 0.85 = 0.5, with the sign put back.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

}  // namespace

// Gives the same names as keyName, so a controller button acts as the matching key. Null means the
// button is ignored.
const char* SdlInput::controllerButtonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_A: return "Space";
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK: return "Escape";
        default: return nullptr;
    }
}

SdlInput::SdlInput(Engine& engine, SdlWindow& window, UiPointer& pointer)
    : engine_(engine), window_(window), pointer_(pointer), touches_(engine) {
    // SDL counts subsystem starts; the destructor's SDL_QuitSubSystem pairs with this one.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_StartTextInput();
}

SdlInput::~SdlInput() {
    // Controllers have to be closed while their subsystem is still up.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::string SdlInput::keyName(int key) {
    // SDL's letter and digit codes are their lower-case ASCII codes, hence consecutive: SDLK_c
    // gives 'A' + 2, which is "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_SPACE: return "Space";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_AC_BACK: return "Escape";  // Android's back button
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        default: return "";
    }
}

// Window units can be coarser than pixels, and SDL counts y from the top. In an 800x600 window
// with 1600x1200 pixels, (100, 50) becomes (200, 1100). A zero window size falls back to scale 1
// instead of dividing by zero.
glm::vec2 SdlInput::toScreen(int x, int y) const {
    const glm::vec2 win(window_.windowSize()), px(window_.drawableSize());
    const glm::vec2 scale(win.x > 0 ? px.x / win.x : 1.0f, win.y > 0 ? px.y / win.y : 1.0f);
    return {static_cast<float>(x) * scale.x, px.y - static_cast<float>(y) * scale.y};
}

// A name counts as held while either device holds it, and the engine hears only of changes to that
// union. With Space held on both, the first release sends nothing and the second sends the key up.
// Empty names, keyName's answer for unmapped keys, are dropped.
void SdlInput::setKey(const std::string& name, bool down, bool fromController) {
    if (name.empty()) return;
    auto& held = fromController ? controllerHeld_ : keyboardHeld_;
    const bool before = keyboardHeld_.count(name) != 0 || controllerHeld_.count(name) != 0;
    if (down) held.insert(name);
    else held.erase(name);
    const bool after = keyboardHeld_.count(name) != 0 || controllerHeld_.count(name) != 0;
    if (before != after) engine_.input().setKey(name, after);
}

// Remembers the last value written per axis, so a resting device does not write the axis again
// every frame.
void SdlInput::setAxis(const char* name, float value) {
    auto it = written_.find(name);
    if (it != written_.end() && it->second == value) return;
    written_[name] = value;
    engine_.input().setAxis(name, value);
}

// Opposite directions held together cancel to 0; two keys for one direction still give 1.
float SdlInput::keyAxis(const char* neg1, const char* neg2, const char* pos1, const char* pos2) const {
    auto held = [&](const char* k) { return keyboardHeld_.count(k) != 0 || controllerHeld_.count(k) != 0; };
    return ((held(pos1) || held(pos2)) ? 1.0f : 0.0f) - ((held(neg1) || held(neg2)) ? 1.0f : 0.0f);
}

void SdlInput::handle(const SDL_Event& e) {
    const glm::vec2 screen(window_.drawableSize());
    switch (e.type) {
        case SDL_QUIT: engine_.quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) touches_.endAll(screen);  // no lift will come
            // SDL also sends RESTORED when a maximised window returns to normal size, hence the
            // check that the engine is paused.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.setApplicationPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED && engine_.applicationPaused()) engine_.setApplicationPaused(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // F11 and Alt+Return stop here, so the press reaches neither the focused field nor the
            // key state.
            if (down && e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
                window_.setFullscreen(!window_.fullscreen());
                break;
            }
            // Repeats count here, so a held Backspace keeps calling backspace; setKey below skips
            // them. The key is recorded even while a field has the focus.
            if (down && pointer_.focused() != nullptr) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) pointer_.backspace();
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) pointer_.submit();
            }
            if (e.key.repeat == 0) setKey(keyName(e.key.keysym.sym), down, false);
            break;
        }
        case SDL_TEXTINPUT: pointer_.typeText(e.text.text); break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as one
            mouse_ = toScreen(e.motion.x, e.motion.y);
            const glm::vec2 scale = glm::vec2(window_.drawableSize()) / glm::max(glm::vec2(window_.windowSize()), glm::vec2(1.0f));
            // Summed, since several motion events can arrive in one frame; y is negated because
            // SDL's grows downward.
            mouseMotion_ += glm::vec2(static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.y);
            engine_.input().setMousePosition(mouse_);
            // The left button doubles as touch 0, which moves only while the button is down.
            if (leftDown_) engine_.input().setTouch(0, mouse_, TouchPhase::Moved);
            pointer_.move(mouse_, screen);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = toScreen(e.button.x, e.button.y);
            engine_.input().setMousePosition(mouse_);
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button >= 0) engine_.input().setMouseButton(button, down);
            // Comparing with leftDown_ keeps Began and Ended paired: a repeated press, or a
            // release without a press, sends no touch.
            if (button == 0 && down != leftDown_) {
                leftDown_ = down;
                engine_.input().setTouch(0, mouse_, down ? TouchPhase::Began : TouchPhase::Ended);
                if (down) pointer_.press(mouse_, screen);
                else pointer_.release(mouse_, screen);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            const glm::vec2 at(e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y);
            const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) touches_.began(finger, at, screen);
            else if (e.type == SDL_FINGERMOTION) touches_.moved(finger, at, screen);
            else touches_.ended(finger, at, screen);
            break;
        }
        case SDL_MOUSEWHEEL: scroll_ += static_cast<float>(e.wheel.y); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // The added event carries a device index but the removed event an instance id, so
                // the map is keyed by the id looked up here.
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // SDL counts opens, so when the controller is already in the map the extra open is
                // undone and the entry stays.
                if (!controllers_.emplace(id, c).second) SDL_GameControllerClose(c);
                else engine_.log().info(std::string("game controller connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // Stick, triggers and held buttons are shared by all controllers. They are cleared
                // here because the removed one sends no further events, and its last values would
                // otherwise stay in force.
                stick_ = glm::vec2(0.0f);
                triggers_ = 0;
                // Loops over a copy, since setKey erases from controllerHeld_.
                for (std::string k : std::set<std::string>(controllerHeld_)) setKey(k, false, true);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = stickValue(e.caxis.value);
            // SDL's stick y is positive downward, while Vertical is positive upward, hence the
            // negation below.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                // Both triggers are read afresh, so an event from either gives the full
                // difference: right pressed alone gives 1, both pressed give 0.
                const float right = stickValue(SDL_GameControllerGetAxis(SDL_GameControllerFromInstanceID(e.caxis.which), SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
                const float left = stickValue(SDL_GameControllerGetAxis(SDL_GameControllerFromInstanceID(e.caxis.which), SDL_CONTROLLER_AXIS_TRIGGERLEFT));
                triggers_ = right - left;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* k = controllerButtonKey(e.cbutton.button)) setKey(k, e.type == SDL_CONTROLLERBUTTONDOWN, true);
            break;
        default: break;
    }
}

void SdlInput::finishFrame() {
    // Keys and stick add up before the clamp: D with the stick at 0.5 makes 1.5, cut to 1.
    setAxis("Horizontal", std::clamp(keyAxis("Left", "A", "Right", "D") + stick_.x, -1.0f, 1.0f));
    setAxis("Vertical", std::clamp(keyAxis("Down", "S", "Up", "W") + stick_.y + triggers_, -1.0f, 1.0f));
    // The empty names are never held, as setKey refuses them, so the negative side is 0.
    setAxis("Jump", keyAxis("", "", "Space", "Space") > 0 ? 1.0f : 0.0f);
    setAxis("Mouse X", mouseMotion_.x);
    setAxis("Mouse Y", mouseMotion_.y);
    setAxis("Mouse ScrollWheel", scroll_);
    // Motion and wheel are sums for one frame and restart at zero. Stick and triggers keep their
    // values, because SDL reports only their changes.
    mouseMotion_ = glm::vec2(0.0f);
    scroll_ = 0;
}

}  // namespace tw
