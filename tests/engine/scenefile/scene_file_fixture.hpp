#pragma once
// A component with a field of every designer-set kind, and a fixture that writes scene and
// template files into a fresh content folder and registers them with the test's engine.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scenefile/scene_files.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {

enum class Axis { Vertical, Horizontal };

class FieldProbe : public Component {
    TW_COMPONENT(FieldProbe, Component)
public:
    static inline int alive = 0;  // instances not yet freed
    FieldProbe() { ++alive; }
    ~FieldProbe() override { --alive; }

    bool flag = false;
    int count = 0;
    double ratio = 0;
    std::string title;
    Axis mode = Axis::Vertical;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    glm::quat turn{1, 0, 0, 0};
    Ref<GameObject> object, unset;
    Ref<Text> label;
    Ref<FieldProbe> peer;
    TemplateRef level;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Button>> buttons;
    std::vector<TemplateRef> levels;
    std::vector<Axis> modes;
    UiEvent onDone;

    int played = 0;
    int resets = 0;
    void PlayLevel(int n) { played = n; }
    void Reset() { ++resets; }
    void Move(int, int) {}
    float aim = 0;
    void Aim(float a) { aim = a; }

    static void describe(TypeBuilder<FieldProbe>& t) {
        const EnumNames axes{{"Vertical", 0}, {"Horizontal", 1}};
        t.field("flag", &FieldProbe::flag).field("count", &FieldProbe::count).field("ratio", &FieldProbe::ratio);
        t.field("title", &FieldProbe::title).field("mode", &FieldProbe::mode, axes).field("size", &FieldProbe::size);
        t.field("offset", &FieldProbe::offset).field("colour", &FieldProbe::colour).field("turn", &FieldProbe::turn);
        t.field("object", &FieldProbe::object).field("unset", &FieldProbe::unset).field("label", &FieldProbe::label);
        t.field("peer", &FieldProbe::peer).field("level", &FieldProbe::level).field("objects", &FieldProbe::objects);
        t.field("buttons", &FieldProbe::buttons).field("levels", &FieldProbe::levels).field("modes", &FieldProbe::modes, axes);
        t.field("onDone", &FieldProbe::onDone);
        t.op("PlayLevel", &FieldProbe::PlayLevel).op("Reset", &FieldProbe::Reset).op("Move", &FieldProbe::Move).op("Aim", &FieldProbe::Aim);
    }
};

class SceneFileTest : public EngineTest {
protected:
    SceneFileTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewater-scenefile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        content = pattern;
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "templates");
        auto& types = ComponentRegistry::global();
        types.add<Text>();
        types.add<Button>();
        types.add<FieldProbe>();
    }
    ~SceneFileTest() override {
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }

    /// Writes `text` to content/<folder>/<name> and returns the file's path as messages name it.
    std::string write(const std::string& folder, const std::string& name, const std::string& text) {
        const std::filesystem::path file = content / folder / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

    /// Expects registering the content folder to be refused with the message `expected`; a
    /// final '*' makes it a prefix of the message.
    void expectRegistrationRefused(const std::string& expected) {
        expectRefusal(expected, [this] { registerContent(engine, content); });
    }
    /// Expects checkSceneFiles (which builds every registered file) to throw `expected`.
    void expectBuildRefused(const std::string& expected) {
        expectRefusal(expected, [this] { checkSceneFiles(engine); });
    }
    /// Expects `step` to throw the SceneFileError `expected` (up to a final '*': its start).
    template <typename Step>
    void expectRefusal(std::string expected, Step step) {
        const bool prefix = expected.back() == '*';
        if (prefix) expected.pop_back();
        try {
            step();
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& e) {
            EXPECT_EQ(prefix ? std::string(e.what()).substr(0, expected.size()) : std::string(e.what()), expected);
        }
    }

    std::filesystem::path content;
};

}  // namespace tw::testing
