#pragma once
// Fingers on a touch screen: each finger is a pointer of its own on the interface (UiPointer),
// so a player can hold two controls at once (throttle with one thumb, steering with the other),
// and a touch of the engine's input (`Input::setTouch`). Fingers are told apart by the device's
// finger id; the engine numbers them from 1 upward, lowest free number first (0 is the mouse's).
// Positions are in screen pixels from the bottom-left.
#include <cstdint>
#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/window/ui_pointer.hpp"

namespace tw {

class Engine;

class UiTouches {
public:
    explicit UiTouches(Engine& engine) : engine_(engine) {}

    /// Finger `finger` goes down at `point`: it presses what is under it.
    void began(std::int64_t finger, glm::vec2 point, glm::vec2 screen);
    /// It moves (dragging a slider it pressed); unknown fingers are ignored.
    void moved(std::int64_t finger, glm::vec2 point, glm::vec2 screen);
    /// It lifts: what it pressed is released (and clicked when the finger is still over it).
    void ended(std::int64_t finger, glm::vec2 point, glm::vec2 screen);
    /// Every finger lifts where it is (the window lost the touch screen or its focus).
    void endAll(glm::vec2 screen);

    /// How many fingers are down.
    std::size_t count() const { return fingers_.size(); }

private:
    struct Finger {
        int id;
        glm::vec2 at;
        std::unique_ptr<UiPointer> pointer;
    };
    int freeId() const;

    Engine& engine_;
    std::map<std::int64_t, Finger> fingers_;
};

}  // namespace tw
