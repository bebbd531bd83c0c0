#pragma once
// Tweens: an object's local position moved to a target over a time along an easing curve,
// starting at once and running on their own. Interpolation is tweeny's.
//
// Tweens advance once per frame, in the routine phase (after `update`), by the frame's scaled
// time (time scale 0 freezes them) or, when asked, by real time. A tween started during a frame
// takes its first step in the next frame. When its time is up the object is put exactly on the
// target and the completion callback runs. A cancelled tween stops where it is, without its
// callback; a tween whose object is destroyed ends the same way.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/tween/easing.hpp"

namespace tw {

class Engine;
class GameObject;
struct RoutineState;
struct TweenState;

enum class TweenClock { Scaled, Real };

/// A started tween; chainable setters adjust it before (or while) it runs.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}

    /// True until the tween completes, is cancelled or loses its object.
    bool running() const;
    /// Stops the tween where it is; its callback does not run.
    void cancel();

    TweenHandle& setEase(Ease ease);
    TweenHandle& setOnComplete(std::function<void()> callback);
    TweenHandle& setClock(TweenClock clock);

private:
    std::weak_ptr<TweenState> state_;
};

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Moves `target`'s local position from where it is now to `to` in `seconds` (0 or less, or
    /// not a number: in its first step).
    TweenHandle moveLocal(GameObject& target, glm::vec3 to, double seconds, Ease ease = Ease::Linear,
                          TweenClock clock = TweenClock::Scaled);

    /// Cancels every tween of `target`.
    void cancelAll(const GameObject& target);
    bool isTweening(const GameObject& target) const;
    /// Tweens that have not ended.
    std::size_t activeCount() const;

    /// Advances every tween by this frame's time (called once per frame while tweens run).
    void advance();

private:
    void ensureRunning();

    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::weak_ptr<RoutineState> pump_;
};

/// The engine's tweens, made on first use.
Tweens& tweens(Engine& engine);

}  // namespace tw
