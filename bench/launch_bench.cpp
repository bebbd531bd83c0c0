// Start-up as a player's launch sees it: the tidewater executable started headless straight into
// level 1, timed from the launch to its first gameplay frame (the line --mark-first-frame writes
// once that frame has run) and to its exit, on a first launch (a new data directory: the
// preferences file is made) and on a later one. Each iteration is one process; the counters are
// the medians over the iterations, in milliseconds, with the processor time the whole run took
// (its threads together), which a busy machine sways less than wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Launch {
    bool ok = false;
    double firstFrameMs = 0;
    double exitMs = 0;
    double cpuMs = 0;  // the process's own processor time, user and system (less swayed by a busy machine)
    std::string why;
};

/// The executable launched: the build's own, or TW_LAUNCH_BENCH_EXE (another build to compare).
std::string executable() {
    const char* other = std::getenv("TW_LAUNCH_BENCH_EXE");
    return other != nullptr && *other != '\0' ? other : TW_TIDEWATER_EXE;
}

/// Runs `tidewater --headless --level 1 --frames 1 --mark-first-frame --data-dir dir` once.
Launch launchOnce(const std::string& dataDir) {
    Launch out;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        out.why = "no pipe";
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{executable(), "--headless", "--level", "1", "--frames", "1", "--mark-first-frame", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        out.why = "cannot start " + args[0];
        return out;
    }
    std::string seen;
    char buf[256];
    bool marked = false;
    while (!marked) {
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        marked = seen.find("first frame\n") != std::string::npos;
    }
    out.firstFrameMs = msSince(start);
    while (::read(pipeFds[0], buf, sizeof buf) > 0) {
    }
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    out.exitMs = msSince(start);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    out.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    out.ok = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!out.ok) out.why = marked ? "tidewater failed" : "tidewater ended before its first frame";
    return out;
}

void launch(benchmark::State& state, bool firstLaunch) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tidewater-launch-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    if (!firstLaunch && !launchOnce(dir.string()).ok) {  // the later launches find the files of this one
        state.SkipWithError("the first launch failed");
        return;
    }
    std::vector<double> firstFrame, exit, cpu;
    for (auto _ : state) {
        if (firstLaunch) std::filesystem::remove_all(dir);
        const Launch l = launchOnce(dir.string());
        if (!l.ok) {
            state.SkipWithError(l.why.c_str());
            break;
        }
        state.SetIterationTime(l.firstFrameMs / 1000.0);
        firstFrame.push_back(l.firstFrameMs);
        exit.push_back(l.exitMs);
        cpu.push_back(l.cpuMs);
    }
    state.counters["first_frame_ms"] = median(firstFrame);
    state.counters["exit_ms"] = median(exit);
    state.counters["cpu_ms"] = median(cpu);
    std::filesystem::remove_all(dir);
}

void BM_LaunchToTheFirstGameplayFrameFirstLaunch(benchmark::State& state) { launch(state, true); }
void BM_LaunchToTheFirstGameplayFrameLaterLaunch(benchmark::State& state) { launch(state, false); }

BENCHMARK(BM_LaunchToTheFirstGameplayFrameFirstLaunch)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToTheFirstGameplayFrameLaterLaunch)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
