/*
 * Creates objects in the list that owns them, a parent's children or the scene's roots, and finds
 * roots by name.
 */
#include "engine/scene/scene.hpp"

#include "engine/scene/game_object.hpp"

namespace tw {

// Defined here, where GameObject is a complete type, because destroying roots_ deletes the objects
// it owns.
Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    if (parent != nullptr && &parent->scene() != this) throw SceneSetupError("parent " + parent->path() + " belongs to another scene");
    auto obj = std::make_unique<GameObject>(host_, *this, std::move(name));
    GameObject& ref = *obj;
    host_.hierarchyChanged();
    if (parent != nullptr) {
        obj->parent_ = parent;
        // A new object's own flag is on, so its effective state equals the parent's.
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

GameObject* Scene::findRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

}  // namespace tw
