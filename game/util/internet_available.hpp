#pragma once
// Whether the device reports any network reachability (carrier data or a local network), the
// gate of every network request the service layer makes. A run without a Reachability service
// counts as offline.
#include "engine/loop/engine.hpp"
#include "engine/platform/reachability.hpp"

inline bool internetAvailable(const tw::Engine& engine) {
    const tw::Reachability* reachability = engine.service<tw::Reachability>();
    return reachability != nullptr && reachability->reachable();
}
