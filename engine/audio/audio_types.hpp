#pragma once
// Registers the sound component types with the global component registry.
namespace tw {

void registerAudioTypes();

}  // namespace tw
