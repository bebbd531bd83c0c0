// `tidewater studio-server`: started as a designer starts it, asked for a file, stopped.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/temp_dir.hpp"

// Starts the real executable as a child process and talks to it as a user would: it reads the
// printed address, sends HTTP requests to that port and ends the server with a signal. Child owns
// the process and the reading end of its output pipe, and each log line is read in the order it
// was printed. POSIX leaves the declaration of environ to the program, and it is needed here to
// hand the child this process's environment.
extern char** environ;

namespace tw::testing {
namespace {

/// The executable running with its standard output (and errors) on a pipe.
class Child {
public:
    explicit Child(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        // The child only writes, so it does not keep the reading end.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        args.insert(args.begin(), TIDEWATER_EXE);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so they are taken after the insertion, which
        // may move the strings, and args must not change before the spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, TIDEWATER_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) throw std::runtime_error("spawn");
        // The end of the output is seen only once every writing end is closed, which is why this
        // process has already given up its own.
        out_ = ::fdopen(fds[0], "r");
    }
    ~Child() {
        // Still positive when a failed assertion left the test before stop, so no server outlives
        // its test.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ != nullptr) std::fclose(out_);
    }

    /// The next line of output, without its end; empty at the end of the output.
    std::string line() {
        char buffer[1024];
        // Blocks until the child has printed a line or closed its output.
        if (std::fgets(buffer, sizeof buffer, out_) == nullptr) return {};
        std::string s = buffer;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    /// Sends `signal` and waits for the exit; the exit status, or -1 when it did not exit.
    int stop(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The process is gone and its number may be given to another, so the destructor must not
        // signal it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

TEST(StudioServerCommand, ServesTheFolderLogsEachRequestAndStopsOnATerminateSignal) {
    TempDir root;
    std::filesystem::create_directories(root / "adflags");
    std::ofstream(root / "adflags" / "ShowAdsFlags.json") << R"({"AdIds": []})";

    Child server({"studio-server", "--root", root.path().string()});
    // Waiting for this line also makes sure that the server has announced its port before the
    // client connects.
    const std::string first = server.line();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first, m, std::regex(R"(tidewater studio-server: serving (.+) at http://127\.0\.0\.1:(\d+)/ \(Ctrl\+C stops\))")))
        << first;
    // The server prints the resolved path, so a temporary folder reached through a symbolic link
    // must be resolved here too.
    EXPECT_EQ(m[1].str(), std::filesystem::canonical(root.path()).string());

    httplib::Client client("127.0.0.1", std::stoi(m[2].str()));
    const auto ok = client.Get("/adflags/ShowAdsFlags.json?t=1700000000");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"AdIds": []})");
    EXPECT_EQ(server.line(), "GET /adflags/ShowAdsFlags.json?t=1700000000 200 (13 bytes)");
    const auto missing = client.Get("/../etc/passwd");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(server.line().rfind("GET ", 0), 0u);

    // Status 0 means the server caught the signal and ended by itself, since being killed by it
    // would give -1.
    EXPECT_EQ(server.stop(SIGTERM), 0);
    // What was written before the exit stays in the pipe and can still be read.
    EXPECT_EQ(server.line(), "tidewater studio-server: stopped");
}

TEST(StudioServerCommand, AMissingRootIsRefused) {
    TempDir dir;
    Child server({"studio-server", "--root", (dir / "nothing").string()});
    const std::string first = server.line();
    EXPECT_NE(first.find("nothing"), std::string::npos) << first;
    // Signal 0 delivers nothing, so this just waits for the child to end on its own and takes its
    // status.
    EXPECT_NE(server.stop(0), 0);
}

}  // namespace
}  // namespace tw::testing
