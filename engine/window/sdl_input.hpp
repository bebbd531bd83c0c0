#pragma once
// Turns the window's SDL events into the engine's input during the input phase of a frame:
//   keys by the engine's names ("Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space",
//   "Escape", "Return", "Backspace", "Tab", letters, digits "0".."9", "F1".."F12", ...);
//   virtual axes "Horizontal" (arrows, A/D, the left stick), "Vertical" (arrows, W/S, the left
//   stick, the triggers), "Jump" (Space, the A button), "Mouse X", "Mouse Y" (this frame's
//   motion in pixels) and "Mouse ScrollWheel";
//   the mouse position and buttons (pixels from the bottom-left of the drawn picture), the left
//   button also as finger 0, so touch controls work with the mouse;
//   the fingers of a touch screen, each a touch of its own and a pointer of its own on the
//   interface (UiTouches), so two controls can be held at once; the mouse events that SDL makes
//   up from touches are left out;
//   game controllers through SDL's game-controller interface (the d-pad as the arrow keys, A as
//   Space, Start and Back as Escape);
//   presses, releases and typing for the interface (UiPointer).
// An axis is written only when what the devices say changes, so a script may set axes too.
#include <map>
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "engine/window/ui_touches.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace tw {

class Engine;
class SdlWindow;
class UiPointer;

class SdlInput {
public:
    SdlInput(Engine& engine, SdlWindow& window, UiPointer& pointer);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Handles one event.
    void handle(const SDL_Event& e);
    /// After this frame's events: writes the axes that changed.
    void finishFrame();

    /// The engine's name for an SDL key code, or "" for keys the engine does not name.
    static std::string keyName(int sdlKey);
    /// The key a game controller's button (an SDL_GameControllerButton) stands for, or null.
    static const char* controllerButtonKey(int button);

private:
    glm::vec2 toScreen(int x, int y) const;
    void setKey(const std::string& name, bool down, bool fromController);
    void setAxis(const char* name, float value);
    float keyAxis(const char* negative1, const char* negative2, const char* positive1, const char* positive2) const;

    Engine& engine_;
    SdlWindow& window_;
    UiPointer& pointer_;
    UiTouches touches_;
    std::set<std::string> keyboardHeld_, controllerHeld_;
    std::map<std::string, float> written_;  // the axes as last written
    std::map<int, _SDL_GameController*> controllers_;
    glm::vec2 stick_{0.0f};
    float triggers_ = 0;
    glm::vec2 mouseMotion_{0.0f};
    float scroll_ = 0;
    bool leftDown_ = false;
    glm::vec2 mouse_{0.0f};
};

}  // namespace tw
