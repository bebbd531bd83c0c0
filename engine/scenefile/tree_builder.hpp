#pragma once
// Builds the objects a scene or template file describes: names, tags, active flags, transforms,
// children and components, then (once the whole tree exists, so references may point forward)
// the components' fields. The first problem throws a SceneFileError naming the file, the object
// path and the field; what was built so far is left to the caller to discard.
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

class GameObject;
class Scene;

/// Builds the scene file `doc` ({"scene", "objects"}) into `scene`.
void buildSceneFile(const nlohmann::json& doc, Scene& scene, const std::string& file);

/// Builds the template file `doc` ({"template", ...the root object}) into `root`.
void buildTemplateFile(const nlohmann::json& doc, GameObject& root, const std::string& file);

}  // namespace tw
