#pragma once
// A scene object: a name, a tag, an active flag, a transform, ordered children and components.
// Objects are owned by their parent (or by their scene when they are roots) and are created and
// destroyed through the engine; destruction takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_host.hpp"
#include "engine/scene/transform.hpp"

namespace tw {

class Scene;

class GameObject {
public:
    GameObject(SceneHost& host, Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    /// The physics layer, 0 to 31 (values outside are clamped); ray casts select layers by mask.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; components of the affected subtree get onEnable / awake or
    /// onDisable, and routines of deactivated components end.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return host_->engine(); }
    /// The engine as objects and components see it.
    SceneHost& host() const { return *host_; }

    GameObject* parent() const { return parent_; }
    /// Moves the object under `newParent` (null: to the scene root), keeping its world pose when
    /// `keepWorldPose`. Refuses to make an object its own ancestor.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    /// The child at `index`; throws SceneSetupError when out of range.
    GameObject& child(std::size_t index) const;
    /// The descendant at the relative path "a/b/c" (inactive ones included), or null.
    GameObject* findChild(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    bool isChildOf(const GameObject& ancestor) const;

    /// "/Root/Child/Grandchild".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Attaches an already constructed component (from a type registry, say).
    Component& attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first component of type T (or derived), or null.
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_ && c->type().isA(T::staticType())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    /// The first component of type T on this object or its descendants, depth first; inactive
    /// descendants are skipped unless `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    Component* getComponentInChildren(const ComponentType& type, bool includeInactive) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        collectInChildren(T::staticType(), includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }
    void collectInChildren(const ComponentType& type, bool includeInactive, std::vector<Component*>& out) const;
    /// The first component of type T on this object or its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }

    /// Calls the operation `name` on every component of this object that has one (with `arg`
    /// when the operation takes one parameter). No receiver is not an error.
    void sendMessage(std::string_view name, const Value& arg = {});

    const Lifetime& lifetime() const { return life_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Lifecycle;

    void refreshActiveInHierarchy(bool parentActive);

    SceneHost* host_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool everActive_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    Lifetime life_;
};

}  // namespace tw
