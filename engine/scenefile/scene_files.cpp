#include "engine/scenefile/scene_files.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/animator_controllers.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scenefile/animator_files.hpp"
#include "engine/scenefile/field_reader.hpp"
#include "engine/scenefile/json_reader.hpp"
#include "engine/scenefile/object_tree.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/tree_builder.hpp"

namespace tw {

namespace {

using nlohmann::json;

SceneFiles& index(Engine& engine) {
    if (SceneFiles* files = engine.service<SceneFiles>()) return *files;
    engine.provide<SceneFiles>(std::make_shared<SceneFiles>());
    return *engine.service<SceneFiles>();
}

std::string registeredBy(const std::vector<SceneFiles::Entry>& entries, const std::string& name) {
    for (const auto& e : entries)
        if (e.name == name) return " by " + e.file;
    return " in code";
}

}  // namespace

void registerSceneFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string name;
    auto doc = readContentFile(file, "scene", name);
    SceneFiles& files = index(engine);
    if (engine.scenes().contains(name))
        throw SceneFileError(file, "", "scene \"" + name + "\" is already registered" + registeredBy(files.scenes, name));
    engine.scenes().add(name, [doc, file](Scene& scene) { buildSceneFile(*doc, scene, file); });
    files.scenes.push_back({name, file, doc});
}

void registerTemplateFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string name;
    auto doc = readContentFile(file, "template", name);
    if (!isObjectName(name)) throw SceneFileError(file, "", "template name " + jsonText((*doc)["template"]) + ": " + kObjectNameRule);
    SceneFiles& files = index(engine);
    if (engine.templates().find(name) != nullptr)
        throw SceneFileError(file, "", "template \"" + name + "\" is already registered" + registeredBy(files.templates, name));
    engine.templates().add(Template{name, [doc, file](GameObject& root) { buildTemplateFile(*doc, root, file); }});
    files.templates.push_back({name, file, doc});
}

void registerAnimatorFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string name;
    auto doc = readContentFile(file, "controller", name);
    auto controller = readAnimatorController(*doc, file);
    SceneFiles& files = index(engine);
    auto* controllers = engine.service<AnimatorControllers>();
    if (controllers == nullptr) {
        engine.provide<AnimatorControllers>(std::make_shared<AnimatorControllers>());
        controllers = engine.service<AnimatorControllers>();
    }
    if (!controllers->add(controller))
        throw SceneFileError(file, "", "animator controller \"" + name + "\" is already registered" + registeredBy(files.controllers, name));
    files.controllers.push_back({name, file, doc});
}

const SceneFiles& registerContent(Engine& engine, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw SceneFileError(dir.string(), "", "no such content folder");
    for (const auto& file : jsonFiles(dir / "animators")) registerAnimatorFile(engine, file);
    for (const auto& file : jsonFiles(dir / "templates")) registerTemplateFile(engine, file);
    for (const auto& file : jsonFiles(dir / "scenes")) registerSceneFile(engine, file);
    return index(engine);
}

void checkSceneFiles(Engine& engine) {
    const SceneFiles& files = index(engine);
    for (const auto& entry : files.scenes) {
        Scene staged(engine, entry.name);
        (*engine.scenes().find(entry.name))(staged);
    }
    for (const auto& entry : files.templates) {
        Scene staged(engine, "template " + entry.name);
        const Template& t = *engine.templates().find(entry.name);
        t.build(staged.createObject(t.name));
    }
}

}  // namespace tw
