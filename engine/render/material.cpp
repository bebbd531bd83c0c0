/*
 * Gives access by name to a material's floats, routing two names to plain members and the rest to
 * a map.
 */
#include "engine/render/material.hpp"

namespace tw {

void Material::setFloat(std::string_view name, float value) {
    if (name == "_Rotation") rotation = value;
    else if (name == "_Cloudiness") cloudiness = value;
    else floats_.insert_or_assign(std::string(name), value);
}

float Material::getFloat(std::string_view name) const {
    if (name == "_Rotation") return rotation;
    if (name == "_Cloudiness") return cloudiness;
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::hasFloat(std::string_view name) const {
    // The two names backed by members count as present even when never set; getFloat then gives
    // their defaults.
    return name == "_Rotation" || name == "_Cloudiness" || floats_.find(name) != floats_.end();
}

const char* Material::shaderName(Shader s) {
    switch (s) {
        case Shader::Standard: return "Standard";
        case Shader::Unlit: return "Unlit";
        case Shader::Water: return "Water";
        case Shader::Skybox: return "Skybox";
    }
    // Reached only by a value outside the enum, such as a bad cast.
    return "Standard";
}

}  // namespace tw
