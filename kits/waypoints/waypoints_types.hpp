#pragma once
// The component types of the waypoint kit.

/// Adds them to tw::ComponentRegistry::global().
void registerWaypointTypes();
