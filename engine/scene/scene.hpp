#pragma once
// A loaded scene: a name and its ordered root objects. Scenes are made and loaded by the engine
// from the scene registry; the persistent scene holds the objects kept across scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/scene/scene_host.hpp"

namespace tw {

class GameObject;

class Scene {
public:
    Scene(SceneHost& host, std::string name) : host_(host), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return host_.engine(); }
    SceneHost& host() const { return host_; }
    /// Live scenes take part in the frame; a scene being built or held back by a background load
    /// is not live yet, and its objects are not found by lookups.
    bool live() const { return live_; }

    /// Makes a new root object (or a child of `parent`, which must belong to this scene).
    /// In a live scene its components wake as they are attached.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// The root object called `name`, or null.
    GameObject* findRoot(const std::string& name) const;

    const Lifetime& lifetime() const { return life_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;

    SceneHost& host_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    Lifetime life_;
};

}  // namespace tw
