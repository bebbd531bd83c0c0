#pragma once
// The clock the sandbox ad networks time their latencies by. The steady clock serves real runs;
// the manual clock is advanced by its owner (a test, or a front end once per frame), so a run
// on it repeats exactly. Both may be read from any thread.
#include <atomic>
#include <chrono>

namespace tw::adsandbox {

class SandboxClock {
public:
    virtual ~SandboxClock() = default;
    /// Seconds since an arbitrary start. Safe from any thread.
    virtual double now() const = 0;
};

/// Real time.
class SteadySandboxClock final : public SandboxClock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Time that moves only when `advance` is called.
class ManualSandboxClock final : public SandboxClock {
public:
    double now() const override { return seconds_.load(); }
    /// Moves the clock on by `seconds` (ignored when not above 0). Safe from any thread.
    void advance(double seconds) {
        if (!(seconds > 0)) return;
        double cur = seconds_.load();
        while (!seconds_.compare_exchange_weak(cur, cur + seconds)) {}
    }

private:
    std::atomic<double> seconds_{0.0};
};

}  // namespace tw::adsandbox
