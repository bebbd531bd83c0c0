/*
 * Plays the sessions as child processes, at most `jobs` at once, in a single thread built around
 * `poll`. Each child's standard output is a pipe carrying progress lines, its standard error goes
 * to its `log.txt`, and its result is read from `result.json` once it has ended. End of file on
 * the pipe is the sign to wait for the process and collect it, which frees a place for the next
 * one. Results are stored in order of ending, not by index.
 */
#include "app/adsim/session_pool.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

// POSIX leaves this declaration to the program; passing it on gives the sessions this process's
// environment.
extern char** environ;

namespace tw::adsim {
namespace {

// Has no destructor: whoever drops a started entry must first close `out` and wait for `pid`, or
// the descriptor leaks and a zombie remains.
struct Running {
    pid_t pid = -1;
    int out = -1;  // read end of the session's standard output
    std::filesystem::path dir;
    std::string pending;  // a progress line not yet ended
    double played = 0;
};

/// Starts `command` + `dir`; a Running with pid -1 and `why` set when it cannot.
Running spawn(const std::vector<std::string>& command, const std::filesystem::path& dir, std::string& why) {
    Running r;
    r.dir = dir;
    int pipe[2];
    // Close-on-exec keeps sessions started later from inheriting this pipe. The `dup2` action
    // below makes a copy without that flag, so the session still gets its standard output.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        why = std::string("cannot make a pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const std::string log = (dir / "log.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = command;
    args.push_back(dir.string());
    // The pointers lead into the strings of `args`, which must therefore not change until the
    // spawn is done.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Returns the error code directly instead of setting `errno`, so the message is made from
    // `rc`.
    const int rc = ::posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, on success and failure alike. If it stayed open, the
    // read end would never reach end of file and the session would never count as ended.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (rc != 0) {
        ::close(pipe[0]);
        r.pid = -1;
        why = "cannot start " + command.front() + ": " + std::strerror(rc);
        return r;
    }
    r.out = pipe[0];
    return r;
}

/// The last lines of the session's log, for a failure's message.
std::string logTail(const std::filesystem::path& dir) {
    std::ifstream in(dir / "log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        // Keeps the last five lines at most; a log that cannot be opened gives an empty text.
        if (lines.size() > 5) lines.erase(lines.begin());
    }
    std::string text;
    for (const std::string& l : lines) text += "\n    " + l;
    return text;
}

/// Reads what the ended session left; the message when it failed.
std::string collect(const Running& r, int status, std::vector<SessionResult>& results) {
    const std::string name = r.dir.filename().string();
    // A session adds a result only if it exited with code 0 and its file parses; otherwise the
    // returned message is not empty. The exit code is meaningful only after `WIFEXITED`, so a
    // death by signal is worded separately.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                    : "ended with exit code " + std::to_string(WEXITSTATUS(status));
        return name + " " + how + " (log: " + (r.dir / "log.txt").string() + ")" + logTail(r.dir);
    }
    try {
        std::ifstream in(r.dir / "result.json");
        if (!in) return name + " left no result.json";
        results.push_back(sessionResultFromJson(nlohmann::json::parse(in)));
        return {};
    } catch (const std::exception& e) {
        return name + ": result.json: " + e.what();
    }
}

/// Takes the complete progress lines out of `r.pending`.
void readProgress(Running& r) {
    std::size_t end;
    // One read may end in the middle of a line. "played 12" followed by "0\n" waits in `pending`
    // and then counts as 120, not 12.
    while ((end = r.pending.find('\n')) != std::string::npos) {
        const std::string line = r.pending.substr(0, end);
        r.pending.erase(0, end + 1);
        if (line.rfind("played ", 0) == 0) {
            try {
                // The figure replaces the one before, so a session reports its play so far, not
                // the step since the last line.
                r.played = std::stod(line.substr(7));
            } catch (const std::exception&) {  // a stray line: the progress stands
            }
        }
    }
}

}  // namespace

PoolOutcome runSessionPool(const std::vector<std::string>& command, const std::vector<std::filesystem::path>& dirs, int jobs,
                           const std::function<void(double, int)>& onProgress) {
    PoolOutcome outcome;
    std::vector<Running> running;
    std::size_t next = 0;
    int ended = 0;
    double playedByEnded = 0;
    auto report = [&] {
        // Ended sessions count with the play time of their result, running ones with their last
        // progress line.
        double played = playedByEnded;
        for (const Running& r : running) played += r.played;
        if (onProgress) onProgress(played, ended);
    };
    while (true) {
        // After a first failure no new session starts, but those running are still followed to
        // their end. The lower bound of 1 keeps the loop from stalling on a `jobs` of 0.
        while (outcome.failures.empty() && next < dirs.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
            std::string why;
            Running r = spawn(command, dirs[next++], why);
            if (r.pid < 0) {
                outcome.failures.push_back(why);
                break;
            }
            running.push_back(std::move(r));
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        // Rebuilt each round so that `fds[i]` belongs to `running[i]`.
        for (const Running& r : running) fds.push_back(pollfd{r.out, POLLIN, 0});
        // The 200 ms limit lets progress be reported even when no session writes. After an
        // interrupted call, `revents` is still 0 everywhere and the loop below does nothing.
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) {
            outcome.failures.push_back(std::string("poll: ") + std::strerror(errno));
            break;
        }
        // Goes backwards because erasing entry `i` shifts only entries already handled, so the
        // lower indexes still match `fds`.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Running& r = running[i];
            char buffer[4096];
            // Output left in the pipe by an ended session is read before 0 comes back, so its last
            // lines are not lost.
            const ssize_t n = ::read(r.out, buffer, sizeof buffer);
            if (n > 0) {
                r.pending.append(buffer, static_cast<std::size_t>(n));
                readProgress(r);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The session closed its output: it has ended (or is about to).
            ::close(r.out);
            int status = 0;
            // Blocks until the process is really gone, so `result.json` is read only after its
            // writer has ended.
            while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {}
            const std::size_t before = outcome.results.size();
            if (std::string failure = collect(r, status, outcome.results); !failure.empty()) outcome.failures.push_back(std::move(failure));
            if (outcome.results.size() > before) playedByEnded += outcome.results.back().playSeconds;
            ++ended;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        report();
    }
    // Sessions still running after a poll failure are waited for, so none is left behind.
    for (Running& r : running) {
        ::close(r.out);
        // With the read end closed, a session that keeps writing gets a broken-pipe error instead
        // of blocking on a full pipe, which would hold up this wait.
        int status = 0;
        while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {}
    }
    return outcome;
}

}  // namespace tw::adsim
