#pragma once
// The engine's clocks. Scaled ("game") time drives frame steps, physics steps, delayed calls and
// most waits; real time is the unscaled clock (the virtual clock in headless runs).
#include <cstdint>

namespace tw {

struct TimeSettings {
    double fixedDeltaTime = 0.02;        // physics step, in game seconds
    double maximumDeltaTime = 1.0 / 3.0;  // cap of one frame's real step before scaling
    int targetFrameRate = 60;
};

class Time {
public:
    explicit Time(const TimeSettings& s = {});

    /// Scaled step of this frame (the physics step while inside a physics step).
    double deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Unscaled step of this frame (after the cap).
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game clock: scaled seconds since start.
    double time() const { return time_; }
    /// Unscaled seconds since start.
    double realTime() const { return realTime_; }
    /// Game time at the current or last physics step.
    double fixedTime() const { return fixedTime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(double dt);
    double timeScale() const { return timeScale_; }
    /// 0 stops game time, physics steps, delayed calls and game-time waits. Negative is refused.
    void setTimeScale(double scale);
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(double dt) { maximumDeltaTime_ = dt; }
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    /// Engine use: starts a frame that lasted `realSeconds`; returns how many physics steps are due.
    int beginFrame(double realSeconds);
    /// Engine use: brackets one physics step.
    void beginPhysicsStep();
    void endPhysicsStep();

private:
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, realTime_ = 0;
    double fixedTime_ = 0, fixedDeltaTime_, accumulator_ = 0;
    double timeScale_ = 1, maximumDeltaTime_;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_;
    bool inPhysicsStep_ = false;
};

}  // namespace tw
