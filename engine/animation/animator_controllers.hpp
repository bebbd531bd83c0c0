#pragma once
// The animator controllers known to an engine, by name: engine.service<AnimatorControllers>(),
// filled from content/animators when the content folder is registered.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.hpp"

namespace tw {

class AnimatorControllers {
public:
    /// Adds `controller`; false (and nothing added) when its name is taken.
    bool add(std::shared_ptr<const AnimatorController> controller);
    /// The controller called `name`, or null.
    std::shared_ptr<const AnimatorController> find(std::string_view name) const;
    std::size_t size() const { return byName_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName_;
};

}  // namespace tw
