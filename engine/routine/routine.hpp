#pragma once
// Waiting routines: C++20 coroutines owned by a component. A routine is a member function
// returning tw::Routine that co_awaits the waits below (or another Routine, which runs as a
// nested step):
//
//     tw::Routine Blink::run() {
//         for (;;) {
//             lamp->setActive(!lamp->activeSelf());
//             co_await tw::wait::seconds(0.5);
//         }
//     }
//     ... startRoutine(run());
//
// Waits:
//   nextFrame()        resumes in the next frame's routine phase
//   seconds(s)         after s seconds of game (scaled) time; s <= 0 resumes next frame
//   realSeconds(s)     after s seconds of real (unscaled) time
//   endOfFrame()       at the end of the current frame, after rendering
//   physicsStep()      after the next physics step
//   until(predicate)   in the first routine phase, from the next frame on, where it holds
//                      (a named predicate: see the note on GCC 12 below)
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tw {

class Component;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep, Condition };

class Wait;
namespace wait {
Wait nextFrame();
Wait seconds(double s);
Wait realSeconds(double s);
Wait endOfFrame();
Wait physicsStep();
template <class F>
Wait until(F& predicate);
}  // namespace wait

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting routine, for nested ones
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    /// Gives up ownership of the coroutine frame.
    Handle release() { return std::exchange(h_, {}); }

    /// Awaiting a routine runs it as a nested step of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the frame that is suspended now
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    std::int64_t frameRegistered = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (root) root.destroy();
    }
};

/// An awaitable wait; made only by the functions of namespace `wait` below.
class Wait {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

    WaitKind kind() const { return kind_; }
    double amount() const { return amount_; }
    const std::function<bool()>& condition() const { return condition_; }

private:
    Wait(WaitKind kind, double amount, std::function<bool()> condition = {})
        : kind_(kind), amount_(amount), condition_(std::move(condition)) {}
    friend Wait wait::nextFrame();
    friend Wait wait::seconds(double);
    friend Wait wait::realSeconds(double);
    friend Wait wait::endOfFrame();
    friend Wait wait::physicsStep();
    template <class F>
    friend Wait wait::until(F& predicate);

    WaitKind kind_;
    double amount_;
    std::function<bool()> condition_;
};

// GCC 12 destroys some temporaries twice when they stand inside a co_await operand: lambda
// closures and brace-initialised objects among them. The waits are therefore made only by
// these functions, and `until` takes a named predicate:
//
//     auto loaded = [load] { return load->isDone(); };
//     co_await tw::wait::until(loaded);
namespace wait {
inline Wait nextFrame() { return Wait(WaitKind::NextFrame, 0); }
inline Wait seconds(double s) { return Wait(WaitKind::GameSeconds, s); }
inline Wait realSeconds(double s) { return Wait(WaitKind::RealSeconds, s); }
inline Wait endOfFrame() { return Wait(WaitKind::EndOfFrame, 0); }
inline Wait physicsStep() { return Wait(WaitKind::PhysicsStep, 0); }
/// Waits until `predicate()` holds; the predicate is copied. It must be a named object (see above).
template <class F>
Wait until(F& predicate) {
    return Wait(WaitKind::Condition, 0, std::function<bool()>(predicate));
}
template <class F>
    requires(!std::is_lvalue_reference_v<F>)
Wait until(F&& predicate) = delete;  // a temporary predicate: name it first (see above)
}  // namespace wait

}  // namespace tw
