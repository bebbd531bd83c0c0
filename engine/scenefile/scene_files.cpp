/*
 * Registers scene, template and animator controller files with the engine and test-builds the
 * scenes and templates. Each register function opens its file, refuses a name already taken, adds
 * the content to the engine's registry and then records an entry in the SceneFiles service. Those
 * entries let later messages name the file that took a name, and tell checkSceneFiles what to
 * build.
 */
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

// Creates the SceneFiles service on first use, so registering functions can be called in any order
// and share one record.
SceneFiles& index(Engine& engine) {
    if (SceneFiles* files = engine.service<SceneFiles>()) return *files;
    engine.provide<SceneFiles>(std::make_shared<SceneFiles>());
    return *engine.service<SceneFiles>();
}

// A name that is registered but has no entry here did not come from a file, hence "in code".
std::string registeredBy(const std::vector<SceneFiles::Entry>& entries, const std::string& name) {
    for (const auto& e : entries)
        if (e.name == name) return " by " + e.file;
    return " in code";
}

}  // namespace

void registerSceneFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::shared_ptr<const ContentFile> content = ContentFile::open(file, "scene");
    const std::string& name = content->name();
    SceneFiles& files = index(engine);
    if (engine.scenes().contains(name))
        throw SceneFileError(file, "", "scene \"" + name + "\" is already registered" + registeredBy(files.scenes, name));
    // The builder holds a share of `content`, so the document outlives this call. doc() is called
    // when the scene is built, not here.
    engine.scenes().add(name, [content](Scene& scene) { buildSceneFile(content->doc(), scene, content->file()); });
    files.scenes.push_back({name, file, content});
}

void registerTemplateFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::shared_ptr<const ContentFile> content = ContentFile::open(file, "template");
    const std::string& name = content->name();
    // The template's name becomes its root object's name and the first step of paths in it, so it
    // must follow the rules for object names.
    if (!isObjectName(name)) throw SceneFileError(file, "", "template name " + jsonText(nlohmann::json(name)) + ": " + kObjectNameRule);
    SceneFiles& files = index(engine);
    if (engine.templates().find(name) != nullptr)
        throw SceneFileError(file, "", "template \"" + name + "\" is already registered" + registeredBy(files.templates, name));
    engine.templates().add(Template{name, [content](GameObject& root) { buildTemplateFile(content->doc(), root, content->file()); }});
    files.templates.push_back({name, file, content});
}

void registerAnimatorFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::shared_ptr<const ContentFile> content = ContentFile::open(file, "controller");
    const std::string& name = content->name();
    // Done before anything is registered, so a broken controller leaves no trace in the engine.
    auto controller = readAnimatorController(content->doc(), file);  // read and checked now
    SceneFiles& files = index(engine);
    auto* controllers = engine.service<AnimatorControllers>();
    if (controllers == nullptr) {
        engine.provide<AnimatorControllers>(std::make_shared<AnimatorControllers>());
        controllers = engine.service<AnimatorControllers>();
    }
    // add reports a taken name by returning false, so there is no separate lookup as for scenes
    // and templates.
    if (!controllers->add(controller))
        throw SceneFileError(file, "", "animator controller \"" + name + "\" is already registered" + registeredBy(files.controllers, name));
    files.controllers.push_back({name, file, content});
}

const SceneFiles& registerContent(Engine& engine, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw SceneFileError(dir.string(), "", "no such content folder");
    // A missing subfolder just contributes no files. The first bad file ends the registration by
    // throwing; what was registered before it stays.
    for (const auto& file : jsonFiles(dir / "animators")) registerAnimatorFile(engine, file);
    for (const auto& file : jsonFiles(dir / "templates")) registerTemplateFile(engine, file);
    for (const auto& file : jsonFiles(dir / "scenes")) registerSceneFile(engine, file);
    return index(engine);
}

void checkSceneFiles(Engine& engine) {
    const SceneFiles& files = index(engine);
    for (const auto& entry : files.scenes) {
        // The scene is local to the loop body, so each build is dropped before the next begins.
        // The lookup below relies on registerSceneFile having added a builder under every recorded
        // name.
        Scene staged(engine, entry.name);
        (*engine.scenes().find(entry.name))(staged);
    }
    for (const auto& entry : files.templates) {
        Scene staged(engine, "template " + entry.name);
        const Template& t = *engine.templates().find(entry.name);
        // The root must be created with the template's name, because buildTemplateFile takes paths
        // and the start of the template chain from root.name().
        t.build(staged.createObject(t.name));
    }
}

}  // namespace tw
