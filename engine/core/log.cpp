/*
 * Keeps recent log entries in memory and optionally echoes them to stderr through spdlog. write()
 * does both under one mutex, so console and stored order agree, and the query methods take the
 * same mutex. Queries see only entries still kept; dropped() tells how many were pushed out.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace tw {

namespace {
std::shared_ptr<spdlog::logger> consoleLogger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        // spdlog's registry refuses a second logger of the same name, so an existing one is
        // reused.
        auto l = spdlog::get("tidewater");
        if (!l) l = spdlog::stderr_color_mt("tidewater");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return logger;
}
}  // namespace

const char* toString(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

PlatformLog::PlatformLog(std::size_t capacity, bool echo) : capacity_(capacity), echo_(echo) {
    // Creates the shared logger up front rather than at the first message.
    if (echo_) consoleLogger();
}

void PlatformLog::write(LogLevel level, std::string message) {
    {
        std::lock_guard lock(mutex_);
        if (echo_) {
            auto logger = consoleLogger();
            switch (level) {
                case LogLevel::Info: logger->info(message); break;
                case LogLevel::Warning: logger->warn(message); break;
                case LogLevel::Error: logger->error(message); break;
            }
        }
        // The message is moved only after the echo above has read it.
        entries_.push_back(LogEntry{level, std::move(message)});
        // One entry is added per call, so removing one restores the limit; with capacity 0 each
        // entry is dropped at once.
        if (entries_.size() > capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
    }
}

std::vector<LogEntry> PlatformLog::entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which the caller can read without the lock while other threads write.
    return {entries_.begin(), entries_.end()};
}

bool PlatformLog::contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t PlatformLog::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const LogEntry& e : entries_) n += e.level == level;
    return n;
}

std::size_t PlatformLog::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void PlatformLog::setEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
    if (echo_) consoleLogger();
}

}  // namespace tw
