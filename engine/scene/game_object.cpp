/*
 * Keeps the object tree consistent while objects move, switch on and off, and gain components. An
 * object is owned by one list, its parent's children or its scene's roots, and parent_ must agree
 * with that list. The effective active state is cached and pushed down the subtree when an
 * object's own flag or its parent changes; the host is told of a switch only after the whole
 * subtree is refreshed.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"

namespace tw {

GameObject::GameObject(SceneHost& host, Scene& scene, std::string name)
    : host_(&host), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children before components, deepest first, so nothing sees a half-freed parent.
    children_.clear();
    // Clearing here runs component destructors while transform_ and life_ still exist; implicit
    // destruction goes in reverse declaration order and would end those two first.
    components_.clear();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = on;
    host_->hierarchyChanged();
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_) host_->objectActivated(*this);
    else host_->objectDeactivated(*this);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    // A child whose own flag is on still turns inactive under an inactive parent. The host is not
    // called here; callers compare the top object's state before and after.
    for (auto& c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // isChildOf starts at the parent, so the object itself needs a separate test. A cycle would
    // cut the subtree off from the roots and make walks along parent_ endless.
    if (newParent != nullptr && (newParent == this || newParent->isChildOf(*this)))
        throw SceneSetupError("cannot parent " + path() + " under its own descendant " + newParent->path());
    if (newParent != nullptr && &newParent->scene() != scene_)
        throw SceneSetupError("cannot parent " + path() + " under " + newParent->path() + " of another scene");

    // Read before the move, since these views follow parent_ and could give another pose
    // afterwards.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> self;
    // Picked while parent_ still names the old parent. The pointer is moved out before its slot is
    // erased, because erasing a filled slot would delete this object.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    transform_.invalidate();  // the world pose now hangs from another chain
    host_->hierarchyChanged();

    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        // Undoes the multiplication by the parent's scale: world scale 6 under a parent of scale 2
        // gives local scale 3.
        transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }

    const bool was = activeInHierarchy_;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_) host_->objectActivated(*this);
        else host_->objectDeactivated(*this);
    }
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw SceneSetupError("child " + std::to_string(index) + " of " + path() + " (it has " +
                              std::to_string(children_.size()) + ")");
    return *children_[index];
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // For "a/b" part is "a" and path becomes "b"; without a slash the whole rest is taken.
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this object.
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    std::string out = "/" + name_;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) out = "/" + p->name_ + out;
    return out;
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    if (!c) throw SceneSetupError("attaching an empty component to " + path());
    Component& ref = *c;
    ref.type().prepare(ref);  // reference fields learn their names for error messages
    ref.owner_ = this;
    ref.sequence_ = host_->nextSequence();
    components_.push_back(std::move(c));
    host_->hierarchyChanged();
    // Comes last, so the host receives a component that already has its owner, its number and its
    // place in components_.
    host_->componentAttached(ref);
    return ref;
}

Component* GameObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::getComponentInChildren(const ComponentType& type, bool includeInactive) const {
    // An inactive object has only inactive descendants, so the whole subtree can be skipped.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (const auto& ch : children_)
        if (Component* c = ch->getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

void GameObject::collectInChildren(const ComponentType& type, bool includeInactive, std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().isA(type)) out.push_back(c.get());
    for (const auto& ch : children_) ch->collectInChildren(type, includeInactive, out);
}

void GameObject::sendMessage(std::string_view name, const Value& arg) {
    // Receivers are gathered before the first call, because an operation may attach components and
    // so invalidate a loop over components_. A Ref that is null by its turn is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().findOperation(name)) receivers.emplace_back(c.get());
    const bool hasArg = !std::holds_alternative<std::monostate>(arg);
    for (auto& r : receivers) {
        Component* c = r.get();
        if (c == nullptr) continue;
        std::string step = "message " + std::string(name);
        host_->guard(c, step.c_str(), [&] {
            // A given argument goes to the one-parameter form if there is one; otherwise the
            // parameterless form runs and the argument is dropped. With neither usable, the error
            // below is reported for this receiver and the others still run.
            const Operation* withArg = hasArg ? c->type().findOperation(name, 1) : nullptr;
            if (withArg != nullptr) {
                const Value args[] = {arg};
                withArg->call(*c, args);
            } else if (const Operation* plain = c->type().findOperation(name, 0)) {
                plain->call(*c, {});
            } else {
                throw SceneSetupError("operation " + std::string(name) + " needs an argument");
            }
        });
    }
}

}  // namespace tw
