#pragma once
// The crash reports that CrashHandler left in its folder, read back at a later launch: each is
// reported once and then moved to the folder's sent/ subfolder (the newest 20 are kept there).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CrashReport {
    std::filesystem::path file;
    std::string version;
    std::int64_t time = 0;            // Unix seconds
    std::int64_t pid = 0;
    std::string reason;               // "signal 11 SIGSEGV (...) at address 0x...", "uncaught exception ..."
    std::vector<std::string> frames;  // the backtrace, names demangled: "#0 0x... Class::method()+0x1c"
    bool complete = false;            // the report ends as written (its "end" line is there)
};

/// The reports in `folder` not yet sent, oldest first. A report that cannot be read is skipped.
std::vector<CrashReport> pendingCrashReports(const std::filesystem::path& folder);

/// Reads one report file.
bool readCrashReport(const std::filesystem::path& file, CrashReport& out);

/// Moves `report` to sent/ beside it so that it is not reported again, dropping the oldest
/// sent reports beyond 20. Returns an empty text, or what went wrong.
std::string markCrashReportSent(const CrashReport& report);
