#pragma once
// Reaching services that the menu uses but that may not be part of a build or a scene set
// (the ad policy, the coin store): they are looked up by type name at the moment of use, so
// the menu works without them and picks them up once they are there.
#include <optional>
#include <string_view>

#include "engine/loop/engine.hpp"

/// The first live component (enabled, on an active object) of the type called `typeName`, or
/// null when no such type is registered or none is live.
tw::Component* findServiceByName(const tw::Engine& engine, std::string_view typeName);

/// The boolean field `fieldName` of that service; nothing when the service or field is absent.
std::optional<bool> serviceFlag(const tw::Engine& engine, std::string_view typeName, std::string_view fieldName);
