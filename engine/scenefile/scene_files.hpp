#pragma once
// Scene and template files: content/scenes/*.json hold one scene each, content/templates/*.json
// one object template each (docs/scene-files.md). Registering a folder makes each file's scene a
// builder in engine.scenes() and each template one in engine.templates(), so loadScene and
// instantiate treat them like code-built ones. Registering reads only each file's name; a file is
// parsed, and its objects built (and checked), when its scene loads or its template is
// instantiated (content_file.hpp); a refused build leaves nothing behind.
// content/animators/*.json hold one animator controller each (docs/animators.md); they are read
// and checked when registered and kept in engine.service<AnimatorControllers>().
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scenefile/content_file.hpp"
#include "engine/scenefile/scene_file_error.hpp"

namespace tw {

class Engine;

/// What was registered from files, kept as an engine service (engine.service<SceneFiles>()).
struct SceneFiles {
    struct Entry {
        std::string name;  // the scene's or template's name
        std::string file;  // the file it came from, as named in messages
        std::shared_ptr<const ContentFile> content;  // its contents, parsed when first asked for

        /// The file's contents (parsed now if they were not yet); throws SceneFileError when
        /// the file is broken.
        const nlohmann::json& doc() const { return content->doc(); }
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
/// naming the file when `dir` is missing, or a file cannot be read, lacks its name, repeats a
/// registered name or (a controller, read whole) is not JSON or not a valid controller. Scene
/// and template files are parsed when first built: what else is wrong with them is refused then.
const SceneFiles& registerContent(Engine& engine, const std::filesystem::path& dir);

/// Registers one scene, template or animator controller file; the same errors as registerContent.
void registerSceneFile(Engine& engine, const std::filesystem::path& file);
void registerTemplateFile(Engine& engine, const std::filesystem::path& file);
void registerAnimatorFile(Engine& engine, const std::filesystem::path& file);

/// Parses and builds every file-registered scene and template of `engine` into a scene that
/// never goes live (nothing wakes) and drops it again, following every chain of templates that
/// build templates (template_chains.hpp). Throws the first SceneFileError.
void checkSceneFiles(Engine& engine);

}  // namespace tw
