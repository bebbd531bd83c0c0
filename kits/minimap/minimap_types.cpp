/*
 * Adds the minimap's marker and map components to the global component registry.
 */
#include "kits/minimap/minimap_types.hpp"

#include "kits/minimap/map_marker.hpp"
#include "kits/minimap/mini_map.hpp"

void registerMiniMapTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<MapMarker>();
    types.add<MiniMap>();
}
