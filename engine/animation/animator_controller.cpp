/*
 * Finds an animator controller's states and parameters by name, scanning in order so that the
 * first of two equal names wins, and gives parameter types their text.
 */
#include "engine/animation/animator_controller.hpp"

namespace tw {

const char* toString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

std::optional<std::size_t> AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return i;
    return std::nullopt;
}

// The pointer is into `parameters` and is good only while that vector stays unchanged.
const AnimatorParameter* AnimatorController::findParameter(std::string_view parameterName) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace tw
