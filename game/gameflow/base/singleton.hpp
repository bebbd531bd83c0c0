#pragma once
// The base of every component of which one instance serves the whole game. The instance is
// found on demand (the first live component of type T in the loaded scenes) and never created
// by the lookup. A second component of the same type removes itself when it is created (the
// component only: its object and the object's other components stay). With
// `dontDestroyOnLoad`, the object is made a root and kept across scene loads.
//
// A service that others reach through an interface (an abstract component type such as
// AdPolicy or CoinStore) names it as `Base`, so that lookups by the interface find it.
//
// Subclasses that override awake or onDestroy call the base version first.
#include "engine/core/ref.hpp"
#include "engine/loop/engine.hpp"

template <class T, class Base = tw::Component>
class Singleton : public Base {
    TW_COMPONENT(Singleton, Base)
public:
    /// Set by the scene designer: keep this object alive across scene loads.
    bool dontDestroyOnLoad = false;

    /// The registered instance; when there is none (or it is gone), the first live component of
    /// type T in the loaded scenes, which becomes the registered one. Null when none exists.
    static T* Instance() {
        if (T* registered = instance_.get()) return registered;
        const tw::Engine* engine = tw::Engine::currentOrNull();
        if (engine == nullptr) return nullptr;
        for (T* candidate : engine->findObjectsOfType<T>()) {
            // A duplicate that removed itself stays in the scene until the frame ends, and a
            // component whose destruction step ran is on its way out: neither may serve.
            if (candidate->leaving_) continue;
            instance_ = candidate;
            break;
        }
        return instance_.get();
    }

    static void describe(tw::TypeBuilder<Singleton>& t) { t.field("dontDestroyOnLoad", &Singleton::dontDestroyOnLoad); }

protected:
    Singleton() = default;

    /// Registers this component as the instance, or removes it when another one is registered;
    /// then keeps its object across scene loads when `dontDestroyOnLoad` is set.
    void awake() override {
        T* registered = instance_.get();
        if (registered == nullptr) {
            instance_ = static_cast<T*>(this);
        } else if (registered != this) {
            leaving_ = true;
            this->engine().destroy(*this);
        }
        if (dontDestroyOnLoad) {
            this->gameObject().setParent(nullptr);
            this->engine().dontDestroyOnLoad(this->gameObject());
        }
    }

    /// Clears the registered instance, whichever component is destroyed; the next lookup
    /// searches again (and so finds the survivor when a duplicate went).
    void onDestroy() override {
        leaving_ = true;
        instance_.reset();
    }

private:
    static inline tw::Ref<T> instance_;
    bool leaving_ = false;
};
