/*
 * Times frames on a steady clock. beginFrame stamps start_, from which endFrame measures the work
 * time and derives the moment to sleep until, so the two must alternate. workStats sorts a copy of
 * the recorded times.
 */
#include "engine/window/frame_pacer.hpp"

#include <algorithm>
#include <numeric>
#include <thread>

namespace tw {

FramePacer::FramePacer() : start_(Clock::now()), last_(start_) {}

double FramePacer::beginFrame() {
    const Clock::time_point now = Clock::now();
    const double dt = first_ ? 0.0 : std::chrono::duration<double>(now - last_).count();
    first_ = false;
    last_ = now;
    start_ = now;
    return dt;
}

void FramePacer::endFrame(int targetFps) {
    const Clock::time_point done = Clock::now();
    // Taken before the sleep, so waiting does not count as work.
    workMs_.push_back(std::chrono::duration<double, std::milli>(done - start_).count());
    if (targetFps <= 0) return;
    const auto share = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    // At 50 frames per second the share is 20 ms: after 12 ms of work about 8 are slept, and after
    // 25 the moment has passed and there is no wait.
    std::this_thread::sleep_until(start_ + share);
}

FrameTimeStats FramePacer::workStats(std::size_t skip) const {
    FrameTimeStats s;
    // With too few frames to skip, all of them are counted instead of none.
    if (workMs_.size() <= skip) skip = 0;
    std::vector<double> v(workMs_.begin() + static_cast<std::ptrdiff_t>(skip), workMs_.end());
    if (v.empty()) return s;
    s.frames = v.size();
    s.meanMs = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    // Picks the nearest rank without interpolating: for 4 values the median index is 1.5 + 0.5 =
    // 2, the third value.
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))]; };
    s.p50Ms = at(0.5);
    s.p95Ms = at(0.95);
    s.maxMs = v.back();
    return s;
}

}  // namespace tw
