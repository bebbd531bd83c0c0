/*
 * Keeps a list of shared tween states and moves each one's object once per frame. `moveLocal`
 * records start and target, adds the state to the list and makes sure a pump routine is running;
 * the pump calls `advance` each frame and ends when no tween is active. Handles hold weak
 * references, so once a finished state is dropped their calls do nothing. Cancelling just sets
 * `ended`; the entry itself leaves the list at the next `advance`.
 */
#include "engine/tween/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/tween/tweeny_include.hpp"

#include "engine/loop/engine.hpp"
#include "engine/routine/routine.hpp"

namespace tw {

namespace {
// tweeny keeps durations in 16-bit steps; the tween's own clock maps seconds onto them, so a
// fixed step count gives every tween the same resolution whatever its length.
constexpr std::uint16_t kSteps = 10000;

using PositionTween = tweeny::tween<float, float, float>;

PositionTween makeTween(glm::vec3 from, glm::vec3 to, Ease ease) {
    const auto f = easingFunction(ease);
    return tweeny::from(from.x, from.y, from.z).to(to.x, to.y, to.z).during(kSteps).via(f, f, f);
}
}  // namespace

struct TweenState {
    Ref<GameObject> target;
    glm::vec3 from{0.0f}, to{0.0f};
    double duration = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Scaled;
    std::function<void()> onComplete;
    std::int64_t startFrame = 0;
    bool ended = false;
    PositionTween tween;
};

bool TweenHandle::running() const {
    auto s = state_.lock();
    return s && !s->ended && s->target;
}

void TweenHandle::cancel() {
    if (auto s = state_.lock()) s->ended = true;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto s = state_.lock(); s && !s->ended) {
        s->ease = ease;
        // Only the curve is rebuilt; `elapsed` stays, so a change midway keeps the progress but
        // can make the object jump to the new curve's value.
        s->tween = makeTween(s->from, s->to, ease);
    }
    return *this;
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::setClock(TweenClock clock) {
    if (auto s = state_.lock()) s->clock = clock;
    return *this;
}

Tweens::~Tweens() {
    // The pump routine refers to this object: it must not outlive it.
    if (auto p = pump_.lock(); p && p->scheduler) p->scheduler->stop(*p);
}

TweenHandle Tweens::moveLocal(GameObject& target, glm::vec3 to, double seconds, Ease ease, TweenClock clock) {
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->from = target.transform().localPosition();
    s->to = to;
    // A duration of 0 completes the tween in its first step, so the division by the duration in
    // `advance` is never reached with it.
    s->duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    s->ease = ease;
    s->clock = clock;
    s->startFrame = engine_.time().frameCount();
    s->tween = makeTween(s->from, to, ease);
    // Must be in the list before the pump is ensured, because a pump that finds no active tween
    // ends at once.
    tweens_.push_back(s);
    ensureRunning();
    return TweenHandle(s);
}

void Tweens::cancelAll(const GameObject& target) {
    for (auto& s : tweens_)
        if (s->target.get() == &target) s->ended = true;
}

bool Tweens::isTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& s) { return !s->ended && s->target.get() == &target; });
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->ended && s->target; }));
}

void Tweens::advance() {
    const Time& time = engine_.time();
    const auto current = tweens_;  // callbacks may start or cancel tweens
    for (const auto& s : current) {
        if (s->ended || s->startFrame >= time.frameCount()) continue;
        GameObject* object = s->target.get();
        if (object == nullptr) {
            s->ended = true;
            continue;
        }
        s->elapsed += s->clock == TweenClock::Real ? time.unscaledDeltaTime() : time.deltaTime();
        // Frame steps summed in floating point fall short of the total by a hair: such a step
        // still ends the tween in the frame its time is up.
        if (s->elapsed + 1e-9 < s->duration) {
            // The position comes from the total elapsed fraction, not from adding up moves, so
            // position errors do not accumulate: 0.5 s into a 2 s tween seeks to 0.25.
            const auto& v = s->tween.seek(static_cast<float>(s->elapsed / s->duration), true);
            object->transform().setLocalPosition({std::get<0>(v), std::get<1>(v), std::get<2>(v)});
            continue;
        }
        object->transform().setLocalPosition(s->to);
        // Set before the callback runs, so a callback that asks `isTweening` or starts a follow-up
        // move finds this tween already over.
        s->ended = true;
        if (s->onComplete) engine_.guard(nullptr, "tween completion", s->onComplete);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->ended || !s->target; });
}

namespace {
Routine pump(Tweens* tweens) {
    while (tweens->activeCount() > 0) {
        co_await wait::nextFrame();
        tweens->advance();
    }
}
}  // namespace

void Tweens::ensureRunning() {
    // A tween started from a completion callback finds the pump still running; the pump's loop
    // counts it on its next check and carries on.
    if (auto p = pump_.lock(); p && !p->finished && !p->stopped) return;
    pump_ = engine_.routines().start(nullptr, pump(this));
}

Tweens& tweens(Engine& engine) {
    if (Tweens* t = engine.service<Tweens>()) return *t;
    auto t = std::make_shared<Tweens>(engine);
    engine.provide<Tweens>(t);
    return *t;
}

}  // namespace tw
