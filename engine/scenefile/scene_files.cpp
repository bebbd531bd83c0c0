#include "engine/scenefile/scene_files.hpp"

#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/loop/engine.hpp"
#include "engine/scenefile/bounded_json.hpp"
#include "engine/scenefile/field_reader.hpp"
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

/// The parsed file and the name under `key` ("scene" or "template").
std::shared_ptr<const json> readFile(const std::string& file, const char* key, std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneFileError(file, "", "cannot be read");
    std::shared_ptr<json> doc;
    try {
        doc = std::make_shared<json>(parseBoundedJson(in));
    } catch (const json::exception& e) {
        std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 3, ..."
        if (const std::size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw SceneFileError(file, "", "invalid JSON: " + what);
    } catch (const ValueError& e) {
        throw SceneFileError(file, "", std::string("invalid JSON: ") + e.what());
    }
    if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_string() || (*doc)[key].get_ref<const std::string&>().empty())
        throw SceneFileError(file, "", std::string("needs a \"") + key + "\" name");
    name = (*doc)[key].get<std::string>();
    return doc;
}

std::string registeredBy(const std::vector<SceneFiles::Entry>& entries, const std::string& name) {
    for (const auto& e : entries)
        if (e.name == name) return " by " + e.file;
    return " in code";
}

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void registerSceneFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string name;
    auto doc = readFile(file, "scene", name);
    SceneFiles& files = index(engine);
    if (engine.scenes().contains(name))
        throw SceneFileError(file, "", "scene \"" + name + "\" is already registered" + registeredBy(files.scenes, name));
    engine.scenes().add(name, [doc, file](Scene& scene) { buildSceneFile(*doc, scene, file); });
    files.scenes.push_back({name, file, doc});
}

void registerTemplateFile(Engine& engine, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string name;
    auto doc = readFile(file, "template", name);
    if (!isObjectName(name)) throw SceneFileError(file, "", "template name " + jsonText((*doc)["template"]) + ": " + kObjectNameRule);
    SceneFiles& files = index(engine);
    if (engine.templates().find(name) != nullptr)
        throw SceneFileError(file, "", "template \"" + name + "\" is already registered" + registeredBy(files.templates, name));
    engine.templates().add(Template{name, [doc, file](GameObject& root) { buildTemplateFile(*doc, root, file); }});
    files.templates.push_back({name, file, doc});
}

const SceneFiles& registerContent(Engine& engine, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw SceneFileError(dir.string(), "", "no such content folder");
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
