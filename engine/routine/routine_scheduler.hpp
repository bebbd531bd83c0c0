#pragma once
// Keeps the started routines and resumes them when their waits are over. The engine calls the
// three run* functions at their moments of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/routine.hpp"

namespace tw {

class Time;

class RoutineScheduler {
public:
    /// Called when a routine ends with an exception: the owner and the error text.
    using ErrorHandler = std::function<void(Component* owner, const char* what)>;

    RoutineScheduler(const Time& time, ErrorHandler onError);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner`: runs it now up to its first wait.
    std::shared_ptr<RoutineState> start(Component* owner, Routine routine);
    /// Stops a routine; its frame is freed now, or as soon as it suspends if it is running.
    void stop(RoutineState& s);

    /// Waits for the next frame, game and real seconds and conditions.
    void runFrameWaits();
    void runPhysicsStepWaits();
    void runEndOfFrameWaits();

    /// Routines started and not yet ended.
    std::size_t activeCount() const;

    // Used by Wait::await_suspend.
    void schedule(RoutineState& s, const Wait& w, std::coroutine_handle<> leaf);

private:
    using List = std::vector<std::shared_ptr<RoutineState>>;
    void resume(const std::shared_ptr<RoutineState>& s);
    template <class Due>
    void runList(List& list, Due&& due);

    const Time& time_;
    ErrorHandler onError_;
    List frame_, physics_, endOfFrame_;
    std::size_t active_ = 0;
};

}  // namespace tw
