#include "kits/adsandbox/sandbox_ad_network.hpp"

#include <algorithm>
#include <chrono>

#include "kits/adsandbox/sandbox_tally.hpp"

namespace tw::adsandbox {
namespace {
// The worker looks at the clock this often while work is waiting: a manual clock tells nobody
// when it moves.
constexpr auto kPoll = std::chrono::milliseconds(2);
}  // namespace

SandboxAdNetwork::SandboxAdNetwork(SandboxSettings settings, std::shared_ptr<SandboxClock> clock)
    : clock_(std::move(clock)), settings_(std::move(settings)), random_(settings_.seed) {
    if (!clock_) clock_ = std::make_shared<SteadySandboxClock>();
    worker_ = std::thread([this] { run(); });
}

SandboxAdNetwork::~SandboxAdNetwork() { shutdown(); }

void SandboxAdNetwork::shutdown() {
    std::multimap<std::pair<double, std::uint64_t>, Action> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(timed_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
    // The dropped work is freed here, after the worker has ended.
}

SandboxSettings SandboxAdNetwork::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

LoadOutcome SandboxAdNetwork::decideLoad(AdFormat format) {
    std::lock_guard lock(mutex_);
    FormatBehaviour& f = settings_.format(format);
    LoadOutcome out;
    out.latencySeconds = f.latencySeconds;
    // The draw is made for every load, forced failures included, so that forcing failures
    // does not shift the outcomes of the loads after them.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (f.failNext > 0) {
        --f.failNext;
        out.filled = false;
    } else {
        out.filled = draw < f.fillRate;
    }
    if (!out.filled) {
        out.errorCode = f.errorCode;
        out.errorText = f.errorText;
    }
    SandboxTally::process().loadDecided(format, out.filled);
    return out;
}

void SandboxAdNetwork::failNextLoads(AdFormat format, int count) {
    std::lock_guard lock(mutex_);
    if (count > 0) settings_.format(format).failNext += count;
}

void SandboxAdNetwork::setFillRate(AdFormat format, double share) {
    std::lock_guard lock(mutex_);
    settings_.format(format).fillRate = std::clamp(share, 0.0, 1.0);
}

void SandboxAdNetwork::after(double seconds, Action action) {
    const double due = clock_->now() + std::max(0.0, seconds);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        timed_.emplace(std::make_pair(due, sequence_++), std::move(action));
    }
    wake_.notify_all();
}

void SandboxAdNetwork::raise(Action action) {
    std::optional<MainLoopPoster> poster;
    {
        std::lock_guard lock(mutex_);
        poster = poster_;
    }
    if (poster) {
        if (!stopped()) poster->post(std::move(action));
        return;
    }
    after(0, std::move(action));
}

void SandboxAdNetwork::setEventPoster(std::optional<MainLoopPoster> poster) {
    std::lock_guard lock(mutex_);
    poster_ = std::move(poster);
}

bool SandboxAdNetwork::stopped() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

bool SandboxAdNetwork::raisesOnMainLoop() const {
    std::lock_guard lock(mutex_);
    return poster_.has_value();
}

bool SandboxAdNetwork::dueWorkLocked(double now) const {
    return !timed_.empty() && timed_.begin()->first.first <= now;
}

void SandboxAdNetwork::drain() {
    std::unique_lock lock(mutex_);
    // Nothing due and nothing running: the worker need not be woken (front ends drain every frame).
    if (!busy_ && !dueWorkLocked(clock_->now())) return;
    wake_.notify_all();
    // Work due now may queue more work due now (an event raised from a load outcome).
    idle_.wait(lock, [this] { return stopping_ || (!busy_ && !dueWorkLocked(clock_->now())); });
}

void SandboxAdNetwork::record(std::string text) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(text));
    while (events_.size() > kEventsKept) events_.pop_front();
}

std::vector<std::string> SandboxAdNetwork::lastEvents() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

void SandboxAdNetwork::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!dueWorkLocked(clock_->now())) {
            idle_.notify_all();
            if (timed_.empty()) wake_.wait(lock);
            else wake_.wait_for(lock, kPoll);
            continue;
        }
        auto it = timed_.begin();
        Action action = std::move(it->second);
        timed_.erase(it);
        busy_ = true;
        lock.unlock();
        try {
            action();
        } catch (...) {
            // An SDK never lets a listener's exception end its own thread.
        }
        lock.lock();
        busy_ = false;
    }
    idle_.notify_all();
}

}  // namespace tw::adsandbox
