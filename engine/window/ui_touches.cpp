/*
 * Gives each finger on a touch screen its own UiPointer and a small touch number, from landing to
 * lifting. Each step tells the engine's input first and the pointer second, so game code run by a
 * press or release finds the touch already up to date.
 */
#include "engine/window/ui_touches.hpp"

#include <vector>

#include "engine/loop/engine.hpp"

namespace tw {

int UiTouches::freeId() const {
    // With 1 and 3 in use, this returns 2.
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [device, f] : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

void UiTouches::began(std::int64_t finger, glm::vec2 point, glm::vec2 screen) {
    if (fingers_.count(finger) != 0) ended(finger, point, screen);  // a lift that never came
    Finger& f = fingers_.emplace(finger, Finger{freeId(), point, std::make_unique<UiPointer>(engine_)}).first->second;
    engine_.input().setTouch(f.id, point, TouchPhase::Began);
    f.pointer->press(point, screen);
}

void UiTouches::moved(std::int64_t finger, glm::vec2 point, glm::vec2 screen) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Kept for endAll(), which lifts the finger at its last known place.
    it->second.at = point;
    engine_.input().setTouch(it->second.id, point, TouchPhase::Moved);
    it->second.pointer->move(point, screen);
}

void UiTouches::ended(std::int64_t finger, glm::vec2 point, glm::vec2 screen) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Out of the map first: the release may run game code that asks how many fingers are down.
    Finger f = std::move(it->second);
    fingers_.erase(it);
    engine_.input().setTouch(f.id, point, TouchPhase::Ended);
    f.pointer->release(point, screen);
}

void UiTouches::endAll(glm::vec2 screen) {
    // ended() erases from fingers_, so the loop runs over a copy. A finger that game code has
    // lifted in the meantime is ignored by ended().
    std::vector<std::pair<std::int64_t, glm::vec2>> down;
    for (const auto& [device, f] : fingers_) down.emplace_back(device, f.at);
    for (const auto& [device, at] : down) ended(device, at, screen);
}

}  // namespace tw
