#pragma once
// Scene and template files: content/scenes/*.json hold one scene each, content/templates/*.json
// one object template each (docs/scene-files.md). Registering a folder makes each file's scene a
// builder in engine.scenes() and each template one in engine.templates(), so loadScene and
// instantiate treat them like code-built ones. A file's objects are built (and checked) when its
// scene loads or its template is instantiated; a refused build leaves nothing behind.
// content/animators/*.json hold one animator controller each (docs/animators.md); they are read
// and checked when registered and kept in engine.service<AnimatorControllers>().
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scenefile/scene_file_error.hpp"

namespace tw {

class Engine;

/// What was registered from files, kept as an engine service (engine.service<SceneFiles>()).
struct SceneFiles {
    struct Entry {
        std::string name;  // the scene's or template's name
        std::string file;  // the file it came from, as named in messages
        std::shared_ptr<const nlohmann::json> doc;  // its contents
    };
    std::vector<Entry> scenes;
    std::vector<Entry> templates;
    std::vector<Entry> controllers;  // animator controllers

    /// The file-registered template `name`, or null.
    const Entry* findTemplate(std::string_view name) const {
        for (const Entry& e : templates)
            if (e.name == name) return &e;
        return nullptr;
    }
};

/// Registers every animator controller file under `dir`/animators, template file under
/// `dir`/templates and scene file under `dir`/scenes, in file-name order. Throws SceneFileError
/// naming the file when `dir` is missing, or a file cannot be read, is not JSON, lacks its name,
/// repeats a registered name or (a controller) is not a valid controller.
const SceneFiles& registerContent(Engine& engine, const std::filesystem::path& dir);

/// Registers one scene, template or animator controller file; the same errors as registerContent.
void registerSceneFile(Engine& engine, const std::filesystem::path& file);
void registerTemplateFile(Engine& engine, const std::filesystem::path& file);
void registerAnimatorFile(Engine& engine, const std::filesystem::path& file);

/// Builds every file-registered scene and template of `engine` into a scene that never goes
/// live (nothing wakes) and drops it again. Throws the first SceneFileError.
void checkSceneFiles(Engine& engine);

}  // namespace tw
