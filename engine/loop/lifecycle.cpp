// Component lifecycle: waking, enabling, starting, disabling and destroying, and the object
// operations that cause them.
#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/loop/engine.hpp"

namespace tw {

namespace {
// Per-component flags decide which hook may run next, and they are set before the hook is called.
// wake files a component in the pending step lists, then delivers awake and onEnable, which queues
// it for start; runStarts later merges the pending lists into the live ones and runs the queued
// starts. destroy only queues; runDestruction runs the last hooks, drops the raw pointers from the
// step lists and only then releases the memory. Hooks can change the hierarchy under a running
// loop, so wake, runStarts and the activation handlers walk copies made of Refs and check each
// component again.
bool byOrder(const Component* a, const Component* b) { return a->type().executionOrder() < b->type().executionOrder(); }
}  // namespace

// Appends in depth-first order, an object's own components before those of its children. With
// activeOnly, an inactive object cuts off its whole subtree.
void Engine::collect(GameObject& root, std::vector<Component*>& out, bool activeOnly) const {
    if (activeOnly && !root.activeInHierarchy_) return;
    for (const auto& c : root.components_)
        if (!c->destroyed_) out.push_back(c.get());
    for (const auto& ch : root.children_) collect(*ch, out, activeOnly);
}

void Engine::wake(std::vector<Component*> batch, bool sortByOrder) {
    // The stable sort keeps the collected order among equal execution orders, so a parent's
    // components still wake before its children's.
    if (sortByOrder) std::stable_sort(batch.begin(), batch.end(), byOrder);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c == nullptr || c->awoken_ || c->destroyed_ || c->destroyPending_ || !c->owner_->activeInHierarchy_) continue;
        // Set before awake runs, so a nested wake reaching the same component skips it. A
        // component skipped above because its object is inactive keeps the flag clear and is woken
        // by objectActivated later.
        c->awoken_ = true;
        const FrameHooks& hooks = c->type().frameHooks();
        if (hooks.update) updates_.pending.push_back(c);
        if (hooks.fixedUpdate) fixedUpdates_.pending.push_back(c);
        if (hooks.lateUpdate) lateUpdates_.pending.push_back(c);
        guard(c, "awake", [c] { c->awake(); });
        // awake may have ended this component, disabled it or hidden its object, so everything is
        // checked again, the Ref first because c may no longer be usable.
        if (r.get() != nullptr && c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroyPending_) deliverEnable(*c);
    }
}

void Engine::deliverEnable(Component& c) {
    if (c.enableDelivered_) return;
    // Set before the hook: if onEnable disables the component, deliverDisable sees a delivered
    // enable and answers it with onDisable. The component is still queued for start below, and
    // runStarts passes over it while it is disabled.
    c.enableDelivered_ = true;
    guard(&c, "onEnable", [&c] { c.onEnable(); });
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Engine::deliverDisable(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    guard(&c, "onDisable", [&c] { c.onDisable(); });
}

void Engine::componentAttached(Component& c) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::componentAttached");
    GameObject& o = *c.owner_;
    // While a template is being built nothing wakes here; instantiate wakes the finished subtree
    // as one sorted batch.
    if (!o.scene_->live_ || constructing_ > 0 || !o.activeInHierarchy_) return;
    wake({&c}, false);
}

void Engine::componentEnabledChanged(Component& c) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::componentEnabledChanged");
    if (!c.awoken_ || c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (c.enabled_) deliverEnable(c);
    else deliverDisable(c);
}

void Engine::objectActivated(GameObject& root) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::objectActivated");
    std::vector<Component*> comps;
    collect(root, comps, true);
    // Done for the whole subtree before any hook runs, and also for scenes that are not live,
    // where the function returns just below.
    for (Component* c : comps) c->refreshStepReady();
    if (!root.scene_->live_ || constructing_ > 0) return;
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c == nullptr || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->awoken_) wake({c}, false);
        else if (c->enabled_) deliverEnable(*c);
    }
}

void Engine::objectDeactivated(GameObject& root) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::objectDeactivated");
    std::vector<Component*> comps;
    // Collects inactive objects too: the root is already inactive here, so an activeOnly walk
    // would return nothing.
    collect(root, comps, false);
    for (Component* c : comps) c->refreshStepReady();
    if (!root.scene_->live_) return;
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (c == nullptr || c->owner_->activeInHierarchy_) continue;  // reactivated meanwhile
        c->stopAllRoutines();
        deliverDisable(*c);
    }
}

void Engine::mergePending(StepList& list) {
    if (list.pending.empty()) return;
    auto less = [](const Component* a, const Component* b) {
        const int oa = a->type().executionOrder(), ob = b->type().executionOrder();
        // Sequence breaks ties between equal execution orders, so the order does not depend on how
        // the components reached the list.
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    };
    std::sort(list.pending.begin(), list.pending.end(), less);
    // Kept as an index because the insert may reallocate and invalidate iterators. With live
    // orders 0, 10 and pending 5, -1, the sort gives -1, 5, the append gives 0, 10, -1, 5, and
    // merging at index 2 gives -1, 0, 5, 10. This relies on live being sorted already;
    // compactLists preserves that order.
    const auto mid = static_cast<std::ptrdiff_t>(list.live.size());
    list.live.insert(list.live.end(), list.pending.begin(), list.pending.end());
    std::inplace_merge(list.live.begin(), list.live.begin() + mid, list.live.end(), less);
    list.pending.clear();
}

void Engine::runStarts() {
    // Merged before the early return, since a woken component needs its place in the live lists
    // even when no start is queued.
    mergePending(updates_);
    mergePending(fixedUpdates_);
    mergePending(lateUpdates_);
    if (startQueue_.empty()) return;
    // Taking the queue leaves an empty one for components enabled by a start hook; those wait for
    // the next call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* ca = a.get();
        const Component* cb = b.get();
        // Ended components sort last, and two of them compare equal, which keeps this a valid
        // strict ordering.
        if (ca == nullptr || cb == nullptr) return ca != nullptr && cb == nullptr;
        return ca->type().executionOrder() < cb->type().executionOrder();
    });
    for (auto& r : queue) {
        Component* c = r.get();
        if (c == nullptr) continue;
        // Cleared before the checks, or a component skipped for being disabled could not be queued
        // again by deliverEnable.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
        c->started_ = true;
        c->refreshStepReady();
        guard(c, "start", [c] { c->start(); });
    }
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::createObject");
    if (parent != nullptr) return parent->scene().createObject(std::move(name), parent);
    Scene* s = activeScene();
    if (s == nullptr) s = &createScene("Untitled");
    return s->createObject(std::move(name));
}

GameObject& Engine::instantiate(const Template& tmpl, GameObject* parent) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::instantiate");
    // The name stays on the chain through the build and the wake below, so a component that
    // instantiates the same template from awake is caught by the check. Done removes it on return
    // and on a throw.
    instantiating_.push_back(tmpl.name);
    struct Done {
        std::vector<std::string>& chain;
        ~Done() { chain.pop_back(); }
    } done{instantiating_};
    if (std::string problem = templateChainProblem(instantiating_); !problem.empty()) throw SceneSetupError(problem);
    Scene* s = parent ? &parent->scene() : activeScene();
    if (s == nullptr) s = &createScene("Untitled");
    // A counter rather than a flag because builds nest: a template building another inside itself
    // goes 1, 2, 1, 0, and only the outermost call, back at 0, wakes the subtree.
    ++constructing_;
    GameObject& root = s->createObject(tmpl.name, parent);
    try {
        if (tmpl.build) tmpl.build(root);
    } catch (...) {
        --constructing_;
        // No component has been woken yet, so the partial object is freed without retire and gets
        // no onDisable or onDestroy.
        free({&root});
        throw;
    }
    --constructing_;
    if (s->live_ && constructing_ == 0 && root.activeInHierarchy_) {
        std::vector<Component*> comps;
        collect(root, comps, true);
        wake(std::move(comps), true);
    }
    return root;
}

GameObject& Engine::instantiate(std::string_view templateName, GameObject* parent) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::instantiate");
    const Template* t = templates_.find(templateName);
    if (t == nullptr) throw SceneSetupError("template " + std::string(templateName));
    return instantiate(*t, parent);
}

void Engine::destroy(GameObject& object, double delay) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::destroy");
    if (delay > 0) {
        // destroyPending_ stays clear, so an earlier destroy still works and leaves this entry's
        // Ref empty. Called at game time 12 with a delay of 3, the entry falls due at 15. A zero
        // or negative delay queues at once.
        timedDestroys_.push_back(TimedDestroy{Ref<GameObject>(object), time_.time() + delay});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::destroy");
    if (component.destroyPending_ || component.destroyed_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    TW_MAIN_THREAD_ONLY(mainThread_, "Engine::dontDestroyOnLoad");
    if (object.parent_ != nullptr) {
        log_->warning("only root objects can be kept across scene loads: " + object.path());
        return;
    }
    Scene* from = object.scene_;
    if (from == persistent_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from->roots_.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = persistent_.get();
        for (auto& ch : o.children_) move(*ch);
    };
    move(*owned);
    persistent_->roots_.push_back(std::move(owned));
    hierarchyChanged();
}

void Engine::teardown(Component& c) {
    if (c.destroyed_) return;
    // Components of inactive objects are passed over; objectDeactivated is where they get their
    // onDisable.
    if (c.owner_->activeInHierarchy_) deliverDisable(c);
    c.stopAllRoutines();
    delayed_.cancel(c);
    // A component that never woke gets no onDestroy.
    if (c.awoken_) guard(&c, "onDestroy", [&c] { c.onDestroy(); });
    c.stopAllRoutines();  // onDestroy may have started one
    c.destroyed_ = true;
    c.stepReady_ = false;
    // From here Refs to the component come back null, though its memory stays until the owning
    // list lets go of it.
    c.life_.end();
    listsDirty_ = true;
    hierarchyChanged();
}

void Engine::retire(GameObject& root) {
    std::vector<Component*> comps;
    collect(root, comps, false);
    // The whole subtree is disabled before the first onDestroy. teardown repeats the disable,
    // which does nothing unless a hook enabled the component again in between.
    for (Component* c : comps) {
        if (c->owner_->activeInHierarchy_) deliverDisable(*c);
        c->stopAllRoutines();
    }
    for (Component* c : comps) teardown(*c);
}

void Engine::free(const std::vector<GameObject*>& roots) {
    if (roots.empty()) return;
    // Mark: every object and component below the roots ends its life...
    std::function<void(GameObject&)> end = [&](GameObject& o) {
        o.life_.end();
        for (auto& c : o.components_) {
            // Catches components that retire did not tear down, such as ones added by a hook; they
            // end without hooks of their own.
            if (!c->destroyed_) {
                c->stopAllRoutines();
                c->destroyed_ = true;
                c->stepReady_ = false;
                c->life_.end();
            }
        }
        for (auto& ch : o.children_) end(*ch);
    };
    std::unordered_set<const GameObject*> doomed;
    std::vector<std::vector<std::unique_ptr<GameObject>>*> owners;
    std::unordered_set<const void*> seenOwners;
    for (GameObject* root : roots) {
        if (!doomed.insert(root).second) continue;
        end(*root);
        auto& owner = root->parent_ ? root->parent_->children_ : root->scene_->roots_;
        if (seenOwners.insert(&owner).second) owners.push_back(&owner);
    }
    listsDirty_ = true;
    hierarchyChanged();
    // Must run while the components still exist, because it reads destroyed_ through the raw
    // pointers in the step lists.
    compactLists();
    // ...and compact: each list that holds some of them drops them all in one pass, so freeing
    // many objects costs one walk over each list rather than a search per object.
    std::vector<std::unique_ptr<GameObject>> freed;
    // An owner may be the child list of an object that is itself doomed. Objects moved into freed
    // live until the function returns, so that list is still valid when its turn comes. With A, B,
    // C, D and B, D doomed, C moves into the second slot and the tail is erased, leaving A, C.
    for (auto* owner : owners) {
        auto keep = owner->begin();
        for (auto it = owner->begin(); it != owner->end(); ++it) {
            if (doomed.count(it->get()) != 0) {
                freed.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        owner->erase(keep, owner->end());
    }
}

void Engine::unloadRoots(Scene& scene) {
    // Newest first; roots that their hooks make go in the next round.
    while (!scene.roots_.empty()) {
        // A snapshot, because hooks may add roots and invalidate iterators into roots_.
        std::vector<GameObject*> roots;
        roots.reserve(scene.roots_.size());
        for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) roots.push_back(it->get());
        for (GameObject* root : roots) retire(*root);
        free(roots);
    }
}

void Engine::compactLists() {
    if (!listsDirty_) return;
    for (StepList* list : {&updates_, &fixedUpdates_, &lateUpdates_}) {
        std::erase_if(list->live, [](Component* c) { return c->destroyed_; });
        std::erase_if(list->pending, [](Component* c) { return c->destroyed_; });
    }
    listsDirty_ = false;
}

void Engine::runDestruction() {
    if (!timedDestroys_.empty()) {
        const double now = time_.time();
        for (auto& t : timedDestroys_)
            if (GameObject* o = t.object.get(); o != nullptr && now >= t.due) {
                destroy(*o);
                // Emptying the Ref lets the erase below drop fired entries together with those
                // whose object is already gone.
                t.object.reset();
            }
        std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
    }
    // onDestroy may destroy more; a few rounds settle it, the rest wait for the next frame.
    for (int round = 0; round < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Hooks queue into the emptied vectors, so what they destroy belongs to the next round. If
        // each onDestroy destroys one more object, a chain of ten gets eight rounds now and two in
        // the next call.
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        std::vector<std::unique_ptr<Component>> freed;  // kept until the step lists let go of them
        for (auto& r : comps) {
            Component* c = r.get();
            if (c == nullptr) continue;
            teardown(*c);
            GameObject& o = *c->owner_;
            auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == c; });
            if (it != o.components_.end()) {
                freed.push_back(std::move(*it));
                o.components_.erase(it);
                hierarchyChanged();
            }
        }
        compactLists();
        freed.clear();
        // Every object's hooks run first (objects still found until then), then all are freed
        // together.
        std::vector<GameObject*> doomed;
        for (auto& r : objects)
            if (GameObject* o = r.get()) doomed.push_back(o);
        // When a parent and its child are both queued, the second retire finds the shared
        // components already destroyed, so no hook runs twice.
        for (GameObject* o : doomed) retire(*o);
        free(doomed);
    }
}

}  // namespace tw
