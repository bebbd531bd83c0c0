#pragma once
// Runs the tidewater executable with arguments, as a player or a build script would.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tw::testing {

struct CommandRun {
    int status;          // the exit code; -1 when the run did not exit (a crash, a signal)
    std::string output;  // standard output and error together
};

/// Runs the shell command line `command` and collects what it prints, standard error included.
inline CommandRun shell(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

/// Runs `tidewater ARGS` (a shell command line) and collects what it prints; a run that has not
/// ended after `timeLimit` seconds (when above 0) is stopped and counts as not exited.
inline CommandRun tidewater(const std::string& args, int timeLimit = 0) {
    const std::string limit = timeLimit > 0 ? "timeout " + std::to_string(timeLimit) + " " : "";
    const CommandRun run = shell(limit + "'" + TIDEWATER_EXE + "' " + args);
    return {timeLimit > 0 && run.status == 124 ? -1 : run.status, run.output};
}

}  // namespace tw::testing
