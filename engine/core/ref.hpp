#pragma once
// Lifetime tokens and weak references to engine objects. A Ref turns empty when its target is
// destroyed, so components can hold references to each other across frames safely; using an
// empty Ref throws a SceneSetupError naming the reference.
#include <memory>
#include <string>

#include "engine/core/errors.hpp"

namespace tw {

/// Owned by every scene object and component; expires when its owner is destroyed.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<const void> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<const void> token_;
};

/// A weak reference to a scene object or component (any type with `lifetime()`).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    /// The target, or null when unset or destroyed.
    T* get() const { return (ptr_ != nullptr && !watch_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    /// The target; throws SceneSetupError when it is unset or destroyed.
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    T& checked() const {
        T* p = get();
        if (p == nullptr) throw SceneSetupError("missing reference " + (label_.empty() ? std::string("(unnamed)") : label_));
        return *p;
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        watch_ = target != nullptr ? target->lifetime().watch() : std::weak_ptr<const void>{};
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    Ref& operator=(T& target) {
        reset(&target);
        return *this;
    }

    /// The designer-facing name used in error messages (the field name).
    void setLabel(std::string label) { label_ = std::move(label); }
    const std::string& label() const { return label_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> watch_;
    std::string label_;
};

}  // namespace tw
