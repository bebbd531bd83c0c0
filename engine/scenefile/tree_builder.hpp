#pragma once
// Builds the objects a scene or template file describes: names, tags, active flags, transforms,
// children and components, then (once the whole tree exists, so references may point forward)
// the components' fields. The first problem throws a SceneFileError naming the file, the object
// path and the field; what was built so far is left to the caller to discard. Objects nested
// deeper than kMaxObjectDepth, and fields naming templates that lead to a cycle of templates
// built on waking (template_chains.hpp), are problems too.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

/// How deep objects may nest in a scene or template file (a root, or a template's root, is at 1).
inline constexpr std::size_t kMaxObjectDepth = 100;

class GameObject;
class Scene;

/// Builds the scene file `doc` ({"scene", "objects"}) into `scene`.
void buildSceneFile(const nlohmann::json& doc, Scene& scene, const std::string& file);

/// Builds the template file `doc` ({"template", ...the root object}) into `root`.
void buildTemplateFile(const nlohmann::json& doc, GameObject& root, const std::string& file);

}  // namespace tw
