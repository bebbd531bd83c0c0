#pragma once
// The machinery both sandbox ad SDKs share: one worker thread that runs timed work (load
// latencies, initialisation, banner refresh) by a SandboxClock, seeded fill decisions taken in
// request order (so the same seed and the same requests give the same outcomes, whatever the
// threads do), the delivery of SDK events (on the worker thread, or through a main-loop poster
// when the SDK is asked to raise them on the main loop), and a short log of the last events for
// the debugger screen. Every operation is safe from any thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/main_loop_poster.hpp"
#include "kits/adsandbox/sandbox_clock.hpp"
#include "kits/adsandbox/sandbox_settings.hpp"

namespace tw::adsandbox {

/// What a load will come to, decided when it is asked for.
struct LoadOutcome {
    bool filled = false;
    double latencySeconds = 0;
    int errorCode = 0;
    std::string errorText;
};

class SandboxAdNetwork {
public:
    using Action = std::function<void()>;
    /// How many events the debugger keeps.
    static constexpr std::size_t kEventsKept = 32;

    SandboxAdNetwork(SandboxSettings settings, std::shared_ptr<SandboxClock> clock);
    /// Stops the worker (shutdown) if it still runs.
    ~SandboxAdNetwork();
    /// Stops the worker and waits for it (not from the worker itself); timed work not yet run
    /// is dropped, and later `after` and `raise` calls drop their work.
    void shutdown();
    SandboxAdNetwork(const SandboxAdNetwork&) = delete;
    SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

    /// The settings as read (fill rates and failure counts change as loads consume them).
    SandboxSettings settings() const;
    /// Decides the next load of `format`: a pending forced failure first, then the fill rate
    /// drawn from the seeded generator.
    LoadOutcome decideLoad(AdFormat format);
    /// Makes the next `count` loads of `format` fail (added to any already pending).
    void failNextLoads(AdFormat format, int count);
    /// Sets the share of loads of `format` that fill (clamped to 0..1).
    void setFillRate(AdFormat format, double share);

    /// Runs `action` on the worker thread once the clock has moved on by `seconds`.
    void after(double seconds, Action action);
    /// Delivers an SDK event: through the main-loop poster when one is set, otherwise on the
    /// worker thread as soon as it is free.
    void raise(Action action);
    /// From now on, events go through `poster` (the SDK's raise-on-main-loop option); an empty
    /// poster returns them to the worker thread.
    void setEventPoster(std::optional<MainLoopPoster> poster);
    /// True when events go through a main-loop poster.
    bool raisesOnMainLoop() const;
    /// True once shut down.
    bool stopped() const;

    /// Blocks until every piece of work due by the clock's present time has run on the worker
    /// (events posted to the main loop then wait in its queue). For tests and front ends that
    /// advance a manual clock.
    void drain();

    /// Adds `text` to the last events.
    void record(std::string text);
    /// The last events, oldest first.
    std::vector<std::string> lastEvents() const;
    /// The clock in use.
    const SandboxClock& clock() const { return *clock_; }

private:
    void run();
    bool dueWorkLocked(double now) const;

    std::shared_ptr<SandboxClock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    SandboxSettings settings_;
    std::mt19937_64 random_;
    std::multimap<std::pair<double, std::uint64_t>, Action> timed_;
    std::uint64_t sequence_ = 0;
    std::optional<MainLoopPoster> poster_;
    std::deque<std::string> events_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tw::adsandbox
