// Finding objects and components across the loaded scenes.
#include "engine/loop/engine.hpp"

namespace tw {

namespace {
// Tests `o` before its children, and the first true from `f` unwinds through all levels, so
// nothing after it is visited. With `activeOnly`, an inactive object cuts off its whole subtree,
// while the false returned for it lets the caller go on to the next sibling.
template <class F>
bool walk(GameObject& o, bool activeOnly, F& f) {
    if (activeOnly && !o.activeInHierarchy()) return false;
    if (f(o)) return true;
    for (const auto& ch : o.children())
        if (walk(*ch, activeOnly, f)) return true;
    return false;
}

/// Visits objects of the loaded scenes depth first until `f` returns true.
template <class F>
void visit(const Engine& e, bool activeOnly, F&& f) {
    // loadedScenes puts the persistent scene last, so when several objects match, one in another
    // scene is met first.
    for (Scene* s : e.loadedScenes())
        for (const auto& root : s->roots())
            if (walk(*root, activeOnly, f)) return;
}
}  // namespace

// The answer is cached under the address of `type` and reused while hierarchyVersion stays the
// same; otherwise the scenes are walked again.
Component* Engine::findObjectOfType(const ComponentType& type) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findObjectOfType");
    FoundOne& cached = foundOne_.try_emplace(&type, FoundOne{0, nullptr}).first->second;
    if (cached.version == hierarchyVersion()) return cached.found;
    Component* found = nullptr;
    visit(*this, true, [&](GameObject& o) {
        found = o.getComponent(type);
        return found != nullptr;
    });
    // A null result is stored too, so repeated searches for a type that no active object has cost
    // no walk until the hierarchy version changes.
    cached = {hierarchyVersion(), found};
    return found;
}

std::shared_ptr<const std::vector<Component*>> Engine::findObjectsOfTypeList(const ComponentType& type) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findObjectsOfType");
    FoundAll& cached = foundAll_.try_emplace(&type, FoundAll{0, nullptr}).first->second;
    // A null list marks an entry that was never filled; a search that matched nothing still leaves
    // an empty, non-null list, which counts as an answer.
    if (cached.found && cached.version == hierarchyVersion()) return cached.found;
    // A list still held by a view stays as it is; the new answer gets a list of its own.
    if (!cached.found || cached.found.use_count() > 1) cached.found = std::make_shared<std::vector<Component*>>();
    std::vector<Component*>& found = *cached.found;
    found.clear();
    visit(*this, true, [&](GameObject& o) {
        // One object can add several components here, whereas findObjectOfType takes at most one
        // from each.
        for (const auto& c : o.components())
            if (!c->destroyed() && c->type().isA(type)) found.push_back(c.get());
        return false;
    });
    cached.version = hierarchyVersion();
    return cached.found;
}

GameObject* Engine::find(std::string_view name) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::find");
    GameObject* found = nullptr;
    visit(*this, true, [&](GameObject& o) {
        if (o.name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findWithTag");
    GameObject* found = nullptr;
    visit(*this, true, [&](GameObject& o) {
        if (o.compareTag(tag)) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findGameObjectsWithTag");
    std::vector<GameObject*> out;
    visit(*this, true, [&](GameObject& o) {
        if (o.compareTag(tag)) out.push_back(&o);
        return false;
    });
    return out;
}

// Splits at the first slash: "/Level/Door/Handle" looks for a root named "Level" and hands
// "Door/Handle" to its findChild. "Level/" leaves nothing after the slash and gives the root
// itself. Unlike find, this does not test whether the root is active.
GameObject* Engine::findByPath(std::string_view path) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::findByPath");
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : loadedScenes())
        for (const auto& root : s->roots()) {
            if (root->name() != rootName) continue;
            // A miss below one root moves on to the next, so roots that share a name are tried in
            // turn.
            if (GameObject* o = rest.empty() ? root.get() : root->findChild(rest)) return o;
        }
    return nullptr;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& f) const {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::forEachObject");
    visit(*this, false, [&](GameObject& o) {
        f(o);
        return false;
    });
}

}  // namespace tw
