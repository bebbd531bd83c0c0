#pragma once
// Registers the interface component types with the global component registry, so scene files
// and scripts reach them by name.
namespace tw {

void registerUiTypes();

}  // namespace tw
