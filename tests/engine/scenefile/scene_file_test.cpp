// Scene and template files that load: every field kind, references in both directions,
// component references, templates instantiated more than once and button bindings.
#include <glm/gtc/epsilon.hpp>

#include "engine/ui/pointer_events.hpp"
#include "tests/engine/scenefile/scene_file_fixture.hpp"

namespace tw::testing {
namespace {

// "Menu" comes first and refers forward into "Canvas"; Canvas's probe refers back to Menu.
const char* const kMenu = R"({
  "scene": "Menu",
  "objects": [
    { "name": "Menu", "tag": "GameController",
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [ { "type": "FieldProbe", "fields": {
        "flag": true, "count": 7, "ratio": 0.25, "title": "harbour", "mode": "Horizontal",
        "size": [1, 2], "offset": [1, 2, 3], "colour": [1, 0.5, 0, 1], "turn": [0, 90, 0],
        "object": "/Canvas/Later", "label": "/Canvas/Coins:Text", "peer": ".:FieldProbe",
        "level": "Coin", "objects": ["/Canvas", "Child", "Child/.."], "buttons": ["/Canvas/Play"],
        "levels": ["Coin", null], "modes": [1, "Vertical"], "unset": null,
        "onDone": [ { "target": "/Menu", "operation": "Reset" } ] } } ],
      "children": [ { "name": "Child" } ] },
    { "name": "Canvas",
      "components": [ { "type": "FieldProbe", "enabled": false,
                        "fields": { "object": "/Menu", "peer": "/Menu:FieldProbe", "label": "Coins" } } ],
      "children": [
        { "name": "Coins", "components": [ { "type": "Text", "fields": { "text": "0" } } ] },
        { "name": "Play", "components": [ { "type": "Button", "fields": {
            "onClick": [ { "target": "/Menu:FieldProbe", "operation": "PlayLevel", "argument": 3 } ] } } ] },
        { "name": "Later", "active": false } ] }
  ]
})";

// Absolute paths in a template start at its root, which is named after the template.
const char* const kCoin = R"({
  "template": "Coin",
  "tag": "Pickup",
  "components": [ { "type": "FieldProbe", "fields": { "object": "Body", "label": "/Coin/Body:Text" } } ],
  "children": [ { "name": "Body", "components": [ { "type": "Text", "fields": { "text": "coin" } } ] } ]
})";

// Every test here starts with Menu built from a real file and Coin registered as a template but
// not instantiated by the fixture. The tests compare the live objects with the values written in
// kMenu and kCoin, so a change to either text has to be matched in the expectations below.
class GoodFileTest : public SceneFileTest {
protected:
    void SetUp() override {
        write("scenes", "Menu.json", kMenu);
        write("templates", "Coin.json", kCoin);
        // Registration comes after both writes and before the load: it makes the names "Menu" and
        // "Coin" known to the engine, and loadScene finds the scene by that name.
        registerContent(engine, content);
        engine.loadScene("Menu");
        // A requested load takes effect when a frame runs, so the test bodies could not look up
        // /Menu without this.
        frames();
    }
    GameObject& at(const std::string& path) { return require(engine.findByPath(path), path); }
    FieldProbe& probe(const std::string& path) { return require(at(path).getComponent<FieldProbe>(), "probe on " + path); }
};

TEST_F(GoodFileTest, ObjectsGetNamesTagsFlagsAndTransforms) {
    GameObject& menu = at("/Menu");
    EXPECT_EQ(menu.tag(), "GameController");
    EXPECT_EQ(menu.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(menu.transform().localScale(), glm::vec3(2.0f));
    // The angles are compared within a thousandth of a degree, while position and scale, which are
    // small whole numbers, have to match exactly.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(menu.transform().localEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    // "Later" is inactive, so the path lookup has to reach inactive objects too, or at() would
    // fail before the flag is read.
    EXPECT_FALSE(at("/Canvas/Later").activeSelf());
    EXPECT_FALSE(at("/Canvas").getComponent<FieldProbe>()->enabled());
    EXPECT_EQ(at("/Canvas/Coins").getComponent<Text>()->text, "0");
}

TEST_F(GoodFileTest, EveryFieldKindIsSet) {
    FieldProbe& p = probe("/Menu");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 7);
    EXPECT_DOUBLE_EQ(p.ratio, 0.25);
    EXPECT_EQ(p.title, "harbour");
    EXPECT_EQ(p.mode, Axis::Horizontal);
    EXPECT_EQ(p.size, glm::vec2(1, 2));
    EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p.colour, glm::vec4(1, 0.5f, 0, 1));
    // The file gives a rotation as three angles in degrees even when the field is a quaternion.
    // glm::eulerAngles returns radians, hence the conversion before comparing.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::degrees(glm::eulerAngles(p.turn)), glm::vec3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(p.level.name(), "Coin");
    ASSERT_EQ(p.levels.size(), 2u);
    EXPECT_EQ(p.levels[0].name(), "Coin");
    // A null entry keeps its place in the list as an empty reference; dropping it would leave one
    // element instead of two.
    EXPECT_TRUE(p.levels[1].empty());
    // An enum entry may be a number or a name. With Vertical as 0 and Horizontal as 1, [1,
    // "Vertical"] becomes Horizontal, Vertical.
    EXPECT_EQ(p.modes, (std::vector<Axis>{Axis::Horizontal, Axis::Vertical}));
}

TEST_F(GoodFileTest, ReferencesResolveForwardBackwardAndRelative) {
    FieldProbe& menu = probe("/Menu");
    FieldProbe& canvas = probe("/Canvas");
    // Menu stands before Canvas in the file, so a loader that resolved each reference as it read
    // it would find no /Canvas/Later yet.
    EXPECT_EQ(menu.object.get(), &at("/Canvas/Later"));                       // forward, inactive
    EXPECT_EQ(menu.label.get(), at("/Canvas/Coins").getComponent<Text>());    // forward component
    // In ".:FieldProbe" the dot is the object that holds the field, and the part after the colon
    // picks the component on it.
    EXPECT_EQ(menu.peer.get(), &menu);                                        // own object
    EXPECT_EQ(canvas.object.get(), &at("/Menu"));                             // backward
    EXPECT_EQ(canvas.peer.get(), &menu);                                      // backward component
    EXPECT_EQ(canvas.label.get(), at("/Canvas/Coins").getComponent<Text>());  // relative, type from the field
    ASSERT_EQ(menu.objects.size(), 3u);
    EXPECT_EQ(menu.objects[0].get(), &at("/Canvas"));
    EXPECT_EQ(menu.objects[1].get(), &at("/Menu/Child"));
    // Relative paths start at the holder: "Child/.." goes down to /Menu/Child and back up to
    // /Menu.
    EXPECT_EQ(menu.objects[2].get(), &at("/Menu"));
    ASSERT_EQ(menu.buttons.size(), 1u);
    // The file says just "/Canvas/Play"; the list's element type, Ref<Button>, decides which
    // component is taken.
    EXPECT_EQ(menu.buttons[0].get(), at("/Canvas/Play").getComponent<Button>());
}

TEST_F(GoodFileTest, UnsetReferencesNameTheirField) {
    FieldProbe& p = probe("/Canvas");  // its file leaves "unset" out: the label comes with the instance
    try {
        // checked() has to throw here. The next line is reached only if the empty reference is let
        // through.
        p.unset.checked();
        ADD_FAILURE() << "an unset reference was usable";
    } catch (const SceneSetupError& e) {
        EXPECT_STREQ(e.what(), "missing reference unset");
    }
    // List elements are labelled with the field name and a zero-based index, so an error can point
    // at one entry; objects[1] is the one written as "Child".
    EXPECT_EQ(probe("/Menu").objects[1].label(), "objects[1]");
}

TEST_F(GoodFileTest, TappingTheButtonCallsTheBoundOperationWithItsArgument) {
    // The button's onClick names /Menu:FieldProbe, PlayLevel and the argument 3. Since played
    // starts at 0, a 3 shows that both the target and the argument arrived.
    pointerTap(at("/Canvas/Play"));
    EXPECT_EQ(probe("/Menu").played, 3);
    // No widget raises onDone, so the test invokes it directly.
    probe("/Menu").onDone.invoke();
    EXPECT_EQ(probe("/Menu").resets, 1);  // bound without a type: the object's component that has Reset
}

TEST_F(GoodFileTest, TemplateInstancesAreSeparateCopiesWithTheirOwnReferences) {
    GameObject& a = engine.instantiate("Coin");
    // The second copy goes under Canvas, so the two instances have different paths in the scene.
    GameObject& b = engine.instantiate("Coin", &at("/Canvas"));
    for (GameObject* coin : {&a, &b}) {
        EXPECT_EQ(coin->name(), "Coin");
        EXPECT_EQ(coin->tag(), "Pickup");
        FieldProbe& p = require(coin->getComponent<FieldProbe>(), "probe");
        GameObject& body = require(coin->findChild("Body"), "Body");
        EXPECT_EQ(p.object.get(), &body);
        // kCoin writes this reference as "/Coin/Body:Text". For b, which lives at /Canvas/Coin,
        // that is not a path from the scene's root, so it has to be resolved from the instance's
        // own root.
        EXPECT_EQ(p.label.get(), body.getComponent<Text>());
        EXPECT_EQ(p.label->text, "coin");
    }
    // If the references were resolved once per template and shared, both probes would point at the
    // same Body.
    EXPECT_NE(a.getComponent<FieldProbe>()->object.get(), b.getComponent<FieldProbe>()->object.get());
    EXPECT_EQ(engine.findByPath("/Canvas/Coin"), &b);
}

TEST_F(GoodFileTest, FieldsReadBackInTheirTextForm) {
    const FieldProbe& p = probe("/Menu");
    const ComponentType& type = FieldProbe::staticType();
    EXPECT_EQ(toString(type.findField("label")->get(p)), "/Canvas/Coins:Text");
    EXPECT_EQ(toString(type.findField("offset")->get(p)), "(1, 2, 3)");
    // The text comes from the objects referred to, not from the file: "Child" and "Child/.." read
    // back as /Menu/Child and /Menu.
    EXPECT_EQ(toString(type.findField("objects")->get(p)), "[/Canvas, /Menu/Child, /Menu]");
    EXPECT_EQ(type.findField("buttons")->type.name(), "list<Ref<Button>>");
}

/// Whether the file-registered scene or template `name` has been parsed.
bool parsed(const std::vector<SceneFiles::Entry>& entries, const std::string& name) {
    for (const SceneFiles::Entry& e : entries)
        if (e.name == name) return e.content->parsed();
    // Returning false alone would satisfy the EXPECT_FALSE callers for a misspelt name, so the
    // failure is recorded first. ADD_FAILURE is used because the ASSERT macros cannot return from
    // a function with a result.
    ADD_FAILURE() << name << " is not registered";
    return false;
}

TEST_F(SceneFileTest, FilesAreParsedWhenTheyAreFirstBuilt) {
    write("scenes", "Menu.json", kMenu);
    write("scenes", "Unused.json", R"({ "scene": "Unused", "objects": [ { "name": "Never" } ] })");
    write("templates", "Coin.json", kCoin);
    write("templates", "Spare.json", R"({ "template": "Spare" })");
    const SceneFiles& files = registerContent(engine, content);
    // Registration has already learnt the names, yet no file counts as parsed.
    for (const char* name : {"Menu", "Unused"}) EXPECT_FALSE(parsed(files.scenes, name)) << name;
    for (const char* name : {"Coin", "Spare"}) EXPECT_FALSE(parsed(files.templates, name)) << name;

    engine.loadScene("Menu");
    frames();
    engine.instantiate("Coin");
    EXPECT_TRUE(parsed(files.scenes, "Menu"));
    EXPECT_TRUE(parsed(files.templates, "Coin"));
    // Building Menu and Coin must leave the files that nobody asked for unparsed.
    EXPECT_FALSE(parsed(files.scenes, "Unused"));
    EXPECT_FALSE(parsed(files.templates, "Spare"));

    // This builds every registered file, so Unused and Spare are parsed although no scene load or
    // instantiate names them.
    checkSceneFiles(engine);  // as `tidewater check`: every file
    EXPECT_TRUE(parsed(files.scenes, "Unused"));
    EXPECT_TRUE(parsed(files.templates, "Spare"));
}

TEST_F(SceneFileTest, TheNameMayComeAfterTheContents) {
    // "scene" follows "objects" here, so registration has to find the name wherever it stands at
    // the top level of the file.
    write("scenes", "Late.json", R"({ "objects": [ { "name": "Title" } ], "scene": "Late" })");
    registerContent(engine, content);
    engine.loadScene("Late");
    frames();
    EXPECT_NE(engine.findByPath("/Title"), nullptr);
}

TEST_F(SceneFileTest, AFileRenamedInsideSinceItWasRegisteredIsRefused) {
    const std::string file = write("templates", "Coin.json", kCoin);
    registerContent(engine, content);
    // The second write replaces the whole file. It has to fall between registration, which
    // recorded "Coin", and the first build, which reads the contents.
    write("templates", "Coin.json", R"({ "template": "Token" })");
    engine.createScene("Host");
    try {
        // Parsing waits for the first build, so the changed name comes to light here and not at
        // registration.
        engine.instantiate("Coin");
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
        // The message opens with the file's path exactly as write() returned it.
        EXPECT_EQ(std::string(e.what()), file + R"(: the "template" name changed from "Coin" to "Token" since it was registered)");
    }
}

}  // namespace
}  // namespace tw::testing
