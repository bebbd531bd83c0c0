#pragma once
// The platform log: information, warning and error entries, each holding the message text alone.
// Entries go to the console through spdlog and are kept (the most recent ones) for the state
// dump. Safe from any thread.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace tw {

enum class LogLevel { Info, Warning, Error };
const char* toString(LogLevel l);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class PlatformLog {
public:
    /// Keeps at most `capacity` entries for the dump; `echo` writes them to the console too.
    explicit PlatformLog(std::size_t capacity = 20000, bool echo = true);

    void info(std::string message) { write(LogLevel::Info, std::move(message)); }
    void warning(std::string message) { write(LogLevel::Warning, std::move(message)); }
    void error(std::string message) { write(LogLevel::Error, std::move(message)); }
    void write(LogLevel level, std::string message);

    std::vector<LogEntry> entries() const;
    /// True when some kept entry at `level` contains `fragment`.
    bool contains(LogLevel level, const std::string& fragment) const;
    std::size_t count(LogLevel level) const;
    std::size_t dropped() const;
    void setEcho(bool echo);

private:
    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    bool echo_;
};

}  // namespace tw
