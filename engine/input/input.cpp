/*
 * Holds the state of keys, axes, touches and mouse buttons between the front ends that set it and
 * the components that query it. In each frame beginFrame runs first and clears the one-frame
 * edges, then the front ends report changes, then components read them. Anything fed before
 * beginFrame would lose its edge unseen.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"

namespace tw {

const char* toString(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

bool Input::getKey(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.held;
}
bool Input::getKeyDown(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.down;
}
bool Input::getKeyUp(std::string_view key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.up;
}

float Input::getAxis(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

const Touch& Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) throw SceneSetupError("no touch with index " + std::to_string(index));
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].held; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].down; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].up; }

void Input::setKey(std::string_view key, bool down) {
    auto it = keys_.find(key);
    if (it == keys_.end()) it = keys_.emplace(std::string(key), KeyState{}).first;
    KeyState& k = it->second;
    // Only a change of state makes an edge, so repeated reports of a held key are no new presses.
    // A press and release within one frame leave down and up both set and held false, so a quick
    // tap is still noticed.
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::setAxis(std::string_view axis, float value) {
    auto it = axes_.find(axis);
    if (it == axes_.end()) axes_.emplace(std::string(axis), value);
    else it->second = value;
}

void Input::setTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) {
            // A touch that was never reported as begun starts now.
            phase = TouchPhase::Began;
        }
        touches_.push_back(Touch{fingerId, position, glm::vec2(0.0f), phase});
        return;
    }
    it->deltaPosition = position - it->position;
    it->position = position;
    it->phase = phase;
}

void Input::setMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    KeyState& k = mouseButtons_[b];
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::beginFrame() {
    for (auto& [name, k] : keys_) k.down = k.up = false;
    for (KeyState& k : mouseButtons_) k.down = k.up = false;
    // Ended touches stay for the frame that reports them and leave here. Later touches then move
    // to lower indices, so a finger must be followed by its fingerId.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // A resting finger may send no reports, so it counts as stationary until setTouch says
        // otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

}  // namespace tw
