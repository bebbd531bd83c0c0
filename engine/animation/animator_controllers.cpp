/*
 * Keeps shared animator controllers in a map under the name each had when added.
 */
#include "engine/animation/animator_controllers.hpp"

namespace tw {

bool AnimatorControllers::add(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return false;
    // A copy, independent of the pointer moved away below.
    const std::string key = controller->name;
    return byName_.emplace(key, std::move(controller)).second;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::find(std::string_view controllerName) const {
    auto it = byName_.find(controllerName);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace tw
