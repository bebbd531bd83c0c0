/*
 * Holds the one pointer to the current host; the latest to become current replaces the former, and
 * resigning clears it only for the host still held.
 */
#include "engine/scene/scene_host.hpp"

#include "engine/core/errors.hpp"

namespace tw {

namespace {
SceneHost* g_current = nullptr;
}

SceneHost::~SceneHost() { resignCurrent(); }

SceneHost& SceneHost::current() {
    if (g_current == nullptr) throw SceneSetupError("no engine is running");
    return *g_current;
}

SceneHost* SceneHost::currentOrNull() { return g_current; }

void SceneHost::becomeCurrent() { g_current = this; }

void SceneHost::resignCurrent() {
    if (g_current == this) g_current = nullptr;
}

}  // namespace tw
