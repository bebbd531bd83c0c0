#pragma once
// The crash handler under the crash-reporting kit. When the process dies of a fatal signal
// (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) or of std::terminate (an exception that nothing
// caught), it writes a crash report into its folder: the signal or the exception's type and
// text, the version, the time, the process and thread ids and a backtrace of the thread that
// died. The report is written under a temporary name (.tmp) and renamed to
// crash-<unix time>-<pid>.txt once it is complete; the next launch finds it (crash_report.hpp).
//
// Inside the signal handler only async-signal-safe calls are made (open, write, rename,
// sigaction, ...; the backtrace comes from libunwind's local unwinder, which may be used in a
// signal handler, and its names are written mangled). The handler runs on an alternate stack
// on the thread that installed it, so a stack overflow there is reported too. Afterwards the
// handler that was installed before runs, or the signal's default action, so the process still
// ends with its signal. A second thread that crashes meanwhile waits for the first report.
//
// One handler serves the process. Installing it again points it at another folder.
#include <filesystem>
#include <string_view>

class CrashHandler {
public:
    /// Installs the handlers (the first time) and sends reports to `folder`, which is made now,
    /// naming `version` in them. Main thread.
    static void install(const std::filesystem::path& folder, std::string_view version);
    /// Puts back the handlers that were there before `install`. Main thread.
    static void uninstall();
    /// Whether the handlers are installed.
    static bool installed();

    /// Writes a report for `reason` as a crash would, without dying (tests, diagnostics);
    /// returns false when no report could be written.
    static bool writeReport(const char* reason);

    /// Report files are named kReportPrefix + time + "-" + pid + kReportExtension.
    static constexpr const char* kReportPrefix = "crash-";
    static constexpr const char* kReportExtension = ".txt";
};
