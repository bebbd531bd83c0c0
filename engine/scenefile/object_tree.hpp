#pragma once
// The objects one scene or template file built, and the reference paths that name them:
//   "/Canvas/Play"        from the top: a scene's root objects, or a template's root by its name
//   "Panel/Title", "./Panel", ".", "../Sibling"   from the object holding the reference
//   "<path>:Text"         the first Text (or derived) component on that object
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class GameObject;

/// Whether `name` can name an object in a path: not empty, "." or "..", and without '/' or NUL.
bool isObjectName(std::string_view name);
/// Why a name that is not an object name is refused, for messages.
inline constexpr const char* kObjectNameRule = "names may not be empty, \".\" or \"..\", nor hold '/' or NUL";

/// A written reference split at its last ':' into the object path and the component type.
struct ReferenceText {
    std::string_view path;  // "." when the reference starts with ':'
    std::string_view type;  // empty when none is named
};
ReferenceText splitReference(std::string_view text);

class ObjectTree {
public:
    /// `tops` are a scene's root objects, or a template's root alone.
    explicit ObjectTree(std::vector<GameObject*> tops) : tops_(std::move(tops)) {}

    /// The object `path` names, relative paths starting at `from`. Throws ValueError saying why
    /// there is none: no such object, an ambiguous name, a path that leaves the tree.
    GameObject& resolve(std::string_view path, GameObject& from) const;

    /// "/Canvas/Play": the path of `object` from the top of this tree, for messages.
    std::string pathOf(const GameObject& object) const;

private:
    bool isTop(const GameObject& object) const;
    GameObject& walk(std::string_view path, GameObject& from) const;
    /// The one object called `name` among `candidates`; throws when none or several are.
    static GameObject& pick(const std::vector<GameObject*>& candidates, std::string_view name, const std::string& under);

    std::vector<GameObject*> tops_;
};

}  // namespace tw
