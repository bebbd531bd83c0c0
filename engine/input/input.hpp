#pragma once
// Keyboard, virtual axes, touches and the pointer, as the components read them each frame.
// Front ends (the window, the headless script) feed it during the input phase of a frame;
// "down" and "up" edges and touch phases last for exactly one frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace tw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* toString(TouchPhase p);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Queries.
    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    /// Value of a virtual axis, 0 when never set.
    float getAxis(std::string_view axis) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at `index`; throws SceneSetupError when there is none.
    const Touch& getTouch(int index) const;
    glm::vec2 mousePosition() const { return mouse_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // Feeding, by front ends.
    void setKey(std::string_view key, bool down);
    void setAxis(std::string_view axis, float value);
    /// Reports finger `fingerId` at `position` in phase `phase` (Began adds it, Ended/Canceled
    /// remove it after this frame, Moved updates it).
    void setTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    void setMousePosition(glm::vec2 p) { mouse_ = p; }
    void setMouseButton(int button, bool down);

    /// Engine use, at the start of the input phase: ends the edges and phases of the last frame.
    void beginFrame();

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    std::map<std::string, KeyState, std::less<>> keys_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.0f};
    KeyState mouseButtons_[3];
};

}  // namespace tw
