/*
 * Marks its object to survive scene loads when it awakes.
 */
#include "game/ads/keep_across_scenes_instance.hpp"

#include "engine/loop/engine.hpp"

void KeepAcrossScenesInstance::awake() { engine().dontDestroyOnLoad(gameObject()); }
