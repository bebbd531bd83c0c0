#pragma once
// Reaching services that a screen uses but that may not be part of a build or a scene set (the
// ad policy, the coin store): each is an abstract component type (game/ads, game/remote) that
// the service derives from, looked up by that type at the moment of use, so a screen works
// without the service and picks it up once it is there.
#include "engine/loop/engine.hpp"

/// The first live component (enabled, on an active object, not being destroyed) of type `S` or
/// of a type derived from it, in the loaded scenes and the kept objects; null when none is live.
template <class S>
S* liveService(const tw::Engine& engine) {
    for (S* candidate : engine.findObjectsOfType<S>())
        if (candidate->isActiveAndEnabled() && !candidate->destroyed()) return candidate;
    return nullptr;
}
