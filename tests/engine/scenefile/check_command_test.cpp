// `tidewater check` on a content folder: the exit status and the one line it prints.
#include <utility>
#include <vector>

#include "tests/engine/scenefile/scene_file_fixture.hpp"
#include "tests/support/command_run.hpp"

namespace tw::testing {
namespace {

// Writes JSON files into a temporary content tree, runs the command on it and compares its exit
// status and printed text. The path that `write` returns starts the expected message, which ties
// each complaint to its file. Status 0 covers good content and content with mere warnings, 1 means
// content was refused, and 2 means the named folder or file could not be read. The recursion cases
// are rows of a table: helpers generate their JSON, and one parameterised test writes a row's
// files and runs the same check.
class CheckCommandTest : public SceneFileTest {
protected:
    // Checks the folder as it stands at the time of the call, so a test writes its files first. It
    // may then write more and call again, as the ad-flags test does.
    CommandRun check() { return tidewater("check --content '" + content.string() + "'"); }
};

TEST_F(CheckCommandTest, GoodFilesPassWithASummary) {
    write("scenes", "End.json", R"({ "scene": "End", "objects": [ { "name": "Done", "components": [ { "type": "Text" } ] } ] })");
    write("templates", "Label.json", R"({ "template": "Label" })");
    write("animators", "Gull.json", R"({ "controller": "Gull", "states": [ { "name": "Glide" } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 0);
    // Counts of one take the singular here; the ad-flags test below pins the plural used for zero.
    EXPECT_EQ(run.output, "tidewater check: 1 scene, 1 template and 1 animator controller in " + content.string() + ": no problems\n");
}

TEST_F(CheckCommandTest, ABadControllerFileFailsWithItsMessage) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    // Both states exist and the parameter is declared as "IsWalking", so the misspelt name in the
    // condition is the one fault the message can be about.
    const std::string bad = write("animators", "Fisherman.json", R"({ "controller": "Fisherman",
        "parameters": [ { "name": "IsWalking", "type": "bool" } ],
        "states": [ { "name": "Idle" }, { "name": "Walk" } ],
        "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "IsWalkin", "is": true } ] } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 1);
    // The whole output is compared, so a failing run must not add the summary line or mention the
    // good scene.
    EXPECT_EQ(run.output, bad + ": transitions[0].conditions[0]: no parameter \"IsWalkin\" (declare it in \"parameters\")\n");
}

TEST_F(CheckCommandTest, OneBadFileFailsWithItsMessage) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    const std::string bad = write("scenes", "Menu.json",
                                  R"({ "scene": "Menu", "objects": [ { "name": "Title", "components": [ { "type": "Text", "fields": { "text": false } } ] } ] })");
    const CommandRun run = check();
    EXPECT_EQ(run.status, 1);
    // The path is that of the object, followed by the component type and the field: "/Title", then
    // "Text.text".
    EXPECT_EQ(run.output, bad + ": /Title: Text.text: expected a string, got false\n");
}

/// Content that recurses: refused with one message, never a crash.
struct Recursing {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // "folder/File.json", contents
    std::string bad;                                         // the file the message names
    std::string message;                                     // what follows "<file>: ", up to a '*'
};

// Builds a chain of objects named "a", each the child of the one before. Each adds two JSON
// levels, its own braces and its "children" list, on top of two for the file, so depth d gives 2d
// + 2 levels. Depth 101 makes 204, which stays below the JSON limit of 256 and so reaches the
// limit on objects; depth 10000 makes 20002 and is stopped by the JSON limit.
std::string nestedChildren(int depth) {
    std::string s = R"({ "scene": "Deep", "objects": [ )";
    for (int i = 0; i < depth; ++i) s += R"({ "name": "a", "children": [ )";
    for (int i = 0; i < depth; ++i) s += "] }";
    return s + " ] }";
}

// Puts `depth` nested lists where a string belongs. The field already sits six levels down, and
// the expected message is about nesting, not about the type: the depth limit must act before the
// field's value is looked at.
std::string deepFieldValue(int depth) {
    return R"({ "scene": "Deep", "objects": [ { "name": "Title", "components": [ { "type": "Text", "fields": { "text": )" +
           std::string(depth, '[') + std::string(depth, ']') + " } } ] } ] }";
}

// Gives a template whose one component refers to another template by name. Passing the same name
// twice makes the shortest cycle.
std::string builds(const std::string& self, const std::string& other) {
    return R"({ "template": ")" + self + R"(", "components": [ { "type": "TemplateContent", "fields": { "content": ")" + other + R"(" } } ] })";
}

// Gives the path of the object at that depth in `nestedChildren`: depth 2 is "/a/a". The name must
// stay the same in both helpers.
std::string pathOfDepth(int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i) path += "/a";
    return path;
}

// A cycle is reported in the file whose reference closes it: with A building B and B building A,
// that is B.json, while the chain is written from A. Starting from a scene changes neither, and
// the scene is not part of the chain. For 101 nested objects the path has 100 steps, so it names
// the last object within the limit. A '*' stands where the parser adds more text after the fixed
// part.
const Recursing kRecursing[] = {
    {"TemplateBuildsItself", {{"templates/A.json", builds("A", "A")}}, "templates/A.json",
     R"(/A: TemplateContent.content: template "A" builds itself: A -> A)"},
    {"TwoTemplatesBuildEachOther", {{"templates/A.json", builds("A", "B")}, {"templates/B.json", builds("B", "A")}}, "templates/B.json",
     R"(/B: TemplateContent.content: template "A" builds itself: A -> B -> A)"},
    {"ASceneReachesACycle",
     {{"scenes/Menu.json", R"({ "scene": "Menu", "objects": [ { "name": "Screens", "components": [ { "type": "TemplateContent", "fields": { "content": "A" } } ] } ] })"},
      {"templates/A.json", builds("A", "B")}, {"templates/B.json", builds("B", "A")}},
     "templates/B.json", R"(/B: TemplateContent.content: template "A" builds itself: A -> B -> A)"},
    {"TenThousandNestedChildren", {{"scenes/Deep.json", nestedChildren(10000)}}, "scenes/Deep.json",
     "invalid JSON: lists and objects nest deeper than 256 levels*"},
    {"ObjectsNestedDeeperThanTheLimit", {{"scenes/Deep.json", nestedChildren(101)}}, "scenes/Deep.json",
     pathOfDepth(100) + ": objects nest deeper than 100 levels"},
    {"DeepArrayInAFieldValue", {{"scenes/Deep.json", deepFieldValue(100000)}}, "scenes/Deep.json",
     "invalid JSON: lists and objects nest deeper than 256 levels*"},
};

class RecursingContent : public CheckCommandTest, public ::testing::WithParamInterface<Recursing> {};

TEST_P(RecursingContent, IsRefusedWithItsFileAndPath) {
    for (const auto& [name, text] : GetParam().files) {
        // Splits "templates/A.json" into the folder "templates" and the file "A.json"; each row's
        // names hold one slash.
        const auto slash = name.find('/');
        write(name.substr(0, slash), name.substr(slash + 1), text);
    }
    std::string expected = (content / GetParam().bad).string() + ": " + GetParam().message;
    // The '*' is a mark of the table and not part of the output, so it is removed before
    // comparing.
    const bool prefix = expected.back() == '*';
    if (prefix) expected.pop_back();
    const CommandRun run = check();
    EXPECT_EQ(run.status, 1);
    // With a prefix, just as many characters as expected are compared; `substr` cuts short when
    // the output is shorter, so that fails as a mismatch. Without one, the whole output must
    // match, including its newline, which rules out a second message.
    EXPECT_EQ(prefix ? run.output.substr(0, expected.size()) : run.output, prefix ? expected : expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(Content, RecursingContent, ::testing::ValuesIn(kRecursing),
                         [](const ::testing::TestParamInfo<Recursing>& p) { return std::string(p.param.name); });

// The other side of the 101-level case: exactly 100 nested objects, or 202 JSON levels, are still
// accepted.
TEST_F(CheckCommandTest, ObjectsAtTheNestingLimitPass) {
    write("scenes", "Deep.json", nestedChildren(100));
    EXPECT_EQ(check().status, 0);
}

TEST_F(CheckCommandTest, MissingFolderIsAUsageError) {
    const CommandRun run = tidewater("check --content '" + (content / "nothing").string() + "'");
    // A folder that does not exist gives 2, which lets a caller tell a wrong argument from bad
    // content.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, (content / "nothing").string() + ": no such content folder\n");
}

TEST_F(CheckCommandTest, TheShippedAdFlagsFilesAreCheckedToo) {
    write("scenes", "End.json", R"({ "scene": "End" })");
    // The run below has no option for this folder: it is found by its place under the content
    // folder and gets a summary line of its own.
    std::filesystem::create_directories(content / "studio" / "adflags");
    const std::string good = write("studio/adflags", "ShowAdsFlags.json", R"({"AdIds": [{"BundleId": "com.a"}]})");
    CommandRun run = check();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "tidewater check: 1 scene, 0 templates and 0 animator controllers in " + content.string() + ": no problems\n" +
                              "tidewater check: 1 ad-flags file in " + (content / "studio" / "adflags").string() + ": no problems\n");

    // The delay is the number 30, but the format wants the digits inside a string. The valid file
    // stays beside it, so one bad file is enough to fail the run.
    const std::string bad = write("studio/adflags", "Staging.json", R"({"AdIds": [{"BundleId": "com.a", "RewardedAdDelayTime": 30}]})");
    run = check();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(bad + ": AdIds[0] (\"com.a\"): \"RewardedAdDelayTime\": expected a whole number of seconds in a string"),
              std::string::npos)
        << run.output;
}

// The content folder of these tests has no configuration, so no app's own entry is looked for.
TEST_F(CheckCommandTest, OneAdFlagsFileIsCheckedOnItsOwn) {
    // The file is named by its path, so neither its folder nor its ending has to fit, and the
    // output has no line about scenes.
    const std::string file = write("scenes", "flags.txt", R"({"AdIds": [{"BundleId": "com.a", "ShowAdFlag": true}]})");
    CommandRun run = tidewater("check --content '" + content.string() + "' --ad-flags '" + file + "'");
    EXPECT_EQ(run.status, 0);
    // "ShowAdFlag" lacks an "s". An unknown key is a warning that leaves the status at 0, whereas
    // the known key with a wrong type below is an error.
    EXPECT_EQ(run.output, file + ": warning: AdIds[0] (\"com.a\"): \"ShowAdFlag\": not a key of this format; it is ignored\n" +
                              "tidewater check: " + file + ": 1 warning\n");

    const std::string bad = write("scenes", "bad.txt", R"({"AdIds": [{"BundleId": "com.a"}, {"BundleId": "com.a", "ShowAdsFlag": "no"}]})");
    run = tidewater("check --content '" + content.string() + "' --ad-flags '" + bad + "'");
    EXPECT_EQ(run.status, 1);
    // The second entry has two faults, and both are printed in one run: the first does not end the
    // check of the file.
    EXPECT_EQ(run.output, bad + ": AdIds[1] (\"com.a\"): \"ShowAdsFlag\": expected true or false, got the string \"no\"\n" + bad +
                              ": AdIds[1] (\"com.a\"): a second entry for this package (the first is AdIds[0]); the app applies both, the later one last\n");

    run = tidewater("check --content '" + content.string() + "' --ad-flags '" + (content / "missing.json").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, (content / "missing.json").string() + ": cannot read the file: No such file or directory\n");
}

}  // namespace
}  // namespace tw::testing
