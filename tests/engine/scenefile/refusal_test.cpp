// Scene and template files that are refused: one message naming the file, the object path and
// the field, and nothing of the refused build left in the game.
#include "tests/engine/scenefile/scene_file_fixture.hpp"

namespace tw::testing {
namespace {

// Feeds faulty files to the engine and compares the exact message, sorted by the moment of
// refusal. Rows of the first table register without complaint and fail when built, both in the
// check of all files and in a real load or instantiation, after which the scenes must look
// untouched. The two later tables share one row type: one holds files that registration itself
// turns down, the other files that register by name and fail once their contents are parsed.
// Single tests cover a bad template name and two files claiming one scene name.
struct BadFile {
    const char* name;      // test name
    const char* folder;    // "scenes" or "templates"
    const char* contents;  // the file; scenes are called "Bad", templates "Bad"
    const char* message;   // what follows "<file>: " in the message
};

// A menu object with a probe, and a canvas with a Play button whose parts the cases vary.
#define MENU R"({ "name": "Menu", "components": [ { "type": "FieldProbe" } ] })"
// Works by joining adjacent string literals, so the argument must itself be a literal. Commas
// inside it do not split the macro's arguments. The varied button is at "/Canvas/Play", and
// "/Menu" comes before it as a target for references.
#define PLAY(components) \
    R"({ "scene": "Bad", "objects": [ )" MENU R"(, { "name": "Canvas", "children": [ { "name": "Play", "components": [ )" components R"( ] } ] } ] })"
// Takes the inside of the "fields" object, for example "count": 2.5, without the braces.
#define PROBE(fields) R"({ "type": "FieldProbe", "fields": { )" fields R"( } })"
// Makes a list of one binding, which is why the messages say onClick[0].
#define BIND(binding) R"({ "type": "Button", "fields": { "onClick": [ )" binding R"( ] } })"

// The numbers sit just outside their types: 3000000000 is above the largest 32-bit int,
// 2147483647, and 1e39 and -3.5e38 are beyond the float limit of about 3.4e38, though a double
// holds them. Indexes count from 0, so the bad second element is objects[1]. An object with a bad
// name is reported under its parent, "/Menu" or "/" for the top, since its own name cannot form a
// path. "/Menu:FieldProbe" names a component, while "/Menu" alone names the object, whose Text is
// then looked for.
const BadFile kBadFiles[] = {
    {"UnknownComponent", "scenes", PLAY(R"({ "type": "Buton" })"), R"(/Canvas/Play: unknown component "Buton")"},
    {"UnknownField", "scenes", PLAY(R"({ "type": "Text", "fields": { "txt": "a" } })"), "/Canvas/Play: Text.txt: no such field"},
    {"WrongType", "scenes", PLAY(R"({ "type": "Text", "fields": { "text": 3 } })"), "/Canvas/Play: Text.text: expected a string, got 3"},
    {"IntOutOfRange", "scenes", PLAY(PROBE(R"("count": 3000000000)")), "/Canvas/Play: FieldProbe.count: 3000000000 is out of range"},
    {"FractionForInt", "scenes", PLAY(PROBE(R"("count": 2.5)")), "/Canvas/Play: FieldProbe.count: expected an int, got 2.5"},
    {"UnknownEnumName", "scenes", PLAY(PROBE(R"("mode": "Diagonal")")),
     R"(/Canvas/Play: FieldProbe.mode: expected one of Vertical, Horizontal, got "Diagonal")"},
    {"ShortVector", "scenes", PLAY(PROBE(R"("offset": [1, 2])")), "/Canvas/Play: FieldProbe.offset: expected [x, y, z], got [1,2]"},
    {"UnresolvedObject", "scenes", PLAY(PROBE(R"("object": "/Canvas/Nope")")),
     R"(/Canvas/Play: FieldProbe.object: no object at "/Canvas/Nope": /Canvas has no child named "Nope")"},
    {"UnresolvedListElement", "scenes", PLAY(PROBE(R"("objects": ["/Menu", "/Gone"])")),
     R"(/Canvas/Play: FieldProbe.objects[1]: no object at "/Gone": the top of the file has no child named "Gone")"},
    {"ComponentOfWrongType", "scenes", PLAY(PROBE(R"("label": "/Menu:FieldProbe")")),
     "/Canvas/Play: FieldProbe.label: a FieldProbe is not a Text"},
    {"ObjectWithoutTheComponent", "scenes", PLAY(PROBE(R"("label": "/Menu")")), "/Canvas/Play: FieldProbe.label: /Menu has no Text"},
    {"UnknownTemplate", "scenes", PLAY(PROBE(R"("level": "Nope")")), R"(/Canvas/Play: FieldProbe.level: no template "Nope")"},
    {"UnknownOperation", "scenes", PLAY(BIND(R"({ "target": "/Menu:FieldProbe", "operation": "PlayLevl", "argument": 3 })")),
     R"(/Canvas/Play: Button.onClick[0]: no operation "PlayLevl" on FieldProbe)"},
    {"UnknownOperationOnObject", "scenes", PLAY(BIND(R"({ "target": "/Menu", "operation": "PlayLevl" })")),
     R"(/Canvas/Play: Button.onClick[0]: no operation "PlayLevl" on /Menu)"},
    {"ArgumentForNoParameter", "scenes", PLAY(BIND(R"({ "target": "/Menu:FieldProbe", "operation": "Reset", "argument": 1 })")),
     R"(/Canvas/Play: Button.onClick[0]: operation "Reset" on FieldProbe takes 0 argument(s); the binding gives one)"},
    {"NoArgumentForTwoParameters", "scenes", PLAY(BIND(R"({ "target": "/Menu", "operation": "Move" })")),
     R"(/Canvas/Play: Button.onClick[0]: operation "Move" on /Menu takes 2 argument(s); the binding gives none)"},
    {"ArgumentOfWrongType", "scenes", PLAY(BIND(R"({ "target": "/Menu:FieldProbe", "operation": "PlayLevel", "argument": "three" })")),
     R"(/Canvas/Play: Button.onClick[0]: argument of PlayLevel: expected an int, got "three")"},
    {"UnknownKey", "scenes", R"({ "scene": "Bad", "objects": [ { "name": "Menu", "childern": [] } ] })", R"(/Menu: unknown key "childern")"},
    {"NumberBeyondFloat", "scenes", PLAY(PROBE(R"("ratio": 1e39)")), "/Canvas/Play: FieldProbe.ratio: 1e+39 is out of float range"},
    {"VectorElementBeyondFloat", "scenes", PLAY(PROBE(R"("offset": [0, -3.5e38, 0])")),
     "/Canvas/Play: FieldProbe.offset: -3.5e+38 is out of float range"},
    {"PositionBeyondFloat", "scenes", R"({ "scene": "Bad", "objects": [ { "name": "Menu", "transform": { "position": [1e300, 0, 0] } } ] })",
     "/Menu: transform.position: 1e+300 is out of float range"},
    {"ArgumentBeyondFloat", "scenes", PLAY(BIND(R"({ "target": "/Menu:FieldProbe", "operation": "Aim", "argument": 1e39 })")),
     "/Canvas/Play: Button.onClick[0]: argument of Aim: 1e+39 is out of float range"},
    {"NameDotDot", "scenes", R"({ "scene": "Bad", "objects": [ { "name": "Menu", "children": [ { "name": ".." } ] } ] })",
     R"(/Menu: object name "..": names may not be empty, "." or "..", nor hold '/' or NUL)"},
    {"NameDot", "scenes", R"({ "scene": "Bad", "objects": [ { "name": "." } ] })",
     R"(/: object name ".": names may not be empty, "." or "..", nor hold '/' or NUL)"},
    {"NameWithNul", "scenes", R"({ "scene": "Bad", "objects": [ { "name": "Me\u0000nu" } ] })",
     R"(/: object name "Me\u0000nu": names may not be empty, "." or "..", nor hold '/' or NUL)"},
    {"TemplateUnknownComponent", "templates", R"({ "template": "Bad", "children": [ { "name": "Body", "components": [ { "type": "Nope" } ] } ] })",
     R"(/Bad/Body: unknown component "Nope")"},
    {"TemplateReferenceAboveItsRoot", "templates", R"({ "template": "Bad", "components": [ )" PROBE(R"("object": "..")") R"( ] })",
     R"(/Bad: FieldProbe.object: no object at "..": it goes above the top of the file)"},
};

class RefusedFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

// Puts one file through two routes, the check of all files and then an actual build in the same
// engine. The first refusal must therefore not change what the second one reports.
TEST_P(RefusedFileTest, IsRefusedWithOneMessageAndLeavesNothing) {
    const BadFile& bad = GetParam();
    const std::string file = write(bad.folder, "Bad.json", bad.contents);
    const std::string expected = file + ": " + bad.message;
    registerContent(engine, content);

    try {
        checkSceneFiles(engine);
        // Reached just when nothing was thrown; without it, an accepted file would pass this step
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.what(), expected);
    }
    // Files made with PLAY put a probe on "/Menu" ahead of the faulty button, so a build that
    // stopped halfway without cleaning up would show here.
    EXPECT_EQ(FieldProbe::alive, 0);

    Scene& host = engine.createScene("Host");
    // Gives the host scene known contents, so that the end of the test can tell whether a refused
    // build added or removed something.
    host.createObject("Keep");
    if (std::string(bad.folder) == "scenes") {
        // Additive, because a plain load would replace Host and there would be nothing left to
        // compare.
        engine.loadScene("Bad", LoadSceneMode::Additive);
        frames();
        EXPECT_TRUE(logged(LogLevel::Error, expected)) << expected;
        EXPECT_EQ(engine.findScene("Bad"), nullptr);
    } else {
        // A direct call throws to its caller, unlike a scene load, whose error goes to the log.
        EXPECT_THROW(engine.instantiate("Bad"), SceneFileError);
    }
    EXPECT_EQ(FieldProbe::alive, 0);
    EXPECT_EQ(engine.loadedScenes().size(), 2u);  // Host and the kept objects' scene
    // Stops the test when the count is wrong, since the next line indexes the first root.
    ASSERT_EQ(host.roots().size(), 1u);
    // Covers parts of a refused template left below the object that was there before.
    EXPECT_EQ(host.roots()[0]->childCount(), 0u);
    EXPECT_TRUE(engine.persistentScene().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

// Serves both tables below. `message` may end in '*' where the parser's own wording follows.
struct BadRegistration {
    const char* name;
    const char* contents;
    const char* message;  // what follows "<file>: " in the message, up to its end or a '*'
};

// Refused when registered: what the name needs.
const BadRegistration kBadRegistrations[] = {
    {"NotAnObject", "[1, 2]", R"(needs a "scene" name)"},
    {"NoName", R"({ "objects": [] })", R"(needs a "scene" name)"},
    {"NameNotAString", R"({ "scene": 3, "objects": [] })", R"(needs a "scene" name)"},
    {"NameOnlyDeeperDown", R"({ "objects": [ { "name": "A", "scene": "Deep" } ] })", R"(needs a "scene" name)"},
    {"InvalidJsonBeforeTheName", R"({ "objects": [ , "scene": "Bad" })", "invalid JSON: parse error at line 1, column 16*"},
    {"NameOfACodeScene", R"({ "scene": "Coded" })", R"(scene "Coded" is already registered in code)"},
};

// Registered by their names, refused when first built: files are parsed when a run loads them,
// and `tidewater check` builds them all.
const BadRegistration kBadContents[] = {
    {"InvalidJson", R"({ "scene": "Bad", "objects": [ )", "invalid JSON: parse error at line 1, column 32*"},
    {"DuplicateKey", R"({ "scene": "Bad", "objects": [ { "name": "A", "tag": "x", "name": "B" } ] })",
     R"(invalid JSON: duplicate key "name" at /objects/0)"},
    {"DuplicateTopKey", R"({ "scene": "Bad", "scene": "Other" })", R"(invalid JSON: duplicate key "scene" at /)"},
    {"NumberBeyondDouble", R"({ "scene": "Bad", "x": 1e400 })", "invalid JSON: number overflow parsing '1e400'*"},
};

class RefusedRegistrationTest : public SceneFileTest, public ::testing::WithParamInterface<BadRegistration> {};

// A template's name is the first step of its objects' paths, as in "/Bad/Body", so ".." would be
// read as a step upwards. It is refused at registration, before anything is built.
TEST_F(SceneFileTest, ATemplateNamedLikeAPathStepIsRefused) {
    const std::string file = write("templates", "Up.json", R"({ "template": ".." })");
    try {
        registerContent(engine, content);
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.what(), file + R"(: template name "..": names may not be empty, "." or "..", nor hold '/' or NUL)");
    }
}

// The reading for the name stops at the first fault before it: in the row with a stray comma, that
// comma is character 16 of the line, the column in the message.
TEST_P(RefusedRegistrationTest, NamesTheFile) {
    // Needed by the row that reuses the name "Coded", and must come before the files are
    // registered so that the file is the one refused.
    engine.scenes().add("Coded", [](Scene&) {});
    const std::string file = write("scenes", "Bad.json", GetParam().contents);
    expectRegistrationRefused(file + ": " + GetParam().message);
    // A refused file must not leave its scene name behind, or a later load could find an entry for
    // it.
    EXPECT_FALSE(engine.scenes().contains("Bad"));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedRegistrationTest, ::testing::ValuesIn(kBadRegistrations),
                         [](const ::testing::TestParamInfo<BadRegistration>& p) { return std::string(p.param.name); });

class RefusedContentTest : public SceneFileTest, public ::testing::WithParamInterface<BadRegistration> {};

// Registration needs just the name, so a file broken after it gets through. The unfinished file
// has 31 characters, and its error is at column 32, where the text ends. With "scene" given twice,
// the first value, "Bad", is the registered name, and the duplicate is found when the whole file
// is parsed.
TEST_P(RefusedContentTest, IsRegisteredAndRefusedWhenBuilt) {
    const std::string file = write("scenes", "Bad.json", GetParam().contents);
    registerContent(engine, content);
    EXPECT_TRUE(engine.scenes().contains("Bad"));
    expectBuildRefused(file + ": " + GetParam().message);
    engine.loadScene("Bad");
    frames();
    // After the failed load no scene of that name may exist, although the name stays registered.
    EXPECT_EQ(engine.findScene("Bad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedContentTest, ::testing::ValuesIn(kBadContents),
                         [](const ::testing::TestParamInfo<BadRegistration>& p) { return std::string(p.param.name); });

TEST_F(SceneFileTest, SecondFileWithTheSameSceneNameIsRefused) {
    write("scenes", "A.json", R"({ "scene": "Menu" })");
    // A.json is taken first, so the message blames B.json and names A.json as the holder of the
    // name.
    const std::string second = write("scenes", "B.json", R"({ "scene": "Menu" })");
    try {
        registerContent(engine, content);
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.what(), second + ": scene \"Menu\" is already registered by " + (content / "scenes" / "A.json").string());
    }
}

}  // namespace
}  // namespace tw::testing
