// `tidewater check` on a content folder: the exit status and the one line it prints.
#include <sys/wait.h>

#include <cstdio>

#include "tests/engine/scenefile/scene_file_fixture.hpp"

namespace tw::testing {
namespace {

struct CommandRun {
    int status;
    std::string output;
};

CommandRun tidewater(const std::string& args) {
    const std::string command = std::string("'") + TIDEWATER_EXE + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class CheckCommandTest : public SceneFileTest {
protected:
    CommandRun check() { return tidewater("check --content '" + content.string() + "'"); }
};

TEST_F(CheckCommandTest, GoodFilesPassWithASummary) {
    write("scenes", "End.json", R"({ "scene": "End", "objects": [ { "name": "Done", "components": [ { "type": "Text" } ] } ] })");
    write("templates", "Label.json", R"({ "template": "Label" })");
    write("animators", "Gull.json", R"({ "controller": "Gull", "states": [ { "name": "Glide" } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "tidewater check: 1 scene, 1 template and 1 animator controller in " + content.string() + ": no problems\n");
}

TEST_F(CheckCommandTest, ABadControllerFileFailsWithItsMessage) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    const std::string bad = write("animators", "Fisherman.json", R"({ "controller": "Fisherman",
        "parameters": [ { "name": "IsWalking", "type": "bool" } ],
        "states": [ { "name": "Idle" }, { "name": "Walk" } ],
        "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "IsWalkin", "is": true } ] } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, bad + ": transitions[0].conditions[0]: no parameter \"IsWalkin\" (declare it in \"parameters\")\n");
}

TEST_F(CheckCommandTest, OneBadFileFailsWithItsMessage) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    const std::string bad = write("scenes", "Menu.json",
                                  R"({ "scene": "Menu", "objects": [ { "name": "Title", "components": [ { "type": "Text", "fields": { "text": false } } ] } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, bad + ": /Title: Text.text: expected a string, got false\n");
}

TEST_F(CheckCommandTest, MissingFolderIsRefused) {
    const CommandRun run = tidewater("check --content '" + (content / "nothing").string() + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, (content / "nothing").string() + ": no such content folder\n");
}

TEST_F(CheckCommandTest, TheShippedAdFlagsFilesAreCheckedToo) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    std::filesystem::create_directories(content / "studio" / "adflags");
    const std::string good = write("studio/adflags", "ShowAdsFlags.json", R"({"AdIds": [{"BundleId": "com.a"}]})");
    CommandRun run = check();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "tidewater check: 1 scene, 0 templates and 0 animator controllers in " + content.string() + ": no problems\n" +
                              "tidewater check: 1 ad-flags file in " + (content / "studio" / "adflags").string() + ": no problems\n");

    const std::string bad = write("studio/adflags", "Staging.json", R"({"AdIds": [{"BundleId": "com.a", "RewardedAdDelayTime": 30}]})");
    run = check();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(bad + ": AdIds[0] (\"com.a\"): \"RewardedAdDelayTime\": expected a whole number of seconds in a string"),
              std::string::npos)
        << run.output;
}

// The content folder of these tests has no configuration, so no app's own entry is looked for.
TEST_F(CheckCommandTest, OneAdFlagsFileIsCheckedOnItsOwn) {
    const std::string file = write("scenes", "flags.txt", R"({"AdIds": [{"BundleId": "com.a", "ShowAdFlag": true}]})");
    CommandRun run = tidewater("check --content '" + content.string() + "' --ad-flags '" + file + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, file + ": warning: AdIds[0] (\"com.a\"): \"ShowAdFlag\": not a key of this format; it is ignored\n" +
                              "tidewater check: " + file + ": 1 warning\n");

    const std::string bad = write("scenes", "bad.txt", R"({"AdIds": [{"BundleId": "com.a"}, {"BundleId": "com.a", "ShowAdsFlag": "no"}]})");
    run = tidewater("check --content '" + content.string() + "' --ad-flags '" + bad + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, bad + ": AdIds[1] (\"com.a\"): \"ShowAdsFlag\": expected true or false, got the string \"no\"\n" + bad +
                              ": AdIds[1] (\"com.a\"): a second entry for this package (the first is AdIds[0]); the app applies both, the later one last\n");

    run = tidewater("check --content '" + content.string() + "' --ad-flags '" + (content / "missing.json").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, (content / "missing.json").string() + ": cannot read the file: No such file or directory\n");
}

}  // namespace
}  // namespace tw::testing
