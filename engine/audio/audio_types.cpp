/*
 * Makes AudioSource known to the global component registry.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_source.hpp"

namespace tw {

void registerAudioTypes() { ComponentRegistry::global().add<AudioSource>(); }

}  // namespace tw
