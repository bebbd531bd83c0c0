#pragma once
// Animator controller files: content/animators/*.json, one controller each (docs/animators.md).
// A file is read and checked whole when it is registered, so a bad one is refused at start-up
// and by `tidewater check` with one message: the file, where in it, and what is wrong.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.hpp"

namespace tw {

/// The controller `doc` (the parsed file `file`) describes. Throws SceneFileError on unknown
/// keys, values of the wrong kind, missing or repeated names, states or parameters that do not
/// exist, conditions that do not fit their parameter's type, negative times, and transitions
/// that have neither conditions nor an exit time.
std::shared_ptr<const AnimatorController> readAnimatorController(const nlohmann::json& doc, const std::string& file);

}  // namespace tw
