#pragma once
// The base of the notification services, of which one instance lives for the whole run: the
// first to wake is kept across scene loads (made a root object), and a later one destroys its
// own scene object (the whole object, unlike Singleton) and does nothing more.
//
// Subclasses that override awake, start or onDestroy call the base version first and stop
// when `duplicate()` is true.
#include "engine/core/ref.hpp"
#include "engine/loop/engine.hpp"

template <class T>
class KeptInstance : public tw::Component {
    TW_COMPONENT(KeptInstance, tw::Component)
public:
    /// The kept instance, or null before one woke (or after it went).
    static T* Instance() { return instance_.get(); }

protected:
    KeptInstance() = default;

    /// True for a later instance, which is on its way out.
    bool duplicate() const { return duplicate_; }

    void awake() override {
        if (T* kept = instance_.get(); kept != nullptr && kept != this) {
            duplicate_ = true;
            engine().destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        gameObject().setParent(nullptr);
        engine().dontDestroyOnLoad(gameObject());
    }

    void onDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    static inline tw::Ref<T> instance_;
    bool duplicate_ = false;
};
