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
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tw {

class Component;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep, Condition };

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

/// An awaitable wait; see the list at the top of this file.
struct Wait {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

namespace wait {
inline Wait nextFrame() { return Wait{WaitKind::NextFrame, 0, {}}; }
inline Wait seconds(double s) { return Wait{WaitKind::GameSeconds, s, {}}; }
inline Wait realSeconds(double s) { return Wait{WaitKind::RealSeconds, s, {}}; }
inline Wait endOfFrame() { return Wait{WaitKind::EndOfFrame, 0, {}}; }
inline Wait physicsStep() { return Wait{WaitKind::PhysicsStep, 0, {}}; }
inline Wait until(std::function<bool()> predicate) { return Wait{WaitKind::Condition, 0, std::move(predicate)}; }
}  // namespace wait

}  // namespace tw
