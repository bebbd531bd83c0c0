/*
 * Puts WaypointMover into the global component registry whenever registerWaypointTypes is called.
 */
#include "kits/waypoints/waypoints_types.hpp"

#include "kits/waypoints/waypoint_mover.hpp"

void registerWaypointTypes() { tw::ComponentRegistry::global().add<WaypointMover>(); }
