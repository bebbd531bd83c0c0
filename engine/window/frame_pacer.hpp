#pragma once
// Keeps a window's frames to a target rate (sleeping out what is left of each frame's share) and
// measures them: the real time each frame lasted, for the engine's clock, and the time each
// frame's work took (simulation, drawing, the swap), for statistics.
#include <chrono>
#include <cstddef>
#include <vector>

namespace tw {

struct FrameTimeStats {
    std::size_t frames = 0;
    double meanMs = 0, p50Ms = 0, p95Ms = 0, maxMs = 0;
};

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();

    /// Starts a frame; returns the real seconds since the last one started (the first: 0).
    double beginFrame();
    /// Ends the frame's work, then waits until the frame's share of a second at `targetFps`
    /// has passed (no wait for `targetFps` <= 0).
    void endFrame(int targetFps);

    /// Work time of the frames so far (the first `skip` frames, which warm caches, left out).
    FrameTimeStats workStats(std::size_t skip = 10) const;

private:
    Clock::time_point start_, last_;
    bool first_ = true;
    std::vector<double> workMs_;
};

}  // namespace tw
