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

}  // namespace
}  // namespace tw::testing
