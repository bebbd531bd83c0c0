// The read-only file server behind the embedded studio server: which request targets reach a
// file, what goes over the wire, the request log, and the embedding driven by the configuration.
#include "engine/platform/static_file_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <mutex>

#include "engine/loop/engine.hpp"
#include "engine/platform/background_static_file_server.hpp"
#include "engine/platform/embedded_studio_server.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, so a test can lay out a tree by naming just its files.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A served folder next to a folder that must stay out of reach.
class ServedFolder : public ::testing::Test {
protected:
    ServedFolder() : root(dir / "root"), outside(dir / "outside") {
        writeFile(root / "adflags" / "ShowAdsFlags.json", R"({"AdIds": []})");
        writeFile(root / "top.txt", "top");
        writeFile(root / "with space.txt", "spaced");
        writeFile(outside / "secret.txt", "secret");
        // Two ways out of the root, a linked folder and a linked file. The third link stays
        // inside, to show that links are judged by where they lead and not refused as such.
        fs::create_directory_symlink(outside, root / "escape");
        fs::create_symlink(outside / "secret.txt", root / "secret-link.txt");
        fs::create_symlink(root / "top.txt", root / "inner-link.txt");
        // The temporary folder's own path may contain links. Resolving it here lets the tests
        // compare it with resolved results.
        real = fs::canonical(root);
    }

    TempDir dir;
    fs::path root, outside, real;
};

// One request target and the file it should reach; the name becomes part of the test's name.
struct Target {
    const char* name;
    const char* target;
    const char* served;  // the file under the root it reaches; null: none
};

class Targets : public ServedFolder, public ::testing::WithParamInterface<Target> {};

TEST_P(Targets, ReachOnlyRegularFilesBelowTheRoot) {
    const Target& t = GetParam();
    const std::optional<fs::path> file = resolveServedFile(real, t.target);
    if (t.served == nullptr) {
        // The streamed part is evaluated only when the check fails, and then the optional holds a
        // file, so the dereference is valid.
        EXPECT_FALSE(file) << *file;
    } else {
        ASSERT_TRUE(file) << t.target;
        // Both sides are resolved paths, so a link inside the root must yield the file it points
        // to: /inner-link.txt gives top.txt.
        EXPECT_EQ(*file, fs::canonical(real / t.served));
    }
}

// Escapes are decoded before the path is split, so %2F separates folders and %2e%2e counts as a
// parent step. Parent steps are refused outright, even in /adflags/../top.txt, which would end
// inside the root. In /top%2.txt the two characters after the percent sign are not both hex
// digits, so the whole target is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Targets,
    ::testing::Values(Target{"AFile", "/adflags/ShowAdsFlags.json", "adflags/ShowAdsFlags.json"},
                      Target{"TheQueryIsIgnored", "/adflags/ShowAdsFlags.json?t=1700000000", "adflags/ShowAdsFlags.json"},
                      Target{"AFragmentIsIgnored", "/top.txt#part", "top.txt"},
                      Target{"AnEscapedName", "/with%20space.txt", "with space.txt"},
                      Target{"AnEscapedSlashSeparates", "/adflags%2FShowAdsFlags.json", "adflags/ShowAdsFlags.json"},
                      Target{"ALinkInsideTheRoot", "/inner-link.txt", "top.txt"},
                      Target{"TheRoot", "/", nullptr},
                      Target{"AFolder", "/adflags", nullptr},
                      Target{"AFolderWithASlash", "/adflags/", nullptr},
                      Target{"AMissingFile", "/missing.json", nullptr},
                      Target{"NotAbsolute", "top.txt", nullptr},
                      Target{"Empty", "", nullptr},
                      Target{"DotDot", "/../outside/secret.txt", nullptr},
                      Target{"DotDotBackIn", "/adflags/../top.txt", nullptr},
                      Target{"EscapedDotDot", "/%2e%2e/outside/secret.txt", nullptr},
                      Target{"EscapedDotDotUpper", "/%2E%2E%2Foutside%2Fsecret.txt", nullptr},
                      Target{"Dot", "/./top.txt", nullptr},
                      Target{"EmptySegment", "/adflags//ShowAdsFlags.json", nullptr},
                      Target{"Backslash", "/..\\outside\\secret.txt", nullptr},
                      Target{"EscapedBackslash", "/%5c..%5csecret.txt", nullptr},
                      Target{"EscapedNul", "/top.txt%00.json", nullptr},
                      Target{"BrokenEscape", "/top%2.txt", nullptr},
                      Target{"TruncatedEscape", "/top.txt%", nullptr},
                      Target{"AFolderLinkOut", "/escape/secret.txt", nullptr},
                      Target{"AFileLinkOut", "/secret-link.txt", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

/// A running server on the folder, with its request log.
class RunningServer : public ServedFolder {
protected:
    // No port is set, so the tests ask the server which one it got.
    RunningServer() {
        StaticFileServerSettings s;
        s.root = root;
        // Runs on the server's side while the test reads the same list, hence the lock. It
        // captures `this`, so the fixture must outlive the server.
        s.requestLog = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
        server = startStaticFileServer(std::move(s));
    }

    // Returns a copy made under the lock, so the caller can look through it while requests are
    // still being logged.
    std::vector<std::string> lines() {
        std::lock_guard lock(logMutex);
        return logLines;
    }

    std::mutex logMutex;
    std::vector<std::string> logLines;
    // Declared last and so destroyed first: the server is gone before the mutex and the list that
    // its log callback uses.
    std::unique_ptr<StaticFileServer> server;
};

TEST_F(RunningServer, ServesAFileWithItsTypeAndLogsTheRequest) {
    httplib::Client client("127.0.0.1", server->port());
    const auto r = client.Get("/adflags/ShowAdsFlags.json?t=1700000000");
    // The result is empty when no answer came at all, so this must hold before anything is read
    // through it.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"AdIds": []})");
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(server->address(), "http://127.0.0.1:" + std::to_string(server->port()));
    EXPECT_EQ(server->root(), real);
    // The line is written once the answer is out; the client may see the answer first.
    for (int i = 0; i < 1000 && lines().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after 1000 short sleeps, so a line that never comes fails here
    // instead of hanging the test.
    ASSERT_EQ(lines().size(), 1u);
    // The log keeps the query that file lookup ignores, and counts the body: {"AdIds": []} is 13
    // bytes.
    EXPECT_EQ(lines()[0], "GET /adflags/ShowAdsFlags.json?t=1700000000 200 (13 bytes)");
}

TEST_F(RunningServer, AnswersNotFoundForWhatItDoesNotServe) {
    httplib::Client client("127.0.0.1", server->port());
    for (const char* path : {"/missing.json", "/adflags", "/escape/secret.txt", "/secret-link.txt", "/%2e%2e/outside/secret.txt"}) {
        const auto r = client.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        // Neither the content of the outside file nor a requested path with that word in it may
        // show up in the answer.
        EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(RunningServer, IsReadOnly) {
    httplib::Client client("127.0.0.1", server->port());
    const auto post = client.Post("/top.txt", "changed", "text/plain");
    ASSERT_TRUE(post);
    // Other methods get the same 404 as a missing file, even where the path names a file that GET
    // would serve.
    EXPECT_EQ(post->status, 404);
    const auto put = client.Put("/new.txt", "made", "text/plain");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 404);
    const auto del = client.Delete("/top.txt");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 404);
    EXPECT_TRUE(fs::exists(root / "top.txt"));
    EXPECT_FALSE(fs::exists(root / "new.txt"));
    std::ifstream in(root / "top.txt");
    std::string text;
    in >> text;
    // The POST was aimed at this file, so its content is checked as well as its existence.
    EXPECT_EQ(text, "top");
}

TEST_F(RunningServer, HeadSendsTheLengthWithoutTheBody) {
    httplib::Client client("127.0.0.1", server->port());
    const auto r = client.Head("/top.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The length of the body GET would send: "top" is 3 bytes.
    EXPECT_EQ(r->get_header_value("Content-Length"), "3");
    EXPECT_TRUE(r->body.empty());
}

TEST(StaticFileServer, RefusesAMissingFolder) {
    TempDir dir;
    StaticFileServerSettings s;
    s.root = dir / "nothing";
    try {
        startStaticFileServer(std::move(s));
        // Reached only if the start did not throw. A plain try block is used here because the
        // message is checked as well as the type.
        FAIL() << "a missing folder was served";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos) << e.what();
    }
}

TEST(StaticFileServer, RefusesAPortInUse) {
    TempDir dir;
    StaticFileServerSettings first;
    first.root = dir.path();
    // Kept in a variable so that the first server still holds its port when the second one asks
    // for it.
    auto server = startStaticFileServer(std::move(first));
    StaticFileServerSettings second;
    second.root = dir.path();
    second.port = server->port();
    EXPECT_THROW(startStaticFileServer(std::move(second)), std::runtime_error);
}

// --- The embedded studio server -------------------------------------------------------------

TEST(EmbeddedStudioServer, ServesTheRootAndPutsItsAddressInTheConfiguration) {
    TempDir content;
    writeFile(content / "studio" / "adflags" / "ShowAdsFlags.json", "{}");
    auto log = std::make_shared<PlatformLog>(100, false);
    Engine engine(TimeSettings{}, log);
    GameConfig config;
    config.servers.studioRoot = "studio";
    config.servers.adFlagsUrl = "{studio}/adflags/ShowAdsFlags.json?t=";
    config.servers.crossPromotionBaseUrl = "{studio}/crosspromo/";
    const std::shared_ptr<BackgroundStaticFileServer> started = embedStudioServer(engine, config, content.path());

    const StaticFileServer* server = engine.service<StaticFileServer>();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server, started.get());
    EXPECT_EQ(started->waitUntilStarted(), "");
    EXPECT_EQ(config.servers.adFlagsUrl, server->address() + "/adflags/ShowAdsFlags.json?t=");
    EXPECT_EQ(config.servers.crossPromotionBaseUrl, server->address() + "/crosspromo/");
    httplib::Client client("127.0.0.1", server->port());
    const auto r = client.Get("/adflags/ShowAdsFlags.json?t=1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    for (int i = 0; i < 1000 && !log->contains(LogLevel::Info, "studio server: GET"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(log->contains(LogLevel::Info, "studio server: GET /adflags/ShowAdsFlags.json?t=1 200"));
}

TEST(EmbeddedStudioServer, ARealAddressEmbedsNothing) {
    TempDir content;
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    GameConfig config;
    config.servers.studioRoot = "studio";
    // No {studio} in any address means nobody needs the server, so none is started although a root
    // is set.
    config.servers.adFlagsUrl = "https://flags.example/ShowAdsFlags.json?t=";
    embedStudioServer(engine, config, content.path());
    EXPECT_EQ(engine.service<StaticFileServer>(), nullptr);
    EXPECT_EQ(config.servers.adFlagsUrl, "https://flags.example/ShowAdsFlags.json?t=");
}

TEST(EmbeddedStudioServer, AMissingRootIsAnErrorAndTheAddressStaysUnusable) {
    TempDir content;
    auto log = std::make_shared<PlatformLog>(100, false);
    Engine engine(TimeSettings{}, log);
    GameConfig config;
    config.servers.studioRoot = "studio";
    config.servers.adFlagsUrl = "{studio}/adflags/ShowAdsFlags.json?t=";
    embedStudioServer(engine, config, content.path());
    EXPECT_EQ(engine.service<StaticFileServer>(), nullptr);
    // The placeholder stays in the setting when no server could be started, so it cannot be taken
    // for a working address.
    EXPECT_EQ(config.servers.adFlagsUrl, "{studio}/adflags/ShowAdsFlags.json?t=");
    EXPECT_TRUE(log->contains(LogLevel::Error, "studio server: cannot serve"));

    // A second configuration on the same engine: an address asks for the server but no root is
    // named, which gets an error message of its own.
    GameConfig unset;
    unset.servers.adFlagsUrl = "{studio}/flags.json";
    embedStudioServer(engine, unset, content.path());
    EXPECT_TRUE(log->contains(LogLevel::Error, "servers.studio_root is not set"));
}

}  // namespace
}  // namespace tw::testing
