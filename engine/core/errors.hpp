#pragma once
// Errors that end a single engine step (a hook, an operation, a routine resumption) without
// ending the frame. The engine catches them around every call into a component and writes them
// to the platform log with the component, the object path and the hook.
#include <stdexcept>
#include <string>

namespace tw {

/// A scene-set-up error: a missing object, a failed lookup, an unset reference or an index out of
/// range. Thrown by the engine's checked accessors; never caught by game code.
class SceneSetupError : public std::runtime_error {
public:
    explicit SceneSetupError(const std::string& what) : std::runtime_error(what) {}
};

/// A value that cannot be converted to the type an operation or field expects.
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const std::string& what) : std::runtime_error(what) {}
};

/// Throws a SceneSetupError saying `what` is missing when `p` is null; returns `*p` otherwise.
template <class T>
T& require(T* p, const std::string& what) {
    if (p == nullptr) throw SceneSetupError("missing " + what);
    return *p;
}

}  // namespace tw
