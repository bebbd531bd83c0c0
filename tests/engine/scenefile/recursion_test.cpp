// Content that recurses: templates that build themselves when they wake (directly, through
// another template, from a file or from code), objects nested too deep and JSON nested too deep.
// Each is refused with a message; nothing recurses without end.
#include "tests/engine/scenefile/scene_file_fixture.hpp"

namespace tw::testing {
namespace {

/// Builds its template below itself when it wakes, and makes it a root of the scene.
class Nest : public Component {
    TW_COMPONENT(Nest, Component)
public:
    TemplateRef content;
    // Counts wakes over all instances. Being static, it outlives a test, so the fixture resets it.
    static inline int built = 0;

    // Marks the field as naming a template that is built on waking. In the file-based tests below
    // the cycle is refused while `built` is still 0, so before any Nest wakes.
    static void describe(TypeBuilder<Nest>& t) { t.field("content", &Nest::content).instantiatesOnWake(); }

protected:
    // The count goes up before the build, so a wake whose build is refused is counted too.
    void awake() override {
        ++built;
        // The new object wakes inside `instantiate`, while it is still below this one, and becomes
        // a root afterwards. That is why the log in the code-template test names "/Loop/Via"
        // although Via ends up as a root.
        engine().instantiate(content.resolve(engine().templates()), &gameObject()).setParent(nullptr);
    }
};

class RecursionTest : public SceneFileTest {
protected:
    // The files name "Nest" as a component type, so it has to be registered before a test builds
    // anything from them.
    RecursionTest() {
        ComponentRegistry::global().add<Nest>();
        Nest::built = 0;
    }
    /// Why instantiating the file-registered template `name` is refused ("" when it is not).
    std::string refusal(const std::string& name) {
        registerContent(engine, content);
        engine.createScene("Host");
        try {
            // Just SceneFileError counts as a refusal; another exception would leave this function
            // and fail the test.
            engine.instantiate(name);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "";
    }
    // Writes a template file whose Nest builds `other`, and returns its path for use in the
    // expected message.
    std::string nest(const std::string& self, const std::string& other) {
        return write("templates", self + ".json",
                     R"({ "template": ")" + self + R"(", "components": [ { "type": "Nest", "fields": { "content": ")" + other + R"(" } } ] })");
    }
};

TEST_F(RecursionTest, ASceneThatReachesATemplateCycleIsNotLoaded) {
    nest("A", "B");
    const std::string b = nest("B", "A");
    write("scenes", "Menu.json", R"({ "scene": "Menu", "objects": [ { "name": "Screens", "components": [ { "type": "Nest", "fields": { "content": "A" } } ] } ] })");
    registerContent(engine, content);
    // A refused load does not throw here: the error is looked for in the log once `frames` has
    // run.
    engine.loadScene("Menu");
    frames();
    EXPECT_TRUE(logged(LogLevel::Error, b + R"(: /B: Nest.content: template "A" builds itself: A -> B -> A)"));
    EXPECT_EQ(engine.findScene("Menu"), nullptr);
    EXPECT_EQ(Nest::built, 0);
}

TEST_F(RecursionTest, ATemplateFileThatBuildsItselfIsNotInstantiated) {
    const std::string a = nest("A", "A");
    EXPECT_EQ(refusal("A"), a + R"(: /A: Nest.content: template "A" builds itself: A -> A)");
    EXPECT_EQ(Nest::built, 0);
}

// The bodies are functions, so the cycle shows up while they run. Loop's Nest wakes and builds
// Via, Via's Nest wakes and asks for Loop, and that request is refused: two wakes, and one object
// from each template.
TEST_F(RecursionTest, ACodeTemplateThatBuildsItselfWhenItWakesIsBuiltOnce) {
    engine.templates().add(Template{"Loop", [](GameObject& root) {
                                        root.addComponent<Nest>().content = TemplateRef("Via");
                                    }});
    engine.templates().add(Template{"Via", [](GameObject& root) { root.addComponent<Nest>().content = TemplateRef("Loop"); }});
    Scene& host = engine.createScene("Host");
    engine.instantiate("Loop");
    EXPECT_EQ(Nest::built, 2);
    EXPECT_TRUE(logged(LogLevel::Error, R"(Nest on /Loop/Via: awake: template "Loop" builds itself: Loop -> Via -> Loop)"));
    EXPECT_EQ(host.roots().size(), 2u);  // Loop and Via, once each
}

TEST_F(RecursionTest, TemplatesNestedDeeperThanTheLimitAreRefused) {
    // T0 builds T1, which builds T2, ... : a chain, not a cycle, but too long to build.
    for (std::size_t i = 0; i <= kMaxTemplateNesting; ++i) nest("T" + std::to_string(i), "T" + std::to_string(i + 1));
    // Ends the chain with a template that builds nothing. The loop wrote T0 up to T(limit), each
    // naming the next, so without this file the last reference would name an unknown template and
    // the refusal could have that cause instead.
    write("templates", "End.json", R"({ "template": "T)" + std::to_string(kMaxTemplateNesting + 1) + R"(" })");
    const std::string why = refusal("T0");
    // Checks just the start of the chain, since its full text grows with the limit.
    EXPECT_NE(why.find("templates build templates deeper than " + std::to_string(kMaxTemplateNesting) + " levels: T0 -> T1"), std::string::npos)
        << why;
    EXPECT_EQ(Nest::built, 0);
}

struct DeepJson {
    const char* name;
    std::string contents;
    std::string message;  // what follows "<file>: "
};

// nested(2, "[", "]") gives "[[]]". With the object opener the innermost "k" has no value, which
// does not matter because the depth limit stops the parser long before it.
std::string nested(int depth, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// The list starts six levels down, so 300 more make 306, past the limit of 256. The location in
// the message is cut off with "…", which keeps it short however deep the file goes.
const DeepJson kDeepJson[] = {
    {"ArrayInAField",
     R"({ "scene": "Bad", "objects": [ { "name": "A", "components": [ { "type": "FieldProbe", "fields": { "title": )" +
         nested(300, "[", "]") + " } } ] } ] }",
     "invalid JSON: lists and objects nest deeper than 256 levels, at /objects/0/components/0/fields/title/0/0/0/0/0/0/0/0/0/0/0/0/0/…"},
    {"NestedObjects", R"({ "scene": "Bad", "x": )" + nested(100000, R"({ "k": )", "}") + " }",
     "invalid JSON: lists and objects nest deeper than 256 levels, at /x/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/k/…"},
};

class DeepJsonTest : public SceneFileTest, public ::testing::WithParamInterface<DeepJson> {};

TEST_P(DeepJsonTest, IsRefusedWhenBuilt) {
    const std::string file = write("scenes", "Bad.json", GetParam().contents);
    // Registering succeeds although the file nests too deep; the refusal comes when the scene is
    // built, and again as a logged error when it is loaded.
    registerContent(engine, content);
    expectBuildRefused(file + ": " + GetParam().message);
    engine.loadScene("Bad");
    frames();
    EXPECT_TRUE(logged(LogLevel::Error, file + ": " + GetParam().message));
    EXPECT_EQ(engine.findScene("Bad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, DeepJsonTest, ::testing::ValuesIn(kDeepJson),
                         [](const ::testing::TestParamInfo<DeepJson>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tw::testing
